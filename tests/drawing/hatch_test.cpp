// HATCH: read group by group with the codes that change meaning by place,
// pictured filled (islands as holes) or with the pattern lines the file
// holds, in blocks and in a plane seen from below, and left out of a
// release-12 save with its count.
#include <cmath>
#include <string>
#include <vector>

#include "drawing.h"
#include "drawing_files.h"
#include "drawn_picture.h"
#include "extents.h"
#include "picture.h"
#include "picture_fixtures.h"
#include "render.h"

namespace {

using picture_test::kBlack;
using picture_test::kBlue;
using picture_test::kCyan;
using picture_test::kGreen;
using picture_test::kMagenta;
using picture_test::kRed;
using picture_test::Picture;
using standin::Drawing;
using standin::Hatch;
using standin::HatchEdgeType;
using standin::HatchGeometry;

constexpr double kDegree = 3.14159265358979323846 / 180;

std::string groups(std::initializer_list<std::pair<int, std::string>> list) {
  std::string out;
  for (const auto& [code, value] : list) out += std::to_string(code) + "\n" + value + "\n";
  return out;
}

// A polyline path through the points, closed.
std::string polylinePath(const std::vector<std::pair<double, double>>& points) {
  std::string out = groups({{92, "2"}, {72, "0"}, {73, "1"}, {93, std::to_string(points.size())}});
  for (const auto& [x, y] : points)
    out += groups({{10, std::to_string(x)}, {20, std::to_string(y)}});
  return out;
}

std::string line(double x0, double y0, double x1, double y1) {
  return groups({{72, "1"},
                 {10, std::to_string(x0)},
                 {20, std::to_string(y0)},
                 {11, std::to_string(x1)},
                 {21, std::to_string(y1)}});
}

std::string arc(double cx, double cy, double r, double a0, double a1, bool ccw) {
  return groups({{72, "2"},
                 {10, std::to_string(cx)},
                 {20, std::to_string(cy)},
                 {40, std::to_string(r)},
                 {50, std::to_string(a0)},
                 {51, std::to_string(a1)},
                 {73, ccw ? "1" : "0"}});
}

// A hatch of `paths` boundary paths; `pattern` is its definition lines
// (solid when empty); `plane` its elevation point and extrusion groups;
// `style` 0 normal, 1 outer, 2 ignore.
std::string hatch(int colour, int paths, const std::string& boundary,
                  const std::string& pattern = "", const std::string& plane = "",
                  const char* style = "0") {
  bool solid = pattern.empty();
  return "0\nHATCH\n" + groups({{8, "0"}, {62, std::to_string(colour)}, {100, "AcDbHatch"}}) +
         (plane.empty() ? groups({{10, "0"}, {20, "0"}, {30, "0"}}) : plane) +
         groups({{2, solid ? "SOLID" : "USER"},
                 {70, solid ? "1" : "0"},
                 {71, "0"},
                 {91, std::to_string(paths)}}) +
         boundary + groups({{75, style}, {76, solid ? "1" : "0"}}) + pattern +
         groups({{98, "1"}, {10, "25"}, {20, "25"}});
}

// Inside the square from (0, 0) to (100, 100):
// - red solid square (10..40, 10..40) with an island (20..30, 20..30);
// - green solid: lines and a counter-clockwise half circle round (80, 25),
//   radius 15, bulging right to x 95;
// - blue solid quarter disc round (70, 75), radius 20, below left: a
//   clockwise arc from 270 to 180 degrees, which the file stores negated
//   (360 - angle: 90 and 180);
// - magenta pattern over (10..40, 60..90): horizontal lines at y 65, 75,
//   85 and vertical dashes (6 on, 6 off from y 60) at x 15, 25, 35; its
//   angle (30) and scale (2) are already in the lines;
// - cyan solid square 0..10 in block HB, placed at (45, 45);
// - black solid seen from below (extrusion 0, 0, -1): its x -55..-45 lie
//   at world x 45..55, y 80..90, elevation 2.
std::string hatches() {
  std::string pattern =
      groups({{52, "30"}, {41, "2"}, {77, "0"}, {78, "2"}}) +
      groups({{53, "0"}, {43, "0"}, {44, "5"}, {45, "0"}, {46, "10"}, {79, "0"}}) +
      groups({{53, "90"}, {43, "15"}, {44, "60"}, {45, "-10"}, {46, "0"}, {79, "2"}}) +
      groups({{49, "6"}, {49, "-6"}});
  return "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nHB\n70\n0\n10\n0\n20\n0\n30\n0\n" +
         hatch(4, 1, polylinePath({{0, 0}, {10, 0}, {10, 10}, {0, 10}})) +
         "0\nENDBLK\n8\n0\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + picture_fixtures::corners() +
         hatch(1, 2,
               polylinePath({{10, 10}, {40, 10}, {40, 40}, {10, 40}}) +
                   polylinePath({{20, 20}, {30, 20}, {30, 30}, {20, 30}})) +
         hatch(3, 1,
               groups({{92, "1"}, {93, "4"}}) + line(60, 10, 80, 10) +
                   arc(80, 25, 15, -90, 90, true) + line(80, 40, 60, 40) + line(60, 40, 60, 10) +
                   groups({{97, "0"}})) +
         hatch(5, 1,
               groups({{92, "1"}, {93, "3"}}) + line(70, 75, 70, 55) +
                   arc(70, 75, 20, 90, 180, false) + line(50, 75, 70, 75)) +
         hatch(6, 1, polylinePath({{10, 60}, {40, 60}, {40, 90}, {10, 90}}), pattern) +
         "0\nINSERT\n8\n0\n2\nHB\n10\n45\n20\n45\n30\n0\n" +
         hatch(7, 1, polylinePath({{-55, 80}, {-45, 80}, {-45, 90}, {-55, 90}}), "",
               groups({{10, "0"}, {20, "0"}, {30, "2"}, {210, "0"}, {220, "0"}, {230, "-1"}})) +
         "0\nENDSEC\n0\nEOF\n";
}

std::vector<std::pair<Hatch, HatchGeometry>> hatchesOf(const standin::EntityList& list) {
  std::vector<std::pair<Hatch, HatchGeometry>> out;
  list.visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Hatch>)
      out.emplace_back(e, list.geometry(e));
  });
  return out;
}

