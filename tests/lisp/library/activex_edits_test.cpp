// Entities' editing methods that make or place copies: Offset of polylines, ellipses, splines,
// ArrayPolar, ArrayRectangular and TransformBy, checked through the copies' geometry and entget.
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ActiveXEditsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object))))"
               L"(defun rounded (l) (mapcar '(lambda (x) (/ (fix (+ (* x 1e6) (if (< x 0) "
               L"-0.5 0.5))) 1e6)) l))"
               L"(defun lw (pts closed / o) (setq o (vlax-invoke ms 'AddLightWeightPolyline pts))"
               L"  (if closed (vla-put-Closed o :vlax-true)) o)"
               L"(defun bulges (o) (mapcar 'cdr (vl-remove-if-not '(lambda (g) (= (car g) 42))"
               L"  (entget (vlax-vla-object->ename o)))))"
               L"T"),
        L"T");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

// A closed polyline grows for a positive distance and shrinks for a
// negative one, whichever way it runs; an open one goes to the left.
TEST_F(ActiveXEditsTest, OffsetPolylines) {
  check({
      // The reference's example, which runs clockwise.
      {L"(setq p (lw '(1 1 1 2 2 2 3 2 4 4 4 1) T) o (car (vlax-invoke p 'Offset 0.25)))"
       L"(list (vla-get-ObjectName o) (vla-get-Closed o) (equal (vlax-get o 'Coordinates)"
       L"  '(0.75 0.75 0.75 2.25 2.0 2.25 2.8454915 2.25 4.25 5.0590170 4.25 0.75) 1e-6))",
       L"(\"AcDbPolyline\" :VLAX-TRUE T)"},
      {L"(equal (vlax-get (car (vlax-invoke p 'Offset -0.25)) 'Coordinates)"
       L"  '(1.25 1.25 1.25 1.75 2.0 1.75 3.1545085 1.75 3.75 2.9409830 3.75 1.25) 1e-6)",
       L"T"},
      {L"(rounded (vlax-get (car (vlax-invoke (lw '(0 0 4 0 4 4 0 4) T) 'Offset 1)) "
       L"'Coordinates))",
       L"(-1.0 -1.0 5.0 -1.0 5.0 5.0 -1.0 5.0)"},
      {L"(rounded (vlax-get (car (vlax-invoke (lw '(0 0 10 0 10 5) nil) 'Offset 1)) "
       L"'Coordinates))",
       L"(0.0 1.0 9.0 1.0 9.0 5.0)"},
      // A slot: two half circles keep their centres, their radii change.
      {L"(setq s (vlax-ename->vla-object (entmakex '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\")"
       L"  (100 . \"AcDbPolyline\") (90 . 4) (70 . 1) (10 0.0 0.0) (10 10.0 0.0) (42 . 1.0)"
       L"  (10 10.0 4.0) (10 0.0 4.0) (42 . 1.0))))"
       L"  o (car (vlax-invoke s 'Offset 1)))"
       L"(list (rounded (vlax-get o 'Coordinates)) (bulges o) (equal (vla-get-Area o) "
       L"(+ 60 (* 9 pi)) 1e-9))",
       L"((0.0 -1.0 10.0 -1.0 10.0 5.0 0.0 5.0) (0.0 1.0 0.0 1.0) T)"},
      {L"(equal (vla-get-Length (car (vlax-invoke s 'Offset -1))) (+ 20 (* 2 pi)) 1e-9)", L"T"},
      {L"(vla-Offset s -2.5)", L"; error: Automation Error. Invalid input"},
      // An arc turning off a line at a corner: joined where the offsets meet.
      {L"(setq q (vlax-ename->vla-object (entmakex '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\")"
       L"  (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) (10 0.0 0.0) (10 10.0 0.0) (42 . 0.5)"
       L"  (10 10.0 10.0))))"
       L"  o (car (vlax-invoke q 'Offset 1)))"
       L"(mapcar '(lambda (t1) (rounded (list (distance (vlax-curve-getPointAtParam o t1)"
       L"  (vlax-curve-getClosestPointTo q (vlax-curve-getPointAtParam o t1))))))"
       L"  '(0.0 0.5 1.0 1.5 2.0))",
       L"((1.0) (1.0) (1.0) (1.0) (1.0))"},
      // An old 2D polyline stays one, its vertices following.
      {L"(setq o (car (vlax-invoke (vlax-invoke ms 'AddPolyline '(0 0 0 6 0 0 6 3 0)) 'Offset 1)))"
       L"(list (vla-get-ObjectName o) (rounded (vlax-get o 'Coordinates)))",
       L"(\"AcDb2dPolyline\" (0.0 1.0 0.0 5.0 1.0 0.0 5.0 3.0 0.0))"},
  });
}

