// Pictures with cairo. A first walk finds the extents in model units (in
// doubles: cairo's own paths are fixed-point and would not hold survey
// coordinates); the second paints, mapped to the picture.
#include "render.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "render_text.h"
#include "render_walk.h"

namespace standin {
namespace {

constexpr double kHairline = 1.0;      // pixels
constexpr double kPointCross = 3.0;    // half size of a point's cross, pixels
constexpr double kMargin = 0.04;       // of the picture's longer side
constexpr int kShorterSideLeast = 64;  // pixels
constexpr int kArcSamples = 48;        // per full turn, for extents
constexpr double kPrintedSide = 420;   // millimetres, for lineweights
constexpr double kFarthest = 1e7;      // pixels off the picture cairo can still take
constexpr double kLeastText = 0.05;    // pixels: texts smaller show as nothing
constexpr double kLargestText = 1e5;   // pixels
// Work of a stroke beyond the visit, in visits of an entity: the stroke
// itself (more where an SVG path is written out), its length per that many
// pixels, and each of its dashes.
constexpr long kStrokeWork = 4;
constexpr long kVectorStrokeWork = 32;
constexpr double kPixelsOfWork = 8;
constexpr double kDashWork = 8;

class Bounds : public Sink {
 public:
  bool empty() const { return !(minX_ <= maxX_); }
  double minX() const { return minX_; }
  double minY() const { return minY_; }
  double maxX() const { return maxX_; }
  double maxY() const { return maxY_; }

  void line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint&) override {
    add(m, a.x, a.y);
    add(m, b.x, b.y);
  }
  void arc(const cairo_matrix_t& m, const Point3& c, double r, double a0, double a1, bool full,
           const Paint&) override {
    addArc(m, c.x, c.y, r, a0, full ? a0 + 2 * M_PI : a1, true);
  }
  void point(const cairo_matrix_t& m, const Point3& at, const Paint&) override {
    add(m, at.x, at.y);
  }
  void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                const Paint&) override {
    for (std::uint32_t k = 0; k < e.vertexCount; ++k) {
      const Vertex& v = list.vertex(e.firstVertex + k);
      add(m, v.location.x, v.location.y);
      bool last = k + 1 == e.vertexCount;
      if (last && (e.flags & 1) == 0) break;
      const Vertex& next = list.vertex(e.firstVertex + (last ? 0 : k + 1));
      BulgeArc a;
      if (bulgeArc(v, next, v.bulge, a))
        addArc(m, a.cx, a.cy, a.radius, a.start, a.end, a.counterClockwise);
    }
  }
  void text(const cairo_matrix_t& m, const TextFrame& f, const Paint&) override {
    cairo_matrix_t glyphs;
    cairo_matrix_multiply(&glyphs, &f.glyphs, &m);
    for (double x : {f.left, f.right})
      for (double y : {f.top, f.bottom}) add(glyphs, x, y);
  }

 private:
  void add(const cairo_matrix_t& m, double x, double y) {
    cairo_matrix_transform_point(&m, &x, &y);
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
  void addArc(const cairo_matrix_t& m, double cx, double cy, double r, double a0, double a1,
              bool counterClockwise) {
    // The sweep in the arc's direction, within one turn.
    double sweep = counterClockwise ? a1 - a0 : a0 - a1;
    if (!(sweep >= 0 && sweep <= 2 * M_PI)) {
      sweep = std::fmod(sweep, 2 * M_PI);
      if (sweep < 0) sweep += 2 * M_PI;
    }
    if (!std::isfinite(sweep) || !std::isfinite(a0)) return;
    a1 = counterClockwise ? a0 + sweep : a0 - sweep;
    int steps = std::max(2, static_cast<int>(sweep / (2 * M_PI) * kArcSamples));
    work += steps / 2;  // sines and cosines take time too
    for (int i = 0; i <= steps; ++i) {
      double a = a0 + (a1 - a0) * i / steps;
      add(m, cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }

  double minX_ = std::numeric_limits<double>::infinity();
  double minY_ = std::numeric_limits<double>::infinity();
  double maxX_ = -std::numeric_limits<double>::infinity();
  double maxY_ = -std::numeric_limits<double>::infinity();
};

class Painter : public Sink {
 public:
  Painter(cairo_t* cr, const cairo_matrix_t& view, double pixelsPerMm)
      : cr_(cr),
        view_(view),
        pixelsPerMm_(pixelsPerMm),
        strokeWork_(cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE
                        ? kStrokeWork
                        : kVectorStrokeWork) {}

  void line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint& p) override {
    if (!place(m) || !reachable(a.x, a.y) || !reachable(b.x, b.y)) return;
    cairo_move_to(cr_, size_ * a.x, size_ * a.y);
    cairo_line_to(cr_, size_ * b.x, size_ * b.y);
    stroke(p);
  }
  void arc(const cairo_matrix_t& m, const Point3& c, double r, double a0, double a1, bool full,
           const Paint& p) override {
    if (!place(m) || !reachable(c.x, c.y) || !(size_ * std::fabs(r) < kFarthest)) return;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, size_ * c.x, size_ * c.y, size_ * r, a0, full ? a0 + 2 * M_PI : a1);
    if (full) cairo_close_path(cr_);
    stroke(p);
  }
  void point(const cairo_matrix_t& m, const Point3& at, const Paint& p) override {
    double x = at.x;
    double y = at.y;
    cairo_matrix_transform_point(&m, &x, &y);
    cairo_matrix_transform_point(&view_, &x, &y);
    if (!(std::fabs(x) < kFarthest && std::fabs(y) < kFarthest)) return;
    cairo_identity_matrix(cr_);
    cairo_move_to(cr_, x - kPointCross, y);
    cairo_line_to(cr_, x + kPointCross, y);
    cairo_move_to(cr_, x, y - kPointCross);
    cairo_line_to(cr_, x, y + kPointCross);
    colour(p);
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_set_line_width(cr_, kHairline);
    cairo_stroke(cr_);
  }
  void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                const Paint& p) override;
  void text(const cairo_matrix_t& m, const TextFrame& f, const Paint& p) override {
    cairo_matrix_t glyphs;
    cairo_matrix_multiply(&glyphs, &f.glyphs, &m);
    if (!place(glyphs) || !(size_ >= kLeastText && size_ <= kLargestText)) return;
    work += static_cast<long>(f.value.size());
    cairo_set_font_size(cr_, size_);
    cairo_move_to(cr_, 0, 0);
    cairo_text_path(cr_, f.value.c_str());
    cairo_identity_matrix(cr_);
    colour(p);
    cairo_fill(cr_);
  }

