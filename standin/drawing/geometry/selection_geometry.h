// Which entities a window, a crossing window, a polygon or a fence selects,
// each by what it draws: block references and dimensions by their blocks.
#ifndef NORVALE_STANDIN_SELECTION_GEOMETRY_H
#define NORVALE_STANDIN_SELECTION_GEOMETRY_H

#include <cstddef>
#include <vector>

#include "drawing.h"

namespace standin {

// The chains of points an entity is drawn with, in the world's plane: arcs
// and circles by short chords, texts and what has no outline of its own by
// their box; a chain of one point for a point.
using Chain = std::vector<Point3>;
std::vector<Chain> drawnOutline(const Drawing& drawing, const EntityList& list, std::size_t index);

// Window: wholly inside the polygon; Crossing: inside or crossing its
// edges; Fence: crossing the open chain of points.
enum class Enclosure { Window, Crossing, Fence };
bool enclosedBy(const std::vector<Chain>& outline, const std::vector<Point3>& shape, Enclosure how);
// The four corners of the rectangle two opposite corners span.
std::vector<Point3> rectangle(const Point3& a, const Point3& b);

// The shortest plane distance from `p` to what the entity draws.
double drawnDistance(const Drawing& drawing, const EntityList& list, std::size_t index,
                     const Point3& p);

}  // namespace standin

#endif
