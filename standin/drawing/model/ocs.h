// Object coordinate systems: circles, arcs, texts, block references and 2D
// polylines hold their coordinates in the plane their extrusion direction
// stands on, whose axes follow from that direction alone (the arbitrary
// axis rule of DXF files).
#ifndef NORVALE_STANDIN_OCS_H
#define NORVALE_STANDIN_OCS_H

#include "entities.h"

namespace standin {

// The world directions of an entity's x, y and z axes; z is the extrusion
// made a unit vector, the world's z when it has no length.
struct Ocs {
  Point3 x{1, 0, 0};
  Point3 y{0, 1, 0};
  Point3 z{0, 0, 1};
};

Ocs ocsOf(const Point3& extrusion);

// Whether the extrusion is the world's z, where entity and world
// coordinates are the same.
bool isWorldZ(const Point3& extrusion);

// A point in entity coordinates as a world point.
Point3 toWorld(const Ocs& ocs, const Point3& p);

}  // namespace standin

#endif
