// Formatted MTEXT laid out: pieces of runs of different heights, widths and
// fonts wrapped at the reference width, measured each in its own format.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "render_text.h"

namespace {

struct Span {
  double x0, x1, y0, y1;
};

// A frame's glyph box in the world.
Span spanOf(const standin::TextFrame& f) {
  Span s{1e300, -1e300, 1e300, -1e300};
  for (double gx : {f.left, f.right})
    for (double gy : {f.top, f.bottom}) {
      double x = gx, y = gy;
      cairo_matrix_transform_point(&f.glyphs, &x, &y);
      s.x0 = std::min(s.x0, x);
      s.x1 = std::max(s.x1, x);
      s.y0 = std::min(s.y0, y);
      s.y1 = std::max(s.y1, y);
    }
  return s;
}

// No piece reaches past the reference width (40 from x 10), and no two
// pieces on one line cover one another; a justified line ends at the width.
TEST(MTextLayout, WrappedPiecesStayApartAndWithinTheWidth) {
  struct Case {
    const char* value;
    bool justified;  // its first line spread to the width
  };
  const Case cases[] = {
      {"HHH    HHH    HHH    HHH    HHH    HHH", false},
      {"HH \\H2x;HH\\H0.5x; HH HH {\\H3x;H} HH HH HH", false},
      {"\\W2;HH HH\\W1; HH HH HH {\\W0.5;HHHH HHHH}", false},
      {"\\T2;HH HH HH\\T1; HH HH HH", false},
      {"{\\fArial|b1;HHH} HHH {\\fDejaVu Serif;HHH} HHH {\\fArial|b1;HHH}", false},
      {"\\S1/2; HH \\S3#4; HH \\S+0.1^-0.2; HH HH \\S12/345;", false},
      {"{\\A1;HH }\\H2x;HH \\A2;\\H0.5x;HH HH HH HH", false},
      {"\\pxqj;HHHH HH HHH HH HHHH H HH HHH", true},
      // Measured in the run's own font all through, not the one it came with.
      {"\\fArial|b1;\\pxqj;HHHH HH HHH HH HHHH H HH HHH", true},
  };
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> scratch(
      cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> measure(cairo_create(scratch.get()), cairo_destroy);
  standin::selectTextFont(measure.get());
  standin::MText m;
  m.insertion = {10, 90, 0};
  m.height = 5;
  m.referenceWidth = 40;
  for (const Case& c : cases) {
    standin::MTextLayout layout =
        standin::layoutMText(measure.get(), m, c.value, standin::TextStyle());
    EXPECT_GT(layout.lines.size(), 1u) << c.value;
    std::vector<Span> spans;
    for (const standin::TextFrame& f : layout.frames) spans.push_back(spanOf(f));
    double firstLineEnd = 0;
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_GE(spans[i].x0, 10 - 1e-9) << c.value << " " << layout.frames[i].value;
      EXPECT_LE(spans[i].x1, 50 + 1e-9) << c.value << " " << layout.frames[i].value;
      if (spans[i].y1 > spans[0].y0) firstLineEnd = std::max(firstLineEnd, spans[i].x1);
      for (std::size_t j = i + 1; j < spans.size(); ++j) {
        bool sameRow = std::min(spans[i].y1, spans[j].y1) > std::max(spans[i].y0, spans[j].y0);
        double overlap = std::min(spans[i].x1, spans[j].x1) - std::max(spans[i].x0, spans[j].x0);
        EXPECT_TRUE(!sameRow || overlap <= 1e-9)
            << c.value << ": " << layout.frames[i].value << " and " << layout.frames[j].value;
      }
    }
    if (c.justified) {
      EXPECT_NEAR(firstLineEnd, 50, 1e-9) << c.value;
    }
  }
}

}  // namespace
