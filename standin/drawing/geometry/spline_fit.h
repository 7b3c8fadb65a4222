// Cubic splines through given points, as the Add method of splines and
// the offset of an ellipse make them.
#ifndef NORVALE_STANDIN_SPLINE_FIT_H
#define NORVALE_STANDIN_SPLINE_FIT_H

#include <optional>
#include <vector>

#include "drawing.h"

namespace standin {

struct FittedSpline {
  Spline record;  // degree, counts and end tangents; no properties
  SplineData data;
};

// A cubic through the points (two at least), leaving and arriving along
// the tangents' directions (one of no length takes its chord's), by global
// interpolation on chord-length parameters from 0 to 1: its control points
// solve the equations of the inner points, the outer ones follow from the
// tangents. Nullopt when the points have no length or the equations no
// single solution.
std::optional<FittedSpline> fitCubic(const std::vector<Point3>& q, Point3 startTangent,
                                     Point3 endTangent);

}  // namespace standin

#endif
