// ssget in each of its modes on a small drawing, with and without filters
// and answers; ssnamex, sssetfirst and ssgetfirst.
#include <vector>

#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

struct SelectionCase {
  const wchar_t* source;
  std::vector<std::wstring> answers;
  const wchar_t* expected;
  const wchar_t* shown = nullptr;  // the command line, when it matters
};

class SelectionSetsTest : public LispTest {
 protected:
  // A line along the x axis from 0 to 10, a circle of radius 2 at 20,0 on
  // WALLS, a text at 1,5 on NOTES, a point at 6,1, and a closed square
  // from 30,0 to 34,4 on WALLS, in that order.
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(L"(and"
               L" (entmake '((0 . \"LINE\") (10 0 0) (11 10 0)))"
               L" (entmake '((0 . \"CIRCLE\") (8 . \"WALLS\") (10 20 0) (40 . 2)))"
               L" (entmake '((0 . \"TEXT\") (8 . \"NOTES\") (10 1 5) (40 . 1) (1 . \"Hall\")))"
               L" (entmake '((0 . \"POINT\") (10 6 1)))"
               L" (entmake '((0 . \"LWPOLYLINE\") (8 . \"WALLS\") (90 . 4) (70 . 1)"
               L"            (10 30 0) (10 34 0) (10 34 4) (10 30 4))))"
               L"(defun types (ss / i out)"
               L"  (setq i 0)"
               L"  (repeat (if ss (sslength ss) 0)"
               L"    (setq out (cons (cdr (assoc 0 (entget (ssname ss i)))) out) i (1+ i)))"
               L"  (reverse out))"),
        L"TYPES");
  }

  void check(const std::vector<SelectionCase>& cases) {
    for (const SelectionCase& c : cases) {
      clearOutput();
      ScriptedAnswers answers(c.answers);
      EXPECT_EQ(result(c.source), c.expected) << c.source;
      if (c.shown != nullptr) {
        EXPECT_EQ(output(), c.shown) << c.source;
      }
      EXPECT_EQ(answers.left(), 0u) << c.source;
    }
  }
};

TEST_F(SelectionSetsTest, WholeDrawingLastAndPrevious) {
  check({
      {L"(types (ssget \"X\"))", {}, L"(\"LINE\" \"CIRCLE\" \"TEXT\" \"POINT\" \"LWPOLYLINE\")"},
      {L"(types (ssget \"_X\" '((8 . \"WALLS\"))))", {}, L"(\"CIRCLE\" \"LWPOLYLINE\")"},
      {L"(types (ssget \"_A\" '((0 . \"TEXT\"))))", {}, L"(\"TEXT\")"},
      {L"(types (ssget \"L\"))", {}, L"(\"LWPOLYLINE\")"},
      // The last entity, kept only when it passes the filter.
      {L"(ssget \"_L\" '((0 . \"LINE\")))", {}, L"nil"},
      // Each set ssget makes is the previous selection after it.
      {L"(ssget \"X\" '((0 . \"CIRCLE,POINT\"))) (types (ssget \"P\"))",
       {},
       L"(\"CIRCLE\" \"POINT\")"},
      {L"(types (ssget \"_P\" '((0 . \"POINT\"))))", {}, L"(\"POINT\")"},
      {L"(ssget \"Q\")", {}, L"; error: bad argument value: \"Q\""},
      {L"(ssget \"X\" nil nil)", {}, L"; error: too many arguments"},
  });
}

