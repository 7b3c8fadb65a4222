// Angles: radians in the drawing, degrees in its files. Degrees read from a
// file go back out as the very same degrees, so that a save and a reopen
// never move an angle.
#ifndef NORVALE_STANDIN_ANGLES_H
#define NORVALE_STANDIN_ANGLES_H

#include <cmath>

namespace standin {

constexpr double kPi = 3.14159265358979323846;  // M_PI, which strict C++ lacks on Windows

inline double radiansOf(double degrees) { return degrees * (kPi / 180.0); }

// The degrees whose radiansOf is exactly `radians` where there are such
// (always for angles that came from a file), else the nearest.
inline double degreesOf(double radians) {
  double degrees = radians * (180.0 / kPi);
  if (!std::isfinite(degrees) || radiansOf(degrees) == radians) return degrees;
  double up = degrees;
  double down = degrees;
  for (int step = 0; step < 8; ++step) {
    up = std::nextafter(up, HUGE_VAL);
    if (radiansOf(up) == radians) return up;
    down = std::nextafter(down, -HUGE_VAL);
    if (radiansOf(down) == radians) return down;
  }
  return degrees;
}

}  // namespace standin

#endif
