// Hatches through ActiveX: AddHatch on model space and blocks, loops appended and inserted from
// boundary objects, GetLoopAt, NumberOfLoops, the area the loops fill, the refusals, and UNDO.
#include <cmath>
#include <string>
#include <vector>

#include "drawing.h"
#include "hatch_geometry.h"
#include "lisp_test.h"
#include "undo_log.h"

namespace {

using lisp_testing::Case;
using lisp_testing::LispTest;

constexpr double kPi = 3.14159265358979323846;

double loopArea(const standin::HatchLoops& loops, std::size_t k) {
  std::size_t begin = k == 0 ? 0 : loops.ends[k - 1];
  double area = 0;
  for (std::size_t i = begin; i < loops.ends[k]; ++i) {
    const standin::Point3& a = loops.points[i];
    const standin::Point3& b = loops.points[i + 1 < loops.ends[k] ? i + 1 : begin];
    area += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area) / 2;
}

class ActiveXHatchTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // The reference's example: a half disc (an arc and its chord) with a
    // circle inside it.
    ASSERT_EQ(result(L"(setq doc (vla-get-ActiveDocument (vlax-get-acad-object))"
                     L"      ms (vla-get-ModelSpace doc)"
                     L"      a (vla-AddArc ms (vlax-3d-point 5 3 0) 3.0 0.0 pi)"
                     L"      l (vla-AddLine ms (vla-get-StartPoint a) (vla-get-EndPoint a))"
                     L"      c (vla-AddCircle ms (vlax-3d-point 5 4.5 0) 1.0))"
                     L"(defun objects (lst) (vlax-make-variant (vlax-safearray-fill"
                     L"  (vlax-make-safearray vlax-vbObject (cons 0 (1- (length lst)))) lst)))"
                     L"(defun groups (o codes / g) (setq g (entget (vlax-vla-object->ename o)))"
                     L"  (mapcar '(lambda (k) (cdr (assoc k g))) codes))"
                     L"T"),
              L"T");
  }
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
  // The areas of the loops of the hatch at `index` of model space, as its
  // picture fills them.
  static std::vector<double> loopAreas(std::size_t index) {
    const standin::EntityList& list = standin::Drawing::current().modelSpace();
    std::vector<double> areas;
    list.visitAt(index, [&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Hatch>) {
        standin::HatchLoops loops = standin::boundaryLoops(list.geometry(e));
        for (std::size_t k = 0; k < loops.ends.size(); ++k) areas.push_back(loopArea(loops, k));
      }
    });
    return areas;
  }
  static void expectAreas(std::size_t index, const std::vector<double>& want) {
    std::vector<double> got = loopAreas(index);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], want[k] * 1e-3);
  }
};

TEST_F(ActiveXHatchTest, LoopsFromObjects) {
  check({
      {L"(setq h (vla-AddHatch ms acHatchPatternTypePreDefined \"ansi31\" :vlax-true))"
       L"(list (vla-get-ObjectName h) (vla-get-NumberOfLoops h) (vla-get-Count ms))",
       L"(\"AcDbHatch\" 0 4)"},
      {L"(vla-AppendOuterLoop h (objects (list a l))) (vla-get-NumberOfLoops h)", L"1"},
      {L"(vla-AppendInnerLoop h (objects (list c))) (vla-Evaluate h) (vla-get-NumberOfLoops h)",
       L"2"},
      // Pattern, solid fill, associativity, loops, pattern type.
      {L"(groups h '(0 2 70 71 91 76))", L"(\"HATCH\" \"ANSI31\" 0 1 2 1)"},
      {L"(vla-get-PatternName h)", L"\"ANSI31\""},
      {L"(vlax-property-available-p h 'NumberOfLoops T)", L"nil"},
      {L"(vlax-method-applicable-p l 'AppendOuterLoop)", L"nil"},
  });
  expectAreas(3, {kPi * 9 / 2, kPi});
  // The loop's edges come back as objects along them, the arc first.
  check({
      {L"(vla-GetLoopAt h 0 'got) (setq got (vlax-safearray->list (vlax-variant-value got)))"
       L"(mapcar 'vla-get-ObjectName got)",
       L"(\"AcDbArc\" \"AcDbLine\")"},
      {L"(list (vla-get-Radius (car got)) (vlax-get (car got) 'Center))", L"(3.0 (5.0 3.0 0.0))"},
      {L"(vla-GetLoopAt h 1 'inner) (vla-get-ObjectName (car (vlax-invoke h 'GetLoopAt 1)))",
       L"; error: too few arguments"},
      {L"(vla-get-ObjectName (car (vlax-safearray->list (vlax-variant-value inner))))",
       L"\"AcDbCircle\""},
  });
}

