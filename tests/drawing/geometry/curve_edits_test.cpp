// The curve edits under the editing commands, where the commands' tests do not reach: arcs
// through the angle 0, cuts at ends, lengths beyond a turn, corners that cannot be made,
// polyline corners too short for their radius, and joins that reverse and close a path.
#include "curve_edits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "polyline_edits.h"

namespace {

using standin::PlaneCurve;
using standin::Point3;

constexpr double kPi = 3.14159265358979323846;

double radians(double degrees) { return degrees * kPi / 180; }

// An arc's angles as degrees in [0, 360).
std::pair<double, double> degreesOf(const PlaneCurve& c) {
  auto d = [](double a) {
    double v = std::fmod(a * 180 / kPi, 360);
    return v < 0 ? v + 360 : v;
  };
  return {d(c.startAngle), d(c.endAngle)};
}

TEST(CurveEditsTest, ArcsThroughTheAngleZero) {
  // From 300 to 60 degrees round the origin, radius 10, cut by x = 5
  // (at +-60 degrees) and x = 9.
  PlaneCurve arc = standin::arcCurve({0, 0, 0}, 10, radians(300), radians(60));
  std::vector<PlaneCurve> edges{standin::lineCurve({9, -20, 0}, {9, 20, 0})};
  std::vector<double> cuts = standin::cutsAlong(arc, edges, false);
  ASSERT_EQ(cuts.size(), 2u);
  // The pick at 0 degrees lies between the two cuts: both ends stay.
  auto pieces = standin::trimmed(arc, cuts, {10, 0, 0});
  ASSERT_TRUE(pieces);
  ASSERT_EQ(pieces->size(), 2u);
  double at = std::acos(0.9) * 180 / kPi;
  EXPECT_NEAR(degreesOf((*pieces)[0]).first, 300, 1e-9);
  EXPECT_NEAR(degreesOf((*pieces)[0]).second, 360 - at, 1e-9);
  EXPECT_NEAR(degreesOf((*pieces)[1]).first, at, 1e-9);
  EXPECT_NEAR(degreesOf((*pieces)[1]).second, 60, 1e-9);
  // A cut only at an end trims nothing.
  PlaneCurve line = standin::lineCurve({0, 0, 0}, {9, 0, 0});
  EXPECT_FALSE(standin::trimmed(line, standin::cutsAlong(line, edges, false), {4, 0, 0}));
  // The end at 60 degrees extends to the line x = 0 at 90.
  std::vector<PlaneCurve> boundary{standin::lineCurve({0, 5, 0}, {0, 20, 0})};
  auto longer = standin::extended(arc, standin::cutsAlong(arc, boundary, false), {5, 8.6, 0});
  ASSERT_TRUE(longer);
  EXPECT_NEAR(degreesOf(*longer).second, 90, 1e-9);
  EXPECT_NEAR(degreesOf(*longer).first, 300, 1e-9);
  // An edge's own bounds count unless edges are extended (EDGEMODE 1).
  std::vector<PlaneCurve> shortEdge{standin::lineCurve({0, 20, 0}, {0, 30, 0})};
  EXPECT_TRUE(standin::cutsAlong(arc, shortEdge, false).empty());
  EXPECT_EQ(standin::cutsAlong(arc, shortEdge, true).size(), 2u);
}

TEST(CurveEditsTest, CirclesNeedTwoCuts) {
  PlaneCurve circle = standin::circleCurve({0, 0, 0}, 5);
  std::vector<PlaneCurve> tangent{standin::lineCurve({-10, 5, 0}, {10, 5, 0})};
  EXPECT_FALSE(standin::trimmed(circle, standin::cutsAlong(circle, tangent, false), {5, 0, 0}));
  EXPECT_FALSE(standin::extended(circle, {0.5}, {5, 0, 0}));
}

TEST(CurveEditsTest, BreakingAndLengthening) {
  PlaneCurve arc = standin::arcCurve({0, 0, 0}, 10, 0, radians(90));
  // Both points beyond the end: the piece from the first to the end goes.
  std::vector<PlaneCurve> left = standin::broken(arc, {7.07, 7.07, 0}, {-10, -1, 0});
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NEAR(degreesOf(left[0]).second, 45, 1e-2);
  // An arc cannot be lengthened to a whole turn or beyond; a line to none.
  EXPECT_FALSE(standin::lengthened(arc, {0, 10, 0}, 2 * kPi * 10));
  EXPECT_FALSE(standin::lengthened(standin::lineCurve({0, 0, 0}, {1, 0, 0}), {1, 0, 0}, 0));
  auto shorter = standin::lengthened(arc, {10, 0, 0}, 10 * radians(45));
  ASSERT_TRUE(shorter);
  EXPECT_NEAR(degreesOf(*shorter).first, 45, 1e-9);  // the start moved: the pick was near it
}

TEST(CurveEditsTest, CornersThatCannotBeMade) {
  struct Case {
    PlaneCurve a;
    Point3 pickA;
    PlaneCurve b;
    Point3 pickB;
    double radius;
    standin::CornerFault fault;
  };
  const Case cases[] = {
      // On one line: no corner, and no half circle between them.
      {standin::lineCurve({0, 0, 0}, {10, 0, 0}),
       {5, 0, 0},
       standin::lineCurve({20, 0, 0}, {30, 0, 0}),
       {25, 0, 0},
       1,
       standin::CornerFault::Parallel},
      // The tangent point would fall past the far end of the short line.
      {standin::lineCurve({0, 0, 0}, {2, 0, 0}),
       {1, 0, 0},
       standin::lineCurve({0, 0, 0}, {0, 10, 0}),
       {0, 5, 0},
       5,
       standin::CornerFault::TooLarge},
      // A line far from a small circle: no circle of radius 1 touches both.
      {standin::lineCurve({0, 0, 0}, {10, 0, 0}),
       {5, 0, 0},
       standin::circleCurve({5, 20, 0}, 1),
       {5, 19, 0},
       1,
       standin::CornerFault::TooLarge},
  };
  for (const Case& c : cases) {
    standin::CornerFault fault = standin::CornerFault::None;
    EXPECT_FALSE(standin::filleted(c.a, c.pickA, c.b, c.pickB, c.radius, fault));
    EXPECT_EQ(fault, c.fault) << c.radius;
  }
  // Two circles 10 apart, radius 3: the one circle of radius 2 touching
  // both lies midway.
  auto touch = standin::tangentCircle(standin::circleCurve({0, 0, 0}, 3), {3, 1, 0},
                                      standin::circleCurve({10, 0, 0}, 3), {7, 1, 0}, 2);
  ASSERT_TRUE(touch);
  EXPECT_NEAR(touch->centre.x, 5, 1e-9);
  EXPECT_NEAR(touch->centre.y, 0, 1e-9);
  EXPECT_NEAR(touch->onFirst.x, 3, 1e-9);
}

TEST(CurveEditsTest, PolylineCorners) {
  std::vector<standin::Vertex> v(3);
  v[0].location = {0, 0, 0};
  v[1].location = {10, 0, 0};
  v[2].location = {10, 2, 0};
  // The segment of 2 is too short for a radius of 5; 1 fits, turning left.
  std::vector<standin::Vertex> tooShort = v;
  EXPECT_FALSE(standin::filletVertex(tooShort, false, 1, 5));
  EXPECT_EQ(tooShort.size(), 3u);
  EXPECT_TRUE(standin::filletVertex(v, false, 1, 1));
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[1].location.x, 9, 1e-9);
  EXPECT_NEAR(v[1].bulge, std::tan(kPi / 8), 1e-12);
  EXPECT_NEAR(v[2].location.y, 1, 1e-9);
  // An open polyline's ends are no corners.
  EXPECT_FALSE(standin::filletVertex(v, false, 0, 1));
}

TEST(CurveEditsTest, JoiningReversesAndCloses) {
  std::vector<standin::Vertex> path =
      standin::verticesOfCurve(standin::lineCurve({0, 0, 0}, {10, 0, 0}));
  // Drawn the other way round, and an arc closing the path back to 0,0.
  std::vector<PlaneCurve> curves{standin::lineCurve({10, 10, 0}, {10, 0, 0}),
                                 standin::arcCurve({5, 10, 0}, 5, 0, kPi),
                                 standin::lineCurve({0, 10, 0}, {0, 0, 0})};
  std::vector<bool> used(curves.size(), false);
  bool closed = false;
  EXPECT_EQ(standin::joinCurves(path, closed, curves, used, 1e-9), 3);
  EXPECT_TRUE(closed);
  ASSERT_EQ(path.size(), 4u);
  EXPECT_NEAR(path[2].location.x, 10, 1e-9);
  EXPECT_NEAR(path[2].location.y, 10, 1e-9);
  EXPECT_NEAR(path[2].bulge, 1, 1e-12);  // the half circle, counter-clockwise
  EXPECT_NEAR(path[3].bulge, 0, 1e-12);
}

}  // namespace
