// Numbers written in decimal digits without the process locale: a half
// rounds away from zero on the shortest digits that give the double back,
// so 2.675 with two places is 2.68.
#ifndef NORVALE_STANDIN_LISP_DECIMAL_TEXT_H
#define NORVALE_STANDIN_LISP_DECIMAL_TEXT_H

#include <string>
#include <string_view>

namespace standin::lisp {

// "17.50"; a value that rounds to zero has no sign.
std::string decimalText(double number, int places);
// "1.7500E+01": a capital E and at least two exponent digits.
std::string scientificText(double number, int places);
// DIMZIN's 4 (no zero before the point) and 8 (no zeros after the last
// digit, nor a point left alone) on a decimalText result.
std::string suppressZeros(std::string text, int dimzin);
// An unsigned decimal number at `text[at]`, with an optional exponent:
// "5", "5.", ".5", "1.5e-3". Moves `at` past it; false, `at` unmoved, when
// none is there.
bool scanNumber(std::string_view text, std::size_t& at, double& value);

}  // namespace standin::lisp

#endif
