// Where ellipses and splines run, in world coordinates: the points that
// pictures stroke, extents cover and the editing commands measure.
#ifndef NORVALE_STANDIN_CURVE_SHAPES_H
#define NORVALE_STANDIN_CURVE_SHAPES_H

#include <cstddef>
#include <vector>

#include "drawing.h"

namespace standin {

// What a file can make one curve cost: points and knots kept per spline
// (each of control points, fit points, knots and weights), its degree, and
// the segments it is drawn with.
constexpr std::size_t kMostSplinePoints = 65536;
constexpr int kMostSplineDegree = 25;
constexpr int kMostCurveSegments = 4096;

// Segments for a curve about `pixels` long in the picture: proportional,
// at least `least` and at most kMostCurveSegments; a fixed, fine count
// where the size is not known (0), as when measuring extents.
int curveSegments(double pixels, int least);

// An ellipse as world vectors, swept counter-clockwise from `start`.
struct EllipseArc {
  Point3 centre;
  Point3 major;
  Point3 minor;
  double start = 0;
  double sweep = 0;  // (0, 2 pi]; 0: nothing to draw
};
EllipseArc ellipseArc(const Ellipse& e, const Point3& extrusion);
Point3 pointAt(const EllipseArc& a, double parameter);
// Never less than its length: the major axis's length times the sweep.
double lengthBound(const EllipseArc& a);
// The box of the arc itself: its ends and where a coordinate turns.
void ellipseBox(const EllipseArc& a, Point3& low, Point3& high);
// `segments` + 1 points from its start to its end.
void flattenEllipse(const EllipseArc& a, int segments, std::vector<Point3>& out);

// A spline's data copied out of its list.
struct SplineShape {
  int degree = 3;
  bool closed = false;
  std::vector<double> knots;
  std::vector<double> weights;  // one per control point, or none
  std::vector<Point3> controlPoints;
  std::vector<Point3> fitPoints;
  Point3 startTangent;
  Point3 endTangent;
};
SplineShape splineShape(const EntityList& list, const Spline& e);

// How a spline is drawn: by its control points and knots; through its fit
// points when it has only those (or its control data is bad); as its
// control polygon when its data is bad; not at all with fewer than two
// points.
enum class SplineForm { Control, Fit, Polygon, Nothing };
SplineForm splineForm(const SplineShape& s);
// About its length, for segment counts: its control polygon's (its fit
// points' where it is drawn through them).
double lengthBound(const SplineShape& s);
// The point at parameter `t` of a spline drawn by its knots, `t` within
// the knots it runs over.
Point3 splinePoint(const SplineShape& s, double t);
// About `segments` segments' points along it, in order.
void flattenSpline(const SplineShape& s, int segments, std::vector<Point3>& out);

// The points a curve is drawn through where the picture's scale is not
// known: for picking, measuring and snapping.
std::vector<Point3> curvePoints(const Drawing& d, const Ellipse& e);
std::vector<Point3> curvePoints(const EntityList& list, const Spline& e);

}  // namespace standin

#endif
