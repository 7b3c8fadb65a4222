// The Painter: strokes of one colour, width and dashes gathered into paths kept to a small patch,
// point figures, wide polylines, solids, fills and gradients, and the work each costs counted.
#include "render_paint.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "render_text.h"

namespace standin {
namespace {

constexpr double kHairline = 1.0;      // pixels
constexpr double kFarthest = 1e7;      // pixels off the picture cairo can still take
constexpr double kLeastText = 0.05;    // pixels: texts smaller show as nothing
constexpr double kLargestText = 1e5;   // pixels
constexpr double kLeastGlyphs = 1.0;   // pixels of capital height: less shows as a bar
constexpr double kGlyphInk = 0.3;      // of a capital's height, the bar's
constexpr double kPointFigure = 0.05;  // of the picture's height, where $PDSIZE is 0
constexpr double kArcStep = 0.1;       // radians between the samples of a wide arc
// Pixels: points of a path closer than this to the last one are merged, and
// figures smaller than twice it show as a dot.
constexpr double kLeastStep = 0.25;
// Primitives gathered into one path at most: the path stays small.
constexpr long kMostGathered = 8192;
// Pixels: the side of the patch a gathered path keeps within.
constexpr double kPatchSide = 16;
// Work of a stroke beyond the visit, in visits of an entity: the stroke
// itself (more where an SVG path is written out), its length per that many
// pixels, and each of its dashes.
constexpr long kStrokeWork = 4;
constexpr long kVectorStrokeWork = 32;
constexpr double kPixelsOfWork = 8;
constexpr double kDashWork = 8;

bool hasBulge(const EntityList& list, const Polyline& e) {
  for (std::uint32_t k = 0; k < e.vertexCount; ++k)
    if (list.vertex(e.firstVertex + k).bulge != 0) return true;
  return false;
}

bool sameColour(Rgb a, Rgb b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.alpha == b.alpha;
}

}  // namespace

bool Painter::Stroke::operator==(const Stroke& o) const {
  if (!sameColour(colour, o.colour) || width != o.width || count != o.count || offset != o.offset ||
      upright != o.upright)
    return false;
  for (int i = 0; i < count; ++i)
    if (runs[i] != o.runs[i]) return false;
  return true;
}

Painter::Painter(cairo_t* cr, const cairo_matrix_t& view, double pixelsPerMm, double pictureHeight,
                 PointStyle points)
    : cr_(cr),
      view_(view),
      pixelsPerMm_(pixelsPerMm),
      pictureHeight_(pictureHeight),
      points_(points),
      strokeWork_(cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE
                      ? kStrokeWork
                      : kVectorStrokeWork),
      texts_(cairo_create(cairo_get_target(cr))) {
  selectTextFont(texts_);
  cairo_matrix_init_identity(&full_);
}

Painter::~Painter() { cairo_destroy(texts_); }

cairo_status_t Painter::status() const {
  cairo_status_t status = cairo_status(cr_);
  return status != CAIRO_STATUS_SUCCESS ? status : cairo_status(texts_);
}

// Sets the model-to-picture mapping for paths in the entity's space, as
// its size, which the caller applies to coordinates in doubles, and a rest
// of about unit size for cairo: neither a huge nor a tiny scale then leaves
// cairo's range. False when the mapping shows nothing (a scale of 0, a
// plane seen edge on), which would put cairo into its error state.
bool Painter::place(const cairo_matrix_t& m) {
  // Most entities share their mapping with the one before.
  if (anyPlaced_ && std::memcmp(&m, &placed_, sizeof m) == 0) {
    cairo_set_matrix(cr_, &rest_);
    return true;
  }
  anyPlaced_ = false;
  cairo_matrix_t full;
  cairo_matrix_multiply(&full, &m, &view_);
  double size = std::max(std::hypot(full.xx, full.yx), std::hypot(full.xy, full.yy));
  if (!(size > 0) || !std::isfinite(size) || !std::isfinite(full.x0) || !std::isfinite(full.y0))
    return false;
  cairo_matrix_t rest;
  cairo_matrix_init(&rest, full.xx / size, full.yx / size, full.xy / size, full.yy / size, full.x0,
                    full.y0);
  double det = rest.xx * rest.yy - rest.xy * rest.yx;
  if (!(std::fabs(det) > 1e-9)) return false;
  size_ = size;
  full_ = full;
  pixelScale_ = size * std::sqrt(std::fabs(det));
  cairo_set_matrix(cr_, &rest);
  placed_ = m;
  rest_ = rest;
  anyPlaced_ = true;
  return true;
}

// Whether a point of the entity's space lands within cairo's range.
bool Painter::reachable(double x, double y) const {
  cairo_matrix_transform_point(&full_, &x, &y);
  return std::fabs(x) < kFarthest && std::fabs(y) < kFarthest;
}

void Painter::colour(Rgb c) {
  cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.alpha / 255.0);
}

