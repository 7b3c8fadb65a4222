// Reading a length text: the loose forms a person types are brought into
// the normal form in place, then checked and read.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "length_value.h"

namespace norvale {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDecimalCharacter(char c) { return isDigit(c) || c == '.'; }
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Positions are signed so that "not found" (-1) and the counts derived
// from it take part in the arithmetic.
using Position = long;

Position find(std::string_view s, char c) {
  std::size_t at = s.find(c);
  return at == std::string_view::npos ? -1 : static_cast<Position>(at);
}

// The piece of `count` characters from `start`, cut to what lies inside
// `s` (empty for a negative count).
std::string_view piece(std::string_view s, Position start, Position count) {
  const auto size = static_cast<Position>(s.size());
  if (start < 0) {
    count += start;
    start = 0;
  }
  if (start >= size || count <= 0) return {};
  return s.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

std::string_view tail(std::string_view s, Position at) {
  return piece(s, at, std::numeric_limits<Position>::max() / 2);
}

// Length of the longest prefix made only of characters the test accepts.
template <typename Test>
Position prefixLength(std::string_view s, Test accepts) {
  Position n = 0;
  while (n < static_cast<Position>(s.size()) && accepts(s[static_cast<std::size_t>(n)])) ++n;
  return n;
}

// The integer of the leading digits (none reads as 0); a run too long for
// 32 bits saturates.
std::int32_t leadingInteger(std::string_view s) {
  std::int64_t number = 0;
  for (char c : s) {
    if (!isDigit(c)) break;
    number = std::min<std::int64_t>(number * 10 + (c - '0'), INT32_MAX);
  }
  return static_cast<std::int32_t>(number);
}

// The decimal number of the leading digits and point: reading stops where
// the number cannot go on (1.2.3 reads 1.2); nothing, or a point alone,
// reads as 0.
double leadingDecimal(std::string_view s) {
  Position length = 0;
  bool point = false;
  for (char c : s) {
    if (c == '.') {
      if (point) break;
      point = true;
    } else if (!isDigit(c)) {
      break;
    }
    ++length;
  }
  double number = 0.0;
  const char* first = s.data();
  auto read = std::from_chars(first, first + length, number, std::chars_format::fixed);
  if (read.ec == std::errc::result_out_of_range) {
    // Too large for a double reads as infinity, too small as 0.
    std::string_view integerPart =
        s.substr(0, std::min(s.find('.'), static_cast<std::size_t>(length)));
    bool large =
        std::any_of(integerPart.begin(), integerPart.end(), [](char c) { return c != '0'; });
    return large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return read.ec == std::errc() ? number : 0.0;
}

void trim(std::string& s) {
  auto last = std::find_if_not(s.rbegin(), s.rend(), isWhiteSpace).base();
  s.erase(last, s.end());
  auto first = std::find_if_not(s.begin(), s.end(), isWhiteSpace);
  s.erase(s.begin(), first);
}

}  // namespace

bool LengthValue::parse() {
  std::string& t = text;

  // Normal form: a fraction gets its inch mark and dash, a bare number its
  // inch mark (except in Decimal), and spaces go.
  trim(t);
  if (t.find(kFractionBar) != std::string::npos) {
    if (t.back() != kInchMark) t.push_back(kInchMark);
    if (t.find(kDash) == std::string::npos) {
      std::size_t space = t.rfind(' ');
      std::size_t feet = t.find(kFeetMark);
      if (space != std::string::npos)
        t[space] = kDash;  // 6 1/2 -> 6-1/2"
      else if (feet == std::string::npos)
        t.insert(t.begin(), kDash);  // 1/2 -> -1/2"
      else
        t.insert(feet + 1, " -");  // 12'1/2 -> 12' -1/2"
    }
  }
  if (static_cast<LengthNotation>(notation) != LengthNotation::Decimal &&
      (t.empty() || (t.back() != kFeetMark && t.back() != kInchMark)))
    t.push_back(kInchMark);
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());

  const std::string_view s(t);
  const auto size = static_cast<Position>(s.size());
  const Position feetAt = find(s, kFeetMark);
  const Position inchAt = find(s, kInchMark);
  double sum = 0.0;

  if (feetAt >= 0) {
    if (feetAt == 0) return false;
    if (inchAt < 0 && feetAt + 1 < size) return false;  // more than feet needs an inch mark
    if (prefixLength(s, isDigit) != feetAt) return false;
    sum = leadingInteger(s) * 12.0;
  }

  if (inchAt >= 0) {
    const Position dashAt = find(s, kDash);
    if (dashAt >= 0) {
      // Whole inches, dash, numerator, slash, denominator, inch mark.
      if (dashAt + 1 >= inchAt || dashAt < feetAt) return false;
      std::string_view whole = piece(s, feetAt + 1, dashAt - feetAt - 1);
      if (prefixLength(whole, isDigit) != static_cast<Position>(whole.size())) return false;
      sum += leadingInteger(whole);

      std::string_view rest = tail(s, dashAt + 1);
      const Position slashAt = find(rest, kFractionBar);
      if (slashAt <= 0 || prefixLength(rest, isDigit) != slashAt) return false;
      const std::int32_t numerator = leadingInteger(rest);
      const Position restInchAt = find(rest, kInchMark);
      std::string_view below = tail(rest, slashAt + 1);
      if (prefixLength(below, isDigit) != restInchAt - slashAt - 1) return false;
      const std::int32_t denominator = leadingInteger(below);
      if (numerator < 1 || denominator < 1) return false;
      sum += static_cast<double>(numerator) / denominator;
    } else {
      // Decimal inches between the feet mark (or the start) and the inch mark.
      std::string_view inches = tail(s, feetAt + 1);
      if (prefixLength(inches, isDecimalCharacter) != inchAt - feetAt - 1) return false;
      sum += leadingDecimal(inches);
    }
  } else if (feetAt < 0) {
    if (prefixLength(s, isDecimalCharacter) != size) return false;
    sum = leadingDecimal(s);
  }

  value = sum;
  if (feetAt >= 0) {
    std::string spaced;
    spaced.reserve(t.size() + 2);
    for (char c : t) {
      spaced.push_back(c);
      if (c == kFeetMark) spaced.push_back(' ');
    }
    t.swap(spaced);
  }
  return true;
}

bool LengthValue::setText(std::string_view given) {
  text.assign(given.data(), given.size());
  if (!parse()) return false;
  // The number read stays, unformatted, when it is out of range.
  if (!(value >= 0.0 && value <= kLargestLength)) return false;
  formatAndReadBack();
  return true;
}

}  // namespace norvale
