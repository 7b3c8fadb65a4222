// Where cairo draws the pictures: the text laid out unturned at the origin on a scratch surface,
// as a picture lays it out, and the box taken around the corners of its frame.
#include "text_box.h"

#include <algorithm>

#include "render_text.h"
#include "render_walk.h"

namespace standin {

bool measureText(const Text& e, std::string_view value, const TextStyle& style, TextBox& box) {
  Text plain = e;  // measured where it starts, unturned, as written left to right
  plain.insertion = Point3{};
  plain.alignment = Point3{};
  plain.rotation = 0;
  plain.horizontal = 0;
  plain.vertical = 0;
  plain.generation = 0;
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  selectTextFont(measure);
  TextFrame frame = layoutText(measure, plain, value, style);
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);
  double xs[] = {frame.left, frame.right};
  double ys[] = {frame.top, frame.bottom};
  bool first = true;
  for (double x : xs) {
    for (double y : ys) {
      double px = x;
      double py = y;
      cairo_matrix_transform_point(&frame.glyphs, &px, &py);
      box.left = first ? px : std::min(box.left, px);
      box.right = first ? px : std::max(box.right, px);
      box.bottom = first ? py : std::min(box.bottom, py);
      box.top = first ? py : std::max(box.top, py);
      first = false;
    }
  }
  return true;
}

}  // namespace standin
