// ELLIPSE and SPLINE: read with their groups from reading/curves.dxf, left
// out of release-12 saves and counted, measured by the extents, and the
// forms a spline is drawn in when its data is good and when it is not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "curve_shapes.h"
#include "drawing.h"
#include "drawing_files.h"
#include "extents.h"
#include "fault_fixtures.h"
#include "opened_drawing.h"

namespace {

using standin::Drawing;
using standin::Ellipse;
using standin::Point3;
using standin::Spline;
using standin::SplineForm;
using standin::SplineShape;

void expectPoint(const Point3& p, Point3 want, const std::string& what) {
  EXPECT_DOUBLE_EQ(p.x, want.x) << what;
  EXPECT_DOUBLE_EQ(p.y, want.y) << what;
  EXPECT_DOUBLE_EQ(p.z, want.z) << what;
}

class CurvesTest : public OpenedDrawingTest {
 protected:
  Drawing fixture() {
    Drawing d;
    std::string error;
    EXPECT_TRUE(standin::openDrawing(testing_support::readingFile("curves.dxf"), d, error))
        << error;
    return d;
  }
};

TEST_F(CurvesTest, EllipsesKeepTheirAxesParametersAndPlane) {
  Drawing d = fixture();
  EXPECT_TRUE(d.notKept.empty());
  struct Want {
    Point3 centre, major;
    double ratio, start, end, extrusionZ;
    int colour;
  };
  const Want want[] = {
      {{25, 80, 0}, {20, 0, 0}, 0.5, 0, 2 * M_PI, 1, 1},
      {{80, 78, 0}, {0, 15, 0}, 0.6, 0, M_PI, 1, 3},
      {{25, 45, 0}, {15, 0, 0}, 0.5, 0, M_PI / 2, -1, 5},
  };
  std::vector<Ellipse> got = entitiesOf<Ellipse>(d.modelSpace());
  ASSERT_EQ(got.size(), std::size(want));
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::string what = "ellipse " + std::to_string(i);
    expectPoint(got[i].centre, want[i].centre, what + " centre");
    expectPoint(got[i].majorAxis, want[i].major, what + " major axis");
    EXPECT_EQ(got[i].ratio, want[i].ratio) << what;
    EXPECT_NEAR(got[i].startParameter, want[i].start, 1e-12) << what;
    EXPECT_NEAR(got[i].endParameter, want[i].end, 1e-12) << what;
    EXPECT_EQ(d.extrusion(got[i].extrusion).z, want[i].extrusionZ) << what;
    EXPECT_EQ(got[i].properties.colour, want[i].colour) << what;
  }
  std::vector<Ellipse> inBlock =
      entitiesOf<Ellipse>(d.blocks()[*d.blocks().find(L"OVAL")].entities);
  ASSERT_EQ(inBlock.size(), 1u);
  EXPECT_EQ(inBlock[0].ratio, 0.5);
  EXPECT_EQ(inBlock[0].properties.colour, standin::kColourByBlock);
}