// An ellipse's offset is a spline, as the host makes it: its points at the
// distance from the ellipse, outwards for a positive one.
TEST_F(ActiveXEditsTest, OffsetEllipses) {
  ASSERT_EQ(
      result(L"(setq e (vla-AddEllipse ms (vlax-3d-point 1 1 0) (vlax-3d-point 4 0 0) 0.5))"
             L"(defun apart (s d / k ok p) (setq k 0 ok T)"
             L"  (repeat 200 (setq p (vlax-curve-getPointAtParam s (/ k 200.0)) k (1+ k)"
             L"    ok (and ok (equal (distance p (vlax-curve-getClosestPointTo e p)) d 1e-6))))"
             L"  ok)"
             L"T"),
      L"T");
  check({
      {L"(setq s (car (vlax-invoke e 'Offset 1.0)))"
       L"(list (vla-get-ObjectName s) (apart s 1.0) (vlax-curve-getStartPoint s)"
       L"  (rounded (vlax-curve-getEndPoint s)))",
       L"(\"AcDbSpline\" T (6.0 1.0 0.0) (6.0 1.0 0.0))"},
      // Outwards: the offset holds more.
      {L"(> (vlax-curve-getArea s) (vla-get-Area e))", L"T"},
      {L"(apart (car (vlax-invoke e 'Offset -0.9)) 0.9)", L"T"},
      // Inwards as far as its tightest bend (2 * 2 / 4) the offset would fold.
      {L"(vla-Offset e -1.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-EndParameter e pi) (setq s (car (vlax-invoke e 'Offset 0.5)))"
       L"(list (apart s 0.5) (vlax-curve-getStartPoint s) (rounded (vlax-curve-getEndPoint s)))",
       L"(T (5.5 1.0 0.0) (-3.5 1.0 0.0))"},
  });
}

// An open spline's offset goes to its left for a positive distance, as a
// line's does; one that would fold round a bend is refused.
TEST_F(ActiveXEditsTest, OffsetSplines) {
  ASSERT_EQ(
      result(L"(setq s (vlax-invoke ms 'AddSpline '(0 0 0 5 5 0 10 0 0) '(0 0 0) '(0 0 0)))"
             L"(defun apart (o d / k ok p) (setq k 0 ok T)"
             L"  (repeat 200 (setq p (vlax-curve-getPointAtParam o (/ k 200.0)) k (1+ k)"
             L"    ok (and ok (equal (distance p (vlax-curve-getClosestPointTo s p)) d 1e-6))))"
             L"  ok)"
             L"T"),
      L"T");
  check({
      {L"(setq o (car (vlax-invoke s 'Offset 1.0)))"
       L"(list (vla-get-ObjectName o) (apart o 1.0) (rounded (vlax-curve-getStartPoint o))"
       L"  (> (cadr (vlax-curve-getPointAtParam o 0.5)) (cadr (vlax-curve-getPointAtParam s "
       L"0.5))))",
       L"(\"AcDbSpline\" T (-0.707107 0.707107 0.0) T)"},
      {L"(setq o (car (vlax-invoke s 'Offset -0.5)))"
       L"(list (apart o 0.5) (< (cadr (vlax-curve-getPointAtParam o 0.5)) 5.0))",
       L"(T T)"},
      {L"(vla-Offset s -20.0)", L"; error: Automation Error. Invalid input"},
  });
}

// The reference's example: four circles over half a turn about (4, 4);
// a whole turn shares itself out among all the objects.
TEST_F(ActiveXEditsTest, ArrayPolar) {
  ASSERT_EQ(result(L"(setq c (vla-AddCircle ms (vlax-3d-point 2 2 0) 1.0)"
                   L"      l (vla-AddLine ms (vlax-3d-point 1 0 0) (vlax-3d-point 2 0 0))) T"),
            L"T");
  check({
      {L"(setq made (vlax-invoke c 'ArrayPolar 4 pi '(4 4 0)))"
       L"(equal (mapcar '(lambda (o) (vlax-get o 'Center)) made)"
       L"  '((4.7320508 1.2679492 0.0) (6.7320508 3.2679492 0.0) (6.0 6.0 0.0)) 1e-6)",
       L"T"},
      {L"(list (vla-get-Count ms) (cdr (assoc 0 (entget (vlax-vla-object->ename (car made))))))",
       L"(5 \"CIRCLE\")"},
      // The copies turn with their places; a negative angle runs clockwise.
      {L"(mapcar '(lambda (o) (rounded (append (vlax-get o 'StartPoint) (vlax-get o 'EndPoint))))"
       L"  (vlax-invoke l 'ArrayPolar 4 (* -2 pi) '(0 0 0)))",
       L"((0.0 -1.0 0.0 0.0 -2.0 0.0) (-1.0 0.0 0.0 -2.0 0.0 0.0) (0.0 1.0 0.0 0.0 2.0 0.0))"},
      {L"(vla-ArrayPolar c 1 pi (vlax-3d-point 0 0 0))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-ArrayPolar c 3 0.0 (vlax-3d-point 0 0 0))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-get-Count ms)", L"8"},
  });
}

