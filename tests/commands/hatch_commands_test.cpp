// -HATCH, HATCH and BHATCH: boundaries found around internal points among
// lines, arcs, circles and polylines (islands inside), boundaries of chosen
// objects, the pattern's name, scale and angle, user-defined and solid
// fills, the host's prompts and refusals, and UNDO.
#include <cmath>
#include <string>
#include <vector>

#include "command_test_helpers.h"
#include "drawing.h"
#include "hatch_geometry.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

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

class HatchCommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // A room of four lines, 0,0 to 10,10, a column (circle r 1 at 7,7)
    // inside it, and a closed polyline beside it crossed by a circle.
    ASSERT_EQ(result(std::wstring(command_testing::kCountAndVerts) +
                     L"(setvar \"CMDECHO\" 0)"
                     L"(command \"LINE\" \"0,0\" \"10,0\" \"10,10\" \"0,10\" \"C\")"
                     L"(command \"CIRCLE\" \"7,7\" 1)"
                     L"(command \"RECTANG\" \"20,0\" \"30,10\" \"CIRCLE\" \"30,5\" 2)"
                     L"(defun hatch-groups (/ g) (setq g (entget (entlast)))"
                     L"  (if (= (cdr (assoc 0 g)) \"HATCH\")"
                     L"    (mapcar '(lambda (c) (cdr (assoc c g))) '(2 70 91 76))))"
                     L"T"),
              L"T");
  }
  // The area the last hatch fills: its outer loop less its islands.
  double filledArea() {
    const standin::EntityList& list = standin::Drawing::current().modelSpace();
    double area = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
      list.visitAt(i, [&](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Hatch>) {
          if (list.erased(i)) return;
          standin::HatchLoops loops = standin::boundaryLoops(list.geometry(e));
          area = 0;
          for (std::size_t k = 0; k < loops.ends.size(); ++k)
            area += k == 0 ? loopArea(loops, k) : -loopArea(loops, k);
        }
      });
    return area;
  }
};

// Each pick finds the smallest closed boundary around it, cut where
// curves cross, with the loops inside it as islands.
TEST_F(HatchCommandsTest, InternalPoints) {
  struct PickCase {
    const wchar_t* source;
    const wchar_t* groups;
    double area;
  };
  const double pi = 3.14159265358979;
  for (const PickCase& c : std::vector<PickCase>{
           // Around the column: the room less the column, an island.
           {L"(command \"-HATCH\" \"2,2\" \"\")", L"(\"ANSI31\" 0 2 1)", 100 - pi},
           {L"(command \"_.BHATCH\" \"7,7.5\" \"\")", L"(\"ANSI31\" 0 1 1)", pi},
           // The polyline and the circle crossing its side: the part of the
           // circle inside, the rectangle less it, the part outside.
           {L"(command \"HATCH\" \"29,5\" \"\")", L"(\"ANSI31\" 0 1 1)", 2 * pi},
           {L"(command \"HATCH\" \"21,1\" \"\")", L"(\"ANSI31\" 0 1 1)", 100 - 2 * pi},
           {L"(command \"HATCH\" \"31,5\" \"\")", L"(\"ANSI31\" 0 1 1)", 2 * pi},
       }) {
    EXPECT_EQ(result(std::wstring(c.source) + L"(hatch-groups)"), c.groups) << c.source;
    EXPECT_NEAR(filledArea(), c.area, 0.01) << c.source;
    EXPECT_EQ(result(L"(entdel (entlast)) T"), L"T");
  }
  // Two picks make one hatch of both boundaries.
  EXPECT_EQ(result(L"(command \"-HATCH\" \"29,5\" \"31,5\" \"\") (hatch-groups)"),
            L"(\"ANSI31\" 0 2 1)");
}

