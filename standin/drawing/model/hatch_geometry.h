// A hatch's boundary as closed loops of points and its pattern as the
// dashes inside them, in the hatch's own coordinates: what pictures,
// extents and the editing commands need of it. The work is bounded, so
// that a hostile hatch (a tiny offset over a huge area, huge counts) stays
// finite.
#ifndef NORVALE_STANDIN_HATCH_GEOMETRY_H
#define NORVALE_STANDIN_HATCH_GEOMETRY_H

#include <cstddef>
#include <functional>
#include <vector>

#include "entities.h"

namespace standin {

// Points of a boundary's flattened curves at most (the loops stop there).
constexpr std::size_t kMostHatchLoopPoints = 1 << 18;
// Lines of a pattern's families (each whole k of each family) and dashes
// drawn of one hatch at most, and crossings of its lines with the
// boundary looked at.
constexpr long kMostHatchLines = 20'000;
constexpr long kMostHatchDashes = 200'000;
constexpr long kMostHatchCrossings = 2'000'000;

// Closed loops: loop i is points[ends[i-1]] up to points[ends[i]], its last
// point joined to its first. Points lie at z 0.
struct HatchLoops {
  std::vector<Point3> points;
  std::vector<std::size_t> ends;
};

// Each boundary path as one loop: arcs, elliptic arcs and splines flattened
// to within a small fraction of their size.
HatchLoops boundaryLoops(const HatchGeometry& g);

// The loops a hatch style fills between, by the even-odd rule: every loop
// for style 0 (normal: islands alternate), the outermost loops and the
// islands directly inside them for 1 (outer), the outermost only for 2
// (ignore). Nesting is judged by each loop's first point. A hatch whose
// nesting would take more than kMostNestingWork steps to sort out keeps
// every loop.
constexpr long kMostNestingWork = 4'000'000;
HatchLoops filledLoops(HatchLoops loops, int style);

// What drawing a pattern may still take; each hatch takes from it what it
// draws, within its own bounds (kMostHatchLines, kMostHatchDashes).
struct HatchBudget {
  long lines = 0;
  long dashes = 0;
};

// Calls `dash(a, b)` for each dash of the pattern lines that lies inside
// the loops by the even-odd rule (islands are holes), clipped to them.
// False when a bound (the budget's or the hatch's own) cut the pattern.
bool patternDashes(const HatchLoops& loops, const std::vector<HatchPatternLine>& lines,
                   HatchBudget& budget,
                   const std::function<void(const Point3&, const Point3&)>& dash);

// An affine map of the plane: p -> (xx x + xy y + x0, yx x + yy y + y0).
struct PlaneMap {
  double xx = 1, xy = 0, x0 = 0;
  double yx = 0, yy = 1, y0 = 0;
  Point3 apply(const Point3& p) const {
    return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0, p.z};
  }
};
// The boundary, pattern and seed points moved by a map of turns, uniform
// scales, mirrors and moves (arcs stay arcs).
void mapHatch(HatchGeometry& g, const PlaneMap& map);

}  // namespace standin

#endif