// Rows up, columns right, levels up z, each way backwards for a negative
// distance; the entity itself is the first of them.
TEST_F(ActiveXEditsTest, ArrayRectangular) {
  ASSERT_EQ(result(L"(setq p (vla-AddPoint ms (vlax-3d-point 1 1 0))) T"), L"T");
  check({
      {L"(mapcar '(lambda (o) (vlax-get o 'Coordinates)) (vlax-invoke p 'ArrayRectangular 2 3 1 "
       L"5.0 10.0 0.0))",
       L"((11.0 1.0 0.0) (21.0 1.0 0.0) (1.0 6.0 0.0) (11.0 6.0 0.0) (21.0 6.0 0.0))"},
      {L"(mapcar '(lambda (o) (vlax-get o 'Coordinates)) (vlax-invoke p 'ArrayRectangular 2 1 2 "
       L"-5.0 10.0 3.0))",
       L"((1.0 -4.0 0.0) (1.0 1.0 3.0) (1.0 -4.0 3.0))"},
      // Along the snap angle.
      {L"(setvar \"SNAPANG\" (/ pi 2))"
       L"(mapcar '(lambda (o) (rounded (vlax-get o 'Coordinates)))"
       L"  (vlax-invoke p 'ArrayRectangular 1 2 1 0.0 10.0 0.0))",
       L"((1.0 11.0 0.0))"},
      {L"(vla-ArrayRectangular p 1 1 1 1.0 1.0 1.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-ArrayRectangular p 0 2 1 1.0 1.0 1.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-get-Count ms)", L"10"},
  });
}

// A move, a turn, a uniform scale and a mirror, each in place; what the
// drawing's transforms cannot follow is refused and changes nothing.
TEST_F(ActiveXEditsTest, TransformBy) {
  ASSERT_EQ(result(L"(setq l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 1 0 0))"
                   L"      n (vlax-vla-object->ename l)"
                   L"      c (vla-AddCircle ms (vlax-3d-point 1 1 0) 1.0))"
                   L"(defun ends (o) (rounded (append (vlax-get o 'StartPoint) "
                   L"(vlax-get o 'EndPoint))))"
                   L"T"),
            L"T");
  check({
      // A quarter turn then a move to (10, 20).
      {L"(vla-TransformBy l (vlax-tmatrix '((0 -1 0 10) (1 0 0 20) (0 0 1 0) (0 0 0 1))))"
       L"(list (ends l) (equal n (vlax-vla-object->ename l)))",
       L"((10.0 20.0 0.0 10.0 21.0 0.0) T)"},
      {L"(vla-TransformBy c (vlax-tmatrix '((2 0 0 0) (0 2 0 0) (0 0 2 0) (0 0 0 1))))"
       L"(list (vlax-get c 'Center) (vla-get-Radius c))",
       L"((2.0 2.0 0.0) 2.0)"},
      // Mirrored in the y axis.
      {L"(vlax-invoke l 'TransformBy '((-1 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1))) (ends l)",
       L"(-10.0 20.0 0.0 -10.0 21.0 0.0)"},
      {L"(vla-TransformBy c (vlax-tmatrix '((2 0 0 0) (0 1 0 0) (0 0 1 0) (0 0 0 1))))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-TransformBy l (vlax-tmatrix '((1 0 0 0) (0 0 -1 0) (0 1 0 0) (0 0 0 1))))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-TransformBy l '(1 2 3))", L"; error: Automation Error. Invalid argument"},
      {L"(list (vla-get-Radius c) (ends l))", L"(2.0 (-10.0 20.0 0.0 -10.0 21.0 0.0))"},
  });
  standin::commands::undoLog().beginStep();
  ASSERT_EQ(result(L"(vla-TransformBy l (vlax-tmatrix '((1 0 0 5) (0 1 0 0) (0 0 1 0) (0 0 0 1))))"
                   L"(ends l)"),
            L"(-5.0 20.0 0.0 -5.0 21.0 0.0)");
  standin::commands::undoLog().beginStep();
  EXPECT_EQ(result(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (ends l)"),
            L"(-10.0 20.0 0.0 -10.0 21.0 0.0)");
}

}  // namespace
