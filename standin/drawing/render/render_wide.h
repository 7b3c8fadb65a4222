// The outline of a polyline with widths, as a plot fills it: each segment a
// ring whose width runs from the segment's start width to its end width,
// arc segments included, flat at the open ends and mitred where segments
// meet, so that no notch shows at a join.
#ifndef NORVALE_STANDIN_RENDER_WIDE_H
#define NORVALE_STANDIN_RENDER_WIDE_H

#include <cstddef>
#include <vector>

#include "entities.h"

namespace standin {

struct PlanePoint {
  double x, y;
};

// Rings in the polyline's own coordinates: ring i is points[ends[i-1]] up
// to points[ends[i]]. Segments of width 0 at both ends have no ring.
// `arcStep` is the largest angle, in radians, between an arc's samples.
struct WideOutline {
  std::vector<PlanePoint> points;
  std::vector<std::size_t> ends;
};
void wideOutline(const EntityList& list, const Polyline& e, double arcStep, WideOutline& out);

// Whether any segment of the polyline has a width.
bool hasWidth(const EntityList& list, const Polyline& e);

}  // namespace standin

#endif