TEST_F(CurvesTest, SplinesKeepTheirKnotsWeightsAndPoints) {
  Drawing d = fixture();
  const standin::EntityList& m = d.modelSpace();
  std::vector<Spline> got = entitiesOf<Spline>(m);
  ASSERT_EQ(got.size(), 4u);
  struct Want {
    int flags, degree;
    std::vector<double> knots, weights;
    std::vector<Point3> control, fit;
  };
  const Want want[] = {
      {8,
       3,
       {0, 0, 0, 0, 1, 1, 1, 1},
       {},
       {{60, 32, 0}, {60, 52, 0}, {95, 52, 0}, {95, 32, 0}},
       {}},
      {12,
       2,
       {0, 0, 0, 1, 1, 1},
       {1, std::sqrt(0.5), 1},
       {{28, 2, 0}, {28, 28, 0}, {2, 28, 0}},
       {}},
      {8, 3, {}, {}, {}, {{32, 5, 0}, {40, 16, 0}, {48, 5, 0}}},
      {8, 3, {0, 0, 0, 0, 1}, {}, {{60, 5, 0}, {70, 20, 0}, {80, 5, 0}, {90, 20, 0}}, {}},
  };
  for (std::size_t i = 0; i < got.size(); ++i) {
    std::string what = "spline " + std::to_string(i);
    const Spline& s = got[i];
    EXPECT_EQ(s.flags, want[i].flags) << what;
    EXPECT_EQ(s.degree, want[i].degree) << what;
    ASSERT_EQ(s.knotCount, want[i].knots.size()) << what;
    for (std::size_t k = 0; k < s.knotCount; ++k) EXPECT_EQ(m.knot(s, k), want[i].knots[k]) << what;
    ASSERT_EQ(s.weightCount, want[i].weights.size()) << what;
    for (std::size_t k = 0; k < s.weightCount; ++k)
      EXPECT_DOUBLE_EQ(m.weight(s, k), want[i].weights[k]) << what;
    ASSERT_EQ(s.controlCount, want[i].control.size()) << what;
    for (std::size_t k = 0; k < s.controlCount; ++k)
      expectPoint(m.controlPoint(s, k), want[i].control[k], what + " control point");
    ASSERT_EQ(s.fitCount, want[i].fit.size()) << what;
    for (std::size_t k = 0; k < s.fitCount; ++k)
      expectPoint(m.fitPoint(s, k), want[i].fit[k], what + " fit point");
  }
  expectPoint(got[2].startTangent, {0, 1, 0}, "start tangent");
  expectPoint(got[2].endTangent, {0, -1, 0}, "end tangent");
  expectPoint(got[0].startTangent, {0, 0, 0}, "no tangent");
}

// Release 12 holds neither kind: the save names them with their counts,
// and what it holds survives.
TEST_F(CurvesTest, SavesLeaveThemOutAndCountThem) {
  const std::string points =
      "0\nPOINT\n8\n0\n10\n1\n20\n2\n30\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0"
      "\n";
  const std::string ellipse =
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n";
  const std::string spline =
      "0\nSPLINE\n8\n0\n70\n8\n71\n1\n40\n0\n40\n0\n40\n1\n40\n1\n"
      "10\n0\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n";
  struct Case {
    std::string entities;
    const char* report;
  };
  const Case cases[] = {
      {points, ""},
      {ellipse + points + ellipse, "2 ELLIPSE not saved"},
      {spline + points, "1 SPLINE not saved"},
      {ellipse + spline + points + ellipse + spline + ellipse, "3 ELLIPSE, 2 SPLINE not saved"},
  };
  for (const Case& c : cases) {
    Drawing d = open("0\nSECTION\n2\nENTITIES\n" + c.entities + "0\nENDSEC\n0\nEOF\n");
    std::filesystem::path saved = tempDir() / "saved.dxf";
    std::string error, report;
    ASSERT_TRUE(standin::saveDrawing(d, saved, error, &report)) << error;
    EXPECT_EQ(report, c.report);
    Drawing back;
    ASSERT_TRUE(standin::openDrawing(saved, back, error)) << error;
    EXPECT_EQ(back.modelSpace().size(), 2u) << c.report;
    EXPECT_EQ(back.modelSpace().count(standin::EntityKind::Point), 1u) << c.report;
  }
}

