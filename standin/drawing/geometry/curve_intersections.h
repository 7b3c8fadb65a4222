// Where two curves cross in the plane of the world, found numerically: for
// ellipses and splines, which have no closed form against each other.
#ifndef NORVALE_STANDIN_CURVE_INTERSECTIONS_H
#define NORVALE_STANDIN_CURVE_INTERSECTIONS_H

#include <vector>

#include "curve_parameters.h"

namespace standin {

// The points both curves pass through (x and y; z the first curve's),
// each once, to within 1e-9 of the curves' size. `extendA` and `extendB`:
// a line runs on both ways and a conic is whole; other curves keep their
// ends.
std::vector<Point3> curveIntersections(const Curve& a, bool extendA, const Curve& b, bool extendB);

}  // namespace standin

#endif
