// Pictures with cairo. A first walk finds the extents in model units (in
// doubles: cairo's own paths are fixed-point and would not hold survey
// coordinates); the second paints, mapped to the picture.
#include "render.h"

#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "angles.h"
#include "render_paint.h"
#include "render_text.h"
#include "render_walk.h"

namespace standin {
namespace {

constexpr double kMargin = 0.04;       // of the picture's longer side
constexpr int kShorterSideLeast = 64;  // pixels
constexpr int kArcSamples = 48;        // per full turn, for extents
constexpr double kPrintedSide = 420;   // millimetres, for lineweights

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
  void endless(const cairo_matrix_t& m, const Point3& base, const Point3&, bool,
               const Paint&) override {
    add(m, base.x, base.y);
  }
  void polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                const Paint&) override {
    for (std::uint32_t k = 0; k < e.vertexCount; ++k) {
      const Vertex& v = list.vertex(e.firstVertex + k);
      add(m, v.location.x, v.location.y);
      bool last = k + 1 == e.vertexCount;
      if (last && (e.flags & 1) == 0) break;
      const Vertex& next = list.vertex(e.firstVertex + (last ? 0 : k + 1));
      BulgeSweep a;
      if (bulgeSweep(v, next, v.bulge, a))
        addArc(m, a.cx, a.cy, a.radius, a.start, a.end, a.counterClockwise);
    }
  }
  void text(const cairo_matrix_t& m, const TextFrame& f, const Paint&) override {
    cairo_matrix_t glyphs;
    cairo_matrix_multiply(&glyphs, &f.glyphs, &m);
    for (double x : {f.left, f.right})
      for (double y : {f.top, f.bottom}) add(glyphs, x, y);
  }

  void solid(const cairo_matrix_t& m, const Point3 (&corners)[4], bool, const Paint&) override {
    for (const Point3& c : corners) add(m, c.x, c.y);
  }
  void area(const cairo_matrix_t& m, const HatchLoops& loops, bool, const Paint&) override {
    for (const Point3& q : loops.points) add(m, q.x, q.y);
  }
  bool paints() const override { return false; }
  void path(const cairo_matrix_t& m, const std::vector<Point3>& points, const Paint&) override {
    for (const Point3& p : points) add(m, p.x, p.y);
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
    double sweep = a0 == a1 ? 0 : counterClockwise ? sweepOf(a0, a1) : sweepOf(a1, a0);
    if (!std::isfinite(sweep) || !std::isfinite(a0)) return;
    a1 = counterClockwise ? a0 + sweep : a0 - sweep;
    int steps = std::max(2, static_cast<int>(sweep / (2 * M_PI) * kArcSamples));
    work += steps / 2;  // the samples take time too
    // Each sample the last turned by one step: a sine and a cosine for
    // the arc rather than for each sample.
    double step = (a1 - a0) / steps, c = std::cos(step), s = std::sin(step);
    double dx = r * std::cos(a0), dy = r * std::sin(a0);
    for (int i = 0; i <= steps; ++i) {
      add(m, cx + dx, cy + dy);
      double turned = dx * c - dy * s;
      dy = dx * s + dy * c;
      dx = turned;
    }
  }

  double minX_ = std::numeric_limits<double>::infinity();
  double minY_ = std::numeric_limits<double>::infinity();
  double maxX_ = -std::numeric_limits<double>::infinity();
  double maxY_ = -std::numeric_limits<double>::infinity();
};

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
  Painter painter(cr.get(), view.matrix, std::max(view.width, view.height) / kPrintedSide,
                  view.height, PointStyle{drawing.pointMode, drawing.pointSize});
  bool whole = walkDrawing(drawing, cr.get(), painter);
  painter.finish();
  if (note != nullptr)
    *note = whole ? std::string()
                  : "the picture was cut: it shows the entities that fit in " +
                        std::to_string(kMostWork) + " units of work";
  cairo_status_t status = painter.status();
  if (status != CAIRO_STATUS_SUCCESS) {
    error = std::string("drawing failed: ") + cairo_status_to_string(status);
    return false;
  }
  return true;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng's failures and warnings, kept off the console: the caller says
// that the file could not be written.
[[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarned(png_structp, png_const_charp) {}

// The picture as an 8-bit RGB PNG, as cairo's own writer makes it, but
// with zlib's fastest level and no row filter: cairo's default level and
// libpng's adaptive filters cost about a sixth of the picture, for a file
// of mostly white rows that compresses well either way.
bool writePng(cairo_surface_t* surface, const std::filesystem::path& path) {
  cairo_surface_flush(surface);
  int width = cairo_image_surface_get_width(surface);
  int height = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (data == nullptr) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
  if (!file) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  // libpng reports a failure by jumping back here.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {  // NOLINT(cert-err52-cpp)
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t{y} * stride);
    for (int x = 0; x < width; ++x) {
      std::uint32_t v = pixels[x];  // RGB24: x8r8g8b8 in the machine's order
      row[3 * x] = static_cast<png_byte>(v >> 16);
      row[3 * x + 1] = static_cast<png_byte>(v >> 8);
      row[3 * x + 2] = static_cast<png_byte>(v);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file.get()) == 0;
}

}  // namespace

Rgb colourOf(int n) {
  static const Rgb kColourIndex[256] = {
#include "colour_index.inc"
  };
  if (n < 1 || n > 255) n = 7;
  return kColourIndex[n];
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
  if (!writePng(surface.get(), path)) {
    error =
        "cannot write " + path.string() + ": " + cairo_status_to_string(CAIRO_STATUS_WRITE_ERROR);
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
