// Conversions between the module's 8-bit texts and the host's wide texts.
#include <clocale>

#include "host_interface.h"
#include "test_host.h"

namespace {

using testing_support::LocaleScope;

// A byte that does not convert becomes the wide character of its value.
TEST(TextTest, NoByteIsLostInEitherLocale) {
  const std::string samples[] = {"LAYER_0 abc", "caf\xe9", "\xc3",
                                 "a\xff\xfe"
                                 "b"};
  const std::wstring widened[] = {L"LAYER_0 abc", L"caf\u00e9", L"\u00c3",
                                  L"a\u00ff\u00fe"
                                  L"b"};
  for (const char* locale : {"C", "C.UTF-8"}) {
    LocaleScope scope(locale);
    if (!scope.active) continue;
    for (std::size_t i = 0; i < std::size(samples); ++i)
      EXPECT_EQ(norvale::toWide(samples[i]), widened[i]) << locale << " " << i;
  }
  // In the C locale the way back gives the same bytes.
  LocaleScope scope("C");
  for (const std::string& bytes : samples) {
    std::string back;
    EXPECT_TRUE(norvale::toNarrow(norvale::toWide(bytes), back));
    EXPECT_EQ(back, bytes);
  }
}

TEST(TextTest, Utf8DecodesUnderAUtf8Locale) {
  LocaleScope scope("C.UTF-8");
  if (!scope.active) GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(norvale::toWide("Tür \xe2\x82\xac"), L"T\u00fcr \u20ac");
  std::string back;
  EXPECT_TRUE(norvale::toNarrow(L"\u20ac", back));
  EXPECT_EQ(back, "\xe2\x82\xac");
}

TEST(TextTest, CharactersWithoutAnEightBitFormAreReported) {
  LocaleScope scope("C");
  std::string out;
  EXPECT_FALSE(norvale::toNarrow(L"a\u20acb", out));
}

TEST(TextTest, BoundedConversionNeverWritesPastItsBuffer) {
  wchar_t buffer[8];
  for (wchar_t& c : buffer) c = L'#';
  EXPECT_EQ(norvale::toWide(std::string(50, 'z').c_str(), buffer, 5), 4u);
  EXPECT_EQ(std::wstring(buffer), L"zzzz");
  EXPECT_EQ(buffer[5], L'#');
  EXPECT_EQ(norvale::toWide(nullptr, buffer, 5), 0u);
  EXPECT_EQ(buffer[0], L'\0');
}

}  // namespace