 private:
  // Sets the model-to-picture mapping for paths in the entity's space, as
  // its size, which the caller applies to coordinates in doubles, and a
  // rest of about unit size for cairo: neither a huge nor a tiny scale then
  // leaves cairo's range. False when the mapping shows nothing (a scale of
  // 0, a plane seen edge on), which would put cairo into its error state.
  bool place(const cairo_matrix_t& m) {
    cairo_matrix_t full;
    cairo_matrix_multiply(&full, &m, &view_);
    double size = std::max(std::hypot(full.xx, full.yx), std::hypot(full.xy, full.yy));
    if (!(size > 0) || !std::isfinite(size) || !std::isfinite(full.x0) || !std::isfinite(full.y0))
      return false;
    cairo_matrix_t rest;
    cairo_matrix_init(&rest, full.xx / size, full.yx / size, full.xy / size, full.yy / size,
                      full.x0, full.y0);
    double det = rest.xx * rest.yy - rest.xy * rest.yx;
    if (!(std::fabs(det) > 1e-9)) return false;
    size_ = size;
    full_ = full;
    pixelScale_ = size * std::sqrt(std::fabs(det));
    cairo_set_matrix(cr_, &rest);
    return true;
  }
  // Whether a point of the entity's space lands within cairo's range.
  bool reachable(double x, double y) const {
    cairo_matrix_transform_point(&full_, &x, &y);
    return std::fabs(x) < kFarthest && std::fabs(y) < kFarthest;
  }
  void colour(const Paint& p) {
    cairo_set_source_rgb(cr_, p.colour.r / 255.0, p.colour.g / 255.0, p.colour.b / 255.0);
  }
  // Strokes the path as a hairline in the linetype's pattern, counting its
  // length and dashes as work.
  void stroke(const Paint& p) {
    cairo_identity_matrix(cr_);
    colour(p);
    double period = dash(p, pixelScale_);
    double x0, y0, x1, y1;
    cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    double length = 2 * ((x1 - x0) + (y1 - y0));  // about a line's or a circle's
    double dashes = period > 0 ? length / period * kDashWork : 0;
    work += strokeWork_ + static_cast<long>(std::min(length / kPixelsOfWork + dashes, 1e12));
    cairo_set_line_width(cr_, std::max(kHairline, p.lineweight * pixelsPerMm_));
    cairo_stroke(cr_);
  }
  // Sets the linetype's pattern; its period in pixels, 0 when continuous.
  double dash(const Paint& p, double scale);
  // Strokes the path at a width in model units of the entity's space.
  void strokeWide(const Paint& p, double width) {
    colour(p);
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_set_line_width(cr_, size_ * width);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  cairo_matrix_t view_;
  double pixelsPerMm_;
  long strokeWork_;
  cairo_matrix_t full_;    // the mapping place() set
  double size_ = 1;        // its size
  double pixelScale_ = 1;  // pixels per unit of the entity's space
};

double Painter::dash(const Paint& p, double scale) {
  // Runs of on and off, in pixels; a dot is a short dash.
  double runs[16];
  bool on[16];
  int count = 0;
  double total = 0;
  if (p.pattern != nullptr) {
    for (double element : *p.pattern) {
      bool drawn = element >= 0;
      double length = element == 0 ? 1.0 : std::fabs(element) * p.patternScale * scale;
      total += length;
      if (count > 0 && on[count - 1] == drawn) {
        runs[count - 1] += length;
      } else if (count < 16) {
        runs[count] = length;
        on[count++] = drawn;
      }
    }
  }
  // cairo's pattern begins with a dash: one that begins with a gap starts
  // that far into it.
  double offset = 0;
  if (count > 1 && !on[0]) {
    offset = runs[0];
    for (int i = 1; i < count; ++i) runs[i - 1] = runs[i];
    if (on[count - 1]) {
      runs[count - 1] = offset;  // the gap moves to the end
    } else {
      runs[count - 2] += offset;
      --count;
    }
    offset = total - offset;
  }
  // Patterns finer than a few pixels show as a continuous line.
  if (count < 2 || total < 4.0 || !std::isfinite(total)) count = 0;
  cairo_set_dash(cr_, runs, count, count > 0 ? offset : 0);
  return count > 0 ? total : 0;
}

void Painter::polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                       const Paint& p) {
  bool closed = (e.flags & 1) != 0;
  std::uint32_t n = e.vertexCount;
  std::uint32_t segments = closed ? n : n - 1;
  // One width along the whole line: one wide stroke. Otherwise each
  // segment with its own widths.
  const Vertex& first = list.vertex(e.firstVertex);
  bool uniform = true;
  for (std::uint32_t k = 0; k < n; ++k) {
    const Vertex& v = list.vertex(e.firstVertex + k);
    if (v.startWidth != first.startWidth || v.endWidth != first.startWidth) uniform = false;
  }
  if (!place(m)) return;
  for (std::uint32_t k = 0; k < n; ++k) {
    const Vertex& v = list.vertex(e.firstVertex + k);
    if (!reachable(v.location.x, v.location.y)) return;
  }
  const double s = size_;
  auto segment = [&](std::uint32_t k, bool moveFirst) {
    const Vertex& a = list.vertex(e.firstVertex + k);
    const Vertex& b = list.vertex(e.firstVertex + (k + 1) % n);
    if (moveFirst) cairo_move_to(cr_, s * a.location.x, s * a.location.y);
    BulgeArc arc;
    if (!bulgeArc(a, b, a.bulge, arc) || !reachable(arc.cx, arc.cy) ||
        !(s * arc.radius < kFarthest))
      cairo_line_to(cr_, s * b.location.x, s * b.location.y);
    else if (arc.counterClockwise)
      cairo_arc(cr_, s * arc.cx, s * arc.cy, s * arc.radius, arc.start, arc.end);
    else
      cairo_arc_negative(cr_, s * arc.cx, s * arc.cy, s * arc.radius, arc.start, arc.end);
  };
  if (uniform || n < 2) {
    cairo_move_to(cr_, s * first.location.x, s * first.location.y);
    for (std::uint32_t k = 0; k < segments; ++k) segment(k, false);
    if (closed && n > 2) cairo_close_path(cr_);
    if (n == 1) cairo_line_to(cr_, s * first.location.x, s * first.location.y);
    if (first.startWidth > 0)
      strokeWide(p, first.startWidth);
    else
      stroke(p);
    return;
  }
  for (std::uint32_t k = 0; k < segments; ++k) {
    const Vertex& a = list.vertex(e.firstVertex + k);
    const Vertex& b = list.vertex(e.firstVertex + (k + 1) % n);
    BulgeArc arc;
    if (a.startWidth == 0 && a.endWidth == 0) {
      segment(k, true);
      stroke(p);
    } else if (bulgeArc(a, b, a.bulge, arc)) {
      segment(k, true);
      strokeWide(p, (a.startWidth + a.endWidth) / 2);
    } else {
      // A straight segment tapering from one width to the other.
      double dx = b.location.x - a.location.x;
      double dy = b.location.y - a.location.y;
      double length = std::hypot(dx, dy);
      if (!(length > 0)) continue;
      double nx = -dy / length / 2;
      double ny = dx / length / 2;
      auto to = [&](const Vertex& v, double side, double width) {
        cairo_line_to(cr_, s * (v.location.x + side * nx * width),
                      s * (v.location.y + side * ny * width));
      };
      cairo_new_path(cr_);
      to(a, 1, a.startWidth);
      to(b, 1, a.endWidth);
      to(b, -1, a.endWidth);
      to(a, -1, a.startWidth);
      cairo_close_path(cr_);
      colour(p);
      cairo_fill(cr_);
    }
    place(m);  // as it was: it cannot fail a second time
  }
}

