// Pictures: each case draws a little and looks at the pixels where the
// drawing is and where it is not.
#include "render.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "drawing.h"
#include "picture.h"
#include "test_host.h"

namespace {

using namespace picture_test;

TEST_F(RenderTest, ALineInItsColourAndWhiteElsewhere) {
  Drawing d = square();
  d.modelSpace().add(standin::Line{colour(1), {10, 50, 0}, {90, 50, 0}});
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(20, 50, kRed));
  EXPECT_TRUE(p.shows(80, 50, kRed));
  EXPECT_TRUE(p.blank(50, 60));
  EXPECT_TRUE(p.blank(50, 40));
  EXPECT_TRUE(p.blank(5, 50));
}

TEST_F(RenderTest, ByLayerColourAndOffLayers) {
  Drawing d = square();
  standin::EntityProperties green;
  green.layer = layer(d, L"GREEN", 3);
  d.modelSpace().add(standin::Circle{green, {50, 50, 0}, 30});
  standin::EntityProperties off = colour(1);
  off.layer = layer(d, L"OFF", -1);
  d.modelSpace().add(standin::Line{off, {10, 10, 0}, {90, 10, 0}});
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(80, 50, kGreen));
  EXPECT_TRUE(p.shows(50, 20, kGreen));
  EXPECT_TRUE(p.blank(50, 50));
  EXPECT_TRUE(p.blank(50, 10));
}

// Counter-clockwise from the start angle to the end angle.
TEST_F(RenderTest, ArcsTurnCounterClockwise) {
  Drawing d = square();
  d.modelSpace().add(standin::Arc{colour(1), {50, 50, 0}, 40, 0, M_PI / 2});
  d.modelSpace().add(standin::Arc{colour(5), {50, 50, 0}, 20, M_PI, M_PI / 2});
  Picture p = picture(d);
  auto at = [](double r, double degrees) {
    return std::pair<double, double>{50 + r * std::cos(degrees * M_PI / 180),
                                     50 + r * std::sin(degrees * M_PI / 180)};
  };
  for (auto [degrees, red] :
       {std::pair{45.0, true}, {135.0, false}, {225.0, false}, {315.0, false}}) {
    auto [x, y] = at(40, degrees);
    EXPECT_EQ(p.shows(x, y, kRed), red) << degrees;
  }
  // From 180 round to 90: three quarters, all but the upper left.
  for (auto [degrees, blue] :
       {std::pair{135.0, false}, {225.0, true}, {315.0, true}, {45.0, true}}) {
    auto [x, y] = at(20, degrees);
    EXPECT_EQ(p.shows(x, y, kBlue), blue) << degrees;
  }
}

TEST_F(RenderTest, BlockReferencesWithScaleRotationAndNesting) {
  Drawing d = square();
  std::uint32_t b = d.blocks().intern(L"B");
  d.blocks()[b].defined = true;
  d.blocks()[b].entities.add(standin::Line{colour(0), {0, 0, 0}, {10, 0, 0}});  // BYBLOCK
  std::uint32_t c = d.blocks().intern(L"C");
  d.blocks()[c].defined = true;
  d.blocks()[c].base = {5, 5, 0};
  d.blocks()[c].entities.add(standin::Insert{colour(0), b, {5, 5, 0}, 2, 2, 0});
  d.modelSpace().add(standin::Insert{colour(6), b, {50, 50, 0}, 3, 3, M_PI / 2});
  d.modelSpace().add(standin::Insert{colour(4), c, {20, 20, 0}, 1, 1, 0});
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(50, 65, kMagenta));  // rotated a quarter turn, three times as long
  EXPECT_TRUE(p.shows(50, 78, kMagenta));
  EXPECT_TRUE(p.blank(65, 50));
  EXPECT_TRUE(p.shows(30, 20, kCyan));  // inside C, twice as long, C's base at the point
  EXPECT_TRUE(p.blank(45, 20));
}

TEST_F(RenderTest, PolylineBulgesAndWidths) {
  Drawing d = square();
  standin::Vertex half[2] = {{{20, 50, 0}, 1, 0, 0}, {{80, 50, 0}, 0, 0, 0}};
  d.modelSpace().add(standin::Polyline{colour(1)}, half, 2);
  standin::Vertex wide[2] = {{{10, 10, 0}, 0, 6, 6}, {{90, 10, 0}, 0, 6, 6}};
  d.modelSpace().add(standin::Polyline{colour(5)}, wide, 2);
  standin::Vertex taper[3] = {{{10, 90, 0}, 0, 0, 10}, {{90, 90, 0}, 0, 0, 0}, {{95, 95, 0}}};
  d.modelSpace().add(standin::Polyline{colour(3)}, taper, 3);
  Picture p = picture(d);
  EXPECT_TRUE(p.shows(50, 20, kRed));  // a half circle below the chord: bulge 1 turns left
  EXPECT_TRUE(p.blank(50, 80));
  EXPECT_TRUE(p.shows(50, 12.4, kBlue));
  EXPECT_TRUE(p.blank(50, 14.5));
  EXPECT_TRUE(p.shows(85, 93.5, kGreen));  // wide at the end of the taper
  EXPECT_TRUE(p.blank(15, 93.5));          // narrow at its start
}

