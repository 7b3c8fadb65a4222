// Where the drawing's entities lie, as picking, windows, object snaps and
// the editing commands need it: in the plane of the world, z left aside.
#ifndef NORVALE_STANDIN_ENTITY_GEOMETRY_H
#define NORVALE_STANDIN_ENTITY_GEOMETRY_H

#include <cstddef>
#include <optional>
#include <vector>

#include "drawing.h"

namespace standin {

struct Extents {
  Point3 min;
  Point3 max;
};

// The box around the entity at `index` of `list`; texts by their height
// and length, block references by their insertion point.
Extents extentsOf(const EntityList& list, std::size_t index);
// The shortest distance in the plane from `p` to the entity's outline.
double distanceTo(const EntityList& list, std::size_t index, const Point3& p);
// The entity that is not erased nearest to `p` within `aperture`.
std::optional<std::size_t> pickNearest(const EntityList& list, const Point3& p, double aperture);

// Object snaps an entity answers.
enum class Snap { End, Mid, Centre, Node, Insertion, Nearest, Quadrant };
std::vector<Point3> snapPoints(const EntityList& list, std::size_t index, Snap snap,
                               const Point3& near);

// A segment or an arc of a polyline's outline, in order.
struct Segment {
  Point3 start;
  Point3 end;
  double bulge = 0;
};
// A bulged segment as its arc: centre, radius, and the angles from which
// it runs counter-clockwise.
struct BulgeArc {
  Point3 centre;
  double radius;
  double start;
  double end;
};
BulgeArc arcOfBulge(const Segment& segment);
std::vector<Segment> segmentsOf(const EntityList& list, const Polyline& polyline);
// A polyline's segments added to `list` as lines and arcs with its
// properties, as EXPLODE and the Explode method make them.
void explodePolyline(EntityList& list, const Polyline& p);

double planeDistance(const Point3& a, const Point3& b);

}  // namespace standin

#endif