// The picture's size and its model-to-picture mapping.
struct View {
  int width;
  int height;
  cairo_matrix_t matrix;
};

// Pixels of a picture's side; sizes are computed in halves, whose
// differences stay finite for any extents, so this never sees NaN.
int sideOf(double pixels) {
  return std::max(kShorterSideLeast,
                  pixels < 1e6 ? static_cast<int>(std::ceil(pixels)) : kShorterSideLeast);
}

View fit(const Bounds& bounds, int longerSide) {
  double halfX = bounds.empty() ? 0.5 : bounds.maxX() / 2 - bounds.minX() / 2;
  double halfY = bounds.empty() ? 0.5 : bounds.maxY() / 2 - bounds.minY() / 2;
  double centreX = bounds.empty() ? 0 : bounds.minX() / 2 + bounds.maxX() / 2;
  double centreY = bounds.empty() ? 0 : bounds.minY() / 2 + bounds.maxY() / 2;
  double half = std::max(halfX, halfY);
  if (!(half > 0)) half = 0.5;    // a single point
  half = std::max(half, 1e-290);  // keeps the scale finite
  halfX = std::max(halfX, half * 1e-3);
  halfY = std::max(halfY, half * 1e-3);
  double margin = longerSide * kMargin;
  double usable = longerSide - 2 * margin;
  double scale = usable / 2 / half;
  View view;
  view.width = sideOf(2 * (halfX / half * (usable / 2)) + 2 * margin);
  view.height = sideOf(2 * (halfY / half * (usable / 2)) + 2 * margin);
  cairo_matrix_init_translate(&view.matrix, view.width / 2.0, view.height / 2.0);
  cairo_matrix_scale(&view.matrix, scale, -scale);  // y up in the drawing
  cairo_matrix_translate(&view.matrix, -centreX, -centreY);
  return view;
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

View measure(const Drawing& drawing, int longerSide) {
  Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  Context cr(cairo_create(scratch.get()));
  selectTextFont(cr.get());
  Bounds bounds;
  walkDrawing(drawing, cr.get(), bounds);
  return fit(bounds, longerSide);
}

bool paint(const Drawing& drawing, cairo_surface_t* surface, const View& view, std::string& error,
           std::string* note) {
  Context cr(cairo_create(surface));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_set_line_cap(cr.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr.get(), CAIRO_LINE_JOIN_ROUND);
  selectTextFont(cr.get());
  // Lineweights show as on a print of the picture on A3.
  Painter painter(cr.get(), view.matrix, std::max(view.width, view.height) / kPrintedSide);
  bool whole = walkDrawing(drawing, cr.get(), painter);
  if (note != nullptr)
    *note = whole ? std::string()
                  : "the picture was cut: it shows the entities that fit in " +
                        std::to_string(kMostWork) + " units of work";
  cairo_status_t status = cairo_status(cr.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("drawing failed: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace

Rgb colourOf(int n) {
  static const Rgb kNamed[10] = {{0, 0, 0},       {255, 0, 0},    {255, 255, 0}, {0, 255, 0},
                                 {0, 255, 255},   {0, 0, 255},    {255, 0, 255}, {0, 0, 0},
                                 {128, 128, 128}, {192, 192, 192}};
  static const unsigned char kGreys[6] = {51, 80, 105, 130, 190, 255};
  if (n < 1 || n > 255) n = 7;
  if (n < 10) return kNamed[n];
  if (n >= 250) return Rgb{kGreys[n - 250], kGreys[n - 250], kGreys[n - 250]};
  // 24 hues of 15 degrees, each in five shades, full and half saturated.
  double hue = (n / 10 - 1) * 15.0;
  static const double kValue[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
  double value = kValue[(n % 10) / 2];
  double saturation = n % 2 == 0 ? 1.0 : 0.5;
  double c = value * saturation;
  double h = hue / 60.0;
  double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  double base = value - c;
  auto channel = [&](double v) {
    return static_cast<unsigned char>(std::lround((v + base) * 255));
  };
  return Rgb{channel(r), channel(g), channel(b)};
}

bool renderPng(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide, std::string* note) {
  View view = measure(drawing, longerSide);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, view.width, view.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot make a picture of that size";
    return false;
  }
  if (!paint(drawing, surface.get(), view, error, note)) return false;
  cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.string().c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool renderSvg(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
               int longerSide, std::string* note) {
  View view = measure(drawing, longerSide);
  Surface surface(cairo_svg_surface_create(path.string().c_str(), view.width, view.height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot create " + path.string();
    return false;
  }
  if (!paint(drawing, surface.get(), view, error, note)) return false;
  cairo_surface_finish(surface.get());
  cairo_status_t status = cairo_surface_status(surface.get());
  if (status != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + path.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace standin
