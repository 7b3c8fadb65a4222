// UTF-8 and UTF-16 by hand, Windows-1252 with its table for 0x80 to 0x9F, \U+XXXX escapes both
// ways, and reals by to_chars with ".0" added where they show no decimal point.
#include "text_codec.h"

#include <charconv>
#include <cstring>

namespace standin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 from 0x80 to 0x9F; its five unassigned bytes keep their value.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Next code point of wide text, joining UTF-16 surrogate pairs where
// wchar_t is 16 bits.
char32_t nextWide(std::wstring_view text, std::size_t& i) {
  char32_t c = static_cast<char32_t>(text[i++]);
  if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i < text.size()) {
    char32_t low = static_cast<char32_t>(text[i]);
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++i;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return isScalar(c) ? c : kReplacement;
}

void appendWide(std::wstring& out, char32_t c) {
  if (sizeof(wchar_t) == 2 && c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<wchar_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<wchar_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<wchar_t>(c));
  }
}

// Decodes one UTF-8 sequence at `i`; false (i unchanged) when it is invalid.
bool nextUtf8(std::string_view text, std::size_t& i, char32_t& out) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  std::size_t length;
  char32_t c;
  if (lead < 0x80) {
    out = lead;
    ++i;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
  } else {
    return false;
  }
  if (i + length > text.size()) return false;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return false;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  static const char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || !isScalar(c)) return false;
  out = c;
  i += length;
  return true;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "\U+XXXX" at `i`: its UTF-16 unit, or 0 when there is none.
char32_t escapedUnit(std::wstring_view text, std::size_t i) {
  if (i + 7 > text.size() || text[i] != L'\\' || (text[i + 1] != L'U' && text[i + 1] != L'u') ||
      text[i + 2] != L'+')
    return 0;
  char32_t c = 0;
  for (std::size_t k = i + 3; k < i + 7; ++k) {
    wchar_t w = text[k];
    int digit = w < 128 ? hexDigit(static_cast<char>(w)) : -1;
    if (digit < 0) return 0;
    c = c * 16 + static_cast<char32_t>(digit);
  }
  return c;
}

// The code point of the escapes at `i`, one or a surrogate pair of two;
// 0 when there is none. `length` is what they take.
char32_t unicodeEscape(std::wstring_view text, std::size_t i, std::size_t& length) {
  char32_t c = escapedUnit(text, i);
  length = 7;
  if (c >= 0xD800 && c <= 0xDBFF) {
    char32_t low = escapedUnit(text, i + 7);
    if (low < 0xDC00 || low > 0xDFFF) return 0;
    length = 14;
    return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
  }
  return c != 0 && isScalar(c) ? c : 0;
}

void appendEscape(std::string& out, char32_t unit) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
}

}  // namespace

bool validUtf8(std::string_view text) {
  char32_t c;
  for (std::size_t i = 0; i < text.size();)
    if (!nextUtf8(text, i, c)) return false;
  return true;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string toUtf8(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) appendUtf8(out, nextWide(text, i));
  return out;
}

std::wstring fromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c;
    if (!nextUtf8(text, i, c)) {
      c = kReplacement;
      ++i;
    }
    appendWide(out, c);
  }
  return out;
}

std::wstring decodeDxfText(std::string_view bytes) {
  std::wstring raw;
  if (validUtf8(bytes)) {
    raw = fromUtf8(bytes);
  } else {
    raw.reserve(bytes.size());
    for (char b : bytes) {
      auto u = static_cast<unsigned char>(b);
      raw.push_back(static_cast<wchar_t>(u >= 0x80 && u < 0xA0 ? kCp1252High[u - 0x80] : u));
    }
  }
  if (raw.find(L'\\') == std::wstring::npos) return raw;
  std::wstring out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t length = 0;
    char32_t c = unicodeEscape(raw, i, length);
    if (c != 0) {
      appendWide(out, c);
      i += length;
    } else {
      out.push_back(raw[i++]);
    }
  }
  return out;
}

std::string encodeDxfText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t at = i;
    std::size_t length = 0;
    char32_t c = nextWide(text, i);
    if (c < 0x20 || c == 0x7F || (c == '\\' && unicodeEscape(text, at, length) != 0)) {
      // Would break the line, or read back as another character.
      appendEscape(out, c);
    } else if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) ||
               (c < 0xA0 && kCp1252High[c - 0x80] == c)) {  // bytes 1252 leaves unassigned
      out.push_back(static_cast<char>(c));
    } else {
      int byte = -1;
      for (int k = 0; k < 32 && byte < 0; ++k)
        if (kCp1252High[k] == c && c > 0xFF) byte = 0x80 + k;
      if (byte >= 0) {
        out.push_back(static_cast<char>(byte));
      } else if (c < 0x10000) {
        appendEscape(out, c);
      } else {  // beyond the first plane: as the UTF-16 surrogates
        appendEscape(out, 0xD800 + ((c - 0x10000) >> 10));
        appendEscape(out, 0xDC00 + ((c - 0x10000) & 0x3FF));
      }
    }
  }
  return out;
}

std::size_t formatReal(double value, char* out) {
  std::to_chars_result r = std::to_chars(out, out + kRealChars - 3, value);
  std::size_t n = static_cast<std::size_t>(r.ptr - out);
  bool marked = false;
  for (std::size_t i = 0; i < n; ++i)
    if (out[i] == '.' || out[i] == 'e' || out[i] == 'n') marked = true;
  if (!marked) {
    out[n++] = '.';
    out[n++] = '0';
  }
  out[n] = '\0';
  return n;
}

}  // namespace standin
