// Reading a length: the accepted forms in each notation, the normal form
// left in the text, and setText's re-formatting and refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "length_value.h"

namespace {

using norvale::LengthValue;

using Reading = std::optional<double>;
// An empty optional compares unequal to every number, so a refused text can't be confused with one
// read as 0, such as "" or ".".
const Reading kRejected = std::nullopt;
// No row of the Examples table expects 42, so a parse that writes a number while refusing the text
// is noticed.
constexpr double kUntouched = 42.0;
const double kInfinity = std::numeric_limits<double>::infinity();
// Held as a double so that products such as kLargestInteger * 12.0, which is 25769803764, don't
// overflow 32 bits.
const double kLargestInteger = std::numeric_limits<std::int32_t>::max();

// What parse makes of a text in a notation: the number, or rejected (with
// the number left as it was).
Reading parsed(const std::string& text, int notation) {
  LengthValue length;
  length.notation = notation;
  length.value = kUntouched;
  length.text = text;
  // The number is looked at only after parse accepts. On refusal the sentinel must still be there,
  // and a change is reported against the text without ending the table.
  if (length.parse()) return length.value;
  EXPECT_EQ(length.value, kUntouched) << text;
  return kRejected;
}

std::string shown(const Reading& r) { return r ? std::to_string(*r) : "rejected"; }

// One text with its two expected readings. They differ where a number after the feet has no
// closing inch mark: "12' 6" is refused in notation 0 but is 12 * 12 + 6 = 150 in the others,
// whose normal form adds the mark.
struct ParseCase {
  std::string text;
  Reading decimal;  // notation 0
  Reading others;   // every other notation
};

// Feet count twelve inches each and a fraction is added to the whole inches, so 12' 6-1/2" is 144
// + 6 + 0.5 = 150.5. Inches may reach a foot or more (1'12" is 24) and a fraction may exceed one
// (6-3/2" is 7.5), but a zero numerator or denominator is refused.
TEST(LengthParse, Examples) {
  const ParseCase cases[] = {
      {"150.5", 150.5, 150.5},
      {"  150.5  ", 150.5, 150.5},
      {"\t150.5\r\n", 150.5, 150.5},
      {"150 .5", 150.5, 150.5},
      {"1 2", 12, 12},
      {"1.2.3", 1.2, 1.2},
      {"", 0, 0},
      {".", 0, 0},
      {"-5", kRejected, kRejected},
      {"abc", kRejected, kRejected},
      {"1,5", kRejected, kRejected},
      {"6\t5", kRejected, kRejected},
      {R"(150.5")", 150.5, 150.5},
      {"12'", 144, 144},
      {"12' 6", kRejected, 150},
      {"5'6", kRejected, 66},
      {R"(12'6.5")", 150.5, 150.5},
      {R"(12' 6.5")", 150.5, 150.5},
      {R"(12' 6-1/2")", 150.5, 150.5},
      {"12' 6 1/2", 150.5, 150.5},
      {"12' 1/2", 144.5, 144.5},
      {"12'1/2", 144.5, 144.5},
      {"6 1/2", 6.5, 6.5},
      {"6-1/2", 6.5, 6.5},
      {R"(6 - 1/2")", 6.5, 6.5},
      {"1/2", 0.5, 0.5},
      {R"(6 1/2 ")", kRejected, kRejected},
      {"1/0", kRejected, kRejected},
      {"0/2", kRejected, kRejected},
      {R"(6-0/2")", kRejected, kRejected},
      {R"(6-3/2")", 7.5, 7.5},
      {R"(6.5-1/2")", kRejected, kRejected},
      {R"(6-1/2.5")", kRejected, kRejected},
      {"1.5'", kRejected, kRejected},
      {R"(5'-6")", kRejected, kRejected},
      {R"(6"-)", kRejected, kRejected},
      {"'", kRejected, kRejected},
      {R"(6"5')", kRejected, kRejected},
      {R"(1'2'3")", kRejected, kRejected},
      {R"(5'6"xyz)", 66, 66},
      {R"(1'12")", 24, 24},
      {R"(6-1/")", kRejected, kRejected},
      {R"(6-/2")", kRejected, kRejected},
      {"1/2/3", kRejected, kRejected},
      {"3000000000", 3000000000.0, 3000000000.0},
      // Digit runs too long for 32 bits saturate.
      {"99999999999'", kLargestInteger * 12.0, kLargestInteger * 12.0},
      {"99999999999-1/2", kLargestInteger + 0.5, kLargestInteger + 0.5},
      {R"(0-1/99999999999")", 1.0 / kLargestInteger, 1.0 / kLargestInteger},
      {R"(0-99999999999/1")", kLargestInteger, kLargestInteger},
      // A decimal run too long for a double reads as infinity, too small as 0.
      {std::string(400, '9'), kInfinity, kInfinity},
      {"0." + std::string(400, '0') + "1", 0, 0},
  };
  // The optionals are compared exactly, without a tolerance, so acceptance and number are checked
  // in one step.
  for (const ParseCase& c : cases) {
    EXPECT_EQ(parsed(c.text, 0), c.decimal) << "'" << c.text << "' in Decimal";
    // 7 and -1 lie outside the notations 0 to 3 and must still read like 1, 2 and 3: for parse,
    // only notation 0 stands apart.
    for (int notation : {1, 2, 3, 7, -1}) {
      Reading r = parsed(c.text, notation);
      EXPECT_EQ(r, c.others) << "'" << c.text << "' in notation " << notation << ": " << shown(r);
    }
  }
}

// parse rewrites the text in place and does so even when it refuses it, so " abc " in notation 1
// ends as abc with an inch mark. A fraction keeps its leading hyphen with no whole inches before
// it: 1/2 becomes -1/2".
TEST(LengthParse, NormalFormLeftInTheText) {
  const struct {
    const char* text;
    int notation;
    bool accepted;
    const char* normal;
  } cases[] = {
      {R"(12'6-1/2")", 2, true, R"(12' 6-1/2")"},
      {"12'", 0, true, "12' "},
      {" 12' ", 1, true, "12' "},
      {"6 1/2", 0, true, R"(6-1/2")"},
      {"1/2", 3, true, R"(-1/2")"},
      {"12'1/2", 2, true, R"(12' -1/2")"},
      {"  150 .5 ", 0, true, "150.5"},
      {" 150.5", 1, true, R"(150.5")"},
      {R"(5'6"x'y)", 1, true, R"(5' 6"x' y")"},
      {"abc", 0, false, "abc"},
      {" abc ", 1, false, R"(abc")"},
      {R"(6 1/2 ")", 0, false, R"(61/2-")"},
      {"-5", 1, false, R"(-5")"},
      {"5' 6", 0, false, "5'6"},
  };
  for (const auto& c : cases) {
    LengthValue length;
    length.notation = c.notation;
    length.text = c.text;
    // parse has to run before the text is compared, because the normal form is its side effect.
    EXPECT_EQ(length.parse(), c.accepted) << c.text;
    EXPECT_EQ(length.text, c.normal) << c.text;
  }
}

// One call of setText: the settings given to the length first, then the expected answer, text and
// number. A null text means that the text is not compared.
struct SetTextCase {
  const char* name;
  std::string given;
  int notation;
  int precision;
  bool automatic;
  bool accepted;
  const char* text;
  double value;
};

// An accepted text is formatted anew and the number follows what was written, not what was typed.
// In notation 2, 6-1/3" is 101.33 sixteenths, is written as 6-5/16" and leaves 6.3125; 11.99 is
// 191.84 sixteenths and comes out as 192, a full foot. Of the range, the rows show 2000000000
// accepted and 200000000 feet, or 2400000000 inches, refused.
TEST(LengthParse, SetTextReformats) {
  const SetTextCase cases[] = {
      {"four decimals", "1.23456", 0, 0, true, true, "1.2346", 1.2346},
      {"sixteenths truncated", "6.53", 2, 0, true, true, R"(6-1/2")", 6.5},
      {"thirds to sixteenths", R"(6-1/3")", 2, 0, true, true, R"(6-5/16")", 6.3125},
      {"carry into feet", "11.99", 2, 0, true, true, R"(1' 0")", 12},
      {"feet and fraction to inches", "12' 6-1/2", 1, 0, true, true, R"(150.5")", 150.5},
      {"fraction to decimal inches", "1/3", 3, 0, true, true, R"(0.3333")", 0.3333},
      {"fixed precision", "150.0625", 0, 2, false, true, "150.06", 150.06},
      {"largest", "2000000000", 2, 0, true, true, R"(166666666' 8")", 2000000000.0},
      {"unknown notation: normal form", "12'6", 7, 0, true, true, R"(12' 6")", 150},
      {"unknown notation: number unrounded", "1.23456", 7, 0, true, true, R"(1.23456")", 1.23456},
      // Refused: a text that is no length leaves the number as it was.
      {"not a length", "abc", 0, 2, true, false, "abc", 0},
      {"not a length, mark added", "abc", 1, 2, true, false, R"(abc")", 0},
      // Refused by range: the number read stays, in the normal form.
      {"beyond the range", "3000000000", 0, 2, true, false, "3000000000", 3000000000.0},
      {"beyond the range, mark", "3000000000", 2, 2, true, false, R"(3000000000")", 3000000000.0},
      {"beyond the range, feet", "200000000'", 3, 2, true, false, "200000000' ", 2400000000.0},
      {"beyond a double", std::string(400, '9'), 0, 2, true, false, nullptr, kInfinity},
  };
  for (const SetTextCase& c : cases) {
    LengthValue length;
    length.automaticPrecision = c.automatic ? 1 : 0;
    // The length starts at 0.0, which is why the rows holding no length expect 0 afterwards.
    length.initialize(c.notation, c.precision, 0.0);
    EXPECT_EQ(length.setText(c.given), c.accepted) << c.name;
    if (c.text != nullptr) {
      EXPECT_EQ(length.text, c.text) << c.name;
    }
    // This comparison allows a few units in the last place, and infinity still equals infinity for
    // the 400-digit row.
    EXPECT_DOUBLE_EQ(length.value, c.value) << c.name;
  }
}

}  // namespace
