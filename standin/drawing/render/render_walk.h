// What a picture shows: model space with every block reference expanded
// into its block's entities, each with the colour and linetype it shows in.
// The same walk measures the extents and paints.
#ifndef NORVALE_STANDIN_RENDER_WALK_H
#define NORVALE_STANDIN_RENDER_WALK_H

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "drawing.h"
#include "hatch_geometry.h"
#include "mtext_format.h"
#include "render.h"

namespace standin {

struct Paint {
  Rgb colour;
  const std::vector<double>* pattern;       // null or empty: continuous
  double patternScale = 1;                  // of the pattern's lengths
  double lineweight = 0;                    // millimetres; 0: thin
  const HatchGradient* gradient = nullptr;  // a fill's blend instead of its colour
};

// A text laid out: `glyphs` maps the glyph space of a font of size 1 (y
// down, baseline at 0) to the entity's space; the box is the text's extent
// in glyph space. A run of an MTEXT may have a font and colour of its own.
struct TextFrame {
  cairo_matrix_t glyphs;
  std::string value;
  double left, right, top, bottom;
  std::string family;  // empty: the pictures' own font
  bool bold = false;
  bool italic = false;
  TextColour colour;
};

// A TEXT laid out as pictures show it; `measure` is any cairo context with
// the text font selected.
TextFrame layoutText(cairo_t* measure, const Text& e, std::string_view value,
                     const TextStyle& style);

// One arc of a polyline segment with a bulge, as the pictures sweep it
// (the geometry's BulgeArc gives it by its counter-clockwise angles).
struct BulgeSweep {
  double cx, cy, radius, start, end;
  bool counterClockwise;
};
// False when the segment is straight (no bulge or no length).
bool bulgeSweep(const Vertex& from, const Vertex& to, double bulge, BulgeSweep& arc);

// Receives the walk's primitives; `m` maps the entity's space to model
// space.
class Sink {
 public:
  virtual ~Sink() = default;
  // Work done so far, in entities visited and in what a primitive costs
  // beyond that (a dashed line's dashes); the walk stops at kMostWork.
  long work = 0;
  virtual void line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint& p) = 0;
  // Counter-clockwise from a0 to a1 (radians); a circle when full.
  virtual void arc(const cairo_matrix_t& m, const Point3& centre, double radius, double a0,
                   double a1, bool full, const Paint& p) = 0;
  virtual void point(const cairo_matrix_t& m, const Point3& at, const Paint& p) = 0;
  virtual void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                        const Paint& p) = 0;
  virtual void text(const cairo_matrix_t& m, const TextFrame& frame, const Paint& p) = 0;
  // The quadrilateral of a SOLID or TRACE, corners in the order 1-2-4-3,
  // filled or outlined.
  virtual void solid(const cairo_matrix_t& m, const Point3 (&corners)[4], bool filled,
                     const Paint& p) = 0;
  // A hatch's area: its loops filled by the even-odd rule when `filled`,
  // else only where it lies (its pattern comes as lines).
  virtual void area(const cairo_matrix_t& m, const HatchLoops& loops, bool filled,
                    const Paint& p) = 0;
  // False for a sink that only measures, which no pattern's lines widen.
  virtual bool paints() const { return true; }
  // Points joined by straight segments: an ellipse or a spline flattened
  // as finely as pixelsPerUnit asks.
  virtual void path(const cairo_matrix_t& m, const std::vector<Point3>& points, const Paint& p) = 0;
  // Pixels per unit of the entity's space under `m`; 0 where the picture's
  // scale is not known yet.
  virtual double pixelsPerUnit(const cairo_matrix_t&) const { return 0; }
  // Paints the polygon in the picture's background, over what was drawn
  // before it; sinks that only measure leave it to its outline.
  virtual void mask(const cairo_matrix_t&, const std::vector<Point3>&) {}
  // An XLINE (both ways from `base`) or a RAY (onwards from it) along the
  // unit `direction`, drawn across the picture; sinks that only measure
  // take its base.
  virtual void endless(const cairo_matrix_t& m, const Point3& base, const Point3& direction,
                       bool ray, const Paint& p) = 0;
};

// The work a picture may take: self-multiplying block nests and dashes
// finer than the picture can show stop there. The fuzz build divides it
// (NORVALE_WORK_DIVISOR), as its sanitizers make each unit dearer.
#ifndef NORVALE_WORK_DIVISOR
#define NORVALE_WORK_DIVISOR 1
#endif
constexpr long kMostWork = 4'000'000 / NORVALE_WORK_DIVISOR;

// `measure` is any cairo context, for text metrics. False when the walk
// stopped at kMostWork before the end.
bool walkDrawing(const Drawing& drawing, cairo_t* measure, Sink& sink);

}  // namespace standin

#endif
