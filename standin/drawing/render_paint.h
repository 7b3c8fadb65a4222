// The painting half of a picture: the walk's primitives drawn with cairo,
// strokes of one colour, width and pattern gathered into one path, as
// stroking is what a picture's time goes on.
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

  void line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint& p) override;
  void arc(const cairo_matrix_t& m, const Point3& centre, double radius, double a0, double a1,
           bool full, const Paint& p) override;
  void point(const cairo_matrix_t& m, const Point3& at, const Paint& p) override;
  void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                const Paint& p) override;
  void text(const cairo_matrix_t& m, const TextFrame& frame, const Paint& p) override;
  void solid(const cairo_matrix_t& m, const Point3 (&corners)[4], bool filled,
             const Paint& p) override;
  void mask(const cairo_matrix_t& m, const std::vector<Point3>& outline) override;
  // Strokes what is gathered; called once the walk is done.
  void finish() { flush(); }

 private:
  // What a gathered path is stroked with.
  struct Stroke {
    Rgb colour{0, 0, 0};
    double width = 0;
    int count = 0;  // of runs; 0: continuous
    double runs[16] = {};
    double offset = 0;
    bool operator==(const Stroke& o) const;
  };

  bool place(const cairo_matrix_t& m);
  bool reachable(double x, double y) const;
  void colour(Rgb c);
  // The stroke a hairline or lineweight of the paint takes, its pattern at
  // `scale` pixels per unit; the pattern's period in pixels, 0 when none.
  double strokeOf(const Paint& p, double scale, Stroke& s) const;
  // Begins a primitive of that stroke, stroking the gathered path first
  // when it takes another; `pixels` is about the primitive's length.
  void gather(const Paint& p, double pixels);
  void flush();
  void fill(const Paint& p);
  void wide(const EntityList& list, const Polyline& e, const Paint& p);
  void path(const EntityList& list, const Polyline& e, std::uint32_t k, bool moveFirst);

  cairo_t* cr_;
  cairo_matrix_t view_;
  double pixelsPerMm_;
  double pictureHeight_;
  PointStyle points_;
  long strokeWork_;
  cairo_matrix_t full_;    // the mapping place() set
  double size_ = 1;        // its size
  double pixelScale_ = 1;  // pixels per unit of the entity's space
  Stroke pending_;         // of the gathered path
  long gathered_ = 0;      // primitives in it
  WideOutline outline_;    // kept for its room
};

}  // namespace standin

#endif