// The pattern's properties, and what the next hatch starts with.
TEST_F(HatchCommandsTest, PatternProperties) {
  for (const lisp_testing::Case& c : std::vector<lisp_testing::Case>{
           {L"(command \"-HATCH\" \"_P\" \"net\" 2 30 \"2,2\" \"\")"
            L"(list (hatch-groups) (cdr (assoc 41 (entget (entlast))))"
            L"  (cdr (assoc 52 (entget (entlast)))) (cdr (assoc 78 (entget (entlast))))"
            L"  (getvar \"HPNAME\") (getvar \"HPSCALE\"))",
            L"((\"NET\" 0 2 1) 2.0 0.523599 2 \"NET\" 2.0)"},
           {L"(command \"-HATCH\" \"P\" \"S\" \"7,7\" \"\") (hatch-groups)", L"(\"SOLID\" 1 1 1)"},
           {L"(command \"-HATCH\" \"P\" \"U\" 45 0.5 \"Y\" \"7,7\" \"\")"
            L"(list (hatch-groups) (cdr (assoc 77 (entget (entlast))))"
            L"  (cdr (assoc 78 (entget (entlast)))) (getvar \"HPDOUBLE\"))",
            L"((\"_USER\" 0 1 0) 1 2 1)"},
           // Enter keeps the pattern the last one took.
           {L"(command \"-HATCH\" \"P\" \"\" \"\" \"\" \"\" \"7,7\" \"\") (hatch-groups)",
            L"(\"_USER\" 0 1 0)"},
       })
    EXPECT_EQ(result(c.source), c.expected) << c.source;
}

// Chosen objects: a closed polyline is a polyline path; lines joined end
// to end close a loop of edges.
TEST_F(HatchCommandsTest, SelectedObjects) {
  EXPECT_EQ(result(L"(command \"-HATCH\" \"S\" (ssget \"X\" '((0 . \"LWPOLYLINE\"))) \"\" \"\")"
                   L"(list (hatch-groups) (cdr (assoc 92 (entget (entlast)))))"),
            L"((\"ANSI31\" 0 1 1) nil)");
  EXPECT_NEAR(filledArea(), 100, 1e-9);
  EXPECT_EQ(result(L"(entdel (entlast))"
                   L"(command \"-HATCH\" \"S\" (ssget \"X\" '((0 . \"LINE\"))) \"\" \"\")"
                   L"(hatch-groups)"),
            L"(\"ANSI31\" 0 1 1)");
  EXPECT_NEAR(filledArea(), 100, 1e-9);
}

// The host's prompts and refusals, as the command line shows them.
TEST_F(HatchCommandsTest, PromptsAndRefusals) {
  const std::wstring main =
      L"Specify internal point or [Properties/Select objects/draW boundary/remove "
      L"Boundaries/Advanced/DRaw order/Origin/ANnotative/hatch COlor/LAyer/Transparency]: ";
  struct PromptCase {
    const wchar_t* source;
    std::wstring shown;
  };
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  for (const PromptCase& c : std::vector<PromptCase>{
           {L"(command \"-HATCH\" \"50,50\" \"\")",
            main + L"50,50\nValid hatch boundary not found.\n" + main + L"\n"},
           {L"(command \"-HATCH\" \"P\" \"ANSI99\" \"ANSI37\" 2 0 \"\")",
            main +
                L"P\nEnter a pattern name or [?/Solid/User defined/Gradient] <ANSI31>: ANSI99\n"
                L"Pattern \"ANSI99\" not found.\n"
                L"Enter a pattern name or [?/Solid/User defined/Gradient] <ANSI31>: ANSI37\n"
                L"Specify a scale for the pattern <1.0000>: 2\n"
                L"Specify an angle for the pattern <0>: 0\n" +
                main + L"\n"},
           {L"(command \"-HATCH\" \"P\" \"U\" 0 -1 1 \"N\" \"\")",
            main +
                L"P\nEnter a pattern name or [?/Solid/User defined/Gradient] <ANSI37>: U\n"
                L"Specify angle for crosshatch lines <0>: 0\n"
                L"Specify spacing between the lines <1.0000>: -1\n"
                L"Value must be positive.\n"
                L"Specify spacing between the lines <1.0000>: 1\n"
                L"Double hatch area? [Yes/No] <N>: N\n" +
                main + L"\n"},
       }) {
    clearOutput();
    EXPECT_EQ(result(c.source), L"nil") << c.source;
    EXPECT_EQ(output(), c.shown) << c.source;
  }
  EXPECT_EQ(result(L"(count)"), L"7");  // none of them made a hatch
}

// UNDO takes a hatch back, REDO brings it again.
TEST_F(HatchCommandsTest, Undo) {
  EXPECT_EQ(result(L"(command \"-HATCH\" \"2,2\" \"\") (count)"), L"8");
  EXPECT_EQ(result(L"(command \"UNDO\" 1) (list (count) (hatch-groups))"), L"(7 nil)");
  EXPECT_EQ(result(L"(command \"REDO\") (list (count) (hatch-groups))"), L"(8 (\"ANSI31\" 0 2 1))");
}

}  // namespace