class HatchTest : public DrawnPictureTest {};

TEST_F(HatchTest, GroupsAreReadByWhereTheyCome) {
  Drawing d = open(hatches());
  EXPECT_TRUE(d.notKept.empty());
  auto h = hatchesOf(d.modelSpace());
  ASSERT_EQ(h.size(), 5u);

  const auto& [islands, islandPaths] = h[0];
  EXPECT_TRUE(islands.solid);
  EXPECT_EQ(islands.properties.colour, 1);
  EXPECT_EQ(islandPaths.patternName, "SOLID");
  ASSERT_EQ(islandPaths.paths.size(), 2u);
  ASSERT_EQ(islandPaths.paths[1].vertices.size(), 4u);
  EXPECT_EQ(islandPaths.paths[1].vertices[2].location.x, 30.0);
  EXPECT_EQ(islandPaths.paths[1].vertices[2].location.y, 30.0);
  ASSERT_EQ(islandPaths.seeds.size(), 1u);
  EXPECT_EQ(islandPaths.seeds[0].y, 25.0);

  const HatchGeometry& edges = h[1].second;
  ASSERT_EQ(edges.paths.size(), 1u);
  ASSERT_EQ(edges.paths[0].edges.size(), 4u);
  const standin::HatchEdge& half = edges.paths[0].edges[1];
  EXPECT_EQ(half.type, HatchEdgeType::Arc);
  EXPECT_EQ(half.start.x, 80.0);
  EXPECT_EQ(half.radius, 15.0);
  EXPECT_DOUBLE_EQ(half.startAngle, -90 * kDegree);
  EXPECT_DOUBLE_EQ(half.endAngle, 90 * kDegree);
  EXPECT_TRUE(half.counterClockwise);
  EXPECT_EQ(edges.paths[0].edges[3].end.y, 10.0);
  EXPECT_FALSE(h[2].second.paths[0].edges[1].counterClockwise);

  const auto& [patterned, lines] = h[3];
  EXPECT_FALSE(patterned.solid);
  EXPECT_DOUBLE_EQ(patterned.patternAngle, 30 * kDegree);
  EXPECT_EQ(patterned.patternScale, 2.0);
  EXPECT_EQ(patterned.patternType, 0);
  ASSERT_EQ(lines.patternLines.size(), 2u);
  EXPECT_EQ(lines.patternLines[0].base.y, 5.0);
  EXPECT_EQ(lines.patternLines[0].offset.y, 10.0);
  EXPECT_TRUE(lines.patternLines[0].dashes.empty());
  EXPECT_DOUBLE_EQ(lines.patternLines[1].angle, 90 * kDegree);
  EXPECT_EQ(lines.patternLines[1].offset.x, -10.0);
  EXPECT_EQ(lines.patternLines[1].dashes, (std::vector<double>{6, -6}));

  const Hatch& below = h[4].first;
  EXPECT_EQ(below.elevation, 2.0);
  EXPECT_EQ(d.extrusion(below.extrusion).z, -1.0);
  EXPECT_EQ(h[4].second.paths[0].vertices[0].location.x, -55.0);

  auto inBlock = hatchesOf(d.blocks()[*d.blocks().find(L"HB")].entities);
  ASSERT_EQ(inBlock.size(), 1u);
  EXPECT_EQ(inBlock[0].first.properties.colour, 4);
}

