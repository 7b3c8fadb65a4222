// Ellipses and splines painted: the points the walk flattened them to,
// stroked as one path with the linetype running along it; XLINEs and RAYs
// cut to the picture.
#include <algorithm>
#include <cmath>

#include "render_paint.h"

namespace standin {

double Painter::pixelsPerUnit(const cairo_matrix_t& m) const {
  cairo_matrix_t full;
  cairo_matrix_multiply(&full, &m, &view_);
  double size = std::max(std::hypot(full.xx, full.yx), std::hypot(full.xy, full.yy));
  return std::isfinite(size) ? size : 0;
}

void Painter::path(const cairo_matrix_t& m, const std::vector<Point3>& points, const Paint& p) {
  if (points.size() < 2 || !place(m)) return;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    double x = points[i].x, y = points[i].y;
    if (!reachable(x, y)) return;
    cairo_matrix_transform_point(&full_, &x, &y);
    if (i == 0) x0 = x1 = x, y0 = y1 = y;
    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  gather(p, 2 * ((x1 - x0) + (y1 - y0)), {x0, y0, x1, y1});
  cairo_move_to(cr_, size_ * points[0].x, size_ * points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i)
    cairo_line_to(cr_, size_ * points[i].x, size_ * points[i].y);
}

void Painter::endless(const cairo_matrix_t& m, const Point3& base, const Point3& direction,
                      bool ray, const Paint& p) {
  if (!place(m)) return;
  double bx = base.x, by = base.y, dx = direction.x, dy = direction.y;
  cairo_matrix_transform_point(&full_, &bx, &by);
  cairo_matrix_transform_distance(&full_, &dx, &dy);
  // The part inside the picture (a pixel's margin), along the direction
  // from the base: t from t0 to t1.
  double x0, y0, x1, y1;
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  cairo_reset_clip(cr_);
  cairo_clip_extents(cr_, &x0, &y0, &x1, &y1);
  cairo_restore(cr_);
  double t0 = ray ? 0 : -HUGE_VAL, t1 = HUGE_VAL;
  auto clip = [&](double from, double step, double low, double high) {
    if (step == 0) return from >= low && from <= high;
    double a = (low - from) / step, b = (high - from) / step;
    t0 = std::max(t0, std::min(a, b));
    t1 = std::min(t1, std::max(a, b));
    return true;
  };
  if (!clip(bx, dx, x0 - 1, x1 + 1) || !clip(by, dy, y0 - 1, y1 + 1) || !(t0 < t1) ||
      !std::isfinite(t0) || !std::isfinite(t1))
    return;
  line(m, Point3{base.x + t0 * direction.x, base.y + t0 * direction.y, base.z},
       Point3{base.x + t1 * direction.x, base.y + t1 * direction.y, base.z}, p);
}

}  // namespace standin