double Painter::strokeOf(const Paint& p, double scale, Stroke& s) const {
  s.colour = p.colour;
  s.width = std::max(kHairline, p.lineweight * pixelsPerMm_);
  // Runs of on and off, in pixels; a dot is a short dash.
  bool on[16];
  int count = 0;
  double total = 0;
  if (p.pattern != nullptr) {
    for (double element : *p.pattern) {
      bool drawn = element >= 0;
      double length = element == 0 ? 1.0 : std::fabs(element) * p.patternScale * scale;
      total += length;
      if (count > 0 && on[count - 1] == drawn) {
        s.runs[count - 1] += length;
      } else if (count < 16) {
        s.runs[count] = length;
        on[count++] = drawn;
      }
    }
  }
  // cairo's pattern begins with a dash: one that begins with a gap starts
  // that far into it.
  double offset = 0;
  if (count > 1 && !on[0]) {
    offset = s.runs[0];
    for (int i = 1; i < count; ++i) s.runs[i - 1] = s.runs[i];
    if (on[count - 1]) {
      s.runs[count - 1] = offset;  // the gap moves to the end
    } else {
      s.runs[count - 2] += offset;
      --count;
    }
    offset = total - offset;
  }
  // Patterns finer than a few pixels show as a continuous line.
  if (count < 2 || total < 4.0 || !std::isfinite(total)) count = 0;
  s.count = count;
  s.offset = count > 0 ? offset : 0;
  return count > 0 ? total : 0;
}

bool Painter::near(const Box& b) const {
  if (gathered_ == 0 && gatheredTexts_ == 0) return true;
  return std::max(gatheredBox_.x1, b.x1) - std::min(gatheredBox_.x0, b.x0) < kPatchSide &&
         std::max(gatheredBox_.y1, b.y1) - std::min(gatheredBox_.y0, b.y0) < kPatchSide;
}

void Painter::widen(const Box& b) {
  if (gathered_ == 0 && gatheredTexts_ == 0)
    gatheredBox_ = b;
  else
    gatheredBox_ = {std::min(gatheredBox_.x0, b.x0), std::min(gatheredBox_.y0, b.y0),
                    std::max(gatheredBox_.x1, b.x1), std::max(gatheredBox_.y1, b.y1)};
}

void Painter::gather(const Paint& p, double pixels, const Box& box, bool upright) {
  Stroke s;
  double period = strokeOf(p, pixelScale_, s);
  s.upright = upright;
  if ((gathered_ > 0 && (!(s == pending_) || gathered_ >= kMostGathered)) ||
      (gatheredTexts_ > 0 && !sameColour(s.colour, textColour_)) || !near(box))
    flush();
  widen(box);
  pending_ = s;
  ++gathered_;
  double dashes = period > 0 ? pixels / period * kDashWork : 0;
  work += strokeWork_ + static_cast<long>(std::min(pixels / kPixelsOfWork + dashes, 1e12));
}

