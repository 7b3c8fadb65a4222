// The host's ActiveX objects over the drawing: objects and entity names, entities'
// properties by kind, their methods, model space's Add methods, the document and its
// collections, vlax-for, and the errors the host gives.
#include "lisp_test.h"
#include "prompt_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

class ActiveXTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(result(L"(setq doc (vla-get-ActiveDocument (vlax-get-acad-object))"
                     L"      ms (vla-get-ModelSpace doc))"
                     L"(type ms)"),
              L"VLA-OBJECT");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(ActiveXTest, ObjectsAreViewsOnTheDrawingsEntities) {
  ASSERT_EQ(result(L"(setq e (entmakex '((0 . \"LINE\") (8 . \"0\") (10 0 0 0) (11 3 4 0)))"
                   L"      o (vlax-ename->vla-object e))"
                   L"(type o)"),
            L"VLA-OBJECT");
  check({
      {L"(substr (vl-princ-to-string o) 1 24)", L"\"#<VLA-OBJECT IAcadLine 0\""},
      {L"(eq o (vlax-ename->vla-object e))", L"T"},  // one object per entity
      {L"(equal (vlax-vla-object->ename o) e)", L"T"},
      // A change through either side shows in the other.
      {L"(vla-put-StartPoint o (vlax-3d-point 1 1 0)) (cdr (assoc 10 (entget e)))",
       L"(1.0 1.0 0.0)"},
      {L"(entmod (subst '(11 7.0 9.0 0.0) (assoc 11 (entget e)) (entget e)))"
       L"(vlax-get o 'EndPoint)",
       L"(7.0 9.0 0.0)"},
      {L"(vlax-erased-p o)", L"nil"},
      {L"(entdel e) (vlax-erased-p o)", L"T"},
      {L"(vla-get-Layer o)", L"; error: Automation Error. Object was erased"},
      {L"(entdel e) (vlax-object-released-p o)", L"nil"},
      {L"(vlax-release-object o) (vlax-object-released-p o)", L"T"},
      {L"(vla-get-Layer o)", L"; error: Automation Error. Object was released"},
      {L"(vla-get-Layer (vlax-ename->vla-object e))", L"\"0\""},
  });
  EXPECT_EQ(result(L"(= (vla-get-Handle (vlax-ename->vla-object e)) (cdr (assoc 5 (entget e))))"),
            L"T");
}

TEST_F(ActiveXTest, PropertiesByEntityKind) {
  ASSERT_EQ(result(L"(setq l (vla-AddLine ms (vlax-3d-point 1 2 0) (vlax-3d-point 4 6 0))"
                   L"      c (vla-AddCircle ms (vlax-3d-point 0 0 0) 2.0)"
                   L"      a (vla-AddArc ms (vlax-3d-point 0 0 0) 1.0 0.0 pi)"
                   L"      t1 (vla-AddText ms \"Hall\" (vlax-3d-point 5 5 0) 2.5)"
                   L"      p (vla-AddLightWeightPolyline ms (vlax-make-variant"
                   L"          (vlax-safearray-fill (vlax-make-safearray vlax-vbDouble '(0 . 5))"
                   L"                               '(0 0 4 0 4 3)))))"
                   L"(length (list l c a t1 p))"),
            L"5");
  check({
      {L"(vla-get-ObjectName l)", L"\"AcDbLine\""},
      {L"(list (eq (vla-get-Document l) doc) (eq (vla-get-Application l) (vlax-get-acad-object)))",
       L"(T T)"},
      {L"(vla-get-Length l)", L"5.0"},
      {L"(vlax-safearray->list (vlax-variant-value (vla-get-Delta l)))", L"(3.0 4.0 0.0)"},
      {L"(vla-get-Linetype l)", L"\"ByLayer\""},
      {L"(vla-get-Color l)", L"256"},
      {L"(vla-put-Color l acRed) (cdr (assoc 62 (entget (vlax-vla-object->ename l))))", L"1"},
      {L"(vla-get-ColorIndex (vla-get-TrueColor l))", L"1"},
      {L"(vla-put-LinetypeScale l 2.5) (vla-get-LinetypeScale l)", L"2.5"},
      {L"(vla-put-Lineweight l 50) (vla-get-Lineweight l)", L"50"},
      {L"(vla-get-ObjectName c)", L"\"AcDbCircle\""},
      {L"(vla-put-Diameter c 10.0) (vla-get-Radius c)", L"5.0"},
      {L"(vla-get-Circumference c)", L"31.4159"},
      {L"(vlax-get c 'Center)", L"(0.0 0.0 0.0)"},
      {L"(vla-get-ArcLength a)", L"3.14159"},
      {L"(mapcar '(lambda (x) (/ (fix (* x 1e9)) 1e9)) (vlax-get a 'EndPoint))",
       L"(-1.0 0.0 0.0)"},
      {L"(vla-get-TotalAngle a)", L"3.14159"},
      {L"(vla-get-TextString t1)", L"\"Hall\""},
      {L"(vla-put-TextString t1 \"Kitchen\") (cdr (assoc 1 (entget (vlax-vla-object->ename t1))))",
       L"\"Kitchen\""},
      {L"(vla-get-Height t1)", L"2.5"},
      {L"(vla-get-StyleName t1)", L"\"STANDARD\""},
      {L"(vla-put-Alignment t1 acAlignmentMiddleCenter) (vla-get-Alignment t1)", L"10"},
      {L"(vla-get-ObjectName p)", L"\"AcDbPolyline\""},
      {L"(vlax-get p 'Coordinates)", L"(0.0 0.0 4.0 0.0 4.0 3.0)"},
      {L"(vla-get-Length p)", L"7.0"},
      {L"(vla-get-Closed p)", L":VLAX-FALSE"},
      {L"(vla-put-Closed p :vlax-true) (vla-get-Length p)", L"12.0"},
      {L"(vla-get-Area p)", L"6.0"},
      {L"(vlax-put p 'Coordinates '(0 0 2 0 2 2 0 2)) (vla-get-Area p)", L"4.0"},
      {L"(vlax-get-property l 'Length)", L"5.0"},
      {L"(vlax-put-property l \"Layer\" \"0\") (vlax-get l \"Layer\")", L"\"0\""},
      {L"(vlax-property-available-p c 'Radius)", L"T"},
      {L"(vlax-property-available-p l 'Radius)", L"nil"},
      {L"(vlax-property-available-p l 'Length T)", L"nil"},  // read only
      {L"(vlax-property-available-p l 'Layer T)", L"T"},
  });
}

