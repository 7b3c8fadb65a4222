// Reading source text: atoms, strings and their escapes, comments, exact
// reals, and telling incomplete input from wrong input.
#include "reader.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>

#include "printer.h"

namespace {

using standin::lisp::Reader;

std::wstring readOne(const std::wstring& text) {
  Reader reader(text);
  Reader::Result r = reader.next();
  if (r.status != Reader::Status::Form) return L"<" + r.error + L">";
  return standin::lisp::printed(r.form, true);
}

TEST(ReaderTest, Forms) {
  struct Case {
    const wchar_t* text;
    const wchar_t* printed;
  } cases[] = {
      {L"12", L"12"},
      {L"-7", L"-7"},
      {L"+5", L"5"},
      {L"-2147483648", L"-2147483648"},
      {L"2147483648", L"2.14748e+09"},  // beyond 32 bits: a real
      {L"1.5", L"1.5"},
      {L".5", L"0.5"},
      {L"5.", L"5.0"},
      {L"-1E3", L"-1000.0"},
      {L"1e", L"1E"},  // not a number: a symbol
      {L"1+", L"1+"},
      {L"-", L"-"},
      {L"abc", L"ABC"},
      {L"nil", L"nil"},
      {L"NiL", L"nil"},
      {L"t", L"T"},
      {L"'a", L"(QUOTE A)"},
      {L"'(1 \"x\")", L"(QUOTE (1 \"x\"))"},
      {L"(a (b c) ())", L"(A (B C) nil)"},
      {L"(1 . 2)", L"(1 . 2)"},
      {L"(1 2 . 3)", L"(1 2 . 3)"},
      {L"(a.b)", L"(A.B)"},
      {L"\"a\\\\b\\\"c\"", L"\"a\\\\b\\\"c\""},
      {L"\"\\n\\r\\t\\e\"", L"\"\\n\\r\\t\\e\""},
      {L"\"\\101\\102C\"", L"\"ABC\""},
      {L"\"\\0018\"", L"\"\\0018\""},  // three octal digits at most
      {L"\"\\q\"", L"\"q\""},
      {L"; a comment\n  42", L"42"},
      {L";| a block\n comment |; 43", L"43"},
      {L"(1 ;| inside |; 2)", L"(1 2)"},
      {L"(1 ; to the end of the line\n 2)", L"(1 2)"},
  };
  for (const auto& c : cases) EXPECT_EQ(readOne(c.text), c.printed) << c.text;
}

double readReal(const std::wstring& token) {
  standin::lisp::ValuePtr v = standin::lisp::readNumber(token);
  if (!standin::lisp::is(v, standin::lisp::Kind::Real)) return std::nan("");
  return standin::lisp::as<standin::lisp::Real>(v).value;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Correct rounding, including the cases a naive digit-by-digit reading
// gets wrong, and the ends of the range.
TEST(ReaderTest, RealsReadExactly) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const wchar_t* token;
    double expected;
  } cases[] = {
      {L"0.1", 0.1},
      {L"1e23", 1e23},
      {L"8.98846567431158e307", 8.98846567431158e307},
      {L"2.2250738585072014e-308", 2.2250738585072014e-308},
      {L"2.2250738585072011e-308", 2.2250738585072011e-308},
      {L"4.9406564584124654e-324", 4.9406564584124654e-324},
      {L"1.7976931348623157e308", 1.7976931348623157e308},
      {L"9007199254740993", 9007199254740992.0},  // ties to even
      {L"0.30000000000000004", 0.30000000000000004},
      {L"123456789012345678901234567890", 123456789012345678901234567890.0},
      {L"1e400", inf},
      {L"-1e400", -inf},
      {L"0.0000001e-400", 0.0},
      {L"1e-400", 0.0},
      {L"-0.0", -0.0},
  };
  for (const auto& c : cases) EXPECT_TRUE(sameBits(readReal(c.token), c.expected)) << c.token;
}

TEST(ReaderTest, NumbersIgnoreTheNumericLocale) {
  const char* saved = std::setlocale(LC_ALL, nullptr);
  std::string restore = saved != nullptr ? saved : "C";
  bool changed = false;
  for (const char* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      changed = true;
      break;
    }
  if (!changed) GTEST_SKIP() << "no locale with a decimal comma installed";
  double value = readReal(L"2.5");
  std::wstring shown = standin::lisp::formatReal(2.5);
  std::setlocale(LC_ALL, restore.c_str());
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(shown, L"2.5");
}

TEST(ReaderTest, IncompleteAndWrongInput) {
  struct Case {
    const wchar_t* text;
    Reader::Status status;
    const wchar_t* error;
  } cases[] = {
      {L"(1 2", Reader::Status::Incomplete, L"malformed list on input"},
      {L"'", Reader::Status::Incomplete, L"malformed list on input"},
      {L"(1 . ", Reader::Status::Incomplete, L"malformed list on input"},
      {L"\"abc", Reader::Status::Incomplete, L"malformed string on input"},
      {L"\"abc\\", Reader::Status::Incomplete, L"malformed string on input"},
      {L";| open", Reader::Status::Incomplete, L"malformed comment on input"},
      {L")", Reader::Status::Error, L"extra right paren on input"},
      {L"(1 . 2 3)", Reader::Status::Error, L"malformed list on input"},
      {L"(. 2)", Reader::Status::Error, L"malformed list on input"},
      {L"(')", Reader::Status::Error, L"malformed list on input"},
      {L"   ; only a comment", Reader::Status::End, L""},
  };
  for (const auto& c : cases) {
    Reader reader(c.text);
    Reader::Result r = reader.next();
    EXPECT_EQ(r.status, c.status) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

// Forms one after another, with the span of each: an extra parenthesis is
// passed over, an incomplete form keeps its start for more input.
TEST(ReaderTest, SpansAndRecovery) {
  std::wstring text = L" (a b) ) 'c (d";
  Reader reader(text);
  Reader::Result r = reader.next();
  EXPECT_EQ(text.substr(r.begin, r.end - r.begin), L"(a b)");
  r = reader.next();
  EXPECT_EQ(r.status, Reader::Status::Error);
  r = reader.next();
  ASSERT_EQ(r.status, Reader::Status::Form);
  EXPECT_EQ(text.substr(r.begin, r.end - r.begin), L"'c");
  r = reader.next();
  EXPECT_EQ(r.status, Reader::Status::Incomplete);
  EXPECT_EQ(r.begin, 12u);
  EXPECT_EQ(reader.next().status, Reader::Status::End);
}

TEST(ReaderTest, DeepNestingIsAnErrorNotACrash) {
  std::wstring deep(100000, L'(');
  deep += std::wstring(100000, L')');
  EXPECT_EQ(readOne(deep), L"<list nested too deeply>");
  std::wstring quotes(100000, L'\'');
  quotes += L"a";
  EXPECT_EQ(readOne(quotes), L"<list nested too deeply>");
  std::wstring fine(500, L'(');
  fine += std::wstring(500, L')');
  EXPECT_EQ(readOne(fine), std::wstring(499, L'(') + L"nil" + std::wstring(499, L')'));
}

}  // namespace