void Painter::flush() {
  if (gatheredTexts_ > 0) {
    gatheredTexts_ = 0;
    cairo_set_source_rgba(texts_, textColour_.r / 255.0, textColour_.g / 255.0,
                          textColour_.b / 255.0, textColour_.alpha / 255.0);
    cairo_fill(texts_);
  }
  if (gathered_ == 0) return;
  gathered_ = 0;
  cairo_matrix_t rest;
  cairo_get_matrix(cr_, &rest);
  cairo_identity_matrix(cr_);
  colour(pending_.colour);
  cairo_set_dash(cr_, pending_.runs, pending_.count, pending_.offset);
  cairo_set_line_width(cr_, pending_.width);
  // A hairline's round caps and joins show no different, and cost cairo
  // many more edges than square ones for every short segment.
  bool hairline = pending_.width <= kHairline;
  cairo_set_line_cap(cr_, hairline ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr_, hairline ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND);
  // Cairo's finer antialiasing costs much for slanted hairlines and shows
  // no different at a pixel's width; upright ones keep it, as cairo draws
  // them as boxes whose edges the faster one would move by a fraction of a
  // pixel. Either way a primitive looks the same whatever it is gathered with.
  cairo_set_antialias(
      cr_, hairline && !pending_.upright ? CAIRO_ANTIALIAS_FAST : CAIRO_ANTIALIAS_DEFAULT);
  cairo_stroke(cr_);
  cairo_set_matrix(cr_, &rest);
}

void Painter::dot(const Paint& p, double x, double y, double extent) {
  Paint plain = p;
  plain.pattern = nullptr;  // a dash pattern's gap could hide it
  // Butt caps add nothing to a hairline's length, round ones half the width
  // at either end.
  double width = std::max(kHairline, p.lineweight * pixelsPerMm_);
  double half = (extent + (width <= kHairline ? width : 0)) / 2;
  gather(plain, 0, {x - half, y - half, x + half, y + half}, true);
  double x0 = x - half, y0 = y, x1 = x + half, y1 = y;
  cairo_device_to_user(cr_, &x0, &y0);
  cairo_device_to_user(cr_, &x1, &y1);
  cairo_move_to(cr_, x0, y0);
  cairo_line_to(cr_, x1, y1);
}

void Painter::step(double vx, double vy, bool last, double& x, double& y) {
  double px = vx, py = vy;
  cairo_matrix_transform_point(&full_, &px, &py);
  // From the last point added, not the vertex before: a run of tiny
  // segments still moves on once it has gone far enough.
  if (!last && std::fabs(px - x) < kLeastStep && std::fabs(py - y) < kLeastStep) return;
  cairo_line_to(cr_, size_ * vx, size_ * vy);
  x = px;
  y = py;
}

void Painter::fill(const Paint& p) {
  cairo_identity_matrix(cr_);
  colour(p.colour);
  cairo_fill(cr_);
}

void Painter::line(const cairo_matrix_t& m, const Point3& a, const Point3& b, const Paint& p) {
  if (!place(m) || !reachable(a.x, a.y) || !reachable(b.x, b.y)) return;
  double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  cairo_matrix_transform_point(&full_, &ax, &ay);
  cairo_matrix_transform_point(&full_, &bx, &by);
  gather(p, 2 * (std::fabs(bx - ax) + std::fabs(by - ay)),
         {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)},
         ax == bx || ay == by);
  cairo_move_to(cr_, size_ * a.x, size_ * a.y);
  cairo_line_to(cr_, size_ * b.x, size_ * b.y);
}

