// The vlax-curve- functions against closed forms, to 1e-9: lines, circles, arcs (one across
// angle 0), ellipses, polylines with bulges, open and closed, and splines, plain and rational.
#include <cmath>
#include <vector>

#include "drawing.h"
#include "lisp_test.h"

namespace {

using standin::Point3;
using standin::lisp::as;
using standin::lisp::Cons;
using standin::lisp::Kind;
using standin::lisp::ValuePtr;

constexpr double kPi = 3.14159265358979323846;
constexpr double kTolerance = 1e-9;

// What a form should give: a number, a point, T or nil.
struct Expect {
  const wchar_t* form;
  std::vector<double> value;  // one number, three for a point, none for nil
};

class CurveTest : public lisp_testing::LispTest {
 protected:
  std::vector<double> numbers(const std::wstring& form) {
    standin::lisp::Interpreter::Outcome outcome = lisp().run(form);
    EXPECT_FALSE(outcome.failed) << outcome.error;
    std::vector<double> out;
    const ValuePtr& v = outcome.value;
    if (standin::lisp::is(v, Kind::Real)) out.push_back(as<standin::lisp::Real>(v).value);
    if (standin::lisp::is(v, Kind::Integer)) out.push_back(as<standin::lisp::Integer>(v).value);
    for (ValuePtr rest = v; standin::lisp::is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const ValuePtr& e = as<Cons>(rest).car;
      out.push_back(standin::lisp::is(e, Kind::Real) ? as<standin::lisp::Real>(e).value
                                                     : as<standin::lisp::Integer>(e).value);
    }
    return out;
  }
  void check(const std::vector<Expect>& cases) {
    for (const Expect& c : cases) {
      std::vector<double> got = numbers(c.form);
      ASSERT_EQ(got.size(), c.value.size()) << c.form << " gave " << result(c.form);
      for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], c.value[i], kTolerance) << c.form << " [" << i << "]";
    }
  }
  // A spline added straight to model space (entmake takes none).
  void addSpline(int degree, const std::vector<double>& knots, const std::vector<Point3>& points,
                 const std::vector<double>& weights = {}) {
    standin::Spline s;
    s.degree = static_cast<std::int16_t>(degree);
    standin::SplineData data;
    data.knots = knots;
    data.controlPoints = points;
    data.weights = weights;
    s.knotCount = static_cast<std::uint32_t>(knots.size());
    s.controlCount = static_cast<std::uint32_t>(points.size());
    s.weightCount = static_cast<std::uint32_t>(weights.size());
    if (!weights.empty()) s.flags = standin::kSplineRational;
    standin::Drawing::current().modelSpace().add(s, data);
    ASSERT_EQ(result(L"(setq s (entlast)) (cdr (assoc 0 (entget s)))"), L"\"SPLINE\"");
  }
};

TEST_F(CurveTest, LineParameterIsTheDistanceFromItsStart) {
  ASSERT_EQ(result(L"(setq c (entmakex '((0 . \"LINE\") (10 1 2 0) (11 4 6 0)))) (type c)"),
            L"ENAME");
  check({
      {L"(vlax-curve-getStartParam c)", {0}},
      {L"(vlax-curve-getEndParam c)", {5}},
      {L"(vlax-curve-getStartPoint c)", {1, 2, 0}},
      {L"(vlax-curve-getEndPoint c)", {4, 6, 0}},
      {L"(vlax-curve-getPointAtParam c 2.5)", {2.5, 4, 0}},
      {L"(vlax-curve-getParamAtPoint c '(2.5 4 0))", {2.5}},
      {L"(vlax-curve-getParamAtPoint c '(2.5 4.1 0))", {}},  // off the line
      {L"(vlax-curve-getDistAtParam c 2)", {2}},
      {L"(vlax-curve-getParamAtDist c 1)", {1}},
      {L"(vlax-curve-getPointAtDist c 1)", {1.6, 2.8, 0}},
      {L"(vlax-curve-getPointAtDist c 5.5)", {}},  // beyond its end
      {L"(vlax-curve-getPointAtParam c -1)", {}},
      {L"(vlax-curve-getDistAtPoint c '(4 6 0))", {5}},
      {L"(vlax-curve-getFirstDeriv c 1)", {0.6, 0.8, 0}},
      {L"(vlax-curve-getSecondDeriv c 1)", {0, 0, 0}},
      // (-2, 0) projects before the start: the start, or on the line run on.
      {L"(vlax-curve-getClosestPointTo c '(-2 0 0))", {1, 2, 0}},
      {L"(vlax-curve-getClosestPointTo c '(-2 0 0) T)", {-1.04, -0.72, 0}},
      // Seen along z, a point above the line projects onto it.
      {L"(vlax-curve-getClosestPointToProjection c '(4 6 9) '(0 0 1))", {4, 6, 0}},
      {L"(vlax-curve-getArea c)", {0}},
      {L"(vlax-curve-isClosed c)", {}},
  });
  EXPECT_EQ(result(L"(vlax-curve-isPlanar c)"), L"T");
}

