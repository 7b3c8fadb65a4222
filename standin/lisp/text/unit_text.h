// Lengths and angles as the drawing's user writes them, in the host's
// units modes, the same whatever the process locale.
#ifndef NORVALE_STANDIN_LISP_UNIT_TEXT_H
#define NORVALE_STANDIN_LISP_UNIT_TEXT_H

#include <string>
#include <string_view>

namespace standin::lisp {

// The modes of LUNITS and AUNITS.
enum LengthMode { kScientific = 1, kDecimal, kEngineering, kArchitectural, kFractional };
enum AngleMode { kDegrees = 0, kDegreesMinutesSeconds, kGrads, kRadians, kSurveyor };

struct UnitStyle {
  int precision = 4;
  int dimzin = 0;         // zeros left out, as DIMZIN says
  bool unitMode = false;  // UNITMODE 1: written as typed, without blanks
};

// A length in inches in `mode`: "17.50", "1'-5.50\"", "1'-5 1/2\"", "17 1/2".
std::string lengthText(double inches, int mode, const UnitStyle& style);
// Reads what lengthText writes and what a user types in `mode`; false for
// anything else.
bool parseLength(std::string_view text, int mode, double& inches);

// Where the user's angles start and which way they turn: ANGBASE (radians
// from the east) and ANGDIR 1 (clockwise). Bearings name directions
// themselves and do not turn with it.
struct AngleFrame {
  double base = 0;
  bool clockwise = false;
};
// ANGBASE and ANGDIR as they are set now.
AngleFrame currentAngleFrame();
// A direction (radians from the east, counter-clockwise) as the user
// measures it in `frame`, and back; both in [0, 2 pi).
double measuredIn(double direction, const AngleFrame& frame);
double directionOf(double measured, const AngleFrame& frame);

// A direction in radians as the user measures it in `frame`, taken into
// [0, 2 pi) first: "45.0000", "45d30'", "50g", "0.7854r", "N 45d E".
std::string angleText(double radians, int mode, const UnitStyle& style,
                      const AngleFrame& frame = {});
// Reads an angle measured in `frame` into a direction in [0, 2 pi); false
// for what is no angle in `mode`.
bool parseAngle(std::string_view text, int mode, double& radians, const AngleFrame& frame = {});

}  // namespace standin::lisp

#endif