void Painter::arc(const cairo_matrix_t& m, const Point3& c, double r, double a0, double a1,
                  bool full, const Paint& p) {
  if (!place(m) || !reachable(c.x, c.y) || !(size_ * std::fabs(r) < kFarthest)) return;
  if (size_ * std::fabs(r) < kLeastStep) {  // at most half a pixel across
    // A circle's dot at its centre, an arc's halfway to its middle.
    double a = (a0 + a1) / 2, toward = full ? 0 : r / 2;
    double x = c.x + toward * std::cos(a), y = c.y + toward * std::sin(a);
    cairo_matrix_transform_point(&full_, &x, &y);
    dot(p, x, y, 2 * size_ * std::fabs(r));
    return;
  }
  double x = c.x, y = c.y, pixels = size_ * std::fabs(r);
  cairo_matrix_transform_point(&full_, &x, &y);
  gather(p, 8 * pixels, {x - pixels, y - pixels, x + pixels, y + pixels});
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, size_ * c.x, size_ * c.y, size_ * r, a0, full ? a0 + 2 * M_PI : a1);
  if (full) cairo_close_path(cr_);
}

void Painter::point(const cairo_matrix_t& m, const Point3& at, const Paint& p) {
  int figure = points_.mode & 7;
  bool circle = (points_.mode & 32) != 0, square = (points_.mode & 64) != 0;
  if (figure == 1 && !circle && !square) return;  // nothing shows
  double x = at.x, y = at.y;
  cairo_matrix_t full;
  cairo_matrix_multiply(&full, &m, &view_);
  cairo_matrix_transform_point(&full, &x, &y);
  if (!(std::fabs(x) < kFarthest && std::fabs(y) < kFarthest)) return;
  // Half the figure's size, in pixels.
  double half = points_.size > 0   ? points_.size / 2 * std::hypot(full.xx, full.yx)
                : points_.size < 0 ? -points_.size / 100 * pictureHeight_ / 2
                                   : kPointFigure * pictureHeight_ / 2;
  if (!std::isfinite(half)) return;
  half = std::min(half, kFarthest);
  Paint plain = p;
  plain.pattern = nullptr;
  cairo_matrix_init_identity(&full_);
  pixelScale_ = 1;
  anyPlaced_ = false;
  cairo_identity_matrix(cr_);
  if (figure == 0) {  // a dot, as wide as a line of the paint
    flush();
    double radius = std::max(kHairline, p.lineweight * pixelsPerMm_) / 2 + 0.5;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
    fill(p);
  }
  gather(plain, 8 * half, {x - half, y - half, x + half, y + half});
  if (figure == 2) {
    cairo_move_to(cr_, x - half, y);
    cairo_line_to(cr_, x + half, y);
    cairo_move_to(cr_, x, y - half);
    cairo_line_to(cr_, x, y + half);
  } else if (figure == 3) {
    cairo_move_to(cr_, x - half, y - half);
    cairo_line_to(cr_, x + half, y + half);
    cairo_move_to(cr_, x - half, y + half);
    cairo_line_to(cr_, x + half, y - half);
  } else if (figure == 4) {  // a tick upwards
    cairo_move_to(cr_, x, y);
    cairo_line_to(cr_, x, y - half);
  }
  if (circle) {
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x, y, half, 0, 2 * M_PI);
    cairo_close_path(cr_);
  }
  if (square) cairo_rectangle(cr_, x - half, y - half, 2 * half, 2 * half);
}

void Painter::path(const EntityList& list, const Polyline& e, std::uint32_t k, bool moveFirst) {
  std::uint32_t n = e.vertexCount;
  const Vertex& a = list.vertex(e.firstVertex + k);
  const Vertex& b = list.vertex(e.firstVertex + (k + 1) % n);
  const double s = size_;
  if (moveFirst) cairo_move_to(cr_, s * a.location.x, s * a.location.y);
  BulgeSweep arc;
  if (!bulgeSweep(a, b, a.bulge, arc) || !reachable(arc.cx, arc.cy) ||
      !(s * arc.radius < kFarthest))
    cairo_line_to(cr_, s * b.location.x, s * b.location.y);
  else if (arc.counterClockwise)
    cairo_arc(cr_, s * arc.cx, s * arc.cy, s * arc.radius, arc.start, arc.end);
  else
    cairo_arc_negative(cr_, s * arc.cx, s * arc.cy, s * arc.radius, arc.start, arc.end);
}