TEST_F(CurveTest, CircleAndArcParametersAreAngles) {
  ASSERT_EQ(result(L"(setq c (entmakex '((0 . \"CIRCLE\") (10 1 1 0) (40 . 2.0))))"
                   L"(setq a (entmakex '((0 . \"ARC\") (10 0 0 0) (40 . 5.0) (50 . 0.0)"
                   L"                    (51 . 1.5707963267948966))))"
                   L"(setq z (entmakex '((0 . \"ARC\") (10 0 0 0) (40 . 1.0)"
                   L"                    (50 . 4.71238898038469) (51 . 1.5707963267948966))))"
                   L"(and c a z)"),
            L"T");
  double s3 = std::sqrt(3.0);
  check({
      {L"(vlax-curve-getEndParam c)", {2 * kPi}},
      {L"(vlax-curve-getPointAtParam c (/ pi 3))", {2, 1 + s3, 0}},
      {L"(vlax-curve-getDistAtParam c (/ pi 2))", {kPi}},
      {L"(vlax-curve-getParamAtDist c pi)", {kPi / 2}},
      {L"(vlax-curve-getParamAtPoint c '(1 3 0))", {kPi / 2}},
      {L"(vlax-curve-getFirstDeriv c 0)", {0, 2, 0}},
      {L"(vlax-curve-getSecondDeriv c 0)", {-2, 0, 0}},
      {L"(vlax-curve-getClosestPointTo c '(5 1 0))", {3, 1, 0}},
      {L"(vlax-curve-getArea c)", {4 * kPi}},
      {L"(vlax-curve-getStartParam a)", {0}},
      {L"(vlax-curve-getEndParam a)", {kPi / 2}},
      {L"(vlax-curve-getDistAtParam a (/ pi 2))", {2.5 * kPi}},
      {L"(vlax-curve-getPointAtDist a (* 1.25 pi))", {5 / std::sqrt(2.0), 5 / std::sqrt(2.0), 0}},
      // Off the arc's sweep: its nearer end, or on the whole circle.
      {L"(vlax-curve-getClosestPointTo a '(-10 1 0))", {0, 5, 0}},
      {L"(vlax-curve-getClosestPointTo a '(-10 0 0) T)", {-5, 0, 0}},
      // The arc closed by its chord: the sector less the triangle.
      {L"(vlax-curve-getArea a)", {12.5 * (kPi / 2 - 1)}},
      // An arc across angle 0 runs its parameter past 2 pi.
      {L"(vlax-curve-getStartParam z)", {1.5 * kPi}},
      {L"(vlax-curve-getEndParam z)", {2.5 * kPi}},
      {L"(vlax-curve-getPointAtParam z (* 2 pi))", {1, 0, 0}},
      {L"(vlax-curve-getParamAtPoint z '(1 0 0))", {2 * kPi}},
      {L"(vlax-curve-getDistAtPoint z '(0 1 0))", {kPi}},
  });
  EXPECT_EQ(result(L"(list (vlax-curve-isClosed c) (vlax-curve-isPeriodic c)"
                   L"      (vlax-curve-isClosed a) (vlax-curve-isPeriodic a))"),
            L"(T T nil nil)");
}

// The perimeter of an ellipse by the arithmetic-geometric mean.
double ellipsePerimeter(double a, double b) {
  double an = a, bn = b, sum = (a * a - b * b) / 2, power = 0.5;
  for (int i = 0; i < 10; ++i) {
    double c = (an - bn) / 2;
    power *= 2;
    double next = (an + bn) / 2;
    bn = std::sqrt(an * bn);
    an = next;
    sum += power * c * c;
  }
  return 4 * kPi / (an + bn) * (a * a - sum);
}