// Ellipses are changed in place by the properties, though entmod takes none.
TEST_F(ActiveXTest, EllipsePropertiesKeepTheEntity) {
  ASSERT_EQ(result(L"(setq e (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 4 0 0) 0.5)"
                   L"      n (vlax-vla-object->ename e))"
                   L"(vla-get-MinorRadius e)"),
            L"2.0");
  check({
      {L"(vla-put-Center e (vlax-3d-point 1 1 0)) (cdr (assoc 10 (entget n)))", L"(1.0 1.0 0.0)"},
      {L"(vla-put-RadiusRatio e 0.25) (vla-get-MinorRadius e)", L"1.0"},
      {L"(vla-put-EndParameter e pi) (vlax-curve-getEndPoint e)", L"(-3.0 1.0 0.0)"},
      {L"(vla-put-RadiusRatio e 2.0)", L"; error: Automation Error. Invalid input"},
      {L"(vla-Add (vla-get-Layers doc) \"CURVES\") (vla-put-Layer e \"CURVES\")"
       L"(cdr (assoc 8 (entget n)))",
       L"\"CURVES\""},
      {L"(vla-put-Color e acBlue) (vla-get-Color e)", L"5"},
      {L"(equal n (vlax-vla-object->ename e))", L"T"},
  });
}

