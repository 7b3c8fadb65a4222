// Pictures of multi-line texts as their files hold them: mirrored ones,
// inline formatting and wrapping at the reference width.
#include <cstdlib>
#include <string>

#include "drawn_picture.h"
#include "picture.h"
#include "picture_fixtures.h"
#include "render.h"

namespace {

using picture_fixtures::formattedMText;
using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::Picture;

using TextPictureTest = DrawnPictureTest;

// A mirrored MTEXT running along the world's -x reads backwards but stands
// upright, below its insertion point as its attachment says, whether its
// direction is given as a vector or as an angle (the world's, as the vector).
TEST_F(TextPictureTest, MirroredMTextStaysInItsFrame) {
  for (const char* direction : {"11\n-1\n21\n0\n31\n0\n", "50\n180\n"}) {
    Picture p = picture(picture_fixtures::mirroredMText(direction));
    EXPECT_GT(p.count(50, 53, 78, 59, kRed), 100) << direction;
    EXPECT_EQ(p.count(50, 61, 78, 68, kRed), 0) << direction;
    EXPECT_EQ(p.count(82, 50, 99, 68, kRed), 0) << direction;
  }
}

// Lines break at runs of blanks, which start no line: each of the three
// lines begins at the insertion point's x and none reaches past the width.
TEST_F(TextPictureTest, WrappedLinesBreakAtRunsOfBlanks) {
  Picture p = picture(picture_fixtures::kBlankRuns);
  const double step = 5 * 5.0 / 3;  // between baselines
  for (int line = 0; line < 3; ++line) {
    double baseline = 85 - step * line;
    EXPECT_GT(p.count(10, baseline + 1, 11.5, baseline + 4, kRed), 0) << line;
    EXPECT_EQ(p.count(51, baseline, 99, baseline + 5, kRed), 0) << line;
  }
  EXPECT_EQ(p.count(5, 30, 99, 65, kRed), 0);  // three lines, no more
}

// Colours change where their codes stand, and a group's colour ends at its
// brace: green, then the entity's red, then true-colour blue (written with
// red in the lowest byte).
TEST_F(TextPictureTest, ColourCodesColourTheirRuns) {
  Picture p = picture(formattedMText(10, 60, 8, 0, "{\\C3;HHH}HHH\\c16711680;HHH"));
  struct Band {
    double x0, x1;
    picture_test::Rgb colour;
  };
  // Each HHH is about 24.8 wide, from x 10.
  const Band bands[] = {{11, 33, kGreen}, {37, 57, kRed}, {62, 83, kBlue}};
  for (const Band& shown : bands)
    for (const Band& other : bands) {
      int n = p.count(shown.x0, 53, shown.x1, 59, other.colour);
      if (&shown == &other)
        EXPECT_GT(n, 50) << shown.x0;
      else
        EXPECT_EQ(n, 0) << shown.x0 << " " << other.x0;
    }
}

// \H sets a height and \H<v>x scales the current one: 4, then 8, then 12
// (1.5 of 8, not of 4), on one baseline 12 below the top.
TEST_F(TextPictureTest, RelativeHeightsScaleTheCurrent) {
  Picture p = picture(formattedMText(10, 90, 4, 0, "HH\\H2x;HH\\H1.5x;HH"));
  EXPECT_GT(p.count(11, 79, 17, 81, kRed), 10);  // 4 high, from x 10
  EXPECT_EQ(p.count(10, 83, 17, 89, kRed), 0);
  EXPECT_GT(p.count(20, 84, 33, 85.5, kRed), 10);  // 8 high, from x 18.3
  EXPECT_EQ(p.count(20, 87, 33, 89, kRed), 0);
  EXPECT_GT(p.count(36, 87, 58, 89.5, kRed), 10);  // 12 high, from x 34.8
  EXPECT_EQ(p.count(5, 91, 99, 99, kRed), 0);
}

// Paragraphs aligned left, centred, right and justified in a width of 80
// from x 10; a justified paragraph's last line stays at the left.
TEST_F(TextPictureTest, ParagraphsAlignWithinTheWidth) {
  Picture p = picture(formattedMText(
      10, 90, 4, 80, "\\pxql;HH\\P\\pxqc;HH\\P\\pxqr;HH\\P\\pxqj;HHHH HHHH HHHH HHHH HHHH"));
  struct Case {
    const char* name;
    double x0, x1;    // shows here
    double ex0, ex1;  // and not here
  };
  const Case cases[] = {
      {"left", 10.5, 17.5, 22, 99},
      {"centre", 47, 53, 56, 99},
      {"right", 83, 89, 5, 79},
      {"justified", 86, 89.5, 95, 99},
      {"last line of justified", 11, 25, 30, 99},
  };
  double baseline = 86;
  for (const Case& c : cases) {
    EXPECT_GT(p.count(c.x0, baseline + 0.5, c.x1, baseline + 3.5, kRed), 10) << c.name;
    EXPECT_EQ(p.count(c.ex0, baseline + 0.5, c.ex1, baseline + 3.5, kRed), 0) << c.name;
    baseline -= 4 * 5.0 / 3;
  }
}

// Bold letters take more ink than the same letters upright and plain; an
// italic H leans, its left stem further right at the top than at the foot.
TEST_F(TextPictureTest, BoldAndItalicFontsShow) {
  Picture p = picture(formattedMText(
      10, 90, 10, 0, "\\fArial|b0;HHHH\\P\\fArial|b1;HHHH\\P\\fArial|i1;HHHH\\P\\fArial|i0;HHHH"));
  int plain = p.count(10, 80, 60, 90, kRed);
  int bold = p.count(10, 63.3, 60, 73.3, kRed);
  EXPECT_GT(bold, plain * 5 / 4);
  // The first column with red in a row of the text's band, from x 9.
  auto leftmost = [&](double y) {
    for (int x = p.column(9); x < p.column(40); ++x)
      if (Picture::tinted(p.pixel(x, p.row(y)), kRed)) return x;
    return -1;
  };
  double italic = 90 - 2 * 10 * 5.0 / 3 - 10, upright = italic - 10 * 5.0 / 3;  // baselines
  EXPECT_GT(leftmost(italic + 9) - leftmost(italic + 1), 4);
  EXPECT_LE(std::abs(leftmost(upright + 9) - leftmost(upright + 1)), 1);
}

// Underlines, overlines and strike-throughs run under, over and through the
// blanks within them, and stop where they are turned off.
TEST_F(TextPictureTest, LinesDrawnWithTheirRuns) {
  struct Case {
    const char* on;
    const char* off;
    double y0, y1;  // where the line runs, the baseline at 52
  };
  const Case cases[] = {
      {"\\L", "\\l", 49.8, 50.9}, {"\\O", "\\o", 61.1, 62.2}, {"\\K", "\\k", 54.7, 55.7}};
  for (const Case& c : cases) {
    // Words about 16.5 wide with blanks of about 10.5 between: x 10, 37, 64.
    Picture p =
        picture(formattedMText(10, 60, 8, 0, std::string(c.on) + "HH   HH" + c.off + "   HH"));
    EXPECT_GT(p.count(28, c.y0, 35, c.y1, kRed), 5) << c.on;
    EXPECT_EQ(p.count(55, c.y0, 62, c.y1, kRed), 0) << c.on;
  }
}

// A stacked fraction's parts are drawn smaller one above the other (a bar
// between them for "/"), or side by side along a slash for "#".
TEST_F(TextPictureTest, StackedFractionsStandAboveOneAnother) {
  struct Case {
    const char* value;
    double upperX0, upperX1, lowerX0, lowerX1;
    bool bar;
  };
  const Case cases[] = {
      {"\\S1/2;", 10, 17, 10, 17, true},
      {"\\S1^2;", 10, 17, 10, 17, false},
      {"\\S1#2;", 10, 15, 21.5, 25.5, false},
  };
  for (const Case& c : cases) {
    // Height 10, the line 13 high for the upper part: the baseline at 47,
    // the parts 7 high above 53 and below 51, a bar at 52.
    Picture p = picture(formattedMText(10, 60, 10, 0, c.value));
    EXPECT_GT(p.count(c.upperX0, 57, c.upperX1, 59.5, kRed), 3) << c.value;
    EXPECT_GT(p.count(c.lowerX0, 44.5, c.lowerX1, 46, kRed), 3) << c.value;
    EXPECT_EQ(p.count(c.lowerX0, 53.5, c.lowerX1, 60, kRed) > 0, c.lowerX0 == c.upperX0) << c.value;
    int bar = p.count(10, 51.8, 17, 52.2, kRed);
    if (c.bar) {
      EXPECT_GT(bar, 10) << c.value;
    } else if (c.lowerX0 == c.upperX0) {
      EXPECT_EQ(bar, 0) << c.value;
    }
  }
}

// Thousands of nested groups, each doubling the height, end at the bound
// of 100 times the text's own: an H 0.5 high becomes 50 high, not
// infinite; codes cut short by the end draw nothing and break nothing.
TEST_F(TextPictureTest, HostileFormattingStaysBounded) {
  std::string value = "\\c99999999999;\\A9;";
  for (int i = 0; i < 5000; ++i) value += "{\\H2x;";
  value += "H\\f";
  // Longer than a file's line: made in the drawing itself.
  standin::Drawing d =
      open("0\nSECTION\n2\nENTITIES\n" + picture_fixtures::corners() + "0\nENDSEC\n0\nEOF\n");
  standin::MText m;
  m.properties.colour = 1;
  m.insertion = {10, 10, 0};
  m.height = 0.5;
  m.attachment = 7;
  d.modelSpace().add(m, value);
  Picture p = picture(d);
  EXPECT_EQ(p.width(), picture_test::kSize);
  EXPECT_GT(p.count(18, 55, 22, 59, kRed), 10);  // the left stem
  EXPECT_EQ(p.count(0, 61, 99, 99, kRed), 0);
}

}  // namespace