// Windows take what lies wholly inside, crossing windows what they touch,
// fences what they cross: by the outline each entity draws, not its box.
TEST_F(SelectionSetsTest, WindowsPolygonsAndFences) {
  check({
      {L"(types (ssget \"W\" '(-1 -1) '(11 2)))", {}, L"(\"LINE\" \"POINT\")"},
      {L"(types (ssget \"_W\" '(11 2) '(-1 -1) '((0 . \"LINE\"))))", {}, L"(\"LINE\")"},
      {L"(types (ssget \"W\" '(-1 -1) '(9 0.5)))", {}, L"nil"},  // the line sticks out
      {L"(types (ssget \"C\" '(9 -1) '(19 1)))", {}, L"(\"LINE\" \"CIRCLE\")"},
      // Inside the circle, touching no part of it.
      {L"(types (ssget \"C\" '(19.5 -0.5) '(20.5 0.5)))", {}, L"nil"},
      {L"(types (ssget \"C\" '(31 1) '(33 3)))", {}, L"nil"},
      {L"(types (ssget \"WP\" '((-1 -1) (11 -1) (11 2) (5 3) (-1 2))))",
       {},
       L"(\"LINE\" \"POINT\")"},
      // A concave polygon whose notch the line passes through.
      {L"(types (ssget \"WP\" '((-1 -1) (11 -1) (11 2) (5 -0.5) (-1 2))))", {}, L"nil"},
      {L"(types (ssget \"_CP\" '((19 -3) (21 -3) (21 -1.5)) '((0 . \"CIRCLE\"))))",
       {},
       L"(\"CIRCLE\")"},
      {L"(types (ssget \"F\" '((5 -1) (5 1))))", {}, L"(\"LINE\")"},
      {L"(types (ssget \"F\" '((5 -1) (25 1))))", {}, L"(\"CIRCLE\")"},
      {L"(types (ssget \"F\" '((31 1) (33 3))))", {}, L"nil"},
      {L"(types (ssget \"F\" '((31 1) (33 3) (36 3))))", {}, L"(\"LWPOLYLINE\")"},
      {L"(ssget \"W\" '(0 0))", {}, L"; error: bad point argument"},
      {L"(ssget \"W\" '(0 0) \"x\")", {}, L"; error: bad point argument"},
      {L"(ssget \"F\" '((0 0)))", {}, L"; error: bad point argument"},
      {L"(ssget \"WP\" '((0 0) (1 1)))", {}, L"; error: bad point argument"},
  });
}

TEST_F(SelectionSetsTest, AtAPoint) {
  check({
      {L"(types (ssget '(5 0)))", {}, L"(\"LINE\")"},
      {L"(types (ssget '(20 2.5 0)))", {}, L"(\"CIRCLE\")"},
      {L"(ssget '(5 0) '((0 . \"CIRCLE\")))", {}, L"nil"},
      {L"(ssget '(100 100))", {}, L"nil"},
  });
}

TEST_F(SelectionSetsTest, AskingForObjects) {
  check({
      // A filter alone asks and keeps what passes.
      {L"(types (ssget '((0 . \"LINE,CIRCLE\"))))",
       {L"ALL", L""},
       L"(\"LINE\" \"CIRCLE\")",
       L"Select objects: ALL\n5 found\nSelect objects: \n"},
      {L"(types (ssget '((8 . \"WALLS\"))))",
       {L"W", L"-5,-5", L"40,10", L""},
       L"(\"CIRCLE\" \"LWPOLYLINE\")"},
      {L"(types (ssget))",
       {L"CP", L"19,-3", L"21,-3", L"21,-1.5", L"", L""},
       L"(\"CIRCLE\")",
       L"Select objects: CP\nFirst polygon point: 19,-3\n"
       L"Specify endpoint of line or [Undo]: 21,-3\n"
       L"Specify endpoint of line or [Undo]: 21,-1.5\n"
       L"Specify endpoint of line or [Undo]: \n1 found\nSelect objects: \n"},
      {L"(types (ssget))",
       {L"F", L"5,-1", L"40,40", L"U", L"5,1", L"", L""},
       L"(\"LINE\")",
       L"Select objects: F\nSpecify first fence point: 5,-1\n"
       L"Specify next fence point or [Undo]: 40,40\nSpecify next fence point or [Undo]: U\n"
       L"Specify next fence point or [Undo]: 5,1\nSpecify next fence point or [Undo]: \n"
       L"1 found\nSelect objects: \n"},
      // Remove takes objects out again until Add.
      {L"(types (ssget))",
       {L"ALL", L"R", L"5,0", L"A", L"5,0", L""},
       L"(\"CIRCLE\" \"TEXT\" \"POINT\" \"LWPOLYLINE\" \"LINE\")",
       L"Select objects: ALL\n5 found\nSelect objects: R\nRemove objects: 5,0\n1 found\n"
       L"Remove objects: A\nSelect objects: 5,0\n1 found\nSelect objects: \n"},
      // :S ends after the first answer that selects.
      {L"(types (ssget \":S\"))", {L"5,0"}, L"(\"LINE\")", L"Select objects: 5,0\n1 found\n"},
      {L"(types (ssget \"_:S\" '((0 . \"TEXT\"))))",
       {L"100,100", L"W", L"-5,-5", L"40,10"},
       L"(\"TEXT\")"},
      // +. takes picks only.
      {L"(types (ssget \"_+.:S\"))",
       {L"W", L"5,0"},
       L"(\"LINE\")",
       L"Select objects: W\n*Invalid selection*\nExpects a point or "
       L"Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous\n"
       L"Select objects: 5,0\n1 found\n"},
      // :E takes all within the pick box, a pick the nearest only.
      {L"(types (ssget \":E:S\"))", {L"5,0"}, L"(\"LINE\" \"POINT\")"},
      {L"(types (ssget))", {L"6,0.9", L""}, L"(\"POINT\")"},
      {L"(types (ssget \"_:$\" '(\"Rooms: \" \"Out: \")))",
       {L"5,0", L""},
       L"(\"LINE\")",
       L"Rooms: 5,0\n1 found\nRooms: \n"},
      {L"(ssget '((0 . \"ARC\")))", {L"ALL", L""}, L"nil"},
      // :L leaves out what lies on a locked layer.
      {L"(entmake '((0 . \"LAYER\") (2 . \"FIXED\") (70 . 4)))"
       L"(entmake '((0 . \"LINE\") (8 . \"FIXED\") (10 0 50) (11 5 50)))"
       L"(list (sslength (ssget \"X\")) (types (ssget \"_:L\" '((0 . \"LINE\")))))",
       {L"ALL", L""},
       L"(6 (\"LINE\"))"},
  });
}