TEST_F(ActiveXTest, MethodsEditInPlaceOrAddEntities) {
  ASSERT_EQ(result(L"(setq l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 10 0 0))"
                   L"      e (vlax-vla-object->ename l)"
                   L"      c (vla-AddCircle ms (vlax-3d-point 5 0 0) 3.0))"
                   L"(vla-get-Count ms)"),
            L"2");
  check({
      {L"(vla-Move l (vlax-3d-point 0 0 0) (vlax-3d-point 1 2 0)) (cdr (assoc 10 (entget e)))",
       L"(1.0 2.0 0.0)"},
      {L"(vla-Move l '(1 2 0) '(0 0 0)) (vlax-get l 'EndPoint)", L"(10.0 0.0 0.0)"},
      {L"(equal (vlax-vla-object->ename l) e)", L"T"},  // the same entity after the edit
      {L"(vla-Rotate l (vlax-3d-point 0 0 0) (/ pi 2))"
       L"(mapcar '(lambda (x) (/ (fix (* x 1000)) 1000.0)) (vlax-get l 'EndPoint))",
       L"(0.0 10.0 0.0)"},
      {L"(vla-ScaleEntity l (vlax-3d-point 0 0 0) 0.5) (vla-get-Length l)", L"5.0"},
      {L"(vla-Rotate l (vlax-3d-point 0 0 0) (/ pi -2)) (vla-ScaleEntity l '(0 0 0) 2.0)"
       L"(setq m (vla-Mirror l (vlax-3d-point 0 0 0) (vlax-3d-point 0 10 0)))"
       L"(fix (car (vlax-get m 'EndPoint)))",
       L"-10"},
      {L"(vla-get-Count ms)", L"3"},
      {L"(setq k (vla-Copy c)) (list (eq k c) (vlax-get k 'Center))", L"(nil (5.0 0.0 0.0))"},
      {L"(setq off (vlax-safearray->list (vlax-variant-value (vla-Offset l 5.0))))"
       L"(vlax-get (car off) 'StartPoint)",
       L"(0.0 5.0 0.0)"},
      {L"(vla-get-Radius (car (vlax-invoke c 'Offset -1.0)))", L"2.0"},
      {L"(vlax-invoke l 'IntersectWith c acExtendNone)", L"(2.0 0.0 0.0 8.0 0.0 0.0)"},
      {L"(vla-GetBoundingBox c 'lo 'hi) (list (vlax-safearray->list lo) "
       L"(vlax-safearray->list hi))",
       L"((2.0 -3.0 0.0) (8.0 3.0 0.0))"},
      {L"(vla-Delete k) (vlax-erased-p k)", L"T"},
      {L"(vla-Update l)", L"nil"},
      {L"(vla-Highlight l :vlax-true)", L"nil"},
      {L"(vlax-method-applicable-p l 'Offset)", L"T"},
      {L"(vlax-method-applicable-p l 'Explode)", L"nil"},
      {L"(vla-Explode l)", L"; error: ActiveX Server returned the error: unknown name: Explode"},
  });
}

TEST_F(ActiveXTest, ModelSpaceAddMethodsAndPolylineExplode) {
  check({
      {L"(vla-get-ObjectName (vla-AddPoint ms (vlax-3d-point 1 1 0)))", L"\"AcDbPoint\""},
      {L"(vla-get-TextString (vla-AddMText ms (vlax-3d-point 0 0 0) 10.0 \"Note\"))", L"\"Note\""},
      {L"(setq p (vla-AddPolyline ms (vlax-3d-point '(0 0 0))))",
       L"; error: Automation Error. Invalid argument"},
      {L"(setq p (vlax-invoke ms 'AddPolyline '(0 0 0 5 0 0 5 5 0))) (vla-get-ObjectName p)",
       L"\"AcDb2dPolyline\""},
      {L"(vlax-get p 'Coordinates)", L"(0.0 0.0 0.0 5.0 0.0 0.0 5.0 5.0 0.0)"},
      {L"(cdr (assoc 0 (entget (entnext (vlax-vla-object->ename p)))))", L"\"VERTEX\""},
      {L"(vla-get-Length p)", L"10.0"},
      {L"(mapcar 'vla-get-ObjectName (vlax-invoke p 'Explode))", L"(\"AcDbLine\" \"AcDbLine\")"},
      {L"(vla-get-Count ms)", L"5"},
      // A spline through its fit points, at their chord lengths' parameters,
      // leaving along the tangents given.
      {L"(setq s (vlax-invoke ms 'AddSpline '(0 0 0 3 4 0 3 10 0 9 10 0) '(1 0 0) '(0 -1 0)))"
       L"(list (vla-get-NumberOfFitPoints s) (vla-get-Degree s))",
       L"(4 3)"},
      {L"(mapcar '(lambda (p d) (equal (vlax-curve-getPointAtParam s (/ d 17.0)) p 1e-9))"
       L"  '((0 0 0) (3 4 0) (3 10 0) (9 10 0)) '(0 5 11 17))",
       L"(T T T T)"},
      {L"(mapcar '(lambda (x) (/ (fix (* 1e6 x)) 1e6)) (vlax-curve-getFirstDeriv s 0.0))",
       L"(17.0 0.0 0.0)"},
      {L"(mapcar '(lambda (x) (/ (fix (* 1e6 x)) 1e6)) (vlax-curve-getFirstDeriv s 1.0))",
       L"(0.0 -17.0 0.0)"},
      {L"(vla-InsertBlock ms (vlax-3d-point 0 0 0) \"NOSUCH\" 1 1 1 0)",
       L"; error: Automation Error. Key not found"},
      {L"(vla-AddLine ms (vlax-3d-point 0 0 0))", L"; error: too few arguments"},
  });
}

