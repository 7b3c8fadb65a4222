// Pictures of multi-line texts, attributes, reference grids, dimensions,
// stretched texts, linetype scales and lineweights.
#include <cmath>
#include <string>

#include "drawing.h"
#include "picture.h"
#include "render.h"

namespace {

using namespace picture_test;

class AnnotationPictureTest : public RenderTest {
 protected:
  static standin::MText mtext(double x, double y, double height, std::int16_t attachment) {
    standin::MText m;
    m.properties = colour(1);
    m.insertion = {x, y, 0};
    m.height = height;
    m.attachment = attachment;
    return m;
  }

  static std::uint32_t block(Drawing& d, const wchar_t* name) {
    std::uint32_t b = d.blocks().intern(name);
    d.blocks()[b].defined = true;
    return b;
  }
};

// Where the letters of an MTEXT must and must not show.
TEST_F(AnnotationPictureTest, MTextLinesWrapAndAttach) {
  struct Case {
    const char* name;
    standin::MText m;
    const char* value;
    double x0, y0, x1, y1;      // must show here
    double ex0, ey0, ex1, ey1;  // and not here
  };
  standin::MText wrapped = mtext(10, 90, 5, 1);
  wrapped.referenceWidth = 40;
  standin::MText rotated = mtext(50, 50, 6, 7);
  rotated.rotation = M_PI / 2;
  const Case cases[] = {
      // Four words in 40 units: two lines of two, the second 5/3 heights lower.
      {"wrapped", wrapped, "HHH HHH HHH HHH", 11, 77, 40, 80, 52, 70, 98, 90},
      {"unwrapped", mtext(10, 90, 5, 1), "HHH HHH HHH HHH", 55, 86, 75, 89, 10, 70, 98, 80},
      {"paragraphs", mtext(10, 90, 5, 1), "HH\\PHH", 11, 77, 18, 80, 30, 70, 98, 90},
      {"bottom right", mtext(90, 10, 5, 9), "HHHH", 60, 11, 88, 14, 91, 5, 98, 30},
      {"middle centre", mtext(50, 50, 5, 5), "HHHH", 40, 48, 60, 52, 10, 55, 98, 80},
      {"rotated", rotated, "HHHH", 45, 55, 49, 80, 51, 52, 60, 90},
      // The second pair three times as tall: the line 15 high about y 50.
      {"formatting codes", mtext(10, 50, 5, 4), "{\\fArial|b1;\\C1;HH}\\H3x;HH", 25, 52, 45, 56, 5,
       59, 98, 80},
  };
  for (const Case& c : cases) {
    Drawing d = square();
    d.modelSpace().add(c.m, c.value);
    Picture p = picture(d);
    EXPECT_GT(p.count(c.x0, c.y0, c.x1, c.y1, kRed), 20) << c.name;
    EXPECT_EQ(p.count(c.ex0, c.ey0, c.ex1, c.ey1, kRed), 0) << c.name;
  }
}

// Attributes show where the file places them, not moved by their
// reference; invisible ones not at all.
TEST_F(AnnotationPictureTest, AttributesWhereTheyArePlaced) {
  Drawing d = square();
  std::uint32_t b = block(d, L"B");
  d.blocks()[b].entities.add(standin::Circle{colour(5), {0, 0, 0}, 5});
  d.modelSpace().add(standin::Insert{colour(0), b, {20, 20, 0}, 2, 2, 0});
  standin::Attribute shown;
  shown.text.properties = colour(1);
  shown.text.insertion = {50, 70, 0};
  shown.text.height = 8;
  d.modelSpace().add(shown, "ROOM", "HHHH");
  standin::Attribute hidden = shown;
  hidden.text.insertion = {50, 30, 0};
  hidden.flags = 1;
  d.modelSpace().add(hidden, "NOTE", "HHHH");
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(30, 20, kBlue));
  EXPECT_GT(p.count(51, 71, 75, 77, kRed), 50);
  EXPECT_EQ(p.count(40, 25, 98, 45, kRed), 0);
}

// A grid of references: columns along the rotated x axis, rows along its
// y axis, spaced in drawing units whatever the scale.
TEST_F(AnnotationPictureTest, ReferenceGrids) {
  Drawing d = square();
  std::uint32_t b = block(d, L"DOT");
  d.blocks()[b].entities.add(standin::Circle{colour(0), {0, 0, 0}, 2});
  standin::Insert grid{colour(1), b, {20, 20, 0}, 2, 2, 0};
  grid.columns = 3;
  grid.rows = 2;
  grid.columnSpacing = 30;
  grid.rowSpacing = 40;
  d.modelSpace().add(grid);
  standin::Insert turned{colour(5), b, {90, 10, 0}, 1, 1, M_PI / 2};
  turned.columns = 2;
  turned.columnSpacing = 30;
  d.modelSpace().add(turned);
  Picture p = picture(d);
  for (double x : {20.0, 50.0, 80.0})
    for (double y : {20.0, 60.0}) EXPECT_TRUE(p.shows(x + 4, y, kRed)) << x << " " << y;
  EXPECT_TRUE(p.blank(24, 100));  // no third row
  EXPECT_TRUE(p.shows(92, 10, kBlue));
  EXPECT_TRUE(p.shows(92, 40, kBlue));  // the second column, up the turned x axis
  EXPECT_TRUE(p.blank(62, 10));
}

