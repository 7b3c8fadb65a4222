// A length in inches with the notation it is written in. The text and the
// number agree after every successful change: setting the number formats
// the text, and the text is read back so that the number is what it shows.
#ifndef NORVALE_MODULE_LENGTH_VALUE_H
#define NORVALE_MODULE_LENGTH_VALUE_H

#include <cstdint>
#include <string>
#include <string_view>

namespace norvale {

enum class LengthNotation : std::int32_t {
  Decimal = 0,             // 150.50
  Inches = 1,              // 150.50"
  FeetInchesFraction = 2,  // 12' 6-1/2"
  FeetInchesDecimal = 3,   // 12' 6.50"
};

// The marks every text is written with.
constexpr char kFeetMark = '\'';
constexpr char kInchMark = '"';
constexpr char kDash = '-';
constexpr char kFractionBar = '/';

// The largest length a value accepts, in inches.
constexpr double kLargestLength = 2000000000.0;

class LengthValue {
 public:
  // Stores notation and precision, then sets the number as setValue does.
  bool initialize(std::int32_t notation, std::int32_t precision, double number);

  // False, changing nothing, for a number outside 0 to kLargestLength (or
  // not a number). Otherwise stores it, formats it by notation (a notation
  // outside 0 to 3 leaves the text as it was) and reads the text back.
  bool setValue(double number);

  // Reads a length text, then writes it again in this value's notation and
  // precision. False when the text is no length or reads beyond the range;
  // see parse for what is left behind.
  bool setText(std::string_view given);

  // Brings `text` into its normal form in place and reads it. True: `value`
  // holds the number read. False: `value` is unchanged and `text` holds the
  // partly normalised text.
  bool parse();

  // The formatters read the object and change nothing.
  std::string formatDecimal() const;
  std::string formatInches(char inchMark) const;
  std::string formatFeetInchesFraction(char feetMark, char dash, char inchMark) const;
  std::string formatFeetInchesDecimal(char feetMark, char inchMark) const;

  // Decimals needed to show the first four decimals of `number`, truncated,
  // without trailing zeros: 0 to 4.
  static std::int32_t automaticDecimals(double number);
  // For positive integers; other integers are taken by their magnitude.
  static std::int32_t greatestCommonDivisor(std::int32_t a, std::int32_t b);

  std::int32_t notation = 0;  // a LengthNotation; other values are kept
  // Decimals, or the fraction's denominator in FeetInchesFraction; a
  // negative number of decimals means six.
  std::int32_t precision = 0;
  double value = 0.0;  // inches
  std::string text;
  // Nonzero: decimals come from automaticDecimals and the denominator is 16.
  std::int16_t automaticPrecision = 1;

 private:
  // Formats `value` by notation and reads it back; nothing for a notation
  // outside 0 to 3.
  void formatAndReadBack();
};

}  // namespace norvale

#endif