TEST_F(RenderTest, DashedLinetypes) {
  Drawing d = square();
  std::uint32_t dashed = d.linetypes().intern(L"DASHED");
  d.linetypes()[dashed].pattern = {5, -5};
  standin::EntityProperties p = colour(1);
  p.linetype = static_cast<std::uint16_t>(dashed);
  d.modelSpace().add(standin::Line{p, {0, 30, 0}, {100, 30, 0}});
  d.modelSpace().add(standin::Line{colour(1), {0, 70, 0}, {100, 70, 0}});
  Picture pic = picture(d);
  int solid = pic.count(0, 70, 100, 70, kRed);
  int dashes = pic.count(0, 30, 100, 30, kRed);
  EXPECT_GT(solid, 300);
  EXPECT_GT(dashes, solid / 4);
  EXPECT_LT(dashes, solid * 3 / 4);
}

// Left-aligned text runs right of its point, right-aligned left of it.
TEST_F(RenderTest, TextsWithJustificationAndRotation) {
  struct Case {
    std::int16_t horizontal;
    double rotation;
    double x0, y0, x1, y1;      // where the letters must be
    double ex0, ey0, ex1, ey1;  // where they must not be
  };
  const Case cases[] = {
      {0, 0, 52, 51, 85, 59, 15, 51, 48, 59},
      {2, 0, 15, 51, 48, 59, 52, 51, 85, 59},
      {0, M_PI / 2, 41, 52, 49, 85, 41, 15, 49, 48},
  };
  for (const Case& c : cases) {
    Drawing d = square();
    standin::Text text;
    text.properties = colour(1);
    text.insertion = text.alignment = {50, 50, 0};
    text.height = 8;
    text.horizontal = c.horizontal;
    text.rotation = c.rotation;
    d.modelSpace().add(text, "HHHH");
    Picture p = picture(d);
    EXPECT_GT(p.count(c.x0, c.y0, c.x1, c.y1, kRed), 50) << c.horizontal << " " << c.rotation;
    EXPECT_EQ(p.count(c.ex0, c.ey0, c.ex1, c.ey1, kRed), 0) << c.horizontal << " " << c.rotation;
  }
}

TEST_F(RenderTest, EmptyDrawingsAndSvg) {
  Drawing empty;
  std::string error;
  std::filesystem::path png = tempDir() / "empty.png";
  ASSERT_TRUE(standin::renderPng(empty, png, error, kSize)) << error;
  Picture p(png);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.count(0, 0, 100, 100, kBlack), 0);

  Drawing d = square();
  d.modelSpace().add(standin::Line{colour(1), {10, 50, 0}, {90, 50, 0}});
  std::filesystem::path svg = tempDir() / "picture.svg";
  ASSERT_TRUE(standin::renderSvg(d, svg, error, kSize)) << error;
  std::ifstream in(svg);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().rfind("<?xml", 0), 0u);
  EXPECT_NE(text.str().find("<svg"), std::string::npos);
  EXPECT_NE(text.str().find("rgb(100%,0%,0%)"), std::string::npos);

  EXPECT_FALSE(standin::renderPng(d, tempDir() / "no" / "x.png", error, kSize));
  EXPECT_FALSE(standin::renderSvg(d, tempDir() / "no" / "x.svg", error, kSize));
}

// The colour index as the host's documentation and the DXF readers give it:
// the named colours, one hue's row through all ten shades (full and half
// saturated), a row of an in-between hue, 82 as COMPARECOLOR1's page names
// it, and the greys.
TEST(ColourTest, ColourNumbers) {
  struct Case {
    int number;
    Rgb rgb;
  };
  const Case cases[] = {
      {1, {255, 0, 0}},      {2, {255, 255, 0}},  {3, {0, 255, 0}},       {4, {0, 255, 255}},
      {5, {0, 0, 255}},      {6, {255, 0, 255}},  {7, {0, 0, 0}},         {8, {128, 128, 128}},
      {9, {192, 192, 192}},  {10, {255, 0, 0}},   {11, {255, 127, 127}},  {12, {165, 0, 0}},
      {13, {165, 82, 82}},   {14, {127, 0, 0}},   {15, {127, 63, 63}},    {16, {76, 0, 0}},
      {17, {76, 38, 38}},    {18, {38, 0, 0}},    {19, {38, 19, 19}},     {40, {255, 191, 0}},
      {41, {255, 223, 127}}, {42, {165, 124, 0}}, {43, {165, 145, 82}},   {44, {127, 95, 0}},
      {45, {127, 111, 63}},  {46, {76, 57, 0}},   {47, {76, 66, 38}},     {48, {38, 28, 0}},
      {49, {38, 33, 19}},    {82, {41, 165, 0}},  {130, {0, 255, 255}},   {170, {0, 0, 255}},
      {249, {38, 19, 23}},   {250, {51, 51, 51}}, {255, {255, 255, 255}}, {0, {0, 0, 0}},
      {256, {0, 0, 0}}};
  for (const Case& c : cases) {
    Rgb got = standin::colourOf(c.number);
    EXPECT_EQ(got.r, c.rgb.r) << c.number;
    EXPECT_EQ(got.g, c.rgb.g) << c.number;
    EXPECT_EQ(got.b, c.rgb.b) << c.number;
  }
}

}  // namespace
