// The ActiveX properties of splines, hatches, dimensions and leaders, one
// test per family: each row reads or sets one, through entmod's checks.
#include "annotation_fixture.h"
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class AnnotationPropertiesTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    lisp_testing::addAnnotations(standin::Drawing::current());
    ASSERT_EQ(result(L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument "
                     L"(vlax-get-acad-object))))"
                     L"(setq s (vla-Item ms 0) h (vla-Item ms 1) d (vla-Item ms 2)"
                     L"      r (vla-Item ms 3) l (vla-Item ms 4))"
                     L"(mapcar 'vla-get-ObjectName (list s h d r l))"),
              L"(\"AcDbSpline\" \"AcDbHatch\" \"AcDbAlignedDimension\" \"AcDbRadialDimension\" "
              L"\"AcDbLeader\")");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(AnnotationPropertiesTest, Spline) {
  check({
      {L"(vlax-get s 'ControlPoints)", L"(0.0 0.0 0.0 5.0 5.0 0.0 10.0 0.0 0.0)"},
      {L"(vlax-put s 'ControlPoints '(0 0 0 5 9 0 10 0 0)) (vlax-get s 'ControlPoints)",
       L"(0.0 0.0 0.0 5.0 9.0 0.0 10.0 0.0 0.0)"},
      {L"(vlax-curve-getPointAtParam s 0.5)", L"(5.0 4.5 0.0)"},
      {L"(vlax-put s 'ControlPoints '(0 0 0 1 1 0))", L"; error: Automation Error. Invalid input"},
      {L"(vlax-put s 'Knots '(0 0 0 2 1 1))", L"; error: Automation Error. Invalid input"},
      {L"(vlax-put s 'Weights '(1 2 1)) (list (vla-get-IsRational s) (vlax-get s 'Weights))",
       L"(:VLAX-TRUE (1.0 2.0 1.0))"},
      {L"(vla-GetWeight s 1)", L"2.0"},
      {L"(vla-SetWeight s 1 1.0) (vla-GetWeight s 1)", L"1.0"},
      {L"(vla-SetControlPoint s 2 (vlax-3d-point 12 0 0)) (vlax-get s 'EndPoint)",
       L"(12.0 0.0 0.0)"},
      {L"(vla-GetControlPoint s 3)", L"; error: Automation Error. Invalid index"},
      {L"(vla-put-Degree s 3)",
       L"; error: ActiveX Server returned the error: unknown name: Degree"},
      // Fit points: fitted anew, as AddSpline fits them.
      {L"(vlax-put s 'FitPoints '(0 0 0 4 3 0 8 0 0))"
       L"(list (vla-get-NumberOfFitPoints s) (vla-get-Degree s) (vlax-get s 'StartPoint))",
       L"(3 3 (0.0 0.0 0.0))"},
      {L"(equal (vlax-curve-getPointAtParam s 0.5) '(4.0 3.0 0.0) 1e-9)", L"T"},
      {L"(vla-SetFitPoint s 2 (vlax-3d-point 8 2 0)) (vlax-safearray->list (vlax-variant-value"
       L" (vla-GetFitPoint s 2)))",
       L"(8.0 2.0 0.0)"},
      {L"(equal (vlax-curve-getEndPoint s) '(8.0 2.0 0.0) 1e-9)", L"T"},
      {L"(vlax-put s 'StartTangent '(0 1 0)) (setq d0 (vlax-curve-getFirstDeriv s 0.0))"
       L"(list (equal (car d0) 0.0 1e-9) (> (cadr d0) 0))",
       L"(T T)"},
      {L"(vlax-method-applicable-p s 'SetFitPoint)", L"T"},
      {L"(vlax-method-applicable-p h 'SetFitPoint)", L"nil"},
  });
}

