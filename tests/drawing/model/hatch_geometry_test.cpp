// A hatch's boundary flattened to loops, its pattern clipped to them by the
// even-odd rule, the bounds that keep a hostile pattern finite, and the
// boundary moved by turns, mirrors and scales.
#include "hatch_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using standin::HatchEdge;
using standin::HatchEdgeType;
using standin::HatchGeometry;
using standin::HatchPath;
using standin::Point3;

constexpr double kPi = 3.14159265358979323846;

HatchEdge line(double x0, double y0, double x1, double y1) {
  HatchEdge e;
  e.start = {x0, y0, 0};
  e.end = {x1, y1, 0};
  return e;
}

HatchEdge arc(double r, double a0, double a1, bool ccw) {
  HatchEdge e;
  e.type = HatchEdgeType::Arc;
  e.radius = r;
  e.startAngle = a0 * kPi / 180;
  e.endAngle = a1 * kPi / 180;
  e.counterClockwise = ccw;
  return e;
}

HatchGeometry edges(std::vector<HatchEdge> list) {
  HatchGeometry g;
  HatchPath p;
  p.edges = std::move(list);
  g.paths.push_back(p);
  return g;
}

HatchGeometry polygons(const std::vector<std::vector<Point3>>& rings) {
  HatchGeometry g;
  for (const auto& ring : rings) {
    HatchPath p;
    p.flags = 2;
    for (const Point3& q : ring) p.vertices.push_back(standin::Vertex{q, 0, 0, 0});
    g.paths.push_back(p);
  }
  return g;
}

HatchGeometry quarterSpline() {
  HatchEdge s;
  s.type = HatchEdgeType::Spline;
  s.degree = 2;
  s.rational = true;
  s.knots = {0, 0, 0, 1, 1, 1};
  s.controls = {{1, 0, 1}, {1, 1, std::sqrt(0.5)}, {0, 1, 1}};
  return edges({line(0, 0, 1, 0), s, line(0, 1, 0, 0)});
}

HatchGeometry halfEllipse() {
  HatchEdge e;
  e.type = HatchEdgeType::Ellipse;
  e.end = {2, 0, 0};
  e.radius = 0.5;
  e.endAngle = kPi;
  return edges({e, line(-2, 0, 2, 0)});
}

HatchGeometry bulgedHalf() {
  HatchGeometry g = polygons({{{0, 0, 0}, {2, 0, 0}}});
  g.paths[0].vertices[0].bulge = 1;  // a half circle right of the way: below
  return g;
}

