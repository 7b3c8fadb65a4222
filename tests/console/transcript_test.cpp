// The transcript's JSON: numbers that read back exactly and always look
// real, texts as valid UTF-8, values of every kind.
#include "transcript.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "reader.h"
#include "text_codec.h"

namespace {

TEST(TranscriptTest, RealsKeepADecimalPointAndReadBackExactly) {
  struct {
    double value;
    const char* json;
  } cases[] = {
      {1.0, "1.0"},
      {0.1, "0.1"},
      {-0.0, "-0.0"},
      {150.5, "150.5"},
      {123456789.0, "123456789.0"},
      {1e23, "1e+23"},
      {1e16, "1e+16"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
      {0.30000000000000004, "0.30000000000000004"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::nan(""), "null"},
  };
  for (const auto& c : cases) {
    std::string json = console::jsonReal(c.value);
    EXPECT_EQ(json, c.json) << c.value;
    if (!std::isfinite(c.value)) continue;
    double back = 0;
    std::from_chars(json.data(), json.data() + json.size(), back);
    EXPECT_EQ(std::memcmp(&back, &c.value, sizeof back), 0) << json;
  }
}

TEST(TranscriptTest, TextsBecomeValidUtf8) {
  struct {
    std::wstring text;
    std::string utf8;
  } cases[] = {
      {L"abc", "abc"},
      {L"\u00e9", "\xc3\xa9"},
      {L"\u20ac", "\xe2\x82\xac"},
      {L"\U0001F600", "\xf0\x9f\x98\x80"},  // a surrogate pair where wchar_t has 16 bits
      {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xef\xbf\xbd"},  // a lone surrogate
  };
  for (const auto& c : cases) EXPECT_EQ(standin::toUtf8(c.text), c.utf8);
  // Beyond U+10FFFF: only a 32-bit wchar_t holds such a value.
  if (sizeof(wchar_t) == 4) {
    EXPECT_EQ(standin::toUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xef\xbf\xbd");
  }
  EXPECT_EQ(console::jsonString(L"a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\"");
}

TEST(TranscriptTest, ValuesOfEveryKind) {
  struct {
    const wchar_t* source;
    const char* json;
  } cases[] = {
      {L"nil", "null"},
      {L"T", "true"},
      {L"-42", "-42"},
      {L"2.0", "2.0"},
      {L"\"s\"", "\"s\""},
      {L"abc", "\"ABC\""},
      {L"(1 \"a\" (2.5 nil) T)", "[1,\"a\",[2.5,null],true]"},
      {L"(1 2 . 3)", "[1,2,\".\",3]"},
  };
  for (const auto& c : cases) {
    standin::lisp::Reader reader(c.source);
    EXPECT_EQ(console::jsonValue(reader.next().form), c.json) << c.source;
  }
}

}  // namespace
