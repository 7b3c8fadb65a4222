// Where two curves cross in the plane of the world: lines and circles by
// closed forms; ellipses and splines, which have none against each other,
// numerically.
#ifndef NORVALE_STANDIN_CURVE_INTERSECTIONS_H
#define NORVALE_STANDIN_CURVE_INTERSECTIONS_H

#include <vector>

#include "curve_parameters.h"

namespace standin {

// A line through two points, or a circle, that a segment or an arc lies on.
struct Carrier {
  bool circle = false;
  Point3 a, b;  // a line's
  Point3 centre;
  double radius = 0;
};
// Where two carriers cross in the plane (z the first one's): two points at
// most, a touch once; none for parallel lines or circles apart.
struct Crossings {
  Point3 at[2];
  int count = 0;
};
Crossings carrierCrossings(const Carrier& p, const Carrier& q);

// The points both curves pass through (x and y; z the first curve's),
// each once, to within 1e-9 of the curves' size. `extendA` and `extendB`:
// a line runs on both ways and a conic is whole; other curves keep their
// ends.
std::vector<Point3> curveIntersections(const Curve& a, bool extendA, const Curve& b, bool extendB);

}  // namespace standin

#endif
