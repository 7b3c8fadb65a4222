// A spline's point and its first two derivatives at a knot value, rational
// or not, from its control points and knots.
#ifndef NORVALE_STANDIN_SPLINE_DERIVATIVES_H
#define NORVALE_STANDIN_SPLINE_DERIVATIVES_H

#include <array>

#include "curve_shapes.h"

namespace standin {

// The point (0), first (1) and second (2) derivative at `t`, clamped into
// the knots the spline runs over; its control data must be good
// (splineForm gives Control).
std::array<Point3, 3> splineDerivatives(const SplineShape& s, double t);

}  // namespace standin

#endif
