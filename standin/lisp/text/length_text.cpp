// Lengths in the five modes of LUNITS, with DIMZIN's zeros and UNITMODE's
// way of writing feet, inches and fractions.
#include <algorithm>
#include <cmath>

#include "decimal_text.h"
#include "unit_text.h"

namespace standin::lisp {
namespace {

constexpr int kMostPlaces = 16;       // more digits than a double holds say nothing
constexpr int kMostFractionBits = 8;  // 1/256 of an inch
// Past this many fraction steps a length has no fraction worth writing,
// and llround would overflow.
constexpr double kMostSteps = 1e15;

// Which of feet and inches DIMZIN's two low bits keep when they are zero;
// one of them is always written.
void feetAndInchesShown(int dimzin, bool zeroFeet, bool zeroInches, bool& feet, bool& inches) {
  switch (dimzin & 3) {
    case 1:
      feet = inches = true;
      break;
    case 2:
      feet = true;
      inches = !zeroInches;
      break;
    case 3:
      feet = !zeroFeet;
      inches = true;
      break;
    default:
      feet = !zeroFeet;
      inches = !zeroInches;
      break;
  }
  if (!feet && !inches) inches = true;
}

// "17 1/2", "17-1/2" (UNITMODE 1), "1/2", or "0 1/2" where the whole
// number is to be written even when zero.
std::string fractionText(long long whole, long long numerator, long long denominator, bool unitMode,
                         bool keepZeroWhole) {
  while (numerator != 0 && numerator % 2 == 0 && denominator % 2 == 0) {
    numerator /= 2;
    denominator /= 2;
  }
  if (numerator == 0) return std::to_string(whole);
  std::string fraction = std::to_string(numerator) + "/" + std::to_string(denominator);
  if (whole == 0 && !keepZeroWhole) return fraction;
  return std::to_string(whole) + (unitMode ? "-" : " ") + fraction;
}

std::string feetInchesText(double inches, int mode, const UnitStyle& style, int places) {
  double magnitude = std::fabs(inches);
  double feet = std::floor(magnitude / 12);
  double rest = std::max(0.0, magnitude - feet * 12);
  std::string inchText;
  bool zeroInches = false;
  long long steps = 0;
  long long denominator = 1LL << std::min(places, kMostFractionBits);
  if (mode == kEngineering) {
    std::string digits = decimalText(rest, places);
    double rounded = 0;
    std::size_t at = 0;
    scanNumber(digits, at, rounded);
    if (rounded >= 12) {  // 11.999 with two places is a foot more
      feet += 1;
      digits = decimalText(0.0, places);
      rounded = 0;
    }
    zeroInches = rounded == 0;
    inchText = suppressZeros(digits, style.dimzin);
  } else {
    steps = std::llround(rest * static_cast<double>(denominator));
    if (steps >= 12 * denominator) {
      feet += 1;
      steps -= 12 * denominator;
    }
    zeroInches = steps == 0;
  }
  bool showFeet = false;
  bool showInches = false;
  feetAndInchesShown(style.dimzin, feet == 0, zeroInches, showFeet, showInches);
  if (mode == kArchitectural)
    inchText = fractionText(steps / denominator, steps % denominator, denominator, style.unitMode,
                            showFeet);
  std::string text = inches < 0 && !(feet == 0 && zeroInches) ? "-" : "";
  if (showFeet) text += decimalText(feet, 0) + "'";
  if (showFeet && showInches && !style.unitMode) text += '-';
  if (showInches) text += inchText + '"';
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool scanDigits(std::string_view text, std::size_t& at, long long& value) {
  std::size_t i = at;
  long long n = 0;
  while (i < text.size() && isDigit(text[i]) && i - at < 18) n = n * 10 + (text[i++] - '0');
  if (i == at || (i < text.size() && isDigit(text[i]))) return false;
  value = n;
  at = i;
  return true;
}

// "3/8": digits over digits, the denominator not zero.
bool scanFraction(std::string_view text, std::size_t& at, double& value) {
  std::size_t i = at;
  long long numerator = 0;
  long long denominator = 0;
  if (!scanDigits(text, i, numerator) || i >= text.size() || text[i] != '/') return false;
  ++i;
  if (!scanDigits(text, i, denominator) || denominator == 0) return false;
  value = static_cast<double>(numerator) / static_cast<double>(denominator);
  at = i;
  return true;
}

// A number of inches (or units): "5.5", "5 1/2", "5-1/2", "1/2".
bool scanInches(std::string_view text, std::size_t& at, double& value) {
  if (scanFraction(text, at, value)) return true;
  std::size_t start = at;
  if (!scanNumber(text, at, value)) return false;
  bool whole = std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start),
                           text.begin() + static_cast<std::ptrdiff_t>(at), isDigit);
  if (whole && at + 1 < text.size() && (text[at] == ' ' || text[at] == '-')) {
    std::size_t i = at + 1;
    double fraction = 0;
    if (scanFraction(text, i, fraction)) {
      value += fraction;
      at = i;
    }
  }
  return true;
}

// Feet and inches: "1'-5.50\"", "1'5-1/2\"", "2'", "5.5\"", "17.5".
bool scanFeetAndInches(std::string_view text, std::size_t& at, double& value) {
  double feet = 0;
  bool hasFeet = false;
  std::size_t mark = at;
  if (scanNumber(text, at, feet) && at < text.size() && text[at] == '\'') {
    hasFeet = true;
    ++at;
    if (at < text.size() && text[at] == '-') {
      ++at;
      if (at == text.size()) return false;  // a dash says inches follow
    }
  } else {
    at = mark;
    feet = 0;
  }
  double inches = 0;
  if (at < text.size()) {
    if (!scanInches(text, at, inches)) return false;
    if (at < text.size() && text[at] == '"') ++at;
  } else if (!hasFeet) {
    return false;
  }
  value = feet * 12 + inches;
  return true;
}

}  // namespace

std::string lengthText(double inches, int mode, const UnitStyle& style) {
  int places = std::clamp(style.precision, 0, kMostPlaces);
  switch (mode) {
    case kScientific:
      return scientificText(inches, places);
    case kEngineering:
    case kArchitectural:
      if (std::fabs(inches) / 12 < kMostSteps) return feetInchesText(inches, mode, style, places);
      return suppressZeros(decimalText(inches, places), style.dimzin);
    case kFractional: {
      long long denominator = 1LL << std::min(places, kMostFractionBits);
      double scaled = std::fabs(inches) * static_cast<double>(denominator);
      if (scaled >= kMostSteps) return decimalText(inches, 0);
      long long steps = std::llround(scaled);
      std::string sign = inches < 0 && steps != 0 ? "-" : "";
      return sign + fractionText(steps / denominator, steps % denominator, denominator,
                                 style.unitMode, false);
    }
    default:
      return suppressZeros(decimalText(inches, places), style.dimzin);
  }
}

bool parseLength(std::string_view text, int mode, double& inches) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
  std::size_t at = 0;
  bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  double value = 0;
  bool read = false;
  switch (mode) {
    case kEngineering:
    case kArchitectural:
      read = scanFeetAndInches(text, at, value);
      break;
    case kFractional:
      read = scanInches(text, at, value);
      break;
    default:
      read = scanNumber(text, at, value);
      break;
  }
  if (!read || at != text.size()) return false;
  inches = negative ? -value : value;
  return true;
}

}  // namespace standin::lisp
