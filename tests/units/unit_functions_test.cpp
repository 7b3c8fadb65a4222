// UNIT_VAL_TO_STR and UNIT_STR_TO_VAL called through the host with real
// argument lists: the texts and numbers they exchange through USERR1 and
// USERS1, their argument checks and the host refusing its variables.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "system_variables.h"
#include "test_host.h"

namespace {

using testing_support::Arg;
using testing_support::args;
using testing_support::HostTest;
using testing_support::longValue;
using testing_support::nil;
using testing_support::real;
using testing_support::shortValue;
using testing_support::text;

// Serves both as the text put into the message file and as the text searched for in the output, so
// the two can't drift apart.
const std::wstring kWrongType = L"Wrong argument type";
// The loops below tell the two functions apart by comparing these pointers, not the characters, so
// they must pass these constants and not a fresh literal.
const wchar_t* const kValToStr = L"UNIT_VAL_TO_STR";
const wchar_t* const kStrToVal = L"UNIT_STR_TO_VAL";

// Both functions take their input from one host variable and leave their result in the other, so
// each test fills USERR1 and USERS1, makes the call and reads both back.
class UnitFunctionsTest : public HostTest {
 protected:
  // The base set-up runs first, since the steps after it use the host and its temporary directory.
  // The message file and the symbol naming its directory are in place before any test calls a
  // function.
  void SetUp() override {
    HostTest::SetUp();
    loadModule();
    // Narrowing character by character is enough here because the message is plain ASCII.
    writeFile("lang.msg", "70 " + std::string(kWrongType.begin(), kWrongType.end()) + "\n");
    setSymbol(L"m_adir", tempDir().wstring() + L"/");
  }

