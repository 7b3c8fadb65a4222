// Windows: texts are UTF-8 and wide texts UTF-16 whatever the code page,
// and no byte is lost either way.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "locale_text.h"

namespace {

using standin::lisp::decodeBytes;
using standin::lisp::encodeText;

TEST(LocaleTextWindows, Utf8BecomesUtf16AndBack) {
  // The code page the user's locale would bring must change nothing.
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  struct Case {
    const char* name;
    std::string bytes;
    std::wstring wide;
    std::string back;
  };
  const Case cases[] = {
      {"ascii", "(princ 1)", L"(princ 1)", "(princ 1)"},
      {"two and three bytes", "\xc3\xa9\xe2\x82\xac", L"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
      {"beyond the first plane", "\xf0\x9f\x98\x80", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
      // Bytes that are no UTF-8 stay bytes: they come back as the
      // characters of their values.
      {"lone byte", "a\xff", L"a\u00ff", "a\xc3\xbf"},
      {"cut sequence", "\xe2\x82", L"\u00e2\u0082", "\xc3\xa2\xc2\x82"},
      {"overlong", "\xc0\xaf", L"\u00c0\u00af", "\xc3\x80\xc2\xaf"},
      {"surrogate in UTF-8", "\xed\xa0\x80", L"\u00ed\u00a0\u0080", "\xc3\xad\xc2\xa0\xc2\x80"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", L"\u00f4\u0090\u0080\u0080",
       "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
      {"embedded NUL", std::string("a\0b", 3), std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeBytes(c.bytes), c.wide) << c.name;
    EXPECT_EQ(encodeText(c.wide), c.back) << c.name;
  }
  // Half a surrogate pair has no byte form.
  EXPECT_EQ(encodeText(std::wstring(L"a") + wchar_t(0xD800) + L"b"), "a?b");
  EXPECT_EQ(encodeText(std::wstring(1, wchar_t(0xDC00))), "?");
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