TEST_F(ActiveXHatchTest, InsertedLoopsAndOtherCurves) {
  ASSERT_EQ(result(L"(setq h (vla-AddHatch ms acHatchPatternTypeUserDefined \"\" :vlax-false)"
                   L"      p (vlax-invoke ms 'AddLightWeightPolyline '(0 0 20 0 20 10 0 10)))"
                   L"(vla-put-Closed p :vlax-true)"
                   L"(vla-InsertLoopAt h 0 acHatchLoopTypeExternal p)"
                   L"(vla-InsertLoopAt h 0 acHatchLoopTypeDefault (objects (list c)))"
                   L"(vla-get-NumberOfLoops h)"),
            L"2");
  // The circle went in before the polyline.
  expectAreas(3, {kPi, 200});
  const standin::EntityList& list = standin::Drawing::current().modelSpace();
  list.visitAt(3, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Hatch>) {
      const std::vector<standin::HatchPath>& paths = list.geometry(e).paths;
      ASSERT_EQ(paths.size(), 2u);
      EXPECT_EQ(paths[0].flags, 0);
      EXPECT_EQ(paths[1].flags, 1 | 2);  // external, a polyline's path
      EXPECT_EQ(paths[1].vertices.size(), 4u);
      EXPECT_FALSE(e.associative);
      EXPECT_EQ(e.patternType, 0);
    }
  });
  // A whole ellipse makes a loop of one edge.
  EXPECT_EQ(result(L"(setq e (vla-AddEllipse ms (vlax-3d-point 50 0 0) (vlax-3d-point 4 0 0) 0.5)"
                   L"      s (vla-AddHatch ms 1 \"SOLID\" :vlax-false))"
                   L"(vla-AppendOuterLoop s (objects (list e))) (groups s '(2 70 91))"),
            L"(\"SOLID\" 1 1)");
  expectAreas(6, {kPi * 4 * 2});
}

// Ellipse arcs and open splines are joined to the others end to end, each
// turned as the loop runs.
TEST_F(ActiveXHatchTest, LoopsOfEllipseArcsAndSplines) {
  ASSERT_EQ(result(L"(setq top (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 4 0 0) 0.5))"
                   L"(vla-put-EndParameter top pi)"
                   L"(defun bulged (x0 x1 b) (vlax-ename->vla-object (entmakex (list '(0 . "
                   L"\"LWPOLYLINE\") '(100 . \"AcDbEntity\") '(100 . \"AcDbPolyline\") '(90 . 2)"
                   L"  '(70 . 0) (list 10 x0 0.0) (cons 42 b) (list 10 x1 0.0)))))"
                   L"(defun line (a b) (vla-AddLine ms (vlax-3d-point a) (vlax-3d-point b)))"
                   L"(defun hatch (lst / h) (setq h (vla-AddHatch ms 1 \"ANSI31\" :vlax-false))"
                   L"  (vla-AppendOuterLoop h (objects lst)) h)"
                   L"T"),
            L"T");
  // The ellipse is at 3; each case adds a curve and its hatch after it.
  struct LoopCase {
    const wchar_t* source;
    std::size_t hatch;
    double area;
  };
  for (const LoopCase& c : std::vector<LoopCase>{
           // The upper half and its chord, either way round.
           {L"(hatch (list top (line '(-4 0 0) '(4 0 0))))", 5, 4 * kPi},
           {L"(hatch (list (line '(4 0 0) '(-4 0 0)) top))", 7, 4 * kPi},
           // Closed by a half circle below, bulged either way.
           {L"(hatch (list top (bulged -4.0 4.0 1.0)))", 9, 12 * kPi},
           {L"(hatch (list (bulged 4.0 -4.0 -1.0) top))", 11, 12 * kPi},
       }) {
    ASSERT_EQ(result(std::wstring(L"(vla-get-NumberOfLoops ") + c.source + L")"), L"1") << c.source;
    expectAreas(c.hatch, {c.area});
  }
  check({
      // A spline through three points closed by a line.
      {L"(setq s (vlax-invoke ms 'AddSpline '(0 0 0 5 5 0 10 0 0) '(0 0 0) '(0 0 0)))"
       L"(vla-get-NumberOfLoops (hatch (list (line '(0 0 0) '(10 0 0)) s)))",
       L"1"},
      {L"(hatch (list top (line '(-4 0 0) '(3 0 0))))",
       L"; error: Automation Error. Invalid input"},
      {L"(hatch (list top (line '(-4 0 0) '(4 0 0)) (line '(4 0 0) '(5 5 0))))",
       L"; error: Automation Error. Invalid input"},
  });
}

