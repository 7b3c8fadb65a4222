// Conversions: lengths and angles to and from text in the host's units
// modes (rtos distof angtos angtof), units of measurement (cvunit) and
// points between coordinate systems (trans).
#include <cmath>
#include <cstdlib>

#include "builtins.h"
#include "drawing.h"
#include "drawing_values.h"
#include "ocs.h"
#include "point_values.h"
#include "printer.h"
#include "system_variables.h"
#include "unit_table.h"
#include "unit_text.h"

namespace standin::lisp {
namespace {

// An integer system variable, or `fallback` where the host has none.
int integerVariable(const wchar_t* name, int fallback) {
  resbuf node{};
  node.restype = RTNONE;
  if (getVariable(name, &node) != RTNORM) return fallback;
  if (node.restype == RTSTR) std::free(node.resval.rstring);
  if (node.restype == RTSHORT) return node.resval.rint;
  if (node.restype == RTLONG) return node.resval.rlong;
  return fallback;
}

bool given(const Arguments& args, std::size_t index) { return args.size() > index && args[index]; }

// MODE from the argument, else from `variable`; a variable out of range
// counts as `fallback`.
int modeOf(const Arguments& args, std::size_t index, const wchar_t* variable, int least, int most,
           int fallback) {
  if (given(args, index)) return integerValue(args[index]);
  int mode = integerVariable(variable, fallback);
  return mode < least || mode > most ? fallback : mode;
}

UnitStyle styleOf(const Arguments& args, std::size_t index, const wchar_t* precisionVariable,
                  int fallback) {
  UnitStyle style;
  style.precision =
      given(args, index) ? integerValue(args[index]) : integerVariable(precisionVariable, fallback);
  if (style.precision < 0) {
    if (given(args, index))
      throw LispError{L"bad argument value: non-negative: " + std::to_wstring(style.precision)};
    style.precision = fallback;
  }
  style.dimzin = integerVariable(L"DIMZIN", 0);
  style.unitMode = (integerVariable(L"UNITMODE", 0) & 1) != 0;
  return style;
}

std::wstring widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The text as ASCII; false when it holds anything else, which no number does.
bool narrowed(const std::wstring& text, std::string& ascii) {
  ascii.clear();
  for (wchar_t c : text) {
    if (c <= 0 || c > 127) return false;
    ascii.push_back(static_cast<char>(c));
  }
  return true;
}

int lengthMode(const Arguments& args, std::size_t index) {
  int mode = modeOf(args, index, L"LUNITS", kScientific, kFractional, kDecimal);
  if (mode < kScientific || mode > kFractional)
    throw LispError{L"bad argument value: " + printed(makeInteger(mode), true)};
  return mode;
}

// (rtos NUMBER [MODE [PRECISION]])
ValuePtr rtos(Interpreter&, const Arguments& args) {
  double number = numberValue(args[0]);
  int mode = lengthMode(args, 1);
  UnitStyle style = styleOf(args, 2, L"LUPREC", 4);
  if (!std::isfinite(number)) return makeString(formatReal(number));
  return makeString(widened(lengthText(number, mode, style)));
}

// (distof TEXT [MODE]): nil for a text that is no length in MODE.
ValuePtr distof(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  int mode = lengthMode(args, 1);
  std::string ascii;
  double value = 0;
  if (!narrowed(text, ascii) || !parseLength(ascii, mode, value)) return nullptr;
  return makeReal(value);
}

// (angtos ANGLE [MODE [PRECISION]]): the direction ANGLE measured from
// ANGBASE in ANGDIR's direction; nil for a mode that is none of AUNITS's,
// or an angle that is no finite number.
ValuePtr angtos(Interpreter&, const Arguments& args) {
  double angle = numberValue(args[0]);
  int mode = modeOf(args, 1, L"AUNITS", kDegrees, kSurveyor, kDegrees);
  UnitStyle style = styleOf(args, 2, L"AUPREC", 0);
  if (mode < kDegrees || mode > kSurveyor || !std::isfinite(angle)) return nullptr;
  return makeString(widened(angleText(angle, mode, style, currentAngleFrame())));
}

// (angtof TEXT [MODE]): the direction TEXT names, measured from ANGBASE
// in ANGDIR's direction, in radians in [0, 2 pi); or nil.
ValuePtr angtof(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  int mode = modeOf(args, 1, L"AUNITS", kDegrees, kSurveyor, kDegrees);
  std::string ascii;
  double radians = 0;
  if (mode < kDegrees || mode > kSurveyor || !narrowed(text, ascii) ||
      !parseAngle(ascii, mode, radians, currentAngleFrame()))
    return nullptr;
  return makeReal(radians);
}

// (cvunit VALUE FROM TO): a number or a 2D or 3D point; nil for a unit the
// table lacks or two units of different things.
ValuePtr cvunit(Interpreter&, const Arguments& args) {
  std::string from;
  std::string to;
  if (!narrowed(stringValue(args[1]), from) || !narrowed(stringValue(args[2]), to)) return nullptr;
  std::optional<double> scale = convertUnits(1.0, from, to);
  if (!scale) return nullptr;
  if (isNumber(args[0])) return makeReal(*convertUnits(numberValue(args[0]), from, to));
  PointValue p = pointValue(args[0]);
  p.x = *convertUnits(p.x, from, to);
  p.y = *convertUnits(p.y, from, to);
  p.z = *convertUnits(p.z, from, to);
  return makePoint(p);
}

// Entities without an extrusion of their own lie in the world.
template <typename T>
auto extrusionIndex(const T& e, int) -> decltype(std::uint16_t{e.extrusion}) {
  return e.extrusion;
}
template <typename T>
std::uint16_t extrusionIndex(const T&, long) {
  return kWorldZ;
}

// A coordinate system of trans as the extrusion of its OCS: 0 (world), 1
// (user) and 2 (display) are the world here; an entity's is its 210 group.
bool systemOf(const ValuePtr& value, Point3& extrusion) {
  extrusion = Point3{0, 0, 1};
  if (is(value, Kind::Integer)) {
    std::int32_t code = as<Integer>(value).value;
    return code >= 0 && code <= 2;
  }
  if (is(value, Kind::EntityName)) {
    const Drawing& drawing = Drawing::current();
    const EntityName& name = as<EntityName>(value);
    if (!entityExists(drawing, name)) return false;
    containerOf(drawing, name.container)->visitAt(name.index, [&](const auto& e) {
      extrusion = drawing.extrusion(extrusionIndex(e, 0));
    });
    return true;
  }
  if (isPoint(value)) {
    PointValue p = pointValue(value);
    if (p.dimension != 3) return false;
    extrusion = Point3{p.x, p.y, p.z};
    return true;
  }
  return false;
}

Point3 fromWorld(const Ocs& o, const Point3& p) {
  return {o.x.x * p.x + o.x.y * p.y + o.x.z * p.z, o.y.x * p.x + o.y.y * p.y + o.y.z * p.z,
          o.z.x * p.x + o.z.y * p.y + o.z.z * p.z};
}

// (trans POINT FROM TO [DISPLACEMENT]): every system here shares the
// world's origin, so a displacement turns as a point does.
ValuePtr trans(Interpreter&, const Arguments& args) {
  PointValue p = pointValue(args[0]);
  Point3 from;
  Point3 to;
  if (!systemOf(args[1], from) || !systemOf(args[2], to)) return nullptr;
  Point3 world = toWorld(ocsOf(from), Point3{p.x, p.y, p.z});
  Point3 out = fromWorld(ocsOf(to), world);
  return makePoint(PointValue{out.x, out.y, out.z, 3});
}

}  // namespace

void addConversionFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"RTOS", rtos, 1, 3);
  lisp.defineBuiltin(L"DISTOF", distof, 1, 2);
  lisp.defineBuiltin(L"ANGTOS", angtos, 1, 3);
  lisp.defineBuiltin(L"ANGTOF", angtof, 1, 2);
  lisp.defineBuiltin(L"CVUNIT", cvunit, 3, 3);
  lisp.defineBuiltin(L"TRANS", trans, 3, 4);
}

}  // namespace standin::lisp
