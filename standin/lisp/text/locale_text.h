// Texts between the outside world's bytes and the evaluator's wide texts,
// under the character-type category of the current locale. No byte is
// lost: one that does not convert becomes the wide character of its value,
// and a wide character below 256 that has no multibyte form becomes that
// byte again.
#ifndef NORVALE_STANDIN_LISP_LOCALE_TEXT_H
#define NORVALE_STANDIN_LISP_LOCALE_TEXT_H

#include <string>
#include <string_view>

namespace standin::lisp {

std::wstring decodeBytes(std::string_view bytes);
// A character that has no byte form at all is written as '?'.
std::string encodeText(std::wstring_view text);

// Reads a whole file and decodes it; false when it cannot be read.
bool readTextFile(const std::string& path, std::wstring& text);

}  // namespace standin::lisp

#endif
