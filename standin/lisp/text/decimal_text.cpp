// Rounding done on the shortest digits that read back as the same double, not on the double
// itself; DIMZIN's leading and trailing zeros dropped; numbers scanned as they stand.
#include "decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace standin::lisp {
namespace {

// A number's shortest decimal digits, value 0.DIGITS times ten to `point`.
struct Decimal {
  std::string digits;
  int point = 0;
  bool negative = false;

  static Decimal of(double number) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    std::size_t e = text.find('e');
    Decimal d;
    d.negative = std::signbit(number);
    for (std::size_t i = 0; i < e; ++i)
      if (text[i] != '.') d.digits.push_back(text[i]);
    d.point = std::atoi(text.c_str() + e + 1) + 1;
    return d;
  }

  // Keeps `count` digits, a half rounded away from zero.
  void keep(int count) {
    if (count >= static_cast<int>(digits.size())) return;
    bool up = count >= 0 && digits[static_cast<std::size_t>(count)] >= '5';
    digits.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (!up) return;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++point;
    } else {
      ++digits[i - 1];
    }
  }

  char digit(int at) const {
    return at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)]
                                                           : '0';
  }
  bool zero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string decimalText(double number, int places) {
  Decimal d = Decimal::of(number);
  d.keep(d.point + places);
  std::string text = d.negative && !d.zero() ? "-" : "";
  if (d.point <= 0) text += '0';
  for (int i = 0; i < d.point; ++i) text += d.digit(i);
  if (places > 0) text += '.';
  for (int i = 0; i < places; ++i) text += d.digit(d.point + i);
  return text;
}

std::string scientificText(double number, int places) {
  Decimal d = Decimal::of(number);
  d.keep(places + 1);
  std::string text = d.negative && !d.zero() ? "-" : "";
  text += d.digit(0);
  if (places > 0) text += '.';
  for (int i = 1; i <= places; ++i) text += d.digit(i);
  int exponent = d.zero() ? 0 : d.point - 1;
  std::string power = std::to_string(std::abs(exponent));
  if (power.size() < 2) power.insert(0, "0");
  return text + (exponent < 0 ? "E-" : "E+") + power;
}

std::string suppressZeros(std::string text, int dimzin) {
  std::size_t point = text.find('.');
  if ((dimzin & 8) != 0 && point != std::string::npos) {
    std::size_t last = text.find_last_not_of('0');
    text.erase(last == point ? point : last + 1);
  }
  if ((dimzin & 4) != 0) {
    std::size_t digits = text[0] == '-' ? 1 : 0;
    // "0.5" becomes ".5"; a zero standing alone stays.
    if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] == '.')
      text.erase(digits, 1);
  }
  return text;
}

bool scanNumber(std::string_view text, std::size_t& at, double& value) {
  std::size_t i = at;
  std::size_t before = 0;
  std::size_t after = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++before;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++after;
  }
  if (before + after == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t exponentStart = j;
    while (j < text.size() && isDigit(text[j])) ++j;
    if (j > exponentStart) i = j;  // an "e" without digits is not part of the number
  }
  // from_chars wants a digit before the point.
  std::string number = before == 0 ? "0" : "";
  number.append(text.substr(at, i - at));
  double parsed = 0;
  auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
  if (result.ec != std::errc() || result.ptr != number.data() + number.size()) return false;
  value = parsed;
  at = i;
  return true;
}

}  // namespace standin::lisp
