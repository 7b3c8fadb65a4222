// Splines', hatches', dimensions' and leaders' own properties, and a
// spline's point methods: read from entget's list and changed through
// entmod, as the drawing keeps them.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "activex_property_table.h"
#include "angles.h"
#include "builtins.h"
#include "curve_parameters.h"
#include "curve_shapes.h"
#include "dimension_data.h"
#include "drawing_values.h"
#include "spline_fit.h"

namespace standin::lisp::activex {
namespace {

// A spline's data as kept, usable or not.
SplineShape shapeOf(const VlaObject& o) {
  SplineShape out;
  entityListOf(o).visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Spline>)
      out = splineShape(entityListOf(o), e);
  });
  return out;
}

int codeOf(const ValuePtr& group) {
  return is(group, Kind::Cons) && is(as<Cons>(group).car, Kind::Integer)
             ? as<Integer>(as<Cons>(group).car).value
             : 0;
}

// The list without its groups of `codes`, then `added` after it.
ValuePtr withoutGroups(const ValuePtr& list, std::initializer_list<int> codes,
                       const Arguments& added) {
  Arguments items;
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    int code = codeOf(as<Cons>(rest).car);
    if (std::find(codes.begin(), codes.end(), code) == codes.end())
      items.push_back(as<Cons>(rest).car);
  }
  items.insert(items.end(), added.begin(), added.end());
  return makeList(items);
}

void change(Interpreter& lisp, const ValuePtr& list) {
  if (!changeEntity(lisp, list)) automationError(L"Invalid input");
}

ValuePtr pointGroup(int code, const Point3& p) {
  return cons(makeInteger(code), makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)}));
}

std::vector<Point3> pointsOf(const ValuePtr& value) {
  std::optional<std::vector<double>> n = numbersOf(value);
  if (!n || n->size() % 3 != 0) automationError(L"Invalid input");
  std::vector<Point3> out;
  for (std::size_t i = 0; i < n->size(); i += 3) out.push_back({(*n)[i], (*n)[i + 1], (*n)[i + 2]});
  return out;
}

ValuePtr pointsVariant(const std::vector<Point3>& points) {
  std::vector<double> out;
  for (const Point3& p : points) out.insert(out.end(), {p.x, p.y, p.z});
  return doublesVariant(out);
}

// Splines.
ValuePtr getSplineClosed(Interpreter&, const VlaObject& o) {
  std::optional<Curve> c = curveOf(drawing(), entityListOf(o), o.index);
  return vlaBoolean(c && c->closed);
}
ValuePtr getPeriodic(Interpreter&, const VlaObject& o) {
  std::optional<Curve> c = curveOf(drawing(), entityListOf(o), o.index);
  return vlaBoolean(c && c->periodic);
}
ValuePtr getRational(Interpreter&, const VlaObject& o) {
  return vlaBoolean(!shapeOf(o).weights.empty());
}
ValuePtr getControlPoints(Interpreter&, const VlaObject& o) {
  return pointsVariant(shapeOf(o).controlPoints);
}
ValuePtr getFitPoints(Interpreter&, const VlaObject& o) {
  return pointsVariant(shapeOf(o).fitPoints);
}
ValuePtr getKnots(Interpreter&, const VlaObject& o) { return doublesVariant(shapeOf(o).knots); }
ValuePtr getWeights(Interpreter&, const VlaObject& o) { return doublesVariant(shapeOf(o).weights); }

// The spline's list with its control points, knots and weights given;
// its fit points go, as the host drops them when the control points change.
void putControlData(Interpreter& lisp, const VlaObject& o, const std::vector<Point3>& controls,
                    const std::vector<double>& knots, const std::vector<double>& weights) {
  ValuePtr list = entityList(lisp, o);
  int flags = integerValue(*groupOf(list, 70));
  flags = weights.empty() ? flags & ~4 : flags | 4;
  Arguments added{cons(makeInteger(70), makeInteger(flags)),
                  cons(makeInteger(72), makeInteger(static_cast<std::int32_t>(knots.size()))),
                  cons(makeInteger(73), makeInteger(static_cast<std::int32_t>(controls.size()))),
                  cons(makeInteger(74), makeInteger(0))};
  for (double k : knots) added.push_back(cons(makeInteger(40), makeReal(k)));
  for (double w : weights) added.push_back(cons(makeInteger(41), makeReal(w)));
  for (const Point3& p : controls) added.push_back(pointGroup(10, p));
  change(lisp, withoutGroups(list, {70, 72, 73, 74, 40, 41, 10, 11}, added));
}

