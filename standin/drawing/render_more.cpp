// The mask a wipeout paints over what lies beneath it.
#include <cmath>

#include "render_paint.h"

namespace standin {

void Painter::mask(const cairo_matrix_t& m, const std::vector<Point3>& outline) {
  if (outline.size() < 3 || !place(m)) return;
  for (const Point3& p : outline)
    if (!reachable(p.x, p.y)) return;
  // What is gathered is stroked first: it lies beneath.
  cairo_matrix_t rest;
  cairo_get_matrix(cr_, &rest);
  flush();
  cairo_set_matrix(cr_, &rest);
  cairo_new_path(cr_);
  cairo_move_to(cr_, size_ * outline[0].x, size_ * outline[0].y);
  for (std::size_t i = 1; i < outline.size(); ++i)
    cairo_line_to(cr_, size_ * outline[i].x, size_ * outline[i].y);
  cairo_close_path(cr_);
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  Paint background{Rgb{255, 255, 255}, nullptr};
  fill(background);
  work += strokeWork_ * static_cast<long>(outline.size());
  cairo_set_matrix(cr_, &rest);
}

}  // namespace standin
