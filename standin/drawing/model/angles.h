// Angles: radians in the drawing, degrees in its files. Degrees read from a
// file go back out as the very same degrees, so that a save and a reopen
// never move an angle.
#ifndef NORVALE_STANDIN_ANGLES_H
#define NORVALE_STANDIN_ANGLES_H

#include <cmath>

namespace standin {

constexpr double kPi = 3.14159265358979323846;  // M_PI, which strict C++ lacks on Windows

constexpr double kTurn = 2 * kPi;

// The counter-clockwise sweep from `start` to `end` radians, in (0, 2 pi]:
// equal ends, and ends a whole turn apart within a relative 1e-9 (a file's
// 2 pi rounded up to 6.28318530718), are a whole turn; 0 where either end
// is not finite.
inline double sweepOf(double start, double end) {
  double sweep = std::fmod(end - start, kTurn);
  if (sweep < 0) sweep += kTurn;
  if (!std::isfinite(sweep)) return 0;
  double near = 1e-9 * std::fmax(kTurn, std::fmax(std::fabs(start), std::fabs(end)));
  return sweep <= near || sweep >= kTurn - near ? kTurn : sweep;
}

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