  void setLength(double inches) {
    resbuf node{};
    node.restype = RTREAL;
    node.resval.rreal = inches;
    // A failed ASSERT leaves only this helper; the calling test carries on. It also needs a void
    // function, which is why the two readers below use EXPECT.
    ASSERT_EQ(standin::setVariable(L"USERR1", node), RTNORM);
  }
  void setLengthText(const std::wstring& written) {
    resbuf node{};
    node.restype = RTSTR;
    // The resbuf field is a pointer to non-const characters, hence the cast.
    node.resval.rstring = const_cast<wchar_t*>(written.c_str());
    ASSERT_EQ(standin::setVariable(L"USERS1", node), RTNORM);
  }
  double length() {
    resbuf node{};
    node.restype = RTREAL;
    EXPECT_EQ(standin::getVariable(L"USERR1", &node), RTNORM);
    return node.resval.rreal;
  }
  std::wstring lengthText() {
    resbuf node{};
    node.restype = RTSTR;
    EXPECT_EQ(standin::getVariable(L"USERS1", &node), RTNORM);
    // The text is copied before the buffer is freed, as the caller owns the string handed back. A
    // null pointer reads as an empty text.
    std::wstring out = node.resval.rstring != nullptr ? node.resval.rstring : L"";
    std::free(node.resval.rstring);
    return out;
  }
  bool printed(const std::wstring& what) const { return output().find(what) != std::wstring::npos; }
};

struct ValToStrCase {
  const char* name;
  double length;
  std::vector<Arg> arguments;
  std::wstring expected;
};

// The arguments are notation, precision and an optional automatic flag, which counts only as a
// non-zero short: -3 switches it on, while 0 or a real leaves the precision fixed. With a
// denominator of 16, 6.5 is 6-8/16 and is written reduced as 6-1/2". A number or notation out of
// range gives an empty text, not a message.
TEST_F(UnitFunctionsTest, ValueToText) {
  const ValToStrCase cases[] = {
      {"decimal at 2", 150.5, {shortValue(0), shortValue(2)}, L"150.50"},
      {"inches, automatic", 150.5, {shortValue(1), shortValue(0), shortValue(1)}, L"150.5\""},
      {"fraction written whole", 150.5, {shortValue(2), shortValue(2)}, L"12' 6-1/2\""},
      {"feet-decimal written whole", 150.5, {shortValue(3), shortValue(2)}, L"12' 6.50\""},
      {"automatic overrides the denominator",
       150.5,
       {shortValue(2), shortValue(5), shortValue(1)},
       L"12' 6-1/2\""},
      {"sixteenths", 6.5, {shortValue(2), shortValue(16)}, L"6-1/2\""},
      {"zero, automatic", 0, {shortValue(0), shortValue(0), shortValue(1)}, L"0"},
      {"negative precision", 150.5, {shortValue(0), shortValue(-1)}, L"150.500000"},
      {"below the range", -1, {shortValue(0), shortValue(2)}, L""},
      {"beyond the range", 3000000000.0, {shortValue(0), shortValue(2)}, L""},
      {"unknown notation", 150.5, {shortValue(7), shortValue(2)}, L""},
      {"negative notation", 150.5, {shortValue(-1), shortValue(2)}, L""},
      {"real third argument: fixed", 150.5, {shortValue(0), shortValue(2), real(1)}, L"150.50"},
      {"zero third argument: fixed",
       150.5,
       {shortValue(0), shortValue(2), shortValue(0)},
       L"150.50"},
      {"fourth argument not read",
       150.5,
       {shortValue(0), shortValue(2), shortValue(-3), text(L"x")},
       L"150.5"},
      {"longer than the module's text room",
       2000000000.0,
       {shortValue(0), shortValue(300)},
       L"2000000000." + std::wstring(300, L'0')},
  };
  for (const ValToStrCase& c : cases) {
    setLength(c.length);
    // The old text makes the rows expecting an empty result meaningful: the function has to write
    // the empty text, not merely leave USERS1 alone.
    setLengthText(L"old");
    ASSERT_TRUE(call(kValToStr, args(c.arguments))) << c.name;
    EXPECT_EQ(lengthText(), c.expected) << c.name;
    EXPECT_EQ(length(), c.length) << c.name;
  }
  // Checked once after the loop, so it covers the refused rows too: none of them prints anything.
  EXPECT_EQ(output(), L"");
}

TEST_F(UnitFunctionsTest, LargestPrecisionReachesUsers1Whole) {
  setLength(1.0 / 3.0);
  ASSERT_TRUE(call(kValToStr, args({shortValue(1), shortValue(32767)})));
  // 32767 is the largest short. The room is exact: "0." and 32767 digits make 32769 characters,
  // plus one for the terminator, which the resize to snprintf's return value then drops.
  std::string digits(32770, '\0');
  digits.resize(static_cast<std::size_t>(
      std::snprintf(digits.data(), digits.size(), "%.*f", 32767, 1.0 / 3.0)));
  EXPECT_EQ(lengthText(), std::wstring(digits.begin(), digits.end()) + L"\"");
}

struct StrToValCase {
  const char* name;
  std::wstring written;
  std::vector<Arg> arguments;
  double expected;
};

// The precision argument doesn't change the result: 1.23456 with precision 2 still gives 1.2346.
// Text that is no length, is empty or can't be written in 8 bits gives 0, whereas a number beyond
// the range is passed on as read.
TEST_F(UnitFunctionsTest, TextToValue) {
  const StrToValCase cases[] = {
      {"precision has no effect", L"12' 6 1/2", {shortValue(2), shortValue(5)}, 150.5},
      {"four decimals", L"1.23456", {shortValue(0), shortValue(2)}, 1.2346},
      {"whole sixteenths", L"6.53", {shortValue(2), shortValue(0)}, 6.5},
      {"thirds to sixteenths", L"6-1/3\"", {shortValue(2), shortValue(0)}, 6.3125},
      {"third argument not read",
       L"1.23456",
       {shortValue(0), shortValue(2), shortValue(0)},
       1.2346},
      {"unknown notation: number as read", L"1.23456", {shortValue(7), shortValue(0)}, 1.23456},
      {"beyond the range: number as read",
       L"3000000000",
       {shortValue(0), shortValue(0)},
       3000000000.0},
      {"not a length", L"abc", {shortValue(0), shortValue(0)}, 0},
      {"empty", L"", {shortValue(1), shortValue(0)}, 0},
      {"no 8-bit form", L"150.5\u2033", {shortValue(1), shortValue(0)}, 0},
      {"read whole", L"150.5" + std::wstring(300, L'0'), {shortValue(0), shortValue(0)}, 150.5},
  };
  for (const StrToValCase& c : cases) {
    setLengthText(c.written);
    // No row expects 99, so a result of 0 shows that the function wrote it.
    setLength(99);
    ASSERT_TRUE(call(kStrToVal, args(c.arguments))) << c.name;
    EXPECT_DOUBLE_EQ(length(), c.expected) << c.name;
    // Only the number is exchanged; the normal form made while reading must not find its way back
    // into USERS1.
    EXPECT_EQ(lengthText(), c.written) << c.name;
  }
  EXPECT_EQ(output(), L"");
}

// 150.0625 is a whole number of sixteenths and has four decimals, so it survives each notation and
// can be compared exactly.
TEST_F(UnitFunctionsTest, TextWrittenReadsBack) {
  for (short notation = 0; notation <= 3; ++notation) {
    setLength(150.0625);
    ASSERT_TRUE(call(kValToStr, args({shortValue(notation), shortValue(16), shortValue(1)})));
    // Clearing the number makes sure that the one compared came from the text.
    setLength(0);
    ASSERT_TRUE(call(kStrToVal, args({shortValue(notation), shortValue(0)})));
    EXPECT_EQ(length(), 150.0625) << lengthText();
  }
}

// Here message tells whether the wrong-type text must appear; in either case both variables must
// stay as they were.
struct ArgumentCase {
  const char* name;
  std::vector<Arg> arguments;
  bool message;
};

// Fewer than two arguments are refused silently, whatever their type. With two, each must be a
// short: even a 32-bit 0 brings the message.
TEST_F(UnitFunctionsTest, ArgumentChecksWriteNothing) {
  const ArgumentCase cases[] = {
      {"none", {}, false},
      {"one integer", {shortValue(0)}, false},
      {"one real", {real(1)}, false},
      {"one text", {text(L"1")}, false},
      {"first real", {real(0), shortValue(2)}, true},
      {"first 32-bit", {longValue(0), shortValue(2)}, true},
      {"first nil", {nil(), shortValue(2)}, true},
      {"second real", {shortValue(0), real(2)}, true},
      {"second text", {shortValue(0), text(L"2")}, true},
  };
  for (const wchar_t* function : {kValToStr, kStrToVal}) {
    for (const ArgumentCase& c : cases) {
      const std::string where =
          std::string(c.name) + (function == kValToStr ? " to text" : " to value");
      setLength(150.5);
      setLengthText(L"old");
      // Without this, a message from an earlier row would still be found and the silent rows would
      // fail.
      clearOutput();
      // The call itself succeeds even when the arguments are refused, so a refusal shows only in
      // the output and the unchanged variables.
      ASSERT_TRUE(call(function, args(c.arguments))) << where;
      EXPECT_EQ(length(), 150.5) << where;
      EXPECT_EQ(lengthText(), L"old") << where;
      EXPECT_EQ(printed(kWrongType), c.message) << where;
    }
  }
}

// One fault is active at a time, first reading and then writing, and each function is tried
// against both.
TEST_F(UnitFunctionsTest, HostRefusingItsVariablesChangesNothing) {
  for (bool failGet : {true, false}) {
    for (const wchar_t* function : {kValToStr, kStrToVal}) {
      const std::string where =
          std::string(failGet ? "get" : "set") + (function == kValToStr ? " to text" : " to value");
      setLength(150.5);
      // The text stands for 150 and not 150.5, so a write in either direction would change a
      // variable and be seen.
      setLengthText(L"12' 6\"");
      // The faults are switched on after the variables are filled and off before they are read
      // back, so they cover the call alone.
      host().faults().failGetVar = failGet;
      host().faults().failSetVar = !failGet;
      ASSERT_TRUE(call(function, args({shortValue(0), shortValue(2)}))) << where;
      host().faults().failGetVar = false;
      host().faults().failSetVar = false;
      EXPECT_EQ(length(), 150.5) << where;
      EXPECT_EQ(lengthText(), L"12' 6\"") << where;
    }
  }
  EXPECT_EQ(output(), L"");
}

}  // namespace
