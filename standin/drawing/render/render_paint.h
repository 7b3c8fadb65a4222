// The painting half of a picture: the walk's primitives drawn with cairo,
// strokes of one colour, width and pattern gathered into one path, and
// texts of that colour into another, as each stroke and fill costs cairo
// much beyond its segments. Points closer than a fraction of a pixel are
// merged before they reach cairo, and figures smaller than that show as a
// dot.
#ifndef NORVALE_STANDIN_RENDER_PAINT_H
#define NORVALE_STANDIN_RENDER_PAINT_H

#include <cairo.h>

#include "render_walk.h"
#include "render_wide.h"

namespace standin {

// How points show: $PDMODE and $PDSIZE.
struct PointStyle {
  int mode = 0;
  double size = 0;
};

class Painter : public Sink {
 public:
  // `view` maps model space to the picture of that height in pixels.
  Painter(cairo_t* cr, const cairo_matrix_t& view, double pixelsPerMm, double pictureHeight,
          PointStyle points);
  ~Painter() override;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint& p) override;
  void arc(const cairo_matrix_t& m, const Point3& centre, double radius, double a0, double a1,
           bool full, const Paint& p) override;
  void point(const cairo_matrix_t& m, const Point3& at, const Paint& p) override;
  void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                const Paint& p) override;
  void text(const cairo_matrix_t& m, const TextFrame& frame, const Paint& p) override;
  void solid(const cairo_matrix_t& m, const Point3 (&corners)[4], bool filled,
             const Paint& p) override;
  void area(const cairo_matrix_t& m, const HatchLoops& loops, bool filled, const Paint& p) override;
  void path(const cairo_matrix_t& m, const std::vector<Point3>& points, const Paint& p) override;
  void endless(const cairo_matrix_t& m, const Point3& base, const Point3& direction, bool ray,
               const Paint& p) override;
  double pixelsPerUnit(const cairo_matrix_t& m) const override;
  void mask(const cairo_matrix_t& m, const std::vector<Point3>& outline) override;
  // Strokes what is gathered; called once the walk is done.
  void finish() { flush(); }
  // The first failure of either context.
  cairo_status_t status() const;

 private:
  // Fills the path made of `loops` with a gradient's blend.
  void fillGradient(const HatchLoops& loops, const HatchGradient& g);
  // Strokes what is gathered, then makes the closed loops (each ending at
  // its index in `ends`) the current path; `rest` receives the entity's
  // mapping to put back. False, with nothing done, where they cannot show.
  bool loopsPath(const cairo_matrix_t& m, const std::vector<Point3>& points,
                 const std::vector<std::size_t>& ends, cairo_matrix_t& rest);
  // What a gathered path is stroked with.
  struct Stroke {
    Rgb colour{0, 0, 0};
    double width = 0;
    int count = 0;  // of runs; 0: continuous
    double runs[16] = {};
    double offset = 0;
    bool upright = false;  // every segment along the picture's axes
    bool operator==(const Stroke& o) const;
  };

  bool place(const cairo_matrix_t& m);
  bool reachable(double x, double y) const;
  void colour(Rgb c);
  // The stroke a hairline or lineweight of the paint takes, its pattern at
  // `scale` pixels per unit; the pattern's period in pixels, 0 when none.
  double strokeOf(const Paint& p, double scale, Stroke& s) const;
  // Where a primitive lies in the picture, in pixels.
  struct Box {
    double x0, y0, x1, y1;
  };
  // Whether gathering what lies in `b` keeps the gathered paths within a
  // patch of the picture: cairo rasterises a path spread over the whole
  // picture much more slowly than the same segments in patches.
  bool near(const Box& b) const;
  // Takes `b` into the gathered paths' box, before they grow.
  void widen(const Box& b);
  // Begins a primitive of that stroke, stroking the gathered path first
  // when it takes another or lies elsewhere; `pixels` is about the
  // primitive's length; `upright` where it runs along the picture's axes.
  void gather(const Paint& p, double pixels, const Box& box, bool upright = false);
  // Strokes the gathered path and fills the gathered texts; the context's
  // mapping stays as it was.
  void flush();
  void fill(const Paint& p);
  // A figure `extent` pixels across at the picture's (x, y), as about the
  // ink its stroke would leave: without it a hairline's butt caps leave
  // none.
  void dot(const Paint& p, double x, double y, double extent);
  // Adds the line to a vertex unless it lies within a fraction of a pixel
  // of the last point added (`x`, `y` in pixels, updated).
  void step(double vx, double vy, bool last, double& x, double& y);
  void wide(const EntityList& list, const Polyline& e, const Paint& p, const Box& box);
  void path(const EntityList& list, const Polyline& e, std::uint32_t k, bool moveFirst);

  cairo_t* cr_;
  cairo_matrix_t view_;
  double pixelsPerMm_;
  double pictureHeight_;
  PointStyle points_;
  long strokeWork_;
  cairo_t* texts_;          // where texts are gathered, on the same surface
  long gatheredTexts_ = 0;  // texts in it, all of the gathered strokes' colour
  Rgb textColour_{0, 0, 0};
  cairo_matrix_t placed_;  // the entity mapping place() last took
  cairo_matrix_t rest_;    // and what it set on the context
  bool anyPlaced_ = false;
  cairo_matrix_t full_;          // the mapping place() set
  double size_ = 1;              // its size
  double pixelScale_ = 1;        // pixels per unit of the entity's space
  Stroke pending_;               // of the gathered path
  Box gatheredBox_{0, 0, 0, 0};  // of the gathered paths
  long gathered_ = 0;            // primitives in it
  WideOutline outline_;          // kept for its room
};

}  // namespace standin

#endif