// Each boundary lies on its curve or on its straight edges, on the side
// the file means, and reaches the curve's far point.
TEST(HatchLoops, CurvesAreFlattenedOnTheirSide) {
  struct Case {
    const char* what;
    HatchGeometry geometry;
    std::function<bool(const Point3&)> onCurve;  // or on a straight edge
    std::function<bool(const Point3&)> side;
    Point3 far;
  };
  auto radius = [](double r, double cx = 0) {
    return [=](const Point3& p) {
      return std::fabs(std::hypot(p.x - cx, p.y) - r) < 1e-9 || std::fabs(p.x) < 1e-12 ||
             std::fabs(p.y) < 1e-12;
    };
  };
  const double s = std::sqrt(0.5);
  const Case cases[] = {
      {"counter-clockwise quarter",
       edges({line(0, 0, 1, 0), arc(1, 0, 90, true), line(0, 1, 0, 0)}),
       radius(1),
       [](const Point3& p) { return p.x > -1e-12 && p.y > -1e-12; },
       {s, s, 0}},
      // Clockwise from 270 to 180 degrees: stored as 360 - angle.
      {"clockwise quarter",
       edges({line(0, 0, 0, -1), arc(1, 90, 180, false), line(-1, 0, 0, 0)}),
       radius(1),
       [](const Point3& p) { return p.x < 1e-12 && p.y < 1e-12; },
       {-s, -s, 0}},
      {"half ellipse",
       halfEllipse(),
       [](const Point3& p) {
         return std::fabs(p.x * p.x / 4 + p.y * p.y - 1) < 1e-9 || std::fabs(p.y) < 1e-12;
       },
       [](const Point3& p) { return p.y > -1e-12; },
       {0, 1, 0}},
      {"rational spline quarter",
       quarterSpline(),
       radius(1),
       [](const Point3& p) { return p.x > -1e-12 && p.y > -1e-12; },
       {s, s, 0}},
      {"bulged polyline",
       bulgedHalf(),
       radius(1, 1),
       [](const Point3& p) { return p.y < 1e-12; },
       {1, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin::HatchLoops loops = standin::boundaryLoops(c.geometry);
    ASSERT_EQ(loops.ends.size(), 1u);
    EXPECT_GT(loops.points.size(), 16u);
    double nearest = HUGE_VAL;
    for (const Point3& p : loops.points) {
      EXPECT_TRUE(c.onCurve(p)) << p.x << "," << p.y;
      EXPECT_TRUE(c.side(p)) << p.x << "," << p.y;
      nearest = std::min(nearest, std::hypot(p.x - c.far.x, p.y - c.far.y));
    }
    EXPECT_LT(nearest, 0.03);
  }
}

double totalLength(const standin::HatchLoops& loops,
                   const std::vector<standin::HatchPatternLine>& lines, bool* whole = nullptr,
                   standin::HatchBudget budget = {1'000'000, 1'000'000}) {
  double total = 0;
  bool done = standin::patternDashes(loops, lines, budget, [&](const Point3& a, const Point3& b) {
    total += std::hypot(b.x - a.x, b.y - a.y);
  });
  if (whole != nullptr) *whole = done;
  return total;
}

standin::HatchPatternLine family(double degrees, Point3 base, Point3 offset,
                                 std::vector<double> dashes = {}) {
  return standin::HatchPatternLine{degrees * kPi / 180, base, offset, std::move(dashes)};
}

// A square of 10 with an island of 4: lines one apart cover 100 - 16.
TEST(HatchPattern, LinesAreClippedEvenOdd) {
  standin::HatchLoops loops =
      standin::boundaryLoops(polygons({{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                       {{3, 3, 0}, {7, 3, 0}, {7, 7, 0}, {3, 7, 0}}}));
  struct Case {
    const char* what;
    standin::HatchPatternLine line;
    double length;
  };
  const Case cases[] = {
      {"horizontal", family(0, {0, 0.5, 0}, {0, 1, 0}), 84},
      {"vertical, offset leftwards", family(90, {0.5, 0, 0}, {-1, 0, 0}), 84},
      // Dashes from each line's own point: [0, 1], [2, 3] ... 5 a line, 2
      // and 1 beside the island.
      {"dashed", family(0, {0, 0.5, 0}, {0, 1, 0}, {1, -1}), 6 * 5 + 4 * 3},
      // Each line's dashes start at base + k * offset: a shift of 2 along
      // a period of 4 puts odd lines' dashes at [2, 3], [6, 7].
      {"dashes from each line's own point", family(0, {0, 0.5, 0}, {2, 1, 0}, {1, -3}), 21},
  };
  for (const Case& c : cases) {
    bool whole = false;
    EXPECT_NEAR(totalLength(loops, {c.line}, &whole), c.length, 1e-9) << c.what;
    EXPECT_TRUE(whole) << c.what;
  }
}

// A tiny offset over a huge area, and tiny dashes: the lines and dashes
// stop at the hatch's bounds and the picture's, and say they were cut.
TEST(HatchPattern, HostilePatternsStayBounded) {
  standin::HatchLoops loops =
      standin::boundaryLoops(polygons({{{0, 0, 0}, {1e6, 0, 0}, {1e6, 1e6, 0}, {0, 1e6, 0}}}));
  struct Case {
    const char* what;
    standin::HatchPatternLine line;
    bool drawn;  // some of it, cut at the bounds; else nothing
  };
  const Case cases[] = {
      {"dense lines", family(0, {0, 0, 0}, {0, 1e-6, 0}), true},
      {"fine dashes", family(0, {0, 0, 0}, {0, 1e5, 0}, {1e-6, -1e-6}), true},
      {"lines beyond every number", family(0, {0, -1e300, 0}, {0, 1e-300, 0}), false},
  };
  for (const Case& c : cases) {
    standin::HatchBudget budget{1'000'000, 10'000'000};
    long dashes = 0;
    bool whole = standin::patternDashes(loops, {c.line}, budget,
                                        [&](const Point3&, const Point3&) { ++dashes; });
    EXPECT_LE(dashes, standin::kMostHatchDashes) << c.what;
    EXPECT_EQ(dashes > 0, c.drawn) << c.what;
    EXPECT_EQ(whole, !c.drawn) << c.what;
  }
  // A picture's budget spent: nothing more is drawn.
  standin::HatchBudget spent{0, 0};
  bool whole = true;
  EXPECT_EQ(totalLength(loops, {family(0, {0, 0.5, 0}, {0, 1e5, 0})}, &whole, spent), 0);
  EXPECT_FALSE(whole);
}

// How far the point of `from` lies that is farthest from every point of `to`.
double farthest(const std::vector<Point3>& from, const std::vector<Point3>& to) {
  double worst = 0;
  for (const Point3& p : from) {
    double nearest = HUGE_VAL;
    for (const Point3& q : to) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
    worst = std::max(worst, nearest);
  }
  return worst;
}

// Moved by turns, mirrors and scales, each boundary point lands where the
// map puts the original one.
TEST(HatchMap, BoundariesMoveWithTheMap) {
  HatchGeometry g =
      edges({line(0, 0, 1, 0), arc(1, 0, 90, true), line(0, 1, -1, 0), arc(1, 180, 270, false)});
  for (const HatchGeometry& more : {halfEllipse(), quarterSpline(), bulgedHalf()})
    g.paths.push_back(more.paths[0]);
  const double c = std::cos(0.5), s = std::sin(0.5);
  struct Case {
    const char* what;
    standin::PlaneMap map;
  };
  const Case cases[] = {
      {"turned", {c, -s, 3, s, c, -2}},
      {"mirrored", {-1, 0, 0, 0, 1, 0}},
      {"scaled and moved", {2, 0, 5, 0, 2, 7}},
      {"turned and mirrored", {c, s, 1, s, -c, 1}},
  };
  standin::HatchLoops before = standin::boundaryLoops(g);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HatchGeometry moved = g;
    standin::mapHatch(moved, k.map);
    standin::HatchLoops after = standin::boundaryLoops(moved);
    ASSERT_EQ(after.ends.size(), before.ends.size());
    // Both ways: points that meet may merge on one side and not the other.
    std::vector<Point3> want;
    for (const Point3& p : before.points) want.push_back(k.map.apply(p));
    EXPECT_LT(farthest(want, after.points), 1e-9);
    EXPECT_LT(farthest(after.points, want), 1e-9);
  }
}

// Squares as loops, each from its lower left corner counter-clockwise.
standin::HatchLoops squares(const std::vector<std::array<double, 3>>& corners) {
  standin::HatchLoops loops;
  for (const auto& [x, y, side] : corners) {
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {side, 0.0}, {side, side}, {0.0, side}})
      loops.points.push_back(Point3{x + dx, y + dy, 0});
    loops.ends.push_back(loops.points.size());
  }
  return loops;
}

