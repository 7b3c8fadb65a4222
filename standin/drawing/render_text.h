// Multi-line texts laid out for pictures: paragraphs wrapped at the
// reference width with the picture's font.
#ifndef NORVALE_STANDIN_RENDER_TEXT_H
#define NORVALE_STANDIN_RENDER_TEXT_H

#include <cairo.h>

#include <string_view>
#include <vector>

#include "render_walk.h"

namespace standin {

// One frame per line, in the text's space. `measure` is any cairo context.
std::vector<TextFrame> layoutMText(cairo_t* measure, const MText& e, std::string_view value,
                                   const TextStyle& style);

}  // namespace standin

#endif
