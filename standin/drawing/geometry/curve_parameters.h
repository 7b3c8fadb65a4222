// Curves by their parameters, as the host measures them: points, distances
// along, closest points, derivatives and areas of lines, arcs, circles,
// ellipses, splines and polylines, all in world coordinates.
#ifndef NORVALE_STANDIN_CURVE_PARAMETERS_H
#define NORVALE_STANDIN_CURVE_PARAMETERS_H

#include <cstddef>
#include <optional>
#include <vector>

#include "curve_shapes.h"
#include "drawing.h"

namespace standin {

// Parameters: a line's distance from its start; a circle's, an arc's and
// an ellipse's angle (centre + major cos t + minor sin t); a polyline's
// vertex index plus the fraction of the segment after it (of its sweep
// on a bulged one); a spline's knot value.
enum class CurveForm { Line, Conic, Polyline, Spline };

struct PolylinePiece {
  Point3 start;
  Point3 end;
  double bulge = 0;
};

struct Curve {
  CurveForm form = CurveForm::Line;
  double startParam = 0;
  double endParam = 0;
  Point3 start, end;                  // a line's ends
  Point3 centre, major, minor;        // a conic's
  std::vector<PolylinePiece> pieces;  // a polyline's, one per parameter unit
  SplineShape spline;
  bool closed = false;
  bool periodic = false;
  bool planar = true;
};

// The curve the entity at `index` is; nullopt for one that is no curve
// (a text, a block reference) or a spline without usable control data.
std::optional<Curve> curveOf(const Drawing& drawing, const EntityList& list, std::size_t index);

// What each function takes: a parameter within [startParam, endParam].
Point3 curvePoint(const Curve& c, double t);
// The first (order 1) or second (order 2) derivative by the parameter.
Point3 curveDerivative(const Curve& c, double t, int order);
// The length along the curve from its start to parameter `t`.
double curveDistance(const Curve& c, double t);
double curveLength(const Curve& c);
// The parameter at that length from the start; nullopt beyond the ends.
std::optional<double> curveParamAtDistance(const Curve& c, double distance);
// The parameter of the curve's point nearest to `p`; `extend`: a line runs
// on both ways, a conic is whole, a polyline's end segments run on.
double closestParam(const Curve& c, const Point3& p, bool extend);
// The point nearest to `p` (with `extend` as above, possibly off the curve).
Point3 closestPoint(const Curve& c, const Point3& p, bool extend);
// The curve's point nearest to `p` seen along `normal`.
Point3 closestPointAlong(const Curve& c, const Point3& p, const Point3& normal, bool extend);
// The parameter of a point on the curve; nullopt for a point off it.
std::optional<double> paramAtPoint(const Curve& c, const Point3& p);
// The area the curve encloses, closed by the chord between its ends.
double curveArea(const Curve& c);

}  // namespace standin

#endif
