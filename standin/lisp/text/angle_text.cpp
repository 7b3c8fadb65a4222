// Angles in the five modes of AUNITS, measured from ANGBASE in ANGDIR's
// direction; bearings are directions of their own and ignore both.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "decimal_text.h"
#include "system_variables.h"
#include "unit_text.h"

namespace standin::lisp {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMostPlaces = 16;
constexpr int kMostSecondPlaces = 8;

double normalized(double radians) {
  double a = std::fmod(radians, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  return a >= 2 * kPi ? 0 : a;
}

// Degrees, minutes and seconds are counted in whole steps of the last part
// the precision shows: 0 degrees, 1-2 minutes, 3-4 seconds, and from 5 on
// seconds with PRECISION - 4 places.
struct DmsSteps {
  long long perDegree = 1;
  int parts = 1;  // 1 degrees, 2 and minutes, 3 and seconds
  int secondPlaces = 0;
};

DmsSteps dmsSteps(int precision) {
  DmsSteps s;
  if (precision >= 1) s = {60, 2, 0};
  if (precision >= 3) s = {3600, 3, 0};
  s.secondPlaces = std::clamp(precision - 4, 0, kMostSecondPlaces);
  for (int i = 0; i < s.secondPlaces; ++i) s.perDegree *= 10;
  return s;
}

std::string dmsText(long long steps, const DmsSteps& s) {
  long long degrees = steps / s.perDegree;
  std::string text = std::to_string(degrees) + "d";
  if (s.parts == 1) return text;
  long long perMinute = s.perDegree / 60;
  long long withinDegree = steps % s.perDegree;
  text += std::to_string(withinDegree / perMinute) + "'";
  if (s.parts == 2) return text;
  long long perSecond = perMinute / 60;
  long long withinMinute = withinDegree % perMinute;
  text += std::to_string(withinMinute / perSecond);
  if (s.secondPlaces > 0) {
    std::string fraction = std::to_string(withinMinute % perSecond);
    text += "." + std::string(static_cast<std::size_t>(s.secondPlaces) - fraction.size(), '0') +
            fraction;
  }
  return text + '"';
}

// A decimal angle that rounds to a whole turn is written as zero.
std::string turnText(double value, double turn, int places, int dimzin) {
  std::string text = decimalText(value, places);
  double rounded = 0;
  std::size_t at = 0;
  scanNumber(text, at, rounded);
  if (rounded >= turn) text = decimalText(0.0, places);
  return suppressZeros(text, dimzin);
}

// "N 45d E": the bearing from north or south towards east or west; the
// four directions alone as their letter.
std::string surveyorText(double degrees, const UnitStyle& style) {
  DmsSteps s = dmsSteps(style.precision);
  long long quarter = 90 * s.perDegree;
  long long steps = std::llround(degrees * static_cast<double>(s.perDegree)) % (4 * quarter);
  if (steps % quarter == 0) {
    static const char* const kDirections[] = {"E", "N", "W", "S"};
    return kDirections[steps / quarter];
  }
  char from = steps < 2 * quarter ? 'N' : 'S';
  char towards = steps < quarter || steps > 3 * quarter ? 'E' : 'W';
  long long bearing = steps < quarter       ? quarter - steps
                      : steps < 2 * quarter ? steps - quarter
                      : steps < 3 * quarter ? 3 * quarter - steps
                                            : steps - 3 * quarter;
  std::string blank = style.unitMode ? "" : " ";
  return from + blank + dmsText(bearing, s) + blank + towards;
}

bool startsAngleUnit(char c, char unit) { return c == unit || c == unit - 'a' + 'A'; }

// An angle without sign in degrees: "45", "45.5d", "45d30'15.5\"", "50g",
// "0.7854r"; a bare number is in the mode's unit.
bool scanAngle(std::string_view text, std::size_t& at, int mode, double& degrees) {
  double number = 0;
  if (!scanNumber(text, at, number)) return false;
  char next = at < text.size() ? text[at] : '\0';
  if (startsAngleUnit(next, 'g')) {
    ++at;
    degrees = number * 0.9;
  } else if (startsAngleUnit(next, 'r')) {
    ++at;
    degrees = number * 180 / kPi;
  } else if (startsAngleUnit(next, 'd')) {
    ++at;
    degrees = number;
    std::size_t mark = at;
    double part = 0;
    if (scanNumber(text, at, part) && at < text.size() && text[at] == '\'') {
      ++at;
      degrees += part / 60;
      mark = at;
      if (scanNumber(text, at, part) && at < text.size() && text[at] == '"') {
        ++at;
        degrees += part / 3600;
      } else {
        at = mark;
      }
    } else {
      at = mark;
    }
  } else {
    degrees = mode == kGrads ? number * 0.9 : mode == kRadians ? number * 180 / kPi : number;
  }
  return true;
}

// "N 45d E", "S45dW", or a direction's letter alone.
bool parseBearing(std::string_view text, double& degrees) {
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  if (text.size() == 1) {
    static const std::string_view kDirections = "ENWS";
    std::size_t at = kDirections.find(upper(text[0]));
    if (at == std::string_view::npos) return false;
    degrees = 90.0 * static_cast<double>(at);
    return true;
  }
  char from = upper(text.front());
  char towards = upper(text.back());
  if ((from != 'N' && from != 'S') || (towards != 'E' && towards != 'W')) return false;
  std::string_view inner = text.substr(1, text.size() - 2);
  std::size_t begin = inner.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  inner = inner.substr(begin, inner.find_last_not_of(" \t") - begin + 1);
  std::size_t at = 0;
  double bearing = 0;
  if (!scanAngle(inner, at, kDegrees, bearing) || at != inner.size() || bearing > 90) return false;
  double base = from == 'N' ? 90 : 270;
  bool clockwise = (from == 'N') == (towards == 'E');
  degrees = clockwise ? base - bearing : base + bearing;
  return true;
}

// A variable's number, or `fallback` where it is none.
double numberVariable(const wchar_t* name, double fallback) {
  resbuf node{};
  node.restype = RTNONE;
  if (getVariable(name, &node) != RTNORM) return fallback;
  switch (node.restype) {
    case RTSTR:
      std::free(node.resval.rstring);
      return fallback;
    case RTREAL:
      return node.resval.rreal;
    case RTSHORT:
      return node.resval.rint;
    case RTLONG:
      return static_cast<double>(node.resval.rlong);
    default:
      return fallback;
  }
}

}  // namespace

AngleFrame currentAngleFrame() {
  AngleFrame frame;
  frame.base = numberVariable(L"ANGBASE", 0);
  if (!std::isfinite(frame.base)) frame.base = 0;
  frame.clockwise = numberVariable(L"ANGDIR", 0) == 1;
  return frame;
}

double measuredIn(double direction, const AngleFrame& frame) {
  double turned = direction - frame.base;
  return normalized(frame.clockwise ? -turned : turned);
}

double directionOf(double measured, const AngleFrame& frame) {
  return normalized(frame.base + (frame.clockwise ? -measured : measured));
}

std::string angleText(double radians, int mode, const UnitStyle& style, const AngleFrame& frame) {
  double a = mode == kSurveyor ? normalized(radians) : measuredIn(radians, frame);
  double degrees = a * 180 / kPi;
  int places = std::clamp(style.precision, 0, kMostPlaces);
  switch (mode) {
    case kDegreesMinutesSeconds: {
      DmsSteps s = dmsSteps(style.precision);
      long long steps = std::llround(degrees * static_cast<double>(s.perDegree));
      return dmsText(steps % (360 * s.perDegree), s);
    }
    case kGrads:
      return turnText(a * 200 / kPi, 400, places, style.dimzin) + "g";
    case kRadians:
      return suppressZeros(decimalText(a, places), style.dimzin) + "r";
    case kSurveyor:
      return surveyorText(degrees, style);
    default:
      return turnText(degrees, 360, places, style.dimzin);
  }
}

bool parseAngle(std::string_view text, int mode, double& radians, const AngleFrame& frame) {
  std::size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return false;
  text = text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
  double degrees = 0;
  if (mode == kSurveyor && parseBearing(text, degrees)) {
    radians = normalized(degrees * kPi / 180);
    return true;
  }
  std::size_t at = 0;
  bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') ++at;
  if (!scanAngle(text, at, mode, degrees) || at != text.size()) return false;
  radians = directionOf((negative ? -degrees : degrees) * kPi / 180, frame);
  return true;
}

}  // namespace standin::lisp