// An elliptic arc and a rational spline, with its fit points, then the
// path's source objects: 40, 73 and 97 mean other things in each.
TEST_F(HatchTest, EllipseAndSplineEdges) {
  std::string boundary =
      groups({{92, "5"},
              {93, "2"},
              {72, "3"},
              {10, "1"},
              {20, "2"},
              {11, "4"},
              {21, "0"},
              {40, "0.5"},
              {50, "0"},
              {51, "180"},
              {73, "1"}}) +
      groups({{72, "4"}, {94, "2"},  {73, "1"},  {74, "0"},   {95, "6"}, {96, "3"},  {40, "0"},
              {40, "0"}, {40, "0"},  {40, "1"},  {40, "1"},   {40, "1"}, {10, "-3"}, {20, "2"},
              {42, "1"}, {10, "1"},  {20, "-2"}, {42, "0.5"}, {10, "5"}, {20, "2"},  {42, "1"},
              {97, "2"}, {11, "-3"}, {21, "2"},  {11, "5"},   {21, "2"}, {12, "1"},  {22, "0"}}) +
      groups({{97, "1"}, {330, "2F"}});
  Drawing d = open("0\nSECTION\n2\nENTITIES\n" + hatch(2, 1, boundary) + "0\nENDSEC\n0\nEOF\n");
  auto h = hatchesOf(d.modelSpace());
  ASSERT_EQ(h.size(), 1u);
  ASSERT_EQ(h[0].second.paths.size(), 1u);
  const auto& edges = h[0].second.paths[0].edges;
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0].type, HatchEdgeType::Ellipse);
  EXPECT_EQ(edges[0].end.x, 4.0);
  EXPECT_EQ(edges[0].radius, 0.5);
  EXPECT_DOUBLE_EQ(edges[0].endAngle, 180 * kDegree);
  const standin::HatchEdge& s = edges[1];
  EXPECT_EQ(s.type, HatchEdgeType::Spline);
  EXPECT_EQ(s.degree, 2);
  EXPECT_TRUE(s.rational);
  EXPECT_EQ(s.knots, (std::vector<double>{0, 0, 0, 1, 1, 1}));
  ASSERT_EQ(s.controls.size(), 3u);
  EXPECT_EQ(s.controls[1].x, 1.0);
  EXPECT_EQ(s.controls[1].y, -2.0);
  EXPECT_EQ(s.controls[1].z, 0.5);  // its weight
  ASSERT_EQ(s.fitPoints.size(), 2u);
  EXPECT_EQ(s.fitPoints[1].x, 5.0);
}

TEST_F(HatchTest, PicturesFillAndPatternThem) {
  Picture p = picture(open(hatches()));
  struct Probe {
    const char* what;
    double x, y;
    standin::Rgb colour;
  };
  const Probe shown[] = {
      {"solid", 15, 15, kRed},
      {"solid round its island", 35, 25, kRed},
      {"inside the half circle", 92, 25, kGreen},
      {"clockwise quarter", 62, 68, kBlue},
      {"pattern's horizontal line", 30, 75, kMagenta},
      {"pattern's vertical dash", 25, 62, kMagenta},
      {"in a block", 50, 50, kCyan},
      {"seen from below", 50, 85, kBlack},
  };
  for (const Probe& s : shown) EXPECT_TRUE(p.shows(s.x, s.y, s.colour)) << s.what;
  const Probe blank[] = {
      {"island", 25, 25, {}},
      {"beyond the half circle", 92, 12, {}},
      {"the clockwise arc's other quarters", 78, 68, {}},
      {"", 78, 82, {}},
      {"", 62, 82, {}},
      {"between pattern lines", 30, 70, {}},
      {"a gap of the dashes", 25, 69, {}},
      {"beside the patterned square", 45, 70, {}},
  };
  for (const Probe& b : blank) EXPECT_TRUE(p.blank(b.x, b.y)) << b.what << " " << b.x << "," << b.y;
}

TEST_F(HatchTest, SaveLeavesThemOutAndCountsThem) {
  Drawing d = open(hatches());
  std::filesystem::path saved = tempDir() / "saved.dxf";
  std::string error, losses;
  ASSERT_TRUE(standin::saveDrawing(d, saved, error, &losses)) << error;
  EXPECT_EQ(losses, "6 HATCH not saved");
  Drawing back;
  ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
  EXPECT_EQ(back.modelSpace().count(standin::EntityKind::Hatch), 0u);
  EXPECT_EQ(back.modelSpace().count(standin::EntityKind::Point), 2u);
  EXPECT_EQ(back.modelSpace().count(standin::EntityKind::Insert), 1u);
}

