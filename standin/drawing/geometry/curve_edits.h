// Lines, arcs and circles of the plane as the editing commands cut, extend, round and join
// them: pure functions on curves taken from entity records, z kept from the first point.
#ifndef NORVALE_STANDIN_CURVE_EDITS_H
#define NORVALE_STANDIN_CURVE_EDITS_H

#include <cstddef>
#include <optional>
#include <vector>

#include "entity_geometry.h"

namespace standin {

struct PlaneCurve {
  enum class Kind { Line, Arc, Circle } kind = Kind::Line;
  Point3 start;  // a line's ends
  Point3 end;
  Point3 centre;  // an arc's or circle's
  double radius = 0;
  double startAngle = 0;  // counter-clockwise from start to end
  double endAngle = 0;
};

PlaneCurve lineCurve(const Point3& a, const Point3& b);
PlaneCurve arcCurve(const Point3& centre, double radius, double start, double end);
PlaneCurve circleCurve(const Point3& centre, double radius);
// The entity's curve: a line, an arc or a circle; nullopt for other kinds.
std::optional<PlaneCurve> planeCurveOf(const EntityList& list, std::size_t index);
// Its curves: those of a line, arc or circle, or a polyline's segments.
std::vector<PlaneCurve> curvesOf(const EntityList& list, std::size_t index);
PlaneCurve curveOfSegment(const Segment& s);
// Of the entity's curves, the one nearest `p`, and which (a polyline's
// segment number, from 0).
struct NearCurve {
  PlaneCurve curve;
  std::size_t segment = 0;
};
std::optional<NearCurve> curveNear(const EntityList& list, std::size_t index, const Point3& p);
double distanceToCurve(const PlaneCurve& c, const Point3& p);

// Where along a curve a point lies (its foot on the curve): for a line the
// fraction from start (0) to end (1), unbounded; for an arc the angle from
// its start counter-clockwise in [0, 2pi); for a circle the angle from east.
double positionOf(const PlaneCurve& c, const Point3& p);
Point3 pointAt(const PlaneCurve& c, double position);
// The largest position on the curve: 1, the arc's sweep, or 2pi.
double extentOf(const PlaneCurve& c);
bool onCurve(const PlaneCurve& c, double position);
double lengthOf(const PlaneCurve& c);

// Where the full shapes meet: lines without ends, arcs as their circles.
std::vector<Point3> crossings(const PlaneCurve& a, const PlaneCurve& b);
// Where `c` meets the edges, as positions along `c`: on each edge's bounds,
// or on its full shape when `extendEdges` (EDGEMODE 1).
std::vector<double> cutsAlong(const PlaneCurve& c, const std::vector<PlaneCurve>& edges,
                              bool extendEdges);

// The curve without the part around `pick` between the cuts next to it;
// empty when no cut bounds that part (nothing to trim), and for a circle
// fewer than two cuts.
std::optional<std::vector<PlaneCurve>> trimmed(const PlaneCurve& c, const std::vector<double>& cuts,
                                               const Point3& pick);
// The end nearest `pick` moved to the nearest cut beyond it.
std::optional<PlaneCurve> extended(const PlaneCurve& c, const std::vector<double>& cuts,
                                   const Point3& pick);
// The curve without the part between two points on it; a circle keeps the
// arc from the second point counter-clockwise to the first.
std::vector<PlaneCurve> broken(const PlaneCurve& c, const Point3& first, const Point3& second);
// The end nearest `pick` moved so that the curve is `length` long (an
// arc's sweep stays below a whole turn); nullopt when it cannot be.
std::optional<PlaneCurve> lengthened(const PlaneCurve& c, const Point3& pick, double length);

// A circle of `radius` touching both curves, its points of touch nearest
// the picks; nullopt when there is none.
struct Tangency {
  Point3 centre;
  Point3 onFirst;
  Point3 onSecond;
};
std::optional<Tangency> tangentCircle(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                                      const Point3& pickB, double radius);

// Two curves cut or extended to meet at a corner, rounded by an arc
// (FILLET) or cut by a line (CHAMFER). A circle is not cut.
struct Corner {
  PlaneCurve first;
  PlaneCurve second;
  std::optional<PlaneCurve> joint;  // none for a sharp corner
};
enum class CornerFault { None, Parallel, TooLarge, NoCorner };
std::optional<Corner> filleted(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                               const Point3& pickB, double radius, CornerFault& fault);
// Lines only: `first` is cut back `d1` from the corner, `second` `d2`.
std::optional<Corner> chamfered(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                                const Point3& pickB, double d1, double d2, CornerFault& fault);

// The bulge of an arc from `from` to `to` of the rounding `arc`.
double bulgeOf(const PlaneCurve& arc, const Point3& from);

}  // namespace standin

#endif
