// Ellipses and splines in pictures, from reading/curves.dxf: each curve
// shows where its geometry puts it and leaves blank where a wrong reading
// of it (axes, sweep, plane, weights, tangents, knots) would draw.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "curve_shapes.h"
#include "drawing.h"
#include "drawing_files.h"
#include "drawn_picture.h"
#include "fault_fixtures.h"
#include "picture.h"

namespace {

using picture_test::kBlue;
using picture_test::kCyan;
using picture_test::kGreen;
using picture_test::kMagenta;
using picture_test::kRed;
using standin::Rgb;

const Rgb kYellow{255, 255, 0};

class PictureCurvesTest : public DrawnPictureTest {};

TEST_F(PictureCurvesTest, CurvesShowWhereTheirGeometryPutsThem) {
  standin::Drawing d;
  std::string error;
  ASSERT_TRUE(standin::openDrawing(testing_support::readingFile("curves.dxf"), d, error)) << error;
  picture_test::Picture p = picture(d);
  const double c45 = std::sqrt(0.5);
  struct Probe {
    const char* what;
    double x, y;
    Rgb colour;  // blank where the colour is white
  };
  const Rgb kBlank{255, 255, 255};
  const Probe probes[] = {
      {"whole ellipse, major end", 5, 80, kRed},
      {"whole ellipse, minor end", 25, 70, kRed},
      {"whole ellipse, between", 25 + 20 * c45, 80 + 10 * c45, kRed},
      {"whole ellipse, centre", 25, 80, kBlank},
      {"half ellipse, start", 80, 93, kGreen},
      {"half ellipse, minor end", 71, 78, kGreen},
      {"half ellipse, end", 80, 63, kGreen},
      {"half ellipse, the half left out", 89, 78, kBlank},
      {"mirrored quarter", 25 + 15 * c45, 45 - 7.5 * c45, kBlue},
      {"mirrored quarter, unmirrored", 25 + 15 * c45, 45 + 7.5 * c45, kBlank},
      {"cubic's middle", 77.5, 47, kMagenta},
      {"cubic's control polygon", 77.5, 52, kBlank},
      {"weighted quadratic on its circle", 2 + 26 * c45, 2 + 26 * c45, kRed},
      {"unweighted quadratic's middle", 21.5, 21.5, kBlank},
      {"fit spline along its start tangent", 34.5, 12.2, kCyan},
      {"fit spline with natural ends", 36.3, 12.2, kBlank},
      {"fit spline's middle point", 40, 16, kCyan},
      {"bad knots: the control polygon", 65, 12.5, kYellow},
      {"ellipse in a turned block, its major end", 50, 68, kMagenta},
      {"ellipse in a turned block, its minor end", 54, 60, kMagenta},
      {"ellipse in a block, unturned", 58, 60, kBlank},
  };
  for (const Probe& probe : probes) {
    bool white = probe.colour.r == 255 && probe.colour.g == 255 && probe.colour.b == 255;
    if (white)
      EXPECT_TRUE(p.blank(probe.x, probe.y)) << probe.what;
    else
      EXPECT_TRUE(p.shows(probe.x, probe.y, probe.colour)) << probe.what;
  }
}

// The segments a curve is drawn with follow its size in the picture, up
// to a bound.
TEST_F(PictureCurvesTest, SegmentsFollowTheCurvesSizeInThePicture) {
  standin::Drawing d = open(
      "0\nSECTION\n2\nENTITIES\n"
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n50\n21\n0\n31\n0\n40\n0.5\n"
      "0\nENDSEC\n0\nEOF\n");
  auto segments = [&](int side) {
    std::filesystem::path svg = tempDir() / "curve.svg";
    std::string error;
    EXPECT_TRUE(standin::renderSvg(d, svg, error, side)) << error;
    std::ifstream in(svg);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    int count = 0;
    for (std::size_t at = s.find(" L "); at != std::string::npos; at = s.find(" L ", at + 1))
      ++count;
    return count;
  };
  int small = segments(100), large = segments(1600);
  EXPECT_GE(small, 8);
  EXPECT_GE(large, 8 * small);
  EXPECT_LE(large, standin::kMostCurveSegments);
}

}  // namespace
