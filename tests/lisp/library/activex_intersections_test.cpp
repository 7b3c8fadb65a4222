// IntersectWith of ellipses and splines, found numerically: against lines, circles, each
// other and themselves, at crossings and touches, with and without extending, checked
// against the points' closed forms and the curves' own equations to 1e-9.
#include "lisp_test.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ActiveXIntersectionsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // An ellipse of radii 4 and 2 about the origin, and the same turned a
    // quarter.
    ASSERT_EQ(result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument "
                     L"(vlax-get-acad-object)))"
                     L"      e (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 4 0 0) 0.5)"
                     L"      f (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 0 4 0) 0.5))"
                     L"(defun line (a b) (vla-AddLine ms (vlax-3d-point a) (vlax-3d-point b)))"
                     L"(defun points (l) (if l (cons (list (car l) (cadr l) (caddr l))"
                     L"  (points (cdddr l)))))"
                     L"(defun meets (a b mode) (points (vlax-invoke a 'IntersectWith b mode)))"
                     // Each found point and each expected one within 1e-9 of another.
                     L"(defun same (got want) (and (= (length got) (length want))"
                     L"  (vl-every '(lambda (p) (vl-some '(lambda (q) (equal p q 1e-9)) want))"
                     L"  got)))"
                     L"(defun on-e (p) (equal (+ (/ (* (car p) (car p)) 16.0)"
                     L"  (/ (* (cadr p) (cadr p)) 4.0)) 1.0 1e-9))"
                     L"T"),
              L"T");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ActiveXIntersectionsTest, EllipsesAgainstOthers) {
  check({
      {L"(same (meets e (line '(-5 1 0) '(5 1 0)) acExtendNone)"
       L"  (list (list (* 2 (sqrt 3)) 1.0 0.0) (list (* -2 (sqrt 3)) 1.0 0.0)))",
       L"T"},
      // The line the other way round gives the same points.
      {L"(same (meets (line '(5 1 0) '(-5 1 0)) e acExtendNone)"
       L"  (list (list (* 2 (sqrt 3)) 1.0 0.0) (list (* -2 (sqrt 3)) 1.0 0.0)))",
       L"T"},
      // A touch at the top: one point.
      {L"(same (meets e (line '(-5 2 0) '(5 2 0)) acExtendNone) '((0.0 2.0 0.0)))", L"T"},
      {L"(setq x (/ (- 8 (sqrt 7)) 1.5) y (sqrt (- 4 (/ (* x x) 4))))"
       L"(same (meets e (vla-AddCircle ms (vlax-3d-point 4 0 0) 1.0) acExtendNone)"
       L"  (list (list x y 0.0) (list x (- y) 0.0)))",
       L"T"},
      {L"(setq k (/ 4 (sqrt 5)))"
       L"(same (meets e f acExtendNone) (list (list k k 0.0) (list (- k) k 0.0)"
       L"  (list k (- k) 0.0) (list (- k) (- k) 0.0)))",
       L"T"},
      // A line short of the ellipse meets it only when extended.
      {L"(setq far (line '(10 1 0) '(20 1 0))) (meets e far acExtendNone)", L"nil"},
      {L"(same (meets e far acExtendOtherEntity)"
       L"  (list (list (* 2 (sqrt 3)) 1.0 0.0) (list (* -2 (sqrt 3)) 1.0 0.0)))",
       L"T"},
      {L"(meets far e acExtendOtherEntity)", L"nil"},
      // Half an ellipse is whole when extended.
      {L"(setq half (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 4 0 0) 0.5))"
       L"(vla-put-EndParameter half pi) (meets half (line '(-5 -1 0) '(5 -1 0)) acExtendNone)",
       L"nil"},
      {L"(length (meets half (line '(-5 -1 0) '(5 -1 0)) acExtendThisEntity))", L"2"},
  });
}

TEST_F(ActiveXIntersectionsTest, SplinesAgainstOthers) {
  ASSERT_EQ(result(L"(setq s (vlax-invoke ms 'AddSpline '(0 -3 0 1 0 0 2 3 0) '(0 1 0) '(0 1 0)))"
                   L"(defun on-s (p) (equal (vlax-curve-getClosestPointTo s p) p 1e-9))"
                   L"T"),
            L"T");
  check({
      {L"(setq got (meets s e acExtendNone))"
       L"(list (length got) (vl-every 'on-s got) (vl-every 'on-e got))",
       L"(2 T T)"},
      {L"(setq got (meets s (line '(-5 1 0) '(5 1 0)) acExtendNone))"
       L"(list (length got) (vl-every 'on-s got) (equal (cadar got) 1.0 1e-12))",
       L"(1 T T)"},
      // Mirrored in the vertical through its middle point, it crosses
      // itself there.
      {L"(setq m (vla-Mirror s (vlax-3d-point 1 0 0) (vlax-3d-point 1 1 0)))"
       L"(setq got (meets s m acExtendNone))"
       L"(list (vl-some '(lambda (p) (equal p '(1.0 0.0 0.0) 1e-9)) got) (vl-every 'on-s got)"
       L"  (vl-every '(lambda (p) (equal (vlax-curve-getClosestPointTo m p) p 1e-9)) got))",
       L"(T T T)"},
      {L"(meets s (line '(10 10 0) '(11 10 0)) acExtendNone)", L"nil"},
  });
}

}  // namespace