TEST_F(AnnotationPropertiesTest, Hatch) {
  check({
      {L"(list (vla-get-PatternName h) (vla-get-PatternType h) (vla-get-NumberOfLoops h))",
       L"(\"ANSI31\" 1 1)"},
      {L"(vla-put-PatternName h \"NET\") (cdr (assoc 78 (entget (vlax-vla-object->ename h))))",
       L"2"},
      {L"(vla-put-PatternScale h 2.0) (vla-put-PatternAngle h (/ pi 4))"
       L"(list (vla-get-PatternScale h) (vla-get-PatternAngle h))",
       L"(2.0 0.785398)"},
      {L"(vla-put-PatternScale h -1.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-PatternName h \"NOSUCH\")", L"; error: Automation Error. Invalid input"},
      {L"(vla-put-HatchStyle h acHatchStyleOuter) (vla-get-HatchStyle h)", L"1"},
      {L"(vla-put-Elevation h 3.0) (vla-get-Elevation h)", L"3.0"},
      // A user-defined pattern: lines PatternSpace apart, crossed when doubled.
      {L"(vla-put-PatternType h 0) (vla-put-PatternDouble h :vlax-true)"
       L"(list (vla-get-PatternDouble h) (cdr (assoc 78 (entget (vlax-vla-object->ename h)))))",
       L"(:VLAX-TRUE 2)"},
      {L"(vla-put-PatternSpace h 0.5) (vla-get-PatternSpace h)", L"0.5"},
      {L"(vla-put-AssociativeHatch h :vlax-true)",
       L"; error: ActiveX Server returned the error: unknown name: AssociativeHatch"},
      {L"(vla-get-NumberOfLoops h)", L"1"},
  });
}

TEST_F(AnnotationPropertiesTest, Dimensions) {
  check({
      {L"(list (vla-get-Measurement d) (vlax-get d 'ExtLine2Point))", L"(10.0 (10.0 0.0 0.0))"},
      {L"(vla-put-TextOverride d \"<> mm\") (vla-get-TextOverride d)", L"\"<> mm\""},
      {L"(vla-put-StyleName d \"ISO-25\") (vla-get-StyleName d)", L"\"ISO-25\""},
      {L"(vlax-put d 'TextPosition '(5 4 0)) (vlax-get d 'TextPosition)", L"(5.0 4.0 0.0)"},
      {L"(vla-put-TextRotation d 0.5) (vla-get-TextRotation d)", L"0.5"},
      {L"(vlax-put d 'ExtLine1Point '(1 0 0)) (cdr (assoc 13 (entget (vlax-vla-object->ename d))))",
       L"(1.0 0.0 0.0)"},
      {L"(vla-put-Measurement d 3.0)",
       L"; error: ActiveX Server returned the error: unknown name: Measurement"},
      {L"(vlax-property-available-p d 'LeaderLength)", L"nil"},
      {L"(vlax-get r 'Center)", L"(20.0 0.0 0.0)"},
      {L"(vla-put-LeaderLength r 2.0) (cdr (assoc 40 (entget (vlax-vla-object->ename r))))",
       L"2.0"},
      {L"(vlax-put r 'ChordPoint '(20 5 0)) (vlax-get r 'ChordPoint)", L"(20.0 5.0 0.0)"},
      {L"(vlax-property-available-p r 'ExtLine1Point)", L"nil"},
      {L"(vla-get-ExtLine1Point r)",
       L"; error: ActiveX Server returned the error: unknown name: ExtLine1Point"},
  });
}

TEST_F(AnnotationPropertiesTest, Leader) {
  check({
      {L"(vlax-get l 'Coordinates)", L"(0.0 0.0 0.0 5.0 5.0 0.0 10.0 5.0 0.0)"},
      {L"(vlax-put l 'Coordinates '(0 0 0 4 4 0)) (vlax-get l 'Coordinates)",
       L"(0.0 0.0 0.0 4.0 4.0 0.0)"},
      {L"(vlax-put l 'Coordinates '(0 0 0))", L"; error: Automation Error. Invalid input"},
      {L"(vla-get-Type l)", L"2"},  // acLineWithArrow
      {L"(vla-put-Type l acSplineNoArrow) (mapcar '(lambda (c) (cdr (assoc c (entget"
       L" (vlax-vla-object->ename l))))) '(71 72))",
       L"(0 1)"},
      {L"(vla-put-StyleName l \"BIG\") (vla-get-StyleName l)", L"\"BIG\""},
  });
}

// A change of a property is one step UNDO takes back, as entmod of a line is.
TEST_F(AnnotationPropertiesTest, ChangesGoThroughUndo) {
  standin::commands::undoLog().beginStep();
  ASSERT_EQ(result(L"(vla-put-PatternName h \"NET\") (vla-get-PatternName h)"), L"\"NET\"");
  standin::commands::undoLog().beginStep();
  EXPECT_EQ(result(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (vla-get-PatternName h)"),
            L"\"ANSI31\"");
}

}  // namespace
