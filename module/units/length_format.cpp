// Setting a length's number and writing it in the four notations.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "length_value.h"

namespace norvale {
namespace {

// Decimals asked for with a negative precision, as fixed-point printing
// takes it.
constexpr std::int32_t kDefaultDecimals = 6;

// Room for a value in range at 243 decimals; longer texts go to the heap.
constexpr std::size_t kFormatRoom = 256;
// Integer digits of the largest double, a sign and a point.
constexpr std::size_t kLargestIntegerPart = 312;

// `number` with `decimals` decimals, rounded as fixed-point printing rounds
// (correctly, ties to even), whatever the locale.
void appendFixed(std::string& out, double number, std::int32_t decimals) {
  if (decimals < 0) decimals = kDefaultDecimals;
  char room[kFormatRoom];
  auto written =
      std::to_chars(room, room + sizeof room, number, std::chars_format::fixed, decimals);
  if (written.ec == std::errc()) {
    out.append(room, written.ptr);
    return;
  }
  std::string large(kLargestIntegerPart + static_cast<std::size_t>(decimals), '\0');
  written = std::to_chars(large.data(), large.data() + large.size(), number,
                          std::chars_format::fixed, decimals);
  out.append(large.data(), written.ptr);
}

template <typename Integer>
void appendInteger(std::string& out, Integer number) {
  char room[24];
  auto written = std::to_chars(room, room + sizeof room, number);
  out.append(room, written.ptr);
}

// Truncation toward zero that saturates instead of overflowing; only a
// value outside the accepted range could need it.
long wholePart(double number) {
  if (std::isnan(number)) return 0;
  if (number >= static_cast<double>(LONG_MAX)) return LONG_MAX;
  if (number <= static_cast<double>(LONG_MIN)) return LONG_MIN;
  return static_cast<long>(number);
}

std::int32_t wholePart32(double number) {
  long whole = wholePart(number);
  if (whole > INT32_MAX) return INT32_MAX;
  if (whole < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(whole);
}

}  // namespace

bool LengthValue::initialize(std::int32_t givenNotation, std::int32_t givenPrecision,
                             double number) {
  notation = givenNotation;
  precision = givenPrecision;
  return setValue(number);
}

bool LengthValue::setValue(double number) {
  // Written so that a number that is not a number fails it too.
  if (!(number >= 0.0 && number <= kLargestLength)) return false;
  // A negative zero would be written -0, which reads back as no length.
  value = number == 0.0 ? 0.0 : number;
  formatAndReadBack();
  return true;
}

void LengthValue::formatAndReadBack() {
  switch (static_cast<LengthNotation>(notation)) {
    case LengthNotation::Decimal:
      text = formatDecimal();
      break;
    case LengthNotation::Inches:
      text = formatInches(kInchMark);
      break;
    case LengthNotation::FeetInchesFraction:
      text = formatFeetInchesFraction(kFeetMark, kDash, kInchMark);
      break;
    case LengthNotation::FeetInchesDecimal:
      text = formatFeetInchesDecimal(kFeetMark, kInchMark);
      break;
    default:
      return;
  }
  // A formatter's text always reads; this only settles the number on it.
  parse();
}

std::string LengthValue::formatDecimal() const {
  std::string out;
  appendFixed(out, value, automaticPrecision != 0 ? automaticDecimals(value) : precision);
  return out;
}

std::string LengthValue::formatInches(char inchMark) const {
  std::string out = formatDecimal();
  out.push_back(inchMark);
  return out;
}

std::string LengthValue::formatFeetInchesDecimal(char feetMark, char inchMark) const {
  const long feet = wholePart(value) / 12;
  const double inches = std::fabs(value - static_cast<double>(feet) * 12.0);
  // No carry: a remainder that rounds up to twelve is written as twelve.
  std::string inchPart;
  if (automaticPrecision != 0) {
    appendFixed(inchPart, inches, automaticDecimals(inches));
    inchPart.push_back(inchMark);
  } else if (precision >= 0) {
    appendFixed(inchPart, inches, precision);
    inchPart.push_back(inchMark);
  }
  if (feet == 0) return inchPart;
  std::string out;
  appendInteger(out, feet);
  out.push_back(feetMark);
  out.push_back(' ');
  out += inchPart;
  return out;
}

std::string LengthValue::formatFeetInchesFraction(char feetMark, char dash, char inchMark) const {
  std::int32_t denominator = automaticPrecision != 0 ? 16 : precision;
  long feet = wholePart(value / 12.0);
  const double feetInches = static_cast<double>(feet) * 12.0;
  std::int32_t whole = wholePart32(value - feetInches);
  // The fraction of an inch counted in steps of one denominator-th.
  double steps = (value - feetInches - whole) * denominator;
  // Within half a step of the next whole inch: that inch (exactly half a
  // step stays below). Otherwise the fraction is truncated to its step.
  if (steps - std::trunc(steps) > 0.5 && std::trunc(steps + 1.0) == denominator) {
    steps = 0.0;
    if (++whole == 12) {
      ++feet;
      whole = 0;
    }
  }
  std::int32_t numerator = wholePart32(steps);
  if (numerator > 1) {
    std::int32_t divisor = greatestCommonDivisor(numerator, denominator);
    if (divisor > 1) {
      numerator /= divisor;
      denominator /= divisor;
    }
  }

  std::string out;
  if (feet > 0) {
    appendInteger(out, feet);
    out.push_back(feetMark);
  }
  if (feet != 0) out.push_back(' ');
  appendInteger(out, whole);
  if (numerator > 0) {
    out.push_back(dash);
    appendInteger(out, numerator);
    out.push_back(kFractionBar);
    appendInteger(out, denominator);
  }
  out.push_back(inchMark);
  return out;
}

std::int32_t LengthValue::automaticDecimals(double number) {
  // The nudge keeps a value stored just below its decimal (0.29 as
  // 0.28999...) from showing four nines.
  double scaled = std::fmod(number + 0.0000001, 1.0) * 10000.0;
  std::int32_t decimals = 4;
  while (decimals > 0) {
    if (std::trunc(scaled) != std::trunc(scaled / 10.0) * 10.0) break;
    scaled /= 10.0;
    --decimals;
  }
  return decimals;
}

std::int32_t LengthValue::greatestCommonDivisor(std::int32_t a, std::int32_t b) {
  std::int64_t x = std::llabs(a);
  std::int64_t y = std::llabs(b);
  while (y != 0) {
    std::int64_t rest = x % y;
    x = y;
    y = rest;
  }
  return static_cast<std::int32_t>(x > INT32_MAX ? INT32_MAX : x);
}

}  // namespace norvale