// The same number of control points, knots or weights as the spline has:
// the others stay as they are.
void putControlPoints(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  SplineShape s = shapeOf(o);
  std::vector<Point3> points = pointsOf(v);
  if (points.size() != s.controlPoints.size()) automationError(L"Invalid input");
  putControlData(lisp, o, points, s.knots, s.weights);
}
void putKnots(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  SplineShape s = shapeOf(o);
  std::optional<std::vector<double>> knots = numbersOf(v);
  if (!knots || knots->size() != s.knots.size()) automationError(L"Invalid input");
  putControlData(lisp, o, s.controlPoints, *knots, s.weights);
}
void putWeights(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  SplineShape s = shapeOf(o);
  std::optional<std::vector<double>> weights = numbersOf(v);
  if (!weights || weights->size() != s.controlPoints.size()) automationError(L"Invalid input");
  putControlData(lisp, o, s.controlPoints, s.knots, *weights);
}

// Fit points and end tangents: the spline is fitted anew through them, as
// AddSpline fits one.
void refit(Interpreter& lisp, const VlaObject& o, const std::vector<Point3>& fits,
           const Point3& start, const Point3& end) {
  std::optional<FittedSpline> fitted = fitCubic(fits, start, end);
  if (!fitted) automationError(L"Invalid argument");
  const Spline& e = fitted->record;
  const SplineData& data = fitted->data;
  ValuePtr list = entityList(lisp, o);
  int flags = integerValue(*groupOf(list, 70)) & ~4;
  Arguments added{
      cons(makeInteger(70), makeInteger(flags)),
      cons(makeInteger(71), makeInteger(3)),
      cons(makeInteger(72), makeInteger(static_cast<std::int32_t>(data.knots.size()))),
      cons(makeInteger(73), makeInteger(static_cast<std::int32_t>(data.controlPoints.size()))),
      cons(makeInteger(74), makeInteger(static_cast<std::int32_t>(fits.size()))),
      pointGroup(12, e.startTangent),
      pointGroup(13, e.endTangent)};
  for (double k : data.knots) added.push_back(cons(makeInteger(40), makeReal(k)));
  for (const Point3& p : data.controlPoints) added.push_back(pointGroup(10, p));
  for (const Point3& p : fits) added.push_back(pointGroup(11, p));
  change(lisp, withoutGroups(list, {70, 71, 72, 73, 74, 12, 13, 40, 41, 10, 11}, added));
}
void putFitPoints(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  SplineShape s = shapeOf(o);
  refit(lisp, o, pointsOf(v), s.startTangent, s.endTangent);
}
// A tangent of a spline without fit points is only kept.
void putTangent(Interpreter& lisp, const VlaObject& o, const ValuePtr& v, bool start) {
  std::optional<Point3> t = pointOf(v);
  if (!t) automationError(L"Invalid input");
  SplineShape s = shapeOf(o);
  if (s.fitPoints.size() >= 2) {
    refit(lisp, o, s.fitPoints, start ? *t : s.startTangent, start ? s.endTangent : *t);
    return;
  }
  change(lisp, withGroup(entityList(lisp, o), start ? 12 : 13,
                         makeList({makeReal(t->x), makeReal(t->y), makeReal(t->z)})));
}
ValuePtr getStartTangent(Interpreter&, const VlaObject& o) {
  return pointVariant(shapeOf(o).startTangent);
}
ValuePtr getEndTangent(Interpreter&, const VlaObject& o) {
  return pointVariant(shapeOf(o).endTangent);
}
void putStartTangent(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  putTangent(lisp, o, v, true);
}
void putEndTangent(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  putTangent(lisp, o, v, false);
}

// Hatches: the first 10 group holds the elevation in its z.
ValuePtr getHatchElevation(Interpreter& lisp, const VlaObject& o) {
  return makeReal(pointOf(*groupOf(entityList(lisp, o), 10))->z);
}
void putHatchElevation(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  change(lisp, withGroup(entityList(lisp, o), 10,
                         makeList({makeReal(0), makeReal(0), makeReal(realArgument(v))})));
}

// Dimensions by kind, from their 70 group.
DimensionKind dimensionKind(const VlaObject& o) {
  DimensionKind kind = DimensionKind::Rotated;
  entityListOf(o).visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Dimension>)
      kind = readDimensionGroups(entityListOf(o).groups(e)).kind();
  });
  return kind;
}
bool isLinear(const VlaObject& o) {
  return dimensionKind(o) == DimensionKind::Rotated || dimensionKind(o) == DimensionKind::Aligned;
}
bool isRotated(const VlaObject& o) { return dimensionKind(o) == DimensionKind::Rotated; }
bool isRadial(const VlaObject& o) {
  return dimensionKind(o) == DimensionKind::Radius || dimensionKind(o) == DimensionKind::Diameter;
}
bool isTwoLineAngular(const VlaObject& o) { return dimensionKind(o) == DimensionKind::Angular; }
bool isThreePointAngular(const VlaObject& o) {
  return dimensionKind(o) == DimensionKind::Angular3Point;
}

