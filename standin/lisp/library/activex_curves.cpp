// The vlax-curve- functions: a curve given by its entity name or its VLA-OBJECT, measured by
// the drawing's curve geometry; nil where a parameter, distance or point is off the curve.
#include <cmath>
#include <optional>

#include "activex.h"
#include "builtins.h"
#include "curve_parameters.h"
#include "drawing_values.h"

namespace standin::lisp {
namespace {

using namespace activex;

Curve curveArgument(const ValuePtr& v) {
  std::uint32_t container = 0, index = 0;
  if (is(v, Kind::VlaObject)) {
    const VlaObject& o = objectValue(v);
    if (static_cast<Of>(o.of) != Of::Entity) badArgumentType(L"curvep", v);
    checkEntity(o);
    container = o.container;
    index = o.index;
  } else if (is(v, Kind::EntityName)) {
    const EntityName& name = as<EntityName>(v);
    if (!entityExists(drawing(), name)) badArgumentType(L"lentityp", v);
    container = name.container;
    index = name.index;
  } else {
    badArgumentType(L"lentityp", v);
  }
  const EntityList* list = containerOf(drawing(), container);
  std::optional<Curve> c = curveOf(drawing(), *list, index);
  if (!c) badArgumentType(L"curvep", v);
  return *c;
}

ValuePtr pointList(const Point3& p) {
  return makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

Point3 pointArgument(const ValuePtr& v) {
  std::optional<Point3> p = pointOf(v);
  if (!p) badArgumentType(L"2D/3D point", v);
  return *p;
}

// A parameter within the curve's, allowing for rounding at its ends.
std::optional<double> within(const Curve& c, double t) {
  double slack = 1e-10 * std::max(1.0, std::fabs(c.endParam - c.startParam));
  if (t < c.startParam - slack || t > c.endParam + slack) return std::nullopt;
  return std::clamp(t, c.startParam, c.endParam);
}

ValuePtr startParam(Interpreter&, const Arguments& args) {
  return makeReal(curveArgument(args[0]).startParam);
}
ValuePtr endParam(Interpreter&, const Arguments& args) {
  return makeReal(curveArgument(args[0]).endParam);
}
ValuePtr startPoint(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  return pointList(curvePoint(c, c.startParam));
}
ValuePtr endPoint(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  return pointList(curvePoint(c, c.endParam));
}
ValuePtr pointAtParam(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = within(c, realArgument(args[1]));
  return t ? pointList(curvePoint(c, *t)) : nullptr;
}
ValuePtr paramAtPoint(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = standin::paramAtPoint(c, pointArgument(args[1]));
  return t ? makeReal(*t) : nullptr;
}
ValuePtr distAtParam(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = within(c, realArgument(args[1]));
  return t ? makeReal(curveDistance(c, *t)) : nullptr;
}
ValuePtr paramAtDist(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = curveParamAtDistance(c, realArgument(args[1]));
  return t ? makeReal(*t) : nullptr;
}
ValuePtr distAtPoint(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = standin::paramAtPoint(c, pointArgument(args[1]));
  return t ? makeReal(curveDistance(c, *t)) : nullptr;
}
ValuePtr pointAtDist(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = curveParamAtDistance(c, realArgument(args[1]));
  return t ? pointList(curvePoint(c, *t)) : nullptr;
}
ValuePtr closestPointTo(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  bool extend = args.size() > 2 && args[2];
  return pointList(closestPoint(c, pointArgument(args[1]), extend));
}
ValuePtr closestPointToProjection(Interpreter&, const Arguments& args) {
  Curve c = curveArgument(args[0]);
  Point3 normal = pointArgument(args[2]);
  if (normal.x == 0 && normal.y == 0 && normal.z == 0)
    throw LispError{L"bad argument value: " + std::wstring(L"zero normal")};
  bool extend = args.size() > 3 && args[3];
  return pointList(closestPointAlong(c, pointArgument(args[1]), normal, extend));
}
ValuePtr derivative(const Arguments& args, int order) {
  Curve c = curveArgument(args[0]);
  std::optional<double> t = within(c, realArgument(args[1]));
  return t ? pointList(curveDerivative(c, *t, order)) : nullptr;
}
ValuePtr firstDeriv(Interpreter&, const Arguments& args) { return derivative(args, 1); }
ValuePtr secondDeriv(Interpreter&, const Arguments& args) { return derivative(args, 2); }
ValuePtr area(Interpreter&, const Arguments& args) {
  return makeReal(curveArea(curveArgument(args[0])));
}
ValuePtr isClosed(Interpreter&, const Arguments& args) {
  return boolean(curveArgument(args[0]).closed);
}
ValuePtr isPeriodic(Interpreter&, const Arguments& args) {
  return boolean(curveArgument(args[0]).periodic);
}
ValuePtr isPlanar(Interpreter&, const Arguments& args) {
  return boolean(curveArgument(args[0]).planar);
}

}  // namespace

void addActiveXCurveFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"VLAX-CURVE-GETSTARTPARAM", startParam, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-GETENDPARAM", endParam, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-GETSTARTPOINT", startPoint, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-GETENDPOINT", endPoint, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-GETPOINTATPARAM", pointAtParam, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETPARAMATPOINT", paramAtPoint, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETDISTATPARAM", distAtParam, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETPARAMATDIST", paramAtDist, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETDISTATPOINT", distAtPoint, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETPOINTATDIST", pointAtDist, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETCLOSESTPOINTTO", closestPointTo, 2, 3);
  lisp.defineBuiltin(L"VLAX-CURVE-GETCLOSESTPOINTTOPROJECTION", closestPointToProjection, 3, 4);
  lisp.defineBuiltin(L"VLAX-CURVE-GETFIRSTDERIV", firstDeriv, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETSECONDDERIV", secondDeriv, 2, 2);
  lisp.defineBuiltin(L"VLAX-CURVE-GETAREA", area, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-ISCLOSED", isClosed, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-ISPERIODIC", isPeriodic, 1, 1);
  lisp.defineBuiltin(L"VLAX-CURVE-ISPLANAR", isPlanar, 1, 1);
}

}  // namespace standin::lisp