TEST_F(ActiveXTest, DocumentCollectionsAndVlaxFor) {
  ASSERT_EQ(result(L"(entmakex '((0 . \"LINE\") (10 0 0 0) (11 1 0 0)))"
                   L"(entmakex '((0 . \"CIRCLE\") (10 0 0 0) (40 . 1.0)))"
                   L"(setq layers (vla-get-Layers doc)) (vla-get-Count layers)"),
            L"1");
  check({
      {L"(setq names nil) (vlax-for o ms (setq names (cons (vla-get-ObjectName o) names)))"
       L"(reverse names)",
       L"(\"AcDbLine\" \"AcDbCircle\")"},
      {L"(vla-get-Count ms)", L"2"},
      {L"(vla-get-ObjectName (vla-Item ms 1))", L"\"AcDbCircle\""},
      {L"(vla-Item ms 2)", L"; error: Automation Error. Invalid index"},
      {L"(vla-get-Name (vla-Add layers \"WALLS\"))", L"\"WALLS\""},
      {L"(vla-get-Count layers)", L"2"},
      {L"(vla-get-Name (vla-Item layers \"walls\"))", L"\"WALLS\""},
      {L"(vla-Item layers \"NONE\")", L"; error: Automation Error. Key not found"},
      {L"(vla-put-Color (vla-Item layers \"WALLS\") 3) (cdr (assoc 62 (tblsearch \"LAYER\" "
       L"\"WALLS\")))",
       L"3"},
      {L"(vla-put-LayerOn (vla-Item layers \"WALLS\") :vlax-false)"
       L"(cdr (assoc 62 (tblsearch \"LAYER\" \"WALLS\")))",
       L"-3"},
      {L"(vla-put-ActiveLayer doc (vla-Item layers \"WALLS\")) (getvar \"CLAYER\")", L"\"WALLS\""},
      {L"(vla-get-Name (vla-get-ActiveLayer doc))", L"\"WALLS\""},
      {L"(setq lt nil) (vlax-map-collection (vla-get-Linetypes doc)"
       L"  '(lambda (x) (setq lt (cons (vla-get-Name x) lt)))) (reverse lt)",
       L"(\"BYLAYER\" \"BYBLOCK\" \"CONTINUOUS\")"},
      {L"(vla-get-Name (vla-Item (vla-get-Blocks doc) 0))", L"\"*Model_Space\""},
      {L"(vla-get-Name (vla-get-ModelSpace doc))", L"\"*Model_Space\""},
      {L"(vla-get-Name (vla-Add (vla-get-RegisteredApplications doc) \"MYAPP\"))", L"\"MYAPP\""},
      {L"(tblsearch \"APPID\" \"MYAPP\") (regapp \"MYAPP\")", L"nil"},
      {L"(vla-get-Name doc)", L"\"Drawing1.dwg\""},
      {L"(eq (vla-get-Application doc) (vlax-get-acad-object))", L"T"},
      {L"(vlax-for x 5 x)", L"; error: bad argument type: VLA-OBJECT 5"},
  });
}

TEST_F(ActiveXTest, UtilityConvertsAsLispDoes) {
  ASSERT_EQ(result(L"(setq u (vla-get-Utility doc)) (type u)"), L"VLA-OBJECT");
  check({
      {L"(vla-RealToString u 3.14159 acDecimal 2)", L"\"3.14\""},
      {L"(vla-AngleToString u (/ pi 2) acDegrees 0)", L"\"90\""},
      {L"(vla-DistanceToReal u \"1'6\\\"\" acArchitectural)", L"18.0"},
      {L"(vla-AngleFromXAxis u (vlax-3d-point 0 0 0) (vlax-3d-point 0 -1 0))", L"4.71239"},
      {L"(vlax-safearray->list (vlax-variant-value (vla-PolarPoint u (vlax-3d-point 1 1 0) 0.0 "
       L"2.0)))",
       L"(3.0 1.0 0.0)"},
  });
}

