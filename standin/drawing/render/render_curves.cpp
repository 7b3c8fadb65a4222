// Ellipses and splines painted: the points the walk flattened them to,
// stroked as one path with the linetype running along it.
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

}  // namespace standin