// An ellipse's box is its own, not its axes' ends; a spline's lies within
// its control points, or around the points a fit spline is drawn through.
TEST_F(CurvesTest, ExtentsCoverThem) {
  struct Case {
    const char* what;
    std::string entity;
    Point3 low, high;
    double tolerance;
  };
  const std::string tilted =
      "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n3\n21\n4\n31\n0\n40\n0.4\n";
  const Case cases[] = {
      {"whole ellipse", tilted, {-3.4, -std::sqrt(17.44), 0}, {3.4, std::sqrt(17.44), 0}, 1e-12},
      {"half ellipse",
       tilted + "41\n0\n42\n3.141592653589793\n",
       {-3.4, -4, 0},
       {3, std::sqrt(17.44), 0},
       1e-12},
      {"mirrored quarter",
       "0\nELLIPSE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n2\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n"
       "1.5707963267948966\n210\n0\n220\n0\n230\n-1\n",
       {0, -1, 0},
       {2, 0, 0},
       1e-12},
      {"spline by its control points",
       "0\nSPLINE\n8\n0\n70\n8\n71\n2\n40\n0\n40\n0\n40\n0\n40\n1\n40\n1\n40\n1\n"
       "10\n0\n20\n0\n30\n0\n10\n5\n20\n8\n30\n1\n10\n10\n20\n0\n30\n0\n",
       {0, 0, 0},
       {10, 8, 1},
       0},
      // Through (0, 0), (5, 4), (10, 0): the curve's top is the middle point.
      {"spline through fit points",
       "0\nSPLINE\n8\n0\n70\n8\n71\n3\n11\n0\n21\n0\n31\n0\n11\n5\n21\n4\n31\n0\n11\n10\n21\n0\n31"
       "\n"
       "0\n",
       {0, 0, 0},
       {10, 4, 0},
       1e-9},
  };
  for (const Case& c : cases) {
    Drawing d = open("0\nSECTION\n2\nENTITIES\n" + c.entity + "0\nENDSEC\n0\nEOF\n");
    Point3 low, high;
    ASSERT_TRUE(standin::modelSpaceExtents(d, low, high)) << c.what;
    EXPECT_NEAR(low.x, c.low.x, c.tolerance) << c.what;
    EXPECT_NEAR(low.y, c.low.y, c.tolerance) << c.what;
    EXPECT_NEAR(low.z, c.low.z, c.tolerance) << c.what;
    EXPECT_NEAR(high.x, c.high.x, c.tolerance) << c.what;
    EXPECT_NEAR(high.y, c.high.y, c.tolerance) << c.what;
    EXPECT_NEAR(high.z, c.high.z, c.tolerance) << c.what;
  }
}

// Good data is drawn by its knots; bad data as the control polygon, or
// through the fit points where there are some.
TEST_F(CurvesTest, BadSplineDataFallsBackToThePolygon) {
  const std::vector<Point3> square{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  auto shape = [&](int degree, std::vector<double> knots, std::vector<double> weights = {}) {
    SplineShape s;
    s.degree = degree;
    s.knots = std::move(knots);
    s.weights = std::move(weights);
    s.controlPoints = square;
    return s;
  };
  struct Case {
    const char* what;
    SplineShape s;
    SplineForm form;
  };
  SplineShape fitted = shape(3, {0, 1});
  fitted.fitPoints = {{0, 0, 0}, {2, 2, 0}};
  SplineShape single;
  single.controlPoints = {{1, 1, 0}};
  const Case cases[] = {
      {"clamped cubic", shape(3, {0, 0, 0, 0, 1, 1, 1, 1}), SplineForm::Control},
      {"uniform quadratic", shape(2, {0, 1, 2, 3, 4, 5, 6}), SplineForm::Control},
      {"weighted", shape(1, {0, 0, 1, 2, 3, 3}, {1, 2, 3, 4}), SplineForm::Control},
      {"a knot short", shape(3, {0, 0, 0, 0, 1, 1, 1}), SplineForm::Polygon},
      {"a knot too many", shape(3, {0, 0, 0, 0, 1, 1, 1, 1, 1}), SplineForm::Polygon},
      {"decreasing knots", shape(3, {0, 0, 0, 0, 2, 1, 1, 1}), SplineForm::Polygon},
      {"degree 0", shape(0, {0, 1, 2, 3}), SplineForm::Polygon},
      {"degree above the points", shape(4, {0, 0, 0, 0, 0, 1, 1, 1, 1}), SplineForm::Polygon},
      {"huge degree", shape(30000, {}), SplineForm::Polygon},
      {"a zero weight", shape(1, {0, 0, 1, 2, 3, 3}, {1, 0, 1, 1}), SplineForm::Polygon},
      {"a negative weight", shape(1, {0, 0, 1, 2, 3, 3}, {1, -1, 1, 1}), SplineForm::Polygon},
      {"weights short", shape(1, {0, 0, 1, 2, 3, 3}, {1, 1}), SplineForm::Polygon},
      {"no span", shape(1, {1, 1, 1, 1, 1, 1}), SplineForm::Polygon},
      {"bad knots, fit points", fitted, SplineForm::Fit},
      {"one point", single, SplineForm::Nothing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(standin::splineForm(c.s), c.form) << c.what;
    std::vector<Point3> points;
    standin::flattenSpline(c.s, 64, points);
    if (c.form == SplineForm::Polygon) {
      ASSERT_EQ(points.size(), square.size()) << c.what;
      for (std::size_t k = 0; k < points.size(); ++k)
        expectPoint(points[k], square[k], std::string(c.what) + " polygon");
    } else if (c.form == SplineForm::Nothing) {
      EXPECT_LT(points.size(), 2u) << c.what;
    } else {
      ASSERT_GE(points.size(), 2u) << c.what;
      for (const Point3& p : points)
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.what;
    }
  }
}

// A spline keeps no more points than the bound, and the y of a point
// dropped does not land on the last one kept.
TEST_F(CurvesTest, PointsBeyondTheBoundAreDropped) {
  std::string file = "0\nSECTION\n2\nENTITIES\n0\nSPLINE\n8\n0\n70\n8\n71\n1\n";
  for (std::size_t k = 0; k < standin::kMostSplinePoints + 3; ++k) {
    std::string y = k < standin::kMostSplinePoints ? "1" : "-7";
    file += "10\n" + std::to_string(k) + "\n20\n" + y + "\n30\n0\n11\n0\n21\n" + y + "\n";
  }
  Drawing d = open(file + "0\nENDSEC\n0\nEOF\n");
  std::vector<Spline> got = entitiesOf<Spline>(d.modelSpace());
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].controlCount, standin::kMostSplinePoints);
  EXPECT_EQ(got[0].fitCount, standin::kMostSplinePoints);
  const standin::EntityList& m = d.modelSpace();
  expectPoint(m.controlPoint(got[0], got[0].controlCount - 1),
              {static_cast<double>(standin::kMostSplinePoints - 1), 1, 0}, "last control point");
  expectPoint(m.fitPoint(got[0], got[0].fitCount - 1), {0, 1, 0}, "last fit point");
}

