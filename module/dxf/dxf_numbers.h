// Numbers of DXF group values, read the same way whatever the process
// locale: leading white space, a sign, digits; text that holds no number
// reads as 0.
#ifndef NORVALE_MODULE_DXF_NUMBERS_H
#define NORVALE_MODULE_DXF_NUMBERS_H

#include <cstdint>

namespace norvale {

// White space, optional sign, digits up to the first other character.
// Values beyond 32 bits saturate.
std::int32_t readInteger(const char* text);

// White space, optional sign, digits with an optional decimal point (at
// least one digit), an optional exponent; nothing else (no inf, nan or
// hex). Too large a magnitude gives an infinity, too small a zero.
double readReal(const char* text);

}  // namespace norvale

#endif
