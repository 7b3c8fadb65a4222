// Case by the layout of the code points, with no tables: offsets of 32 or 80, Latin Extended-A's
// pairs by even and odd codes, and the few letters that have no partner.
#include "letter_case.h"

namespace standin::lisp {
namespace {

// Latin Extended-A pairs its letters upper then lower, on even codes from
// U+0100 and on odd codes in the two runs below; U+0130, U+0131, U+0138
// and U+0149 have no partner of their own.
bool oddPairs(wchar_t c) { return (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E); }
bool extendedA(wchar_t c) {
  return c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
         c != 0x17F && c != 0x178;
}
bool extendedAUpper(wchar_t c) { return oddPairs(c) ? (c % 2 == 1) : (c % 2 == 0); }

}  // namespace

wchar_t upperCase(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c < 0x80) return c;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (extendedA(c)) return extendedAUpper(c) ? c : static_cast<wchar_t>(c - 1);
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<wchar_t>(c - 32);
  if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 32);
  if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 80);
  return c;
}

wchar_t lowerCase(wchar_t c) {
  if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
  if (c < 0x80) return c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
  if (c == 0x178) return 0xFF;
  if (extendedA(c)) return extendedAUpper(c) ? static_cast<wchar_t>(c + 1) : c;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return static_cast<wchar_t>(c + 32);
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 32);
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
  return c;
}

std::wstring upperCase(std::wstring text) {
  for (wchar_t& c : text) c = upperCase(c);
  return text;
}

std::wstring lowerCase(std::wstring text) {
  for (wchar_t& c : text) c = lowerCase(c);
  return text;
}

}  // namespace standin::lisp