// A dimension shows its block as it is, in its own colour where the block
// says BYBLOCK.
TEST_F(AnnotationPictureTest, DimensionsShowTheirBlock) {
  Drawing d = square();
  std::uint32_t b = block(d, L"*D1");
  d.blocks()[b].entities.add(standin::Line{colour(0), {10, 50, 0}, {90, 50, 0}});
  d.modelSpace().add(standin::Dimension{colour(3), b}, "70\n1\n");
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(20, 50, kGreen));
  EXPECT_TRUE(p.shows(80, 50, kGreen));
}

// Fit stretches the letters' width only; aligned keeps their shape, so
// they grow taller.
TEST_F(AnnotationPictureTest, FitAndAlignedTextsFillTheirPoints) {
  for (std::int16_t horizontal : {5, 3}) {
    Drawing d = square();
    standin::Text text;
    text.properties = colour(1);
    text.insertion = {10, 40, 0};
    text.alignment = {90, 40, 0};
    text.height = 8;
    text.horizontal = horizontal;
    d.modelSpace().add(text, "HHHH");
    Picture p = picture(d);
    EXPECT_GT(p.count(82, 41, 89, 47, kRed), 20) << horizontal;  // reaches the second point
    EXPECT_EQ(p.count(92, 30, 99, 70, kRed), 0) << horizontal;   // and no further
    EXPECT_EQ(p.count(10, 35, 90, 38, kRed), 0) << horizontal;   // from the baseline up
    if (horizontal == 5)
      EXPECT_EQ(p.count(10, 50, 90, 70, kRed), 0);  // as tall as its height
    else
      EXPECT_GT(p.count(10, 50, 90, 55, kRed), 100);  // taller
  }
}

// A pattern too fine to see at the drawing's size shows dashed once
// $LTSCALE or the entity's own scale make it longer.
TEST_F(AnnotationPictureTest, LinetypeScales) {
  struct Case {
    double drawingScale, entityScale;
    bool dashed;
  };
  const Case cases[] = {{1, 1, false}, {10, 1, true}, {1, 10, true}, {0.5, 20, true}};
  for (const Case& c : cases) {
    Drawing d = square();
    std::uint32_t fine = d.linetypes().intern(L"FINE");
    d.linetypes()[fine].pattern = {0.5, -0.5};
    d.linetypeScale = c.drawingScale;
    standin::EntityProperties p = colour(1);
    p.linetype = static_cast<std::uint16_t>(fine);
    p.linetypeScale = d.entityScaleIndex(c.entityScale);
    d.modelSpace().add(standin::Line{p, {0, 30, 0}, {100, 30, 0}});
    d.modelSpace().add(standin::Line{colour(1), {0, 70, 0}, {100, 70, 0}});
    Picture pic = picture(d);
    int solid = pic.count(0, 70, 100, 70, kRed);
    int line = pic.count(0, 30, 100, 30, kRed);
    if (c.dashed) {
      EXPECT_LT(line, solid * 3 / 4) << c.drawingScale << " " << c.entityScale;
      EXPECT_GT(line, solid / 4) << c.drawingScale << " " << c.entityScale;
    } else {
      EXPECT_GT(line, solid * 9 / 10) << c.drawingScale << " " << c.entityScale;
    }
  }
}

// Lineweights widen the stroke: the entity's own, its layer's, or its
// block reference's.
TEST_F(AnnotationPictureTest, Lineweights) {
  Drawing d = square();
  std::uint32_t heavy = layer(d, L"HEAVY", 1);
  d.layers()[heavy].lineweight = 200;
  standin::EntityProperties own = colour(1);
  own.lineweight = 211;
  d.modelSpace().add(standin::Line{own, {0, 20, 0}, {100, 20, 0}});
  standin::EntityProperties byLayer;
  byLayer.layer = heavy;
  d.modelSpace().add(standin::Line{byLayer, {0, 40, 0}, {100, 40, 0}});
  std::uint32_t b = block(d, L"B");
  standin::EntityProperties byBlock = colour(1);
  byBlock.lineweight = standin::kLineweightByBlock;
  d.blocks()[b].entities.add(standin::Line{byBlock, {0, 0, 0}, {100, 0, 0}});
  standin::EntityProperties reference = colour(1);
  reference.lineweight = 200;
  d.modelSpace().add(standin::Insert{reference, b, {0, 60, 0}, 1, 1, 0});
  d.modelSpace().add(standin::Line{colour(1), {0, 80, 0}, {100, 80, 0}});

  std::filesystem::path path = tempDir() / "weights.png";
  std::string error;
  constexpr int kLarge = 1600;  // 3.8 pixels a millimetre
  ASSERT_TRUE(standin::renderPng(d, path, error, kLarge)) << error;
  Picture p(path);
  ASSERT_TRUE(p.ok());
  // Red pixels across the line in the middle of the picture.
  auto across = [&](double y) {
    double margin = kLarge * 0.04;
    int row = static_cast<int>(margin + (100 - y) / 100 * (kLarge - 2 * margin));
    int n = 0;
    for (int r = row - 15; r <= row + 15; ++r)
      if (Picture::tinted(p.pixel(kLarge / 2, r), kRed)) ++n;
    return n;
  };
  EXPECT_LE(across(80), 2);
  for (double y : {20.0, 40.0, 60.0}) {
    EXPECT_GE(across(y), 6) << y;
    EXPECT_LE(across(y), 10) << y;
  }
}

}  // namespace