TEST_F(CurveTest, EllipseByItsAxes) {
  ASSERT_EQ(result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object)))"
                   L"      e (vla-AddEllipse ms (vlax-3d-point 1 1 0) (vlax-3d-point 4 0 0) 0.5))"
                   L"(vla-get-ObjectName e)"),
            L"\"AcDbEllipse\"");
  double perimeter = ellipsePerimeter(4, 2);
  check({
      {L"(vlax-curve-getEndParam e)", {2 * kPi}},
      {L"(vlax-curve-getPointAtParam e (/ pi 2))", {1, 3, 0}},
      {L"(vlax-curve-getFirstDeriv e 0)", {0, 2, 0}},
      {L"(vlax-curve-getSecondDeriv e 0)", {-4, 0, 0}},
      {L"(vlax-curve-getArea e)", {8 * kPi}},
      {L"(vlax-curve-getDistAtParam e (* 2 pi))", {perimeter}},
      {L"(vlax-curve-getDistAtParam e (/ pi 2))", {perimeter / 4}},
      {L"(vlax-curve-getParamAtDist e (vlax-curve-getDistAtParam e 1.0))", {1}},
      {L"(vlax-curve-getClosestPointTo e '(11 1 0))", {5, 1, 0}},
      {L"(vlax-curve-getClosestPointTo e '(1 6 0))", {1, 3, 0}},
      {L"(vlax-get e 'MajorRadius)", {4}},
      {L"(vlax-get e 'MinorRadius)", {2}},
  });
  EXPECT_EQ(result(L"(list (vlax-curve-isClosed e) (vlax-curve-isPeriodic e))"), L"(T T)");
}

TEST_F(CurveTest, PolylineParameterIsVertexIndexPlusFraction) {
  // Straight along x, then a half circle bulging out to (15, 5).
  ASSERT_EQ(result(L"(setq p (entmakex '((0 . \"LWPOLYLINE\") (90 . 3) (70 . 0)"
                   L"  (10 0 0) (10 10 0) (42 . 1.0) (10 10 10))))"
                   L"(setq q (entmakex '((0 . \"LWPOLYLINE\") (90 . 4) (70 . 1)"
                   L"  (10 0 0) (10 4 0) (10 4 4) (10 0 4))))"
                   L"(and p q)"),
            L"T");
  check({
      {L"(vlax-curve-getEndParam p)", {2}},
      {L"(vlax-curve-getPointAtParam p 0.25)", {2.5, 0, 0}},
      {L"(vlax-curve-getPointAtParam p 1.5)", {15, 5, 0}},
      {L"(vlax-curve-getDistAtParam p 1.5)", {10 + 2.5 * kPi}},
      {L"(vlax-curve-getDistAtParam p 2)", {10 + 5 * kPi}},
      {L"(vlax-curve-getParamAtDist p 5)", {0.5}},
      {L"(vlax-curve-getParamAtDist p (+ 10 (* 1.25 pi)))", {1.25}},
      {L"(vlax-curve-getParamAtPoint p '(15 5 0))", {1.5}},
      {L"(vlax-curve-getFirstDeriv p 0.5)", {10, 0, 0}},
      {L"(vlax-curve-getFirstDeriv p 1.5)", {0, 5 * kPi, 0}},
      {L"(vlax-curve-getSecondDeriv p 1.5)", {-5 * kPi * kPi, 0, 0}},
      {L"(vlax-curve-getClosestPointTo p '(20 5 0))", {15, 5, 0}},
      {L"(vlax-curve-getClosestPointTo p '(-5 1 0))", {0, 0, 0}},
      {L"(vlax-curve-getClosestPointTo p '(-5 1 0) T)", {-5, 0, 0}},
      // The triangle closed by the chord, and the half disc beyond it.
      {L"(vlax-curve-getArea p)", {50 + 12.5 * kPi}},
      {L"(vlax-curve-getEndParam q)", {4}},
      {L"(vlax-curve-getDistAtParam q 4)", {16}},
      {L"(vlax-curve-getPointAtParam q 3.5)", {0, 2, 0}},
      {L"(vlax-curve-getArea q)", {16}},
  });
  EXPECT_EQ(result(L"(list (vlax-curve-isClosed p) (vlax-curve-isClosed q))"), L"(nil T)");
}