void Painter::polyline(const cairo_matrix_t& m, const EntityList& list, const Polyline& e,
                       const Paint& p) {
  std::uint32_t n = e.vertexCount;
  if (!place(m)) return;
  // The extent of its vertices in pixels, for its work.
  double x0 = kFarthest, y0 = kFarthest, x1 = -kFarthest, y1 = -kFarthest;
  // Whether its segments all run along the picture's axes; the first and
  // the last point, in pixels.
  bool upright = true;
  double px = 0, py = 0, fx = 0, fy = 0;
  for (std::uint32_t k = 0; k < n; ++k) {
    const Vertex& v = list.vertex(e.firstVertex + k);
    double x = v.location.x, y = v.location.y;
    cairo_matrix_transform_point(&full_, &x, &y);
    if (!(std::fabs(x) < kFarthest && std::fabs(y) < kFarthest)) return;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    if (k == 0) fx = x, fy = y;
    upright = upright && v.bulge == 0 && (k == 0 || x == px || y == py);
    px = x, py = y;
  }
  bool closed = (e.flags & 1) != 0;
  upright = upright && (!closed || px == fx || py == fy);
  if (hasWidth(list, e)) {
    wide(list, e, p, {x0, y0, x1, y1});
    return;
  }
  std::uint32_t segments = closed ? n : n - 1;
  const Vertex& first = list.vertex(e.firstVertex);
  if (x1 - x0 < 2 * kLeastStep && y1 - y0 < 2 * kLeastStep && !hasBulge(list, e)) {
    dot(p, (x0 + x1) / 2, (y0 + y1) / 2, std::max(x1 - x0, y1 - y0));
    return;
  }
  gather(p, 2 * ((x1 - x0) + (y1 - y0)), {x0, y0, x1, y1}, upright);
  cairo_move_to(cr_, size_ * first.location.x, size_ * first.location.y);
  double x = first.location.x, y = first.location.y;  // the last point added, in pixels
  cairo_matrix_transform_point(&full_, &x, &y);
  for (std::uint32_t k = 0; k < segments; ++k) {
    const Vertex& a = list.vertex(e.firstVertex + k);
    const Vertex& b = list.vertex(e.firstVertex + (k + 1) % n);
    if (a.bulge != 0) {
      path(list, e, k, false);
      x = b.location.x, y = b.location.y;
      cairo_matrix_transform_point(&full_, &x, &y);
    } else {
      step(b.location.x, b.location.y, k + 1 == segments, x, y);
    }
  }
  if (closed && n > 2) cairo_close_path(cr_);
}

// Filled as its outline, each segment from its start width to its end
// width; segments without width as lines.
void Painter::wide(const EntityList& list, const Polyline& e, const Paint& p, const Box& box) {
  flush();
  cairo_matrix_t rest;
  cairo_get_matrix(cr_, &rest);
  wideOutline(list, e, kArcStep, outline_);
  std::size_t begin = 0;
  cairo_new_path(cr_);
  for (std::size_t end : outline_.ends) {
    for (std::size_t i = begin; i < end; ++i) {
      const PlanePoint& q = outline_.points[i];
      if (!reachable(q.x, q.y)) {
        cairo_new_path(cr_);
        return;
      }
      if (i == begin)
        cairo_move_to(cr_, size_ * q.x, size_ * q.y);
      else
        cairo_line_to(cr_, size_ * q.x, size_ * q.y);
    }
    cairo_close_path(cr_);
    begin = end;
  }
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  fill(p);
  work += strokeWork_ + static_cast<long>(outline_.points.size() / 8);
  cairo_set_matrix(cr_, &rest);
  bool closed = (e.flags & 1) != 0;
  std::uint32_t n = e.vertexCount;
  std::uint32_t segments = closed ? n : n - 1;
  for (std::uint32_t k = 0; k < segments; ++k) {
    const Vertex& a = list.vertex(e.firstVertex + k);
    if (a.startWidth > 0 || a.endWidth > 0) continue;
    gather(p, 0, box);
    path(list, e, k, true);
  }
}