TEST_F(ActiveXTest, UtilityAsksAsTheGetFunctionsDo) {
  ASSERT_EQ(result(L"(setq u (vla-get-Utility doc)"
                   L"      l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 10 0 0)))"
                   L"(type u)"),
            L"VLA-OBJECT");
  lisp_testing::ScriptedAnswers answers(
      {L"3,4", L"two words", L"x", L"7", L"N", L"3,1", L"90", L"5,0.5"});
  check({
      {L"(vlax-safearray->list (vlax-variant-value (vla-GetPoint u nil \"Point: \")))",
       L"(3.0 4.0 0.0)"},
      {L"(vla-GetString u :vlax-true \"Name: \")", L"\"two words\""},
      // A refused answer is asked again, as getint asks.
      {L"(vla-GetInteger u \"Count: \")", L"7"},
      {L"(vla-InitializeUserInput u 1 \"Yes No\") (vla-GetKeyword u \"[Yes/No]: \")", L"\"No\""},
      {L"(vla-GetDistance u (vlax-3d-point 1 1 0) \"Distance: \")", L"2.0"},
      {L"(vla-GetAngle u nil \"Angle: \")", L"1.5708"},
      {L"(vla-GetEntity u 'picked 'at \"Pick: \") (list (eq picked l) (vlax-get-property l (quote "
       L"Layer)) (vlax-safearray->list (vlax-variant-value at)))",
       L"(T \"0\" (5.0 0.5 0.0))"},
  });
  EXPECT_EQ(answers.left(), 0u);
  EXPECT_NE(output().find(L"Requires an integer value."), std::wstring::npos) << output();
}

TEST_F(ActiveXTest, DumpListsPropertiesWithTheirValues) {
  ASSERT_EQ(result(L"(setq c (vla-AddCircle ms (vlax-3d-point 1 2 0) 2.0)) (vlax-dump-object c T)"),
            L"T");
  for (const wchar_t* line :
       {L"; IAcadCircle: Circle Interface\n; Property values:\n", L";   Layer = \"0\"\n",
        L";   Center = (1.0 2.0 0.0)\n", L";   Radius = 2.0\n", L";   Handle (RO) = \"",
        L";   ObjectName (RO) = \"AcDbCircle\"\n", L"; Methods supported:\n", L";   Offset\n"})
    EXPECT_NE(output().find(line), std::wstring::npos) << line << output();
}

TEST_F(ActiveXTest, ErrorsAsTheHostGivesThem) {
  ASSERT_EQ(result(L"(setq l (vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 1 0 0))) T"),
            L"T");
  check({
      {L"(vla-get-Radius l)", L"; error: ActiveX Server returned the error: unknown name: Radius"},
      {L"(vlax-get l 'NoSuchThing)",
       L"; error: ActiveX Server returned the error: unknown name: NOSUCHTHING"},
      {L"(vla-put-Length l 3.0)",
       L"; error: ActiveX Server returned the error: unknown name: Length"},
      {L"(vla-get-Layer \"x\")", L"; error: bad argument type: VLA-OBJECT \"x\""},
      {L"(vla-put-Layer l \"NOPE\")", L"; error: Automation Error. Key not found"},
      {L"(vl-catch-all-error-message (vl-catch-all-apply 'vla-get-Radius (list l)))",
       L"\"ActiveX Server returned the error: unknown name: Radius\""},
      {L"(vlax-get-or-create-object \"Excel.Application\")", L"nil"},
      {L"(vlax-create-object \"Word.Application\")", L"nil"},
      // Reactors are accepted and never called.
      {L"(setq fired nil) (vlr-object-reactor (list l) nil "
       L"'((:vlr-modified . (lambda (o r a) (setq fired T)))))"
       L"(vla-put-Color l 2) fired",
       L"nil"},
  });
}

TEST_F(ActiveXTest, UndoMarksMakeOneStep) {
  // Each top-level form a step of its own, as the console runs them; the
  // marks join the forms between them into one.
  auto step = [&](const wchar_t* form) {
    standin::commands::undoLog().beginStep();
    return result(form);
  };
  ASSERT_EQ(step(L"(vla-AddPoint ms (vlax-3d-point 9 9 0)) T"), L"T");
  ASSERT_EQ(step(L"(vla-StartUndoMark doc)"), L"nil");
  ASSERT_EQ(step(L"(vla-AddLine ms (vlax-3d-point 0 0 0) (vlax-3d-point 1 0 0)) T"), L"T");
  ASSERT_EQ(step(L"(vla-AddCircle ms (vlax-3d-point 0 0 0) 1.0) T"), L"T");
  ASSERT_EQ(step(L"(vla-EndUndoMark doc)"), L"nil");
  EXPECT_EQ(step(L"(vla-get-Count ms)"), L"3");
  EXPECT_EQ(step(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (vla-get-Count ms)"), L"1");
  EXPECT_EQ(step(L"(vla-get-ObjectName (vla-Item ms 0))"), L"\"AcDbPoint\"");
  EXPECT_EQ(step(L"(vla-SendCommand doc \"_LINE 0,0 5,5  \") (vla-get-Count ms)"), L"2");
  EXPECT_EQ(step(L"(vlax-get (vla-Item ms 1) 'EndPoint)"), L"(5.0 5.0 0.0)");
}

}  // namespace