TEST_F(ActiveXHatchTest, RefusedAsTheHostRefuses) {
  ASSERT_EQ(result(L"(setq h (vla-AddHatch ms 1 \"ANSI31\" :vlax-true)) T"), L"T");
  check({
      // Inner loops follow an outer one.
      {L"(vla-AppendInnerLoop h (objects (list c)))", L"; error: Automation Error. Invalid input"},
      // What closes no loop, or is no curve.
      {L"(vla-AppendOuterLoop h (objects (list l)))", L"; error: Automation Error. Invalid input"},
      {L"(vla-AppendOuterLoop h (objects (list a)))", L"; error: Automation Error. Invalid input"},
      {L"(vla-AppendOuterLoop h (objects (list a l c)))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-AppendOuterLoop h (objects (list (vla-AddText ms \"x\" '(0 0 0) 1.0))))",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-AppendOuterLoop h 5)", L"; error: bad argument type: VLA-OBJECT 5"},
      {L"(vla-get-NumberOfLoops h)", L"0"},
      {L"(vla-InsertLoopAt h 1 0 c)", L"; error: Automation Error. Invalid index"},
      {L"(vla-InsertLoopAt h 0 32 c)", L"; error: Automation Error. Invalid input"},
      {L"(vla-GetLoopAt h 0 'x)", L"; error: Automation Error. Invalid index"},
      {L"(vla-AddHatch ms 1 \"NOSUCH\" :vlax-true)", L"; error: Automation Error. Invalid input"},
      {L"(vla-AddHatch ms acPreDefinedGradient \"LINEAR\" :vlax-true acGradientObject)",
       L"; error: Automation Error. Invalid input"},
      {L"(vla-AddHatch ms 3 \"ANSI31\" :vlax-true)", L"; error: Automation Error. Invalid input"},
      {L"(vla-get-Count ms)", L"5"},
  });
}

// Each change is a step UNDO takes back, the hatch keeping its name.
TEST_F(ActiveXHatchTest, UndoTakesLoopsBack) {
  auto step = [&](const wchar_t* form) {
    standin::commands::undoLog().beginStep();
    return result(form);
  };
  ASSERT_EQ(step(L"(setq h (vla-AddHatch ms 1 \"ANSI31\" :vlax-true) n (vlax-vla-object->ename h))"
                 L"(vla-AppendOuterLoop h (objects (list a l))) T"),
            L"T");
  ASSERT_EQ(step(L"(vla-AppendInnerLoop h (objects (list c))) (vla-get-NumberOfLoops h)"), L"2");
  EXPECT_EQ(step(L"(setvar \"CMDECHO\" 0) (command \"_.UNDO\" 1) (vla-get-NumberOfLoops h)"), L"1");
  EXPECT_EQ(step(L"(command \"_.UNDO\" 1) (vlax-erased-p h)"), L"T");
  EXPECT_EQ(step(L"(command \"_.REDO\") (list (equal n (vlax-vla-object->ename h)) "
                 L"(vla-get-NumberOfLoops h))"),
            L"(T 1)");
}

}  // namespace
