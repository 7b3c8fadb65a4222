// The box a TEXT takes in the pictures, for textbox: measured with the
// pictures' own font and layout so that the two agree.
#ifndef NORVALE_STANDIN_TEXT_BOX_H
#define NORVALE_STANDIN_TEXT_BOX_H

#include <string_view>

#include "drawing.h"

namespace standin {

// Lower left and upper right corners in the text's own frame: the start of
// its baseline at the origin, unrotated. `value` is UTF-8. The Windows
// build, which draws no pictures, estimates from the height instead: each
// character 0.95 heights wide (times the width factor), from 0.16 heights
// below the baseline to the height.
struct TextBox {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
};
bool measureText(const Text& e, std::string_view value, const TextStyle& style, TextBox& box);

}  // namespace standin

#endif
