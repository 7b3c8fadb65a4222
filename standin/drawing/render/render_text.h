// Multi-line texts laid out for pictures: paragraphs of formatted runs
// wrapped at the reference width, each run measured in its own font.
#ifndef NORVALE_STANDIN_RENDER_TEXT_H
#define NORVALE_STANDIN_RENDER_TEXT_H

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "render_walk.h"

namespace standin {

// The font every text is drawn in, with metrics that are not hinted.
void selectTextFont(cairo_t* cr);
// A run's font, its family empty for the pictures' own; the metrics stay
// unhinted.
void selectRunFont(cairo_t* cr, const std::string& family, bool bold, bool italic);

// The lines an MTEXT is saved as in a release-12 file: each line's value
// and the point it is aligned at (its start, middle or end on the
// baseline, as the attachment point's column says).
struct MTextLine {
  std::string value;
  Point3 at;
};

// A filled quadrilateral drawn with the text: an underline, overline or
// strike-through, or a stacked fraction's bar. Corners go round it.
struct TextBar {
  Point3 corners[4];
  TextColour colour;
};

struct MTextLayout {
  std::vector<TextFrame> frames;  // one per piece of a run on a line
  std::vector<TextBar> bars;
  std::vector<MTextLine> lines;
};

// All in the world. `measure` is any cairo context with the text font
// selected, and keeps it; `normal` is the text's extrusion, which mirrors
// it when it points down.
MTextLayout layoutMText(cairo_t* measure, const MText& e, std::string_view value,
                        const TextStyle& style, const Point3& normal = Point3{0, 0, 1});

// The lines of an MTEXT as a picture shows them, for writing it as TEXT.
std::vector<MTextLine> mtextLines(const MText& e, std::string_view value, const TextStyle& style);

}  // namespace standin

#endif