// The styles: normal fills between every loop, outer only the outermost
// area (its island's island is no more), ignore the outermost loops
// whole. A square beside the nest is outermost too, its island a first
// level.
TEST(HatchStyles, KeepTheLoopsTheirStyleFillsBetween) {
  const standin::HatchLoops nest =
      squares({{0, 0, 30}, {5, 5, 20}, {10, 10, 10}, {40, 0, 10}, {42, 2, 4}});
  struct Case {
    int style;
    std::vector<double> kept;  // the first x of each loop kept
  };
  const Case cases[] = {
      {0, {0, 5, 10, 40, 42}},
      {1, {0, 5, 40, 42}},
      {2, {0, 40}},
      {7, {0, 5, 10, 40, 42}},  // unknown: as normal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    standin::HatchLoops kept = standin::filledLoops(nest, c.style);
    ASSERT_EQ(kept.ends.size(), c.kept.size());
    ASSERT_EQ(kept.points.size(), 4 * c.kept.size());
    for (std::size_t i = 0; i < c.kept.size(); ++i)
      EXPECT_EQ(kept.points[4 * i].x, c.kept[i]) << "loop " << i;
  }
}

// Loops too many to sort out within the work bound are all kept rather
// than taking without end: the island after 2100 squares side by side is
// still a hole, though the ignore style would fill over it.
TEST(HatchStyles, TooManyLoopsKeepEveryLoop) {
  std::vector<std::array<double, 3>> corners;
  for (int i = 0; i < 2100; ++i) corners.push_back({i * 2.0, 0, 1});
  corners.push_back({0.25, 0.25, 0.5});
  const standin::HatchLoops many = squares(corners);
  EXPECT_EQ(standin::filledLoops(many, 2).ends.size(), many.ends.size());
  // A few are sorted out: the island goes.
  EXPECT_EQ(standin::filledLoops(squares({corners[0], corners[1], corners.back()}), 2).ends.size(),
            2u);
}

}  // namespace