TEST_F(CurveTest, SplineParameterIsTheKnotValue) {
  // A cubic Bezier from (0, 0) to (4, 0).
  addSpline(3, {0, 0, 0, 0, 1, 1, 1, 1}, {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
  double t = 0.3, u = 1 - t;
  Point3 b{3 * u * u * t * 1 + 3 * u * t * t * 3 + t * t * t * 4,
           3 * u * u * t * 2 + 3 * u * t * t * 2, 0};
  Point3 d1{3 * u * u * 1 + 6 * u * t * 2 + 3 * t * t * 1,
            3 * u * u * 2 + 6 * u * t * 0 + 3 * t * t * -2, 0};
  Point3 d2{6 * u * (3 - 2 + 0) + 6 * t * (4 - 6 + 1), 6 * u * (2 - 4 + 0) + 6 * t * (0 - 4 + 2),
            0};
  // The area under it: y x' is of degree 5, which Gauss' rule on three
  // nodes integrates exactly.
  auto y = [](double s) { return 6 * (1 - s) * s; };
  auto dx = [](double s) { return 3 * (1 - s) * (1 - s) + 12 * (1 - s) * s + 3 * s * s; };
  double n = std::sqrt(0.6);
  double area = 0;
  for (auto [node, weight] : {std::pair{-n, 5.0 / 9}, {0.0, 8.0 / 9}, {n, 5.0 / 9}}) {
    double s = (node + 1) / 2;
    area += weight / 2 * y(s) * dx(s);
  }
  check({
      {L"(vlax-curve-getStartParam s)", {0}},
      {L"(vlax-curve-getEndParam s)", {1}},
      {L"(vlax-curve-getPointAtParam s 0.3)", {b.x, b.y, 0}},
      {L"(vlax-curve-getFirstDeriv s 0.3)", {d1.x, d1.y, 0}},
      {L"(vlax-curve-getSecondDeriv s 0.3)", {d2.x, d2.y, 0}},
      {L"(vlax-curve-getParamAtPoint s (vlax-curve-getPointAtParam s 0.3))", {0.3}},
      {L"(vlax-curve-getArea s)", {area}},
  });
}

TEST_F(CurveTest, RationalSplineQuarterCircleAndStraightSpline) {
  double h = std::sqrt(0.5);
  addSpline(2, {0, 0, 0, 1, 1, 1}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {1, h, 1});
  check({
      {L"(vlax-curve-getPointAtParam s 0.5)", {h, h, 0}},
      {L"(vlax-curve-getDistAtParam s 1.0)", {kPi / 2}},
      {L"(vlax-curve-getDistAtPoint s (list (sqrt 0.5) (sqrt 0.5) 0))", {kPi / 4}},
      {L"(vlax-curve-getPointAtDist s (/ pi 6))", {std::sqrt(3.0) / 2, 0.5, 0}},
      {L"(vlax-curve-getClosestPointTo s '(3 3 0))", {h, h, 0}},
      {L"(vlax-curve-getArea s)", {kPi / 4 - 0.5}},
  });
  addSpline(1, {0, 0, 1, 2, 2}, {{0, 0, 0}, {3, 4, 0}, {3, 10, 0}});
  check({
      {L"(vlax-curve-getEndParam s)", {2}},
      {L"(vlax-curve-getDistAtParam s 2)", {11}},
      {L"(vlax-curve-getParamAtDist s 8)", {1.5}},
      {L"(vlax-curve-getFirstDeriv s 0.5)", {3, 4, 0}},
  });
}

TEST_F(CurveTest, CurvesByObjectAndRefusedArguments) {
  ASSERT_EQ(result(L"(setq l (entmakex '((0 . \"LINE\") (10 0 0 0) (11 3 4 0)))"
                   L"      o (vlax-ename->vla-object l)"
                   L"      t1 (entmakex '((0 . \"TEXT\") (10 0 0 0) (40 . 1.0) (1 . \"x\"))))"
                   L"(vlax-curve-getDistAtParam o 5.0)"),
            L"5.0");
  EXPECT_EQ(result(L"(vlax-curve-getEndParam t1)"),
            L"; error: bad argument type: curvep: " + result(L"t1"));
  EXPECT_EQ(result(L"(vlax-curve-getEndParam 5)"), L"; error: bad argument type: lentityp: 5");
  EXPECT_EQ(result(L"(entdel l) (vlax-curve-getEndParam o)"),
            L"; error: Automation Error. Object was erased");
}

}  // namespace
