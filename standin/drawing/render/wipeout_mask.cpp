// The mask a wipeout paints over what lies beneath it.
#include <cmath>

#include "render_paint.h"

namespace standin {

void Painter::mask(const cairo_matrix_t& m, const std::vector<Point3>& outline) {
  cairo_matrix_t rest;
  if (outline.size() < 3 || !loopsPath(m, outline, {outline.size()}, rest)) return;
  cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
  Paint background{Rgb{255, 255, 255}, nullptr};
  fill(background);
  work += strokeWork_ * static_cast<long>(outline.size());
  cairo_set_matrix(cr_, &rest);
}

}  // namespace standin