// Leaders: Type from the arrowhead (71) and the spline path (72) flags.
ValuePtr getLeaderType(Interpreter& lisp, const VlaObject& o) {
  ValuePtr list = entityList(lisp, o);
  int arrow = integerValue(*groupOf(list, 71)), spline = integerValue(*groupOf(list, 72));
  return makeInteger((arrow != 0 ? 2 : 0) + (spline != 0 ? 1 : 0));
}
void putLeaderType(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  int type = static_cast<int>(realArgument(v));
  if (type < 0 || type > 3) automationError(L"Invalid input");
  ValuePtr list = withGroup(entityList(lisp, o), 71, makeInteger(type >= 2 ? 1 : 0));
  change(lisp, withGroup(list, 72, makeInteger(type % 2)));
}
ValuePtr getLeaderCoordinates(Interpreter& lisp, const VlaObject& o) {
  std::vector<Point3> points;
  for (ValuePtr rest = entityList(lisp, o); is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    if (codeOf(as<Cons>(rest).car) == 10)
      points.push_back(*pointOf(as<Cons>(as<Cons>(rest).car).cdr));
  return pointsVariant(points);
}
void putLeaderCoordinates(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  std::vector<Point3> points = pointsOf(v);
  Arguments added{cons(makeInteger(76), makeInteger(static_cast<std::int32_t>(points.size())))};
  for (const Point3& p : points) added.push_back(pointGroup(10, p));
  change(lisp, withoutGroups(entityList(lisp, o), {76, 10}, added));
}

const PropertyTable& table() {
  static const PropertyTable properties({
      // Splines: Closed as the curve runs (the host sets it through Closed2).
      {L"Degree", kSpline, 71, Type::Integer, true},
      {L"NumberOfControlPoints", kSpline, 73, Type::Integer, true},
      {L"NumberOfFitPoints", kSpline, 74, Type::Integer, true},
      {L"Closed", kSpline, 0, Type::Boolean, true, nullptr, getSplineClosed},
      {L"IsPeriodic", kSpline, 0, Type::Boolean, true, nullptr, getPeriodic},
      {L"IsRational", kSpline, 0, Type::Boolean, true, nullptr, getRational},
      {L"ControlPoints", kSpline, 0, Type::Point, false, nullptr, getControlPoints,
       putControlPoints},
      {L"FitPoints", kSpline, 0, Type::Point, false, nullptr, getFitPoints, putFitPoints},
      {L"Knots", kSpline, 0, Type::Point, false, nullptr, getKnots, putKnots},
      {L"Weights", kSpline, 0, Type::Point, false, nullptr, getWeights, putWeights},
      {L"StartTangent", kSpline, 0, Type::Point, false, nullptr, getStartTangent, putStartTangent},
      {L"EndTangent", kSpline, 0, Type::Point, false, nullptr, getEndTangent, putEndTangent},
      // Hatches: PatternSpace is the user-defined pattern's 41, as files keep it.
      {L"PatternName", kHatch, 2, Type::String, false},
      {L"PatternScale", kHatch, 41, Type::Real, false, L"1.0"},
      {L"PatternSpace", kHatch, 41, Type::Real, false, L"1.0"},
      {L"PatternAngle", kHatch, 52, Type::Real, false, L"0.0"},
      {L"PatternType", kHatch, 76, Type::Integer, false, L"1"},
      {L"PatternDouble", kHatch, 77, Type::Boolean, false, L"0"},
      {L"HatchStyle", kHatch, 75, Type::Integer, false, L"0"},
      {L"Elevation", kHatch, 0, Type::Real, false, nullptr, getHatchElevation, putHatchElevation},
      {L"AssociativeHatch", kHatch, 71, Type::Boolean, true},
      {L"NumberOfLoops", kHatch, 91, Type::Integer, true},
      // Dimensions, and the points each kind keeps.
      {L"TextOverride", kDimension, 1, Type::String, false, L""},
      {L"Measurement", kDimension, 42, Type::Real, true, L"0.0"},
      {L"StyleName", kDimension | kLeader, 3, Type::String, false, L"Standard"},
      {L"TextPosition", kDimension, 11, Type::Point, false},
      {L"TextRotation", kDimension, 53, Type::Real, false, L"0.0"},
      {L"ExtLine1Point", kDimension, 13, Type::Point, false, nullptr, nullptr, nullptr, isLinear},
      {L"ExtLine2Point", kDimension, 14, Type::Point, false, nullptr, nullptr, nullptr, isLinear},
      {L"Rotation", kDimension, 50, Type::Real, false, L"0.0", nullptr, nullptr, isRotated},
      {L"Center", kDimension, 10, Type::Point, false, nullptr, nullptr, nullptr, isRadial},
      {L"ChordPoint", kDimension, 15, Type::Point, false, nullptr, nullptr, nullptr, isRadial},
      {L"LeaderLength", kDimension, 40, Type::Real, false, L"0.0", nullptr, nullptr, isRadial},
      {L"ExtLine1StartPoint", kDimension, 13, Type::Point, false, nullptr, nullptr, nullptr,
       isTwoLineAngular},
      {L"ExtLine1EndPoint", kDimension, 14, Type::Point, false, nullptr, nullptr, nullptr,
       isTwoLineAngular},
      {L"ExtLine2StartPoint", kDimension, 15, Type::Point, false, nullptr, nullptr, nullptr,
       isTwoLineAngular},
      {L"ExtLine2EndPoint", kDimension, 10, Type::Point, false, nullptr, nullptr, nullptr,
       isTwoLineAngular},
      {L"AngleVertex", kDimension, 15, Type::Point, false, nullptr, nullptr, nullptr,
       isThreePointAngular},
      {L"ExtLine1EndPoint", kDimension, 13, Type::Point, false, nullptr, nullptr, nullptr,
       isThreePointAngular},
      {L"ExtLine2EndPoint", kDimension, 14, Type::Point, false, nullptr, nullptr, nullptr,
       isThreePointAngular},
      // Leaders.
      {L"Coordinates", kLeader, 0, Type::Point, false, nullptr, getLeaderCoordinates,
       putLeaderCoordinates},
      {L"Type", kLeader, 0, Type::Integer, false, nullptr, getLeaderType, putLeaderType},
  });
  return properties;
}

// SetControlPoint, GetControlPoint, SetFitPoint, GetFitPoint, SetWeight and
// GetWeight: one point or weight by its index from 0.
std::vector<std::wstring> splineMethodNames(bool methods) {
  if (!methods) return tableNames(table(), false);
  return {L"GetControlPoint", L"GetFitPoint", L"GetWeight",
          L"SetControlPoint", L"SetFitPoint", L"SetWeight"};
}
std::vector<std::wstring> splineMethods(const VlaObject& o) {
  if (static_cast<Of>(o.of) != Of::Entity || entityKindOf(o) != EntityKind::Spline) return {};
  return splineMethodNames(true);
}

std::size_t indexArgument(const Arguments& args, std::size_t count) {
  if (args.empty()) throw LispError{L"too few arguments"};
  double i = realArgument(args[0]);
  if (!(i >= 0) || i >= static_cast<double>(count) || i != std::floor(i))
    automationError(L"Invalid index");
  return static_cast<std::size_t>(i);
}

bool callSpline(Interpreter& lisp, const VlaObject& o, const std::wstring& upper,
                const Arguments& args, ValuePtr& out) {
  if (splineMethods(o).empty()) return false;
  SplineShape s = shapeOf(o);
  bool set = upper.rfind(L"SET", 0) == 0;
  if (set && args.size() < 2) throw LispError{L"too few arguments"};
  if (upper == L"GETCONTROLPOINT" || upper == L"SETCONTROLPOINT") {
    std::size_t i = indexArgument(args, s.controlPoints.size());
    if (!set) {
      out = pointVariant(s.controlPoints[i]);
      return true;
    }
    std::optional<Point3> p = pointOf(args[1]);
    if (!p) automationError(L"Invalid input");
    s.controlPoints[i] = *p;
    putControlData(lisp, o, s.controlPoints, s.knots, s.weights);
  } else if (upper == L"GETFITPOINT" || upper == L"SETFITPOINT") {
    std::size_t i = indexArgument(args, s.fitPoints.size());
    if (!set) {
      out = pointVariant(s.fitPoints[i]);
      return true;
    }
    std::optional<Point3> p = pointOf(args[1]);
    if (!p) automationError(L"Invalid input");
    s.fitPoints[i] = *p;
    refit(lisp, o, s.fitPoints, s.startTangent, s.endTangent);
  } else if (upper == L"GETWEIGHT" || upper == L"SETWEIGHT") {
    std::size_t i = indexArgument(args, s.controlPoints.size());
    if (!set) {
      out = makeReal(s.weights.empty() ? 1.0 : s.weights[i]);
      return true;
    }
    if (s.weights.empty()) s.weights.assign(s.controlPoints.size(), 1.0);
    s.weights[i] = realArgument(args[1]);
    putControlData(lisp, o, s.controlPoints, s.knots, s.weights);
  } else {
    return false;
  }
  out = nullptr;
  return true;
}

}  // namespace

Family annotationProperties() {
  Family f = tableFamily<table>();
  f.names = splineMethodNames;
  f.methods = splineMethods;
  f.call = callSpline;
  return f;
}

}  // namespace standin::lisp::activex