void Painter::solid(const cairo_matrix_t& m, const Point3 (&corners)[4], bool filled,
                    const Paint& p) {
  if (!place(m)) return;
  for (const Point3& c : corners)
    if (!reachable(c.x, c.y)) return;
  auto outline = [&] {
    cairo_move_to(cr_, size_ * corners[0].x, size_ * corners[0].y);
    for (int i = 1; i < 4; ++i) cairo_line_to(cr_, size_ * corners[i].x, size_ * corners[i].y);
    cairo_close_path(cr_);
  };
  if (filled) {
    // Filled at once, what is gathered stroked first: the drawing order holds.
    flush();
    cairo_matrix_t rest;
    cairo_get_matrix(cr_, &rest);
    cairo_new_path(cr_);
    outline();
    // Non-zero winding: corners given crossed (a bow tie) fill both halves.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    fill(p);
    work += strokeWork_;
    cairo_set_matrix(cr_, &rest);
  }
  // The edges as well: a solid thinner than a pixel still shows.
  double x0 = corners[0].x, y0 = corners[0].y, x1 = corners[2].x, y1 = corners[2].y;
  cairo_matrix_transform_point(&full_, &x0, &y0);
  cairo_matrix_transform_point(&full_, &x1, &y1);
  gather(p, 4 * (std::fabs(x1 - x0) + std::fabs(y1 - y0)),
         {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)});
  outline();
}

bool Painter::loopsPath(const cairo_matrix_t& m, const std::vector<Point3>& points,
                        const std::vector<std::size_t>& ends, cairo_matrix_t& rest) {
  if (!place(m)) return false;
  for (const Point3& q : points)
    if (!reachable(q.x, q.y)) return false;
  // Filled at once, what is gathered stroked first: the drawing order holds.
  cairo_get_matrix(cr_, &rest);
  flush();
  cairo_set_matrix(cr_, &rest);
  cairo_new_path(cr_);
  std::size_t begin = 0;
  for (std::size_t end : ends) {
    cairo_move_to(cr_, size_ * points[begin].x, size_ * points[begin].y);
    for (std::size_t i = begin + 1; i < end; ++i)
      cairo_line_to(cr_, size_ * points[i].x, size_ * points[i].y);
    cairo_close_path(cr_);
    begin = end;
  }
  return true;
}

void Painter::area(const cairo_matrix_t& m, const HatchLoops& loops, bool filled, const Paint& p) {
  cairo_matrix_t rest;
  if (!filled || !loopsPath(m, loops.points, loops.ends, rest)) return;
  // Islands are holes, whichever way their loops run.
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
  if (p.gradient != nullptr)
    fillGradient(loops, *p.gradient);
  else
    fill(p);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  work += strokeWork_ + static_cast<long>(loops.points.size() / 8);
  cairo_set_matrix(cr_, &rest);
}

