// The curves a drawing keeps from the files it opens: ellipses and splines,
// both in world coordinates. A spline's knots, weights and points live in
// its list. Part of entities.h.
#ifndef NORVALE_STANDIN_CURVES_H
#define NORVALE_STANDIN_CURVES_H

#include <cstdint>
#include <vector>

namespace standin {

// The minor axis is `ratio` times the major one, at right angles to it in
// the plane of the extrusion: counter-clockwise seen from the extrusion's
// side, so (0, 0, -1) mirrors it. Parameters in radians, 0 to 2 pi for a
// whole ellipse.
struct Ellipse {
  EntityProperties properties;
  Point3 centre;
  Point3 majorAxis;  // from the centre
  double ratio = 1;
  double startParameter = 0;
  double endParameter = 6.283185307179586;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

// Spline flags (group 70).
constexpr std::int16_t kSplineClosed = 1;
constexpr std::int16_t kSplinePeriodic = 2;
constexpr std::int16_t kSplineRational = 4;
constexpr std::int16_t kSplinePlanar = 8;

// Its knots and weights are consecutive numbers of its list, from
// `firstNumber`; its control points and then its fit points consecutive
// points from `firstPoint`. No weights: all are 1. A tangent of no length
// is one the file does not give.
struct Spline {
  EntityProperties properties;
  std::int16_t flags = 0;
  std::int16_t degree = 3;
  std::uint32_t firstNumber = 0;
  std::uint32_t knotCount = 0;
  std::uint32_t weightCount = 0;
  std::uint32_t firstPoint = 0;
  std::uint32_t controlCount = 0;
  std::uint32_t fitCount = 0;
  Point3 startTangent;
  Point3 endTangent;
  std::uint16_t extrusion = kWorldZ;  // its plane's normal, of the drawing's extrusions
};

// A spline's numbers and points as a reader gathers them.
struct SplineData {
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<Point3> controlPoints;
  std::vector<Point3> fitPoints;
  void clear() {
    knots.clear();
    weights.clear();
    controlPoints.clear();
    fitPoints.clear();
  }
};

// An XLINE (endless both ways) or a RAY (from its base onwards): a point and
// a unit direction in the world.
struct ConstructionLine {
  EntityProperties properties;
  Point3 base;
  Point3 direction{1, 0, 0};
  bool ray = false;
};

// An MLINE: `vertexCount` records of the list's vertices, for each of its
// `vertices` in turn its point, its segment's direction, its miter, then one
// per element (the first three of its 41 parameters in the location, their
// count in the bulge); world coordinates.
struct MultiLine {
  EntityProperties properties;
  double scale = 1;  // 40
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint16_t vertices = 0;      // 72
  std::uint16_t elements = 0;      // 73
  std::int16_t justification = 0;  // 70: 0 top, 1 zero, 2 bottom
  std::int16_t flags = 0;          // 71: 2 closed
  std::uint16_t extrusion = kWorldZ;
  std::uint32_t styleOffset = 0;  // its style's name (group 2) in the text pool
  std::uint32_t styleLength = 0;
  // Its MLINESTYLE was read: its first vertex's element records hold each
  // element's offset from the line (scaled and justified; the end width)
  // and colour number (the start width; 0 and 256: the MLINE's own).
  bool styled = false;
};

}  // namespace standin

#endif
