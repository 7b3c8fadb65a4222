// Writing a length: the four notations, automatic and fixed precision, the
// fraction's carry and reduction, the accepted range and long texts.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "length_value.h"

namespace {

using norvale::LengthValue;

constexpr int kDecimal = 0;
constexpr int kInches = 1;
constexpr int kFraction = 2;
constexpr int kFeetDecimal = 3;
constexpr double kThird = 1.0 / 3.0;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

LengthValue lengthOf(int notation, int precision, bool automatic, double number) {
  LengthValue length;
  length.automaticPrecision = automatic ? 1 : 0;
  EXPECT_TRUE(length.initialize(notation, precision, number)) << number;
  return length;
}

// The invariant: the text reads back as the stored number and is already
// in its normal form.
void expectReadsBack(const LengthValue& length, const std::string& where) {
  LengthValue again;
  again.notation = length.notation;
  again.value = -1.0;
  again.text = length.text;
  EXPECT_TRUE(again.parse()) << where;
  EXPECT_EQ(again.value, length.value) << where;
  EXPECT_EQ(again.text, length.text) << where;
}

// C library fixed-point printing, as the texts are meant to match it.
std::string printed(double number, int decimals) {
  int size = std::snprintf(nullptr, 0, "%.*f", decimals, number);
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.*f", decimals, number);
  out.resize(static_cast<std::size_t>(size));
  return out;
}

// One cell of the worked examples: the text, and the number held
// afterwards when it is not the one given.
constexpr double kAsGiven = -1.0;
struct Shown {
  const char* text;
  double value = kAsGiven;
};

struct WorkedRow {
  double given;
  // Decimal, Inches, FeetInchesFraction, FeetInchesDecimal; each at
  // precision 2, then automatic.
  Shown cells[8];
};

TEST(LengthFormat, WorkedExamples) {
  const WorkedRow rows[] = {
      {150.5,
       {{"150.50"},
        {"150.5"},
        {R"(150.50")"},
        {R"(150.5")"},
        {R"(12' 6-1/2")"},
        {R"(12' 6-1/2")"},
        {R"(12' 6.50")"},
        {R"(12' 6.5")"}}},
      {150.0625,
       {{"150.06", 150.06},
        {"150.0625"},
        {R"(150.06")", 150.06},
        {R"(150.0625")"},
        {R"(12' 6")", 150},
        {R"(12' 6-1/16")"},
        {R"(12' 6.06")", 150.06},
        {R"(12' 6.0625")"}}},
      {144,
       {{"144.00"},
        {"144"},
        {R"(144.00")"},
        {R"(144")"},
        {R"(12' 0")"},
        {R"(12' 0")"},
        {R"(12' 0.00")"},
        {R"(12' 0")"}}},
      {6.5,
       {{"6.50"},
        {"6.5"},
        {R"(6.50")"},
        {R"(6.5")"},
        {R"(6-1/2")"},
        {R"(6-1/2")"},
        {R"(6.50")"},
        {R"(6.5")"}}},
      {0.5,
       {{"0.50"},
        {"0.5"},
        {R"(0.50")"},
        {R"(0.5")"},
        {R"(0-1/2")"},
        {R"(0-1/2")"},
        {R"(0.50")"},
        {R"(0.5")"}}},
      {11.99,
       {{"11.99"},
        {"11.99"},
        {R"(11.99")"},
        {R"(11.99")"},
        {R"(1' 0")", 12},
        {R"(1' 0")", 12},
        {R"(11.99")"},
        {R"(11.99")"}}},
      {23.97,
       {{"23.97"},
        {"23.97"},
        {R"(23.97")"},
        {R"(23.97")"},
        {R"(2' 0")", 24},
        {R"(2' 0")", 24},
        {R"(1' 11.97")"},
        {R"(1' 11.97")"}}},
      {kThird,
       {{"0.33", 0.33},
        {"0.3333", 0.3333},
        {R"(0.33")", 0.33},
        {R"(0.3333")", 0.3333},
        {R"(0")", 0},
        {R"(0-5/16")", 0.3125},
        {R"(0.33")", 0.33},
        {R"(0.3333")", 0.3333}}},
      {0,
       {{"0.00"}, {"0"}, {R"(0.00")"}, {R"(0")"}, {R"(0")"}, {R"(0")"}, {R"(0.00")"}, {R"(0")"}}},
  };
  for (const WorkedRow& row : rows) {
    for (int column = 0; column < 8; ++column) {
      const int notation = column / 2;
      const bool automatic = column % 2 == 1;
      const Shown& cell = row.cells[column];
      const std::string where = std::to_string(row.given) + " in notation " +
                                std::to_string(notation) + (automatic ? " automatic" : " at 2");
      LengthValue length = lengthOf(notation, 2, automatic, row.given);
      EXPECT_EQ(length.text, cell.text) << where;
      // Sums such as 12 + 11.97 may differ from the literal in the last bit.
      EXPECT_DOUBLE_EQ(length.value, cell.value == kAsGiven ? row.given : cell.value) << where;
      expectReadsBack(length, where);
    }
  }
}

TEST(LengthFormat, AutomaticDecimals) {
  const struct {
    double number;
    int decimals;
  } cases[] = {{150.5, 1},   {150.0, 0}, {0.125, 3},      {150.0625, 4}, {kThird, 4},
               {0.99999, 4}, {0.29, 2},  {2.99999999, 0}, {0.00004, 0},  {2000000000.0, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(LengthValue::automaticDecimals(c.number), c.decimals) << c.number;
}

struct FormatCase {
  const char* name;
  int notation;
  int precision;
  bool automatic;
  double given;
  const char* text;
  double value;
};

void expectFormats(const FormatCase& c) {
  LengthValue length = lengthOf(c.notation, c.precision, c.automatic, c.given);
  EXPECT_EQ(length.text, c.text) << c.name;
  EXPECT_EQ(length.value, c.value) << c.name;
  expectReadsBack(length, c.name);
}

TEST(LengthFormat, PrecisionNegativeZeroAndAutomatic) {
  const FormatCase cases[] = {
      {"negative: six decimals", kDecimal, -1, false, 150.5, "150.500000", 150.5},
      {"negative: six decimals and mark", kInches, -3, false, 150.5, R"(150.500000")", 150.5},
      {"negative denominator: whole inches", kFraction, -1, false, 150.5, R"(12' 6")", 150},
      {"negative: no inch part", kFeetDecimal, -1, false, 150.5, "12' ", 144},
      {"negative: inch mark alone", kFeetDecimal, -1, false, 6.5, R"(")", 0},
      {"zero: no point", kDecimal, 0, false, 150.25, "150", 150},
      {"zero: no point, mark", kInches, 0, false, 150.25, R"(150")", 150},
      {"zero: whole inches", kFeetDecimal, 0, false, 150.25, R"(12' 6")", 150},
      {"zero denominator: truncated", kFraction, 0, false, 150.25, R"(12' 6")", 150},
      {"zero denominator: no carry", kFraction, 0, false, 6.97, R"(6")", 6},
      {"automatic: no trailing zeros", kDecimal, 2, true, 150.0, "150", 150},
      {"automatic: no trailing zeros, mark", kInches, 2, true, 150.0, R"(150")", 150},
      {"automatic: four decimals at most", kDecimal, 2, true, kThird, "0.3333", 0.3333},
      {"automatic: rounds up to the next whole", kDecimal, 2, true, 0.99999, "1.0000", 1},
      {"automatic: from the inch remainder", kFeetDecimal, 0, true, 150.125, R"(12' 6.125")",
       150.125},
      {"automatic ignores precision", kDecimal, -1, true, 150.5, "150.5", 150.5},
  };
  for (const FormatCase& c : cases) expectFormats(c);
}

TEST(LengthFormat, FractionCarriesAndReductions) {
  const FormatCase cases[] = {
      {"15.52 sixteenths carry", kFraction, 0, true, 6.97, R"(7")", 7},
      {"15.36 sixteenths truncate", kFraction, 0, true, 6.96, R"(6-15/16")", 6.9375},
      {"exactly 15.5 sixteenths stays", kFraction, 0, true, 6.96875, R"(6-15/16")", 6.9375},
      {"1.92 halves carry", kFraction, 2, false, 6.96, R"(7")", 7},
      {"carry into feet", kFraction, 0, true, 11.99, R"(1' 0")", 12},
      {"carry into the next foot", kFraction, 0, true, 143.99, R"(12' 0")", 144},
      {"four eighths reduce", kFraction, 8, false, 150.5, R"(12' 6-1/2")", 150.5},
      {"six twelfths reduce", kFraction, 12, false, 150.5, R"(12' 6-1/2")", 150.5},
      {"twelve sixteenths reduce", kFraction, 16, false, 150.75, R"(12' 6-3/4")", 150.75},
      {"a numerator of 1 stays", kFraction, 16, false, 150.0625, R"(12' 6-1/16")", 150.0625},
      {"denominator 1: half stays", kFraction, 1, false, 6.5, R"(6")", 6},
      {"denominator 1: above half rounds", kFraction, 1, false, 6.6, R"(7")", 7},
      {"no carry in decimal inches", kFeetDecimal, 2, false, 23.999, R"(1' 12.00")", 24},
      {"whole inches 0 before a fraction", kFraction, 0, true, 0.25, R"(0-1/4")", 0.25},
  };
  for (const FormatCase& c : cases) expectFormats(c);
}

TEST(LengthFormat, MarksAreTheFormattersArguments) {
  LengthValue length = lengthOf(kFraction, 2, false, 150.5);
  EXPECT_EQ(length.formatFeetInchesFraction('f', '_', 'i'), "12f 6_1/2i");
  EXPECT_EQ(length.formatFeetInchesDecimal('f', 'i'), "12f 6.50i");
  EXPECT_EQ(length.formatInches('i'), "150.50i");
  // Formatting changes nothing.
  EXPECT_EQ(length.text, R"(12' 6-1/2")");
}

TEST(LengthFormat, GreatestCommonDivisor) {
  const struct {
    int a, b, divisor;
  } cases[] = {{8, 16, 8}, {12, 16, 4}, {16, 12, 4}, {5, 16, 1}, {21, 14, 7}, {7, 7, 7}};
  for (const auto& c : cases)
    EXPECT_EQ(LengthValue::greatestCommonDivisor(c.a, c.b), c.divisor) << c.a << " " << c.b;
}

TEST(LengthFormat, RangeEdges) {
  for (int notation = kDecimal; notation <= kFeetDecimal; ++notation) {
    LengthValue zero = lengthOf(notation, 2, true, 0.0);
    EXPECT_EQ(zero.value, 0.0);
    expectReadsBack(zero, "zero");

    // A negative zero is stored as zero: -0 would not read back.
    LengthValue negativeZero = lengthOf(notation, 2, false, -0.0);
    EXPECT_FALSE(std::signbit(negativeZero.value)) << notation;
    EXPECT_EQ(negativeZero.text.find('-'), std::string::npos) << negativeZero.text;
    expectReadsBack(negativeZero, "negative zero");

    LengthValue largest = lengthOf(notation, 2, true, 2000000000.0);
    EXPECT_EQ(largest.value, 2000000000.0);
    expectReadsBack(largest, "largest");
  }
  EXPECT_EQ(lengthOf(kFraction, 0, true, 2000000000.0).text, R"(166666666' 8")");

  const double refused[] = {std::nextafter(0.0, -1.0),
                            -1.0,
                            std::nextafter(2000000000.0, kInfinity),
                            3000000000.0,
                            kNan,
                            kInfinity,
                            -kInfinity};
  for (double number : refused) {
    LengthValue fresh;
    EXPECT_FALSE(fresh.initialize(kDecimal, 2, number)) << number;
    EXPECT_EQ(fresh.text, "") << number;

    LengthValue held = lengthOf(kFraction, 2, false, 150.5);
    EXPECT_FALSE(held.setValue(number)) << number;
    EXPECT_EQ(held.value, 150.5) << number;
    EXPECT_EQ(held.text, R"(12' 6-1/2")") << number;
  }
}

TEST(LengthFormat, UnknownNotationStoresTheNumberOnly) {
  for (int notation : {4, 7, -1}) {
    LengthValue length;
    EXPECT_TRUE(length.initialize(notation, 2, 150.5));
    EXPECT_EQ(length.text, "");
    length.text = "kept";
    EXPECT_TRUE(length.setValue(6.53));
    EXPECT_EQ(length.value, 6.53);
    EXPECT_EQ(length.text, "kept");
  }
}

TEST(LengthFormat, PrecisionBeyondTheFixedRoomIsWrittenWhole) {
  for (int decimals : {243, 244, 300, 32767}) {
    for (double number : {2000000000.0, kThird, 1999999999.999}) {
      const std::string where = std::to_string(decimals) + " decimals of " + std::to_string(number);
      const std::string digits = printed(number, decimals);

      LengthValue decimal = lengthOf(kDecimal, decimals, false, number);
      EXPECT_EQ(decimal.text, digits) << where;
      EXPECT_EQ(decimal.value, number) << where;

      LengthValue inches = lengthOf(kInches, decimals, false, number);
      EXPECT_EQ(inches.text, digits + '"') << where;
      EXPECT_EQ(inches.value, number) << where;

      LengthValue feet = lengthOf(kFeetDecimal, decimals, false, number);
      const double feetPart = std::trunc(number / 12.0);
      const std::string inchPart = printed(number - feetPart * 12.0, decimals) + '"';
      EXPECT_EQ(feet.text, feetPart > 0
                               ? std::to_string(static_cast<long>(feetPart)) + "' " + inchPart
                               : inchPart)
          << where;
    }
  }
}

// Texts are printed as the C library prints "%.*f" (ties included), but
// without depending on the process locale.
TEST(LengthFormat, FixedPointMatchesTheCLibrary) {
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  std::vector<double> numbers = {0.125,        0.375,    0.625,     2.5,    0.5,     1.5,   3.5,
                                 1e-7,         150.0625, 150.03125, kThird, 2.0 / 3, 0.1,   0.29,
                                 1999999999.5, 2e9,      1234.5678, 5e-324, 0.0,     99.995};
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> wide(0.0, 2e9);
  std::uniform_real_distribution<double> small(0.0, 16.0);
  for (int i = 0; i < 500; ++i) {
    numbers.push_back(wide(random));
    numbers.push_back(small(random));
    // Exact binary fractions make ties at the last decimal.
    numbers.push_back(std::ldexp(std::floor(small(random) * 1024), -10));
  }
  for (double number : numbers) {
    for (int decimals : {0, 1, 2, 3, 4, 6, 10, 17, 30}) {
      LengthValue length;
      length.automaticPrecision = 0;
      length.precision = decimals;
      length.value = number;
      ASSERT_EQ(length.formatDecimal(), printed(number, decimals)) << number << " " << decimals;
    }
  }
}

TEST(LengthFormat, CommaLocaleChangesNothing) {
  const char* chosen = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
  LengthValue written = lengthOf(kFeetDecimal, 2, false, 150.5);
  LengthValue read;
  read.notation = kDecimal;
  const bool readOk = read.setText("150.25");
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(written.text, R"(12' 6.50")") << chosen;
  EXPECT_TRUE(readOk);
  EXPECT_EQ(read.value, 150.25) << chosen;
}

}  // namespace