TEST_F(SelectionSetsTest, ImpliedSelection) {
  check({
      {L"(ssget \"I\")", {}, L"nil"},
      {L"(ssgetfirst)", {}, L"(nil nil)"},
      {L"(car (sssetfirst nil (ssget \"X\" '((0 . \"TEXT,POINT\")))))", {}, L"nil"},
      {L"(types (ssget \"_I\"))", {}, L"(\"TEXT\" \"POINT\")"},
      {L"(types (ssget \"I\" '((0 . \"POINT\"))))", {}, L"(\"POINT\")"},
      {L"(types (cadr (ssgetfirst)))", {}, L"(\"TEXT\" \"POINT\")"},
      {L"(sssetfirst nil) (ssget \"I\")", {}, L"nil"},
      {L"(sssetfirst 5)", {}, L"; error: bad argument type: lselsetp: 5"},
  });
}

TEST_F(SelectionSetsTest, HowEachEntityWasSelected) {
  check({
      {L"(setq ss (ssget '(5 0)) e (ssname ss 0))"
       L"(equal (ssnamex ss) (list (list 1 e 0 '(0 (5.0 0.0 0.0)))))",
       {},
       L"T"},
      {L"(setq ss (ssget \"W\" '(-1 -1) '(11 2)))"
       L"(equal (ssnamex ss 1) (list (list 2 (ssname ss 1) 0 -1)"
       L"  '(-1 (0 (-1.0 -1.0 0.0)) (0 (11.0 -1.0 0.0)) (0 (11.0 2.0 0.0)) (0 (-1.0 2.0 0.0)))))",
       {},
       L"T"},
      {L"(setq ss (ssget \"X\" '((0 . \"LINE\"))))"
       L"(equal (ssnamex ss) (list (list 0 (ssname ss 0) 0)))",
       {},
       L"T"},
      {L"(ssnamex ss 1)", {}, L"nil"},
      {L"(ssnamex ss -1)", {}, L"nil"},
  });
}

using EmptyDrawingSelectionTest = LispTest;

TEST_F(EmptyDrawingSelectionTest, SelectsNothing) {
  for (const wchar_t* source :
       {L"(ssget \"_X\")", L"(ssget \"X\" '((0 . \"LINE\")))", L"(ssget \"L\")", L"(ssget \"P\")",
        L"(ssget \"I\")", L"(ssget \"C\" '(0 0) '(10 10))", L"(ssget '(0 0))"})
    EXPECT_EQ(result(source), L"nil") << source;
}

}  // namespace
