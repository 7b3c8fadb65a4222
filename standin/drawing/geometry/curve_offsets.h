// Offset copies of polylines, ellipses and splines, as OFFSET and the
// Offset method make them.
#ifndef NORVALE_STANDIN_CURVE_OFFSETS_H
#define NORVALE_STANDIN_CURVE_OFFSETS_H

#include <optional>

#include "curve_parameters.h"
#include "drawing.h"
#include "spline_fit.h"

namespace standin {

// The polyline `p` of `source` offset by `signedDistance` to the left of
// its direction (to the right when negative), added to `target` with its
// record's properties: straight segments shifted, bulged ones keeping
// their centres, each joined to the next where they meet. False (nothing
// added) for a 3D polyline or a mesh, when an arc would shrink to nothing,
// or when neighbours do not meet.
bool offsetPolyline(EntityList& target, const EntityList& source, const Polyline& p,
                    double signedDistance);

// An ellipse's or a spline's offset by `signedDistance` to the left of its
// direction, as a cubic through points of the offset (the host gives a
// spline too): 192 a turn of an ellipse, up to 96 a knot span of a spline
// (a thousand in all), within about 1e-7 of the curve's size of the true
// offset for a curve of a few spans. Nullopt for a
// curve out of the world's plane, or where the offset would fold on itself
// (the distance as large as a bend's radius on its inner side).
std::optional<FittedSpline> offsetCurve(const Curve& c, double signedDistance);

}  // namespace standin

#endif
