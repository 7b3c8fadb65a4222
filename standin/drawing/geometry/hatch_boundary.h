// Closed boundaries for hatching: the smallest loop of lines, arcs, circles
// and polylines around a point, and the loops chosen objects make.
#ifndef NORVALE_STANDIN_HATCH_BOUNDARY_H
#define NORVALE_STANDIN_HATCH_BOUNDARY_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawing.h"

namespace standin {

// Path flags as a hatch keeps them.
constexpr std::int32_t kPathExternal = 1;
constexpr std::int32_t kPathPolyline = 2;
constexpr std::int32_t kPathDerived = 4;
constexpr std::int32_t kPathOutermost = 16;

// The boundary around `point` made of the candidates (positions in
// `list`; lines, arcs, circles and polylines in the world's plane, cut
// where they cross): the smallest closed loop holding the point, first,
// then the loops lying inside it that do not touch it, as islands. Empty
// when no closed loop holds the point.
std::vector<HatchPath> boundaryAround(const EntityList& list,
                                      const std::vector<std::uint32_t>& candidates,
                                      const Point3& point);

// The loops the chosen entities make: each circle and closed polyline on
// its own, and lines, arcs and open polylines joined end to end. `unused`
// counts those that close no loop.
std::vector<HatchPath> boundaryOf(const EntityList& list, const std::vector<std::uint32_t>& chosen,
                                  std::size_t& unused);

}  // namespace standin

#endif
