// Pictures as a plot shows a drawing: points in the drawing's point style,
// layers that are not plotted left out, and polylines with widths filled
// as their outlines.
#include <cmath>
#include <string>

#include "drawn_picture.h"
#include "picture.h"
#include "picture_fixtures.h"
#include "render.h"

namespace {

using picture_test::kBlue;
using picture_test::kGreen;
using picture_test::kRed;
using picture_test::Picture;

using PlotPictureTest = DrawnPictureTest;

// The picture is 400 pixels high; 5% of it (the figure's size where
// $PDSIZE is 0) is 20 pixels, about 5.4 units.
TEST_F(PlotPictureTest, PointsInThePointStyle) {
  struct Case {
    int mode;
    double size;
    std::vector<std::pair<double, double>> shown, blank;
  };
  const Case cases[] = {
      {0, 0, {{50, 50}}, {{51.2, 50}, {50, 51.2}}},    // a dot, no cross
      {1, 0, {}, {{50, 50}}},                          // nothing
      {2, 10, {{54, 50}, {50, 46}}, {{54, 54}}},       // a plus 10 units across
      {3, 10, {{54, 54}, {46, 46}}, {{54, 50}}},       // a cross
      {4, 10, {{50, 54}}, {{50, 46}}},                 // a tick upwards
      {34, 10, {{53.5, 53.5}, {55, 50}}, {{58, 50}}},  // a plus in a circle
      {64, 10, {{55, 52}, {50, 50}}, {{52, 52}}},      // a dot in a square
      {3, -20, {{60, 60}}, {{50, 60}}},                // 20% of the picture's height
      {3, 0, {{52, 52}}, {{58, 58}}},                  // 5% of it
  };
  for (const Case& c : cases) {
    Picture p = picture(picture_fixtures::pointStyle(c.mode, c.size));
    for (auto [x, y] : c.shown)
      EXPECT_TRUE(p.shows(x, y, kRed)) << c.mode << " " << c.size << " at " << x << "," << y;
    for (auto [x, y] : c.blank)
      EXPECT_TRUE(p.blank(x, y)) << c.mode << " " << c.size << " at " << x << "," << y;
  }
}

TEST_F(PlotPictureTest, LayersThatAreNotPlottedAreLeftOut) {
  Picture p = picture(picture_fixtures::kUnplottedLayers);
  EXPECT_TRUE(p.shows(50, 80, kBlue));
  EXPECT_TRUE(p.blank(50, 50));  // DEFPOINTS
  EXPECT_TRUE(p.blank(50, 20));  // plot flag off
}

TEST_F(PlotPictureTest, PolylineWidthsAsAPlotFillsThem) {
  Picture p = picture(picture_fixtures::kWidePolylines);
  // Square ends, not round ones, at the open ends.
  EXPECT_TRUE(p.shows(21, 85, kRed));
  EXPECT_TRUE(p.shows(50, 89, kRed));
  EXPECT_TRUE(p.blank(17, 85));
  EXPECT_TRUE(p.blank(83, 85));
  // The arc widens from its start to its end: 5 units out from its middle
  // line it is blank near the start and covered near the end.
  auto around = [](double degrees, double radius) {
    double a = degrees * M_PI / 180;
    return std::pair<double, double>{50 + radius * std::cos(a), 45 + radius * std::sin(a)};
  };
  auto [sx, sy] = around(160, 35);
  auto [ex, ey] = around(20, 35);
  EXPECT_TRUE(p.blank(sx, sy));
  EXPECT_TRUE(p.shows(ex, ey, kBlue));
  auto [mx, my] = around(90, 33);  // the middle, 8 wide
  EXPECT_TRUE(p.shows(mx, my, kBlue));
  // The join's outer corner is filled, mitred, with no notch.
  EXPECT_TRUE(p.shows(53.3, 6.7, kGreen));
  EXPECT_TRUE(p.blank(56, 4));
}

}  // namespace
