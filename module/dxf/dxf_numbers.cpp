// Reading the numbers by hand, not with the locale's strtod and atoi: integers saturate at 32
// bits, and a real too large reads as infinity, one too small as 0.
#include "dxf_numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace norvale {
namespace {

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipWhiteSpace(const char* s) {
  while (isWhiteSpace(*s)) ++s;
  return s;
}

// Decimal exponent of the first significant digit of a number that did not
// fit a double: positive for an overflow, negative for an underflow.
long long decimalMagnitude(const char* s) {
  constexpr long long kCap = 1000000000LL;
  long long magnitude = 0;
  while (*s == '0') ++s;
  if (isDigit(*s)) {
    while (isDigit(*s)) {
      if (magnitude < kCap) ++magnitude;
      ++s;
    }
    --magnitude;
    if (*s == '.') ++s;
    while (isDigit(*s)) ++s;
  } else {
    if (*s == '.') ++s;
    long long zeros = 0;
    while (*s == '0') {
      if (zeros < kCap) ++zeros;
      ++s;
    }
    while (isDigit(*s)) ++s;
    magnitude = -(zeros + 1);
  }
  if (*s == 'e' || *s == 'E') {
    ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    long long exponent = 0;
    for (; isDigit(*s); ++s)
      if (exponent < kCap) exponent = exponent * 10 + (*s - '0');
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude;
}

}  // namespace

std::int32_t readInteger(const char* text) {
  constexpr std::int64_t kBeyond = static_cast<std::int64_t>(INT32_MAX) + 1;
  const char* s = skipWhiteSpace(text);
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  std::int64_t value = 0;
  for (; isDigit(*s); ++s) {
    value = value * 10 + (*s - '0');
    if (value > kBeyond) value = kBeyond;
  }
  if (negative) return static_cast<std::int32_t>(-value);  // -2^31 fits
  return static_cast<std::int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

double readReal(const char* text) {
  const char* s = skipWhiteSpace(text);
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  // from_chars would also take inf and nan; a number starts with a digit.
  if (!isDigit(*s) && !(*s == '.' && isDigit(s[1]))) return 0.0;
  double value = 0.0;
  std::from_chars_result result = std::from_chars(s, s + std::strlen(s), value);
  if (result.ec == std::errc::result_out_of_range)
    value = decimalMagnitude(s) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  else if (result.ec != std::errc())
    value = 0.0;
  return negative ? -value : value;
}

}  // namespace norvale
