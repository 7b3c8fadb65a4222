// Hatches: areas bounded by closed paths, filled solid or with families of
// parallel dashed lines. The record is small; its boundary and pattern are
// kept beside it in its list (EntityList::geometry).
#ifndef NORVALE_STANDIN_HATCH_H
#define NORVALE_STANDIN_HATCH_H

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// One edge of a boundary path, in the hatch's own coordinates (z unused).
// Arcs and elliptic arcs run from their start to their end angle, turning
// counter-clockwise or, when not, clockwise from the negated angles.
enum class HatchEdgeType : std::uint8_t { Line = 1, Arc = 2, Ellipse = 3, Spline = 4 };
struct HatchEdge {
  HatchEdgeType type = HatchEdgeType::Line;
  bool counterClockwise = true;
  Point3 start;           // a line's start; the centre of an arc or an ellipse
  Point3 end;             // a line's end; an ellipse's major axis end from its centre
  double radius = 0;      // an arc's; an ellipse's minor axis over its major axis
  double startAngle = 0;  // radians
  double endAngle = 0;
  // A spline: control points with their weights in z (1 where not rational).
  std::int16_t degree = 0;
  bool rational = false;
  bool periodic = false;
  std::vector<double> knots;
  std::vector<Point3> controls;
  std::vector<Point3> fitPoints;
};

// A boundary path: a polyline (flag 2) of vertices with bulges, or edges.
struct HatchPath {
  std::int32_t flags = 0;  // 1 external, 2 polyline, 16 outermost ...
  bool closed = true;      // of a polyline path, as the file says; drawn closed
  std::vector<Vertex> vertices;
  std::vector<HatchEdge> edges;
  bool polyline() const { return (flags & 2) != 0; }
};

// A family of parallel lines: through base + k * offset for every whole k,
// dashed by `dashes` (on when 0 or more, off when negative) from each line's
// own point on. The file holds them already turned and scaled.
struct HatchPatternLine {
  double angle = 0;  // radians
  Point3 base;
  Point3 offset;
  std::vector<double> dashes;
};

// A gradient fill: its name (LINEAR, CYLINDER, SPHERICAL ...), turn and
// its two colours as 0xRRGGBB (a one-colour gradient's second is white).
struct HatchGradient {
  bool on = false;
  std::string name;
  double angle = 0;  // radians
  std::uint32_t colours[2] = {0, 0xFFFFFF};
  int colourCount = 0;
};

struct HatchGeometry {
  std::string patternName;  // UTF-8
  std::vector<HatchPath> paths;
  std::vector<HatchPatternLine> patternLines;
  std::vector<Point3> seeds;
  HatchGradient gradient;
};

struct Hatch {
  EntityProperties properties;
  double elevation = 0;  // the z of its plane
  bool solid = false;    // filled, not patterned
  bool associative = false;
  std::int16_t style = 0;        // 0 normal, 1 outer, 2 ignore
  std::int16_t patternType = 1;  // 0 user-defined, 1 predefined, 2 custom
  double patternAngle = 0;       // radians
  double patternScale = 1;
  bool doubled = false;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
  std::uint32_t geometry = 0;         // of its list's hatch geometries
};

}  // namespace standin

#endif