TEST_F(HatchTest, ExtentsCoverTheBoundaryInTheWorld) {
  Drawing d = open(
      "0\nSECTION\n2\nENTITIES\n" +
      hatch(7, 1, groups({{92, "1"}, {93, "2"}}) + arc(0, 0, 5, 0, 180, true) + line(-5, 0, 5, 0),
            "", groups({{30, "3"}, {210, "0"}, {220, "0"}, {230, "-1"}})) +
      "0\nENDSEC\n0\nEOF\n");
  standin::Point3 low, high;
  ASSERT_TRUE(standin::modelSpaceExtents(d, low, high));
  // The half disc above its x axis, mirrored: x runs the other way, z down.
  EXPECT_NEAR(low.x, -5, 1e-9);
  EXPECT_NEAR(high.x, 5, 1e-9);
  EXPECT_NEAR(low.y, 0, 1e-9);
  EXPECT_NEAR(high.y, 5, 1e-9);
  EXPECT_NEAR(low.z, -3, 1e-9);
}

// A solid hatch over the rectangle, filled with a gradient from `first` to
// `second` (0xRRGGBB) by `name` at angle 0.
std::string gradient(double x0, double y0, double x1, double y1, const char* name,
                     std::uint32_t first, std::uint32_t second) {
  std::string h = hatch(7, 1, polylinePath({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}));
  return h + groups({{450, "1"},
                     {451, "0"},
                     {460, "0.0"},
                     {461, "0.0"},
                     {452, "0"},
                     {462, "1.0"},
                     {453, "2"},
                     {463, "0.0"},
                     {63, "1"},
                     {421, std::to_string(first)},
                     {463, "1.0"},
                     {63, "5"},
                     {421, std::to_string(second)},
                     {470, name}});
}

// Gradients show their two colours where their blend puts them, not the
// hatch's own colour (black here).
TEST_F(HatchTest, GradientsBlendTheirColours) {
  const std::uint32_t red = 0xFF0000, blue = 0x0000FF;
  Picture p =
      picture(open("0\nSECTION\n2\nENTITIES\n" + picture_fixtures::corners() +
                   gradient(10, 10, 90, 30, "LINEAR", red, blue) +
                   gradient(10, 40, 90, 60, "INVCYLINDER", red, blue) +
                   gradient(30, 65, 70, 95, "SPHERICAL", red, blue) + "0\nENDSEC\n0\nEOF\n"));
  struct Probe {
    const char* what;
    double x, y;
    bool redder;  // more red than blue, else more blue than red
  };
  const Probe probes[] = {
      {"linear: its start", 12, 20, true},
      {"linear: its end", 88, 20, false},
      {"inverse cylinder: its edge", 12, 50, false},
      {"inverse cylinder: its middle", 50, 50, true},
      {"inverse cylinder: its other edge", 88, 50, false},
      {"sphere: its centre", 50, 80, false},
      {"sphere: its corner", 31, 66, true},
  };
  for (const Probe& c : probes) {
    standin::Rgb got = p.pixel(p.column(c.x), p.row(c.y));
    EXPECT_EQ(got.r > got.b + 60, c.redder) << c.what << ": " << int(got.r) << "," << int(got.b);
    EXPECT_EQ(got.b > got.r + 60, !c.redder) << c.what << ": " << int(got.r) << "," << int(got.b);
  }
}

// Three squares, each with an island holding an island of its own, in the
// three styles: normal fills the ring and the innermost square, outer the
// ring only, ignore the whole square.
TEST_F(HatchTest, StylesFillBetweenTheirLoops) {
  std::string entities;
  for (int k = 0; k < 3; ++k) {
    double x = 5 + 33 * k;
    auto square = [&](double in) {
      return polylinePath(
          {{x + in, 40 + in}, {x + 25 - in, 40 + in}, {x + 25 - in, 65 - in}, {x + in, 65 - in}});
    };
    const char* style[] = {"0", "1", "2"};
    entities += hatch(1, 3, square(0) + square(5) + square(9), "", "", style[k]);
  }
  Picture p = picture(open("0\nSECTION\n2\nENTITIES\n" + picture_fixtures::corners() + entities +
                           "0\nENDSEC\n0\nEOF\n"));
  struct Probe {
    double x;        // from the square's left
    bool filled[3];  // normal, outer, ignore
  };
  const Probe probes[] = {
      {2.5, {true, true, true}},    // the ring inside the square
      {7, {false, false, true}},    // the island
      {12.5, {true, false, true}},  // the island's island
  };
  for (int k = 0; k < 3; ++k)
    for (const Probe& probe : probes) {
      double x = 5 + 33 * k + probe.x;
      if (probe.filled[k])
        EXPECT_TRUE(p.shows(x, 52.5, kRed)) << "style " << k << " at " << probe.x;
      else
        EXPECT_TRUE(p.blank(x, 52.5)) << "style " << k << " at " << probe.x;
    }
}

}  // namespace