// Points on the curves where their shape says they are: a clamped cubic at
// its middle, a weighted quadratic on its circle, a fit spline through its
// points, an ellipse's arc from its start to its end.
TEST_F(CurvesTest, FlattenedPointsLieOnTheCurves) {
  Drawing d = fixture();
  const standin::EntityList& m = d.modelSpace();
  std::vector<Spline> splines = entitiesOf<Spline>(m);
  std::vector<Point3> bezier;
  standin::flattenSpline(standin::splineShape(m, splines[0]), 64, bezier);
  bool middle = false;
  for (const Point3& p : bezier) middle |= std::hypot(p.x - 77.5, p.y - 47) < 1e-9;
  EXPECT_TRUE(middle) << "the cubic's middle (77.5, 47)";
  expectPoint(bezier.front(), {60, 32, 0}, "cubic start");
  expectPoint(bezier.back(), {95, 32, 0}, "cubic end");
  std::vector<Point3> arc;
  standin::flattenSpline(standin::splineShape(m, splines[1]), 64, arc);
  for (const Point3& p : arc) EXPECT_NEAR(std::hypot(p.x - 2, p.y - 2), 26, 1e-9);
  std::vector<Point3> fit;
  standin::flattenSpline(standin::splineShape(m, splines[2]), 64, fit);
  for (Point3 want : {Point3{32, 5, 0}, Point3{40, 16, 0}, Point3{48, 5, 0}}) {
    bool through = false;
    for (const Point3& p : fit) through |= std::hypot(p.x - want.x, p.y - want.y) < 1e-9;
    EXPECT_TRUE(through) << want.x << ", " << want.y;
  }
  std::vector<Ellipse> ellipses = entitiesOf<Ellipse>(m);
  std::vector<Point3> half;
  standin::flattenEllipse(standin::ellipseArc(ellipses[1], d.extrusion(ellipses[1].extrusion)), 16,
                          half);
  ASSERT_EQ(half.size(), 17u);
  EXPECT_NEAR(half.front().y, 93, 1e-9);
  EXPECT_NEAR(half[8].x, 71, 1e-9);  // its minor axis, counter-clockwise from the major
  EXPECT_NEAR(half.back().y, 63, 1e-9);
}

}  // namespace
