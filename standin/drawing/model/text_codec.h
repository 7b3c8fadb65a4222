// Texts and numbers as the drawing's files hold them, independent of the
// process locale: UTF-8, the 8-bit texts of DXF files, and reals written
// back exactly.
#ifndef NORVALE_STANDIN_TEXT_CODEC_H
#define NORVALE_STANDIN_TEXT_CODEC_H

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

// Wide text (UTF-32 or UTF-16, as wchar_t is) to UTF-8; a character that is
// no Unicode scalar value becomes U+FFFD.
std::string toUtf8(std::wstring_view text);
// UTF-8 to wide; an invalid byte becomes U+FFFD.
std::wstring fromUtf8(std::string_view text);
// Whether the bytes are UTF-8: well formed, shortest forms, no surrogates.
bool validUtf8(std::string_view text);
// Appends the UTF-8 of one code point.
void appendUtf8(std::string& out, char32_t c);

// A DXF file's text value: UTF-8 when the bytes are valid UTF-8, else
// Windows-1252; "\U+XXXX" escapes are decoded, a pair of them that spells
// UTF-16 surrogates as the one character.
std::wstring decodeDxfText(std::string_view bytes);
// The other way, for files written in Windows-1252: characters outside it
// become "\U+XXXX" (two of them beyond the first plane), and so do control
// characters, which would break the file's line structure, and a
// backslash that would read back as the start of such an escape.
std::string encodeDxfText(std::wstring_view text);

// The shortest text that reads back as the same double, always with a
// decimal point or an exponent ("5.0", "0.1", "1e+20"); "inf", "-inf" or
// "nan" for those. `out` needs kRealChars; returns the length.
constexpr std::size_t kRealChars = 32;
std::size_t formatReal(double value, char* out);

}  // namespace standin

#endif
