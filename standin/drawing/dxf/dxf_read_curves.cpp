// ELLIPSE and SPLINE as a file holds them: points in world coordinates.
#include "dxf_read_curves.h"

#include <algorithm>
#include <cmath>

#include "curve_shapes.h"
#include "dxf_loader.h"

namespace standin::dxf {
namespace {

Point3 pointOf(const ObjectGroups& g, int xCode) {
  return Point3{g.real(xCode), g.real(xCode + 10), g.real(xCode + 20)};
}

// A repeated point's x begins it; its y and z go to the last one begun.
void pointGroup(std::vector<Point3>& points, bool& dropped, int axis, double value) {
  if (axis == 0) {
    dropped = points.size() >= kMostSplinePoints;
    if (!dropped) points.push_back(Point3{value, 0, 0});
    return;
  }
  if (dropped || points.empty()) return;
  (axis == 1 ? points.back().y : points.back().z) = value;
}

}  // namespace

void readEllipse(Loader& l, const ObjectGroups& g) {
  if (EntityList* list = l.take(g)) {
    Ellipse e;
    e.properties = l.properties(g);
    e.centre = pointOf(g, 10);
    e.majorAxis = pointOf(g, 11);
    e.ratio = g.real(40, 1);
    e.startParameter = g.real(41, 0);
    e.endParameter = g.real(42, e.endParameter);
    e.extrusion = l.extrusion(g);
    list->add(e);
  }
}

void splineGroup(Loader& l, const Group& g) {
  SplineGroups& s = l.spline;
  switch (g.code) {
    case 40:
      if (s.data.knots.size() < kMostSplinePoints) s.data.knots.push_back(g.number);
      break;
    case 41:
      if (s.data.weights.size() < kMostSplinePoints) s.data.weights.push_back(g.number);
      break;
    case 10:
    case 20:
    case 30:
      pointGroup(s.data.controlPoints, s.controlDropped, g.code / 10 - 1, g.number);
      break;
    case 11:
    case 21:
    case 31:
      pointGroup(s.data.fitPoints, s.fitDropped, g.code / 10 - 1, g.number);
      break;
    default:
      break;
  }
}

void readSpline(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  Spline e;
  e.properties = l.properties(g);
  e.flags = static_cast<std::int16_t>(g.integer(70) & 0x7FFF);
  e.degree = static_cast<std::int16_t>(std::clamp(g.integer(71, 3), -1L, 32767L));
  e.startTangent = pointOf(g, 12);
  e.endTangent = pointOf(g, 13);
  e.extrusion = l.extrusion(g);
  list->add(e, l.spline.data);
}

void readConstructionLine(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  ConstructionLine e;
  e.properties = l.properties(g);
  e.base = Point3{g.real(10), g.real(20), g.real(30)};
  Point3 d{g.real(11), g.real(21), g.real(31)};
  double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (!(length > 0) || !std::isfinite(length)) return;
  e.direction = Point3{d.x / length, d.y / length, d.z / length};
  e.ray = g.type() == "RAY";
  list->add(e);
}

}  // namespace standin::dxf