// A gradient as the plot shows it, near enough: a blend between its two
// colours along its angle across the boundary's box (LINEAR, CURVED), there
// and back (CYLINDER), or out from the box's centre (SPHERICAL) or from the
// middle of its lower side (HEMISPHERICAL); INV names swap the colours.
void Painter::fillGradient(const HatchLoops& loops, const HatchGradient& g) {
  double x0 = kFarthest, y0 = kFarthest, x1 = -kFarthest, y1 = -kFarthest;
  for (const Point3& q : loops.points) {
    x0 = std::min(x0, size_ * q.x), x1 = std::max(x1, size_ * q.x);
    y0 = std::min(y0, size_ * q.y), y1 = std::max(y1, size_ * q.y);
  }
  double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  double dx = std::cos(g.angle), dy = std::sin(g.angle);
  double reach = (std::fabs(dx) * (x1 - x0) + std::fabs(dy) * (y1 - y0)) / 2;
  std::string name = g.name;
  bool inverse = name.rfind("INV", 0) == 0;
  if (inverse) name = name.substr(3);
  std::uint32_t first = g.colours[inverse ? 1 : 0], second = g.colours[inverse ? 0 : 1];
  auto stop = [](cairo_pattern_t* pattern, double at, std::uint32_t rgb) {
    cairo_pattern_add_color_stop_rgb(pattern, at, (rgb >> 16 & 0xFF) / 255.0,
                                     (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
  };
  cairo_pattern_t* pattern;
  if (name == "SPHERICAL" || name == "HEMISPHERICAL") {
    double radius = std::hypot(x1 - x0, y1 - y0) / 2;
    if (name == "HEMISPHERICAL") cy = y0;  // the lower side before the picture turns y
    pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    stop(pattern, 0, second);
    stop(pattern, 1, first);
  } else {
    pattern = cairo_pattern_create_linear(cx - dx * reach, cy - dy * reach, cx + dx * reach,
                                          cy + dy * reach);
    stop(pattern, 0, first);
    if (name == "CYLINDER") {
      stop(pattern, 0.5, second);
      stop(pattern, 1, first);
    } else {
      stop(pattern, 1, second);
    }
  }
  cairo_set_source(cr_, pattern);
  cairo_fill(cr_);
  cairo_pattern_destroy(pattern);
}

void Painter::text(const cairo_matrix_t& m, const TextFrame& f, const Paint& p) {
  cairo_matrix_t glyphs;
  cairo_matrix_multiply(&glyphs, &f.glyphs, &m);
  if (!place(glyphs) || !(size_ >= kLeastText && size_ <= kLargestText)) return;
  // Gathered with strokes of its colour: the order of paint of one colour
  // does not show.
  Box box{kFarthest, kFarthest, -kFarthest, -kFarthest};
  for (double x : {f.left, f.right})
    for (double y : {f.top, f.bottom}) {
      double px = x, py = y;
      cairo_matrix_transform_point(&full_, &px, &py);
      box = {std::min(box.x0, px), std::min(box.y0, py), std::max(box.x1, px),
             std::max(box.y1, py)};
    }
  if ((gathered_ > 0 && !sameColour(pending_.colour, p.colour)) ||
      (gatheredTexts_ > 0 &&
       (!sameColour(textColour_, p.colour) || gatheredTexts_ >= kMostGathered)) ||
      !near(box))
    flush();
  widen(box);
  work += static_cast<long>(f.value.size());
  cairo_matrix_t rest;
  cairo_get_matrix(cr_, &rest);
  cairo_set_matrix(texts_, &rest);
  textColour_ = p.colour;
  ++gatheredTexts_;
  // A text under a pixel tall shows as a faint bar whatever its letters:
  // drawn as that bar, of about their ink, its glyphs cost nothing.
  double capital = -f.top;
  if (std::hypot(full_.xy, full_.yy) * capital < kLeastGlyphs) {
    double middle = f.top / 2;
    cairo_rectangle(texts_, size_ * f.left, size_ * (middle - capital * kGlyphInk / 2),
                    size_ * (f.right - f.left), size_ * capital * kGlyphInk);
    return;
  }
  bool ownFont = !f.family.empty() || f.bold || f.italic;
  if (ownFont) selectRunFont(texts_, f.family, f.bold, f.italic);
  cairo_set_font_size(texts_, size_);
  cairo_move_to(texts_, 0, 0);
  cairo_text_path(texts_, f.value.c_str());
  if (ownFont) selectRunFont(texts_, std::string(), false, false);
}

}  // namespace standin
