// TRIM, EXTEND, BREAK, LENGTHEN, PEDIT and JOIN: the pieces left, what keeps its name, edge
// selection and EDGEMODE, the options, the host's refusals and UNDO.
#include "command_fixture.h"

namespace {

using command_testing::CommandFixture;
using TrimCommandsTest = CommandFixture;

TEST_F(TrimCommandsTest, TrimAndExtend) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq l (entlast))"
                   L"(command \"LINE\" \"3,-5\" \"3,5\" \"\") (setq e1 (entlast))"
                   L"(command \"LINE\" \"6,-5\" \"6,5\" \"\") (setq e2 (entlast))"
                   L"(command \"CIRCLE\" \"20,0\" 2) (setq c (entlast))"
                   L"(command \"LINE\" \"15,0\" \"25,0\" \"\") T"),
            L"T");
  check({
      // Between two edges a line loses its middle: it keeps its name for
      // the first piece and a new line takes the second.
      {L"(command \"TRIM\" \"\" \"5,0\" \"\") (list (count) (g l '(10 11)) (g (entlast) '(10 11)))",
       L"(6 ((0.0 0.0 0.0) (3.0 0.0 0.0)) ((6.0 0.0 0.0) (10.0 0.0 0.0)))"},
      // Past the last edge, only the end goes; edges chosen, not all.
      {L"(command \"TRIM\" l \"\" \"3,4\" \"\") (g e1 '(10 11))",
       L"((3.0 -5.0 0.0) (3.0 0.0 0.0))"},
      // A circle cut twice becomes the arc that is left.
      {L"(command \"TRIM\" \"\" \"21,1.7\" \"\") (list (null (entget c)) (rd (g (entlast) '(0 10 "
       L"40 "
       L"50 51))))",
       L"(T (\"ARC\" (20.0 0.0 0.0) 2.0 3.142 0.0))"},
      {L"(command \"UNDO\" 1) (list (count) (g c '(0)))", L"(6 (\"CIRCLE\"))"},
  });
  // Undo within TRIM takes back its last cut only.
  check({{L"(command \"TRIM\" \"\" \"6,4\" \"U\" \"\") (g e2 '(10 11))",
          L"((6.0 -5.0 0.0) (6.0 5.0 0.0))"},
         {L"(command \"TRIM\" \"\" \"6,4\" \"\") (g e2 '(10 11))",
          L"((6.0 -5.0 0.0) (6.0 0.0 0.0))"}});
  ASSERT_EQ(
      result(L"(command \"ERASE\" \"ALL\" \"\" \"LINE\" \"0,0\" \"4,0\" \"\")"
             L"(setq l (entlast)) (command \"LINE\" \"10,-1\" \"10,1\" \"\") (setq b (entlast))"
             L"(command \"LINE\" \"6,5\" \"6,6\" \"\") T"),
      L"T");
  check({
      {L"(command \"EXTEND\" b \"\" \"3,0\" \"\") (list (count) (g l '(10 11)) (eq l (entnext)))",
       L"(3 ((0.0 0.0 0.0) (10.0 0.0 0.0)) T)"},
      // EDGEMODE 1 extends the edges themselves: the short line at x 6.
      {L"(command \"UNDO\" 1 \"EXTEND\" (entlast) \"\" \"E\" \"E\" \"3,0\" \"\")"
       L"(list (g l '(11)) (getvar \"EDGEMODE\"))",
       L"(((6.0 0.0 0.0)) 1)"},
  });
  result(L"(setvar \"EDGEMODE\" 0)");
  expectShown(L"(command \"EXTEND\" (entlast) \"\" \"0,0\" \"\")",
              L"Current settings: Projection=UCS, Edge=None\nSelect boundary edges ...\n");
  expectShown(L"(command \"EXTEND\" (entlast) \"\" \"0,0\" \"\")", L"No edge in that direction.\n");
  expectShown(
      L"(command \"TRIM\" (entlast) \"\" \"2,0\" \"\")",
      L"Select object to trim or shift-select to extend or\n"
      L"[Fence/Crossing/Project/Edge/eRase/Undo]: 2,0\nObject does not intersect an edge.\n");
  // eRase takes objects away in the middle of trimming.
  check({{L"(command \"TRIM\" \"\" \"R\" l \"\" \"\") (list (count) (entget l))", L"(2 nil)"}});
}

// A closed polyline cut between two edges opens into one, from the far
// cut round to the near one, keeping its name; an open one keeps the part
// away from the pick, an arc's bulge cut in proportion.
TEST_F(TrimCommandsTest, TrimPolylines) {
  ASSERT_EQ(
      result(L"(command \"RECTANG\" \"0,0\" \"400,300\") (setq p (entlast))"
             L"(command \"LINE\" \"100,-10\" \"100,10\" \"\") (setq a (entlast))"
             L"(command \"LINE\" \"190,-10\" \"190,10\" \"\") (setq b (entlast))"
             L"(defun b42 (e / out)"
             L"  (foreach x (entget e) (if (= (car x) 42) (setq out (cons (rd (cdr x)) out))))"
             L"  (reverse out)) T"),
      L"T");
  check({
      {L"(command \"TRIM\" a b \"\" \"150,0\" \"\") (list (g p '(70)) (verts p) (eq p (entnext)))",
       L"((0) ((190.0 0.0 0.0) (400.0 0.0 0.0) (400.0 300.0 0.0) (0.0 300.0 0.0) (0.0 0.0 0.0)"
       L" (100.0 0.0 0.0)) T)"},
      {L"(command \"UNDO\" 1) (list (g p '(70)) (length (verts p)))", L"((1) 4)"},
      {L"(command \"PLINE\" \"0,500\" \"A\" \"CE\" \"50,500\" \"A\" 180 \"\") (setq q (entlast))"
       L"(command \"LINE\" \"50,400\" \"50,600\" \"\") (setq v (entlast))"
       L"(command \"TRIM\" v \"\" \"15,465\" \"\") (list (rd (verts q)) (b42 q))",
       L"(((50.0 450.0 0.0) (100.0 500.0 0.0)) (0.414 0.0))"},
      // A pick between the edges of an open polyline's middle: two pieces.
      {L"(command \"PLINE\" \"50,0\" \"250,0\" \"\") (setq o (entlast))"
       L"(command \"TRIM\" a b \"\" \"120,0\" \"\") (list (verts o) (verts (entlast)))",
       L"(((50.0 0.0 0.0) (100.0 0.0 0.0)) ((190.0 0.0 0.0) (250.0 0.0 0.0)))"},
      // EXTEND moves an open polyline's end vertex, the one nearer the
      // pick; an arc at the end sweeps on to the edge.
      {L"(command \"EXTEND\" b \"\" \"90,0\" \"\") (verts o)", L"((50.0 0.0 0.0) (190.0 0.0 0.0))"},
      {L"(command \"PLINE\" \"0,-50\" \"A\" \"CE\" \"0,-40\" \"A\" 90 \"\") (setq r (entlast))"
       L"(command \"LINE\" \"-20,-40\" \"20,-40\" \"\") (setq h (entlast))"
       L"(command \"EXTEND\" h \"\" \"9,-45\" \"\") (list (rd (verts r)) (b42 r))",
       L"(((0.0 -50.0 0.0) (-10.0 -40.0 0.0)) (2.414 0.0))"},
      {L"(command \"UNDO\" 1) (rd (verts r))", L"((0.0 -50.0 0.0) (10.0 -40.0 0.0))"},
  });
  expectShown(L"(command \"EXTEND\" \"\" \"0,150\" \"\")", L"Cannot extend a closed polyline.\n");
}

TEST_F(TrimCommandsTest, BreakAndLengthen) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq l (entlast))"
                   L"(command \"ARC\" \"C\" \"0,20\" \"5,20\" \"-5,20\") (setq a (entlast))"
                   L"(command \"CIRCLE\" \"30,0\" 5) (setq c (entlast)) T"),
            L"T");
  check({
      {L"(command \"BREAK\" \"2,0\" \"4,0\") (list (count) (g l '(10 11)) (g (entlast) '(10 11)))",
       L"(4 ((0.0 0.0 0.0) (2.0 0.0 0.0)) ((4.0 0.0 0.0) (10.0 0.0 0.0)))"},
      // At one point (@): two pieces that meet; First asks the first point.
      {L"(command \"BREAK\" \"8,0\" \"F\" \"7,0\" \"@\") (list (count) (g (entlast) '(10 11)))",
       L"(5 ((7.0 0.0 0.0) (10.0 0.0 0.0)))"},
      // A circle keeps what runs counter-clockwise from the second point to the first.
      {L"(command \"BREAK\" \"35,0\" \"30,5\") (rd (g (entlast) '(0 50 51)))",
       L"(\"ARC\" 1.571 0.0)"},
      // Beyond an end: the piece up to the end goes.
      {L"(command \"BREAK\" \"0,25\" \"-9,20\") (rd (g a '(50 51)))", L"(0.0 1.571)"},
      {L"(command \"UNDO\" 3) (count)", L"4"},
      {L"(command \"LENGTHEN\" \"DE\" 2 \"9,0\" \"1,0\" \"\") (g l '(10 11))",
       L"((-2.0 0.0 0.0) (2.0 0.0 0.0))"},
      {L"(command \"LENGTHEN\" \"P\" 50 \"1.9,0\" \"\") (g l '(10 11))",
       L"((-2.0 0.0 0.0) (0.0 0.0 0.0))"},
      {L"(command \"LENGTHEN\" \"T\" 10 \"-1.9,0\" \"\") (g l '(10 11))",
       L"((-10.0 0.0 0.0) (0.0 0.0 0.0))"},
      // An arc by its total angle, at the end nearer the pick.
      {L"(command \"LENGTHEN\" \"T\" \"A\" 90 \"-4.9,20.5\" \"\") (rd (g a '(50 51)))",
       L"(0.0 1.571)"},
      {L"(command \"UNDO\" 1) (rd (g a '(50 51)))", L"(0.0 3.142)"},
  });
  expectShown(L"(command \"LENGTHEN\" a \"\")",
              L"Select an object to measure or [DElta/Percent/Total/DYnamic]: "
              L"<Entity name: 7ff600001000>\nCurrent length: 15.7080, included angle: 180.0000\n");
  expectShown(L"(command \"LENGTHEN\" \"DE\" -20 \"5,0\" \"\")", L"Invalid length.\n");
  expectShown(L"(command \"BREAK\" \"30,5\" \"@\")", L"Arc cannot be full 360 degrees.\n");
}

TEST_F(TrimCommandsTest, PeditAndJoin) {
  ASSERT_EQ(
      result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq l1 (entlast))"
             L"(command \"LINE\" \"10,0\" \"10,10\" \"\")"
             L"(command \"ARC\" \"10,10\" \"5,15\" \"0,10\")"
             L"(command \"LINE\" \"0,10\" \"0,0\" \"\")"
             L"(defun b (e / out)"
             L"  (foreach x (entget e) (if (= (car x) 42) (setq out (cons (rd (cdr x)) out))))"
             L"  (reverse out)) T"),
      L"T");
  check({
      // A line turned into a polyline, then the others joined to it: closed.
      {L"(command \"PEDIT\" l1 \"Y\" \"J\" \"ALL\" \"\" \"\") (setq p (entlast))"
       L"(list (count) (g p '(0 70)) (verts p) (b p))",
       L"(1 (\"LWPOLYLINE\" 1) ((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0) (0.0 10.0 0.0))"
       L" (0.0 0.0 1.0 0.0))"},
      {L"(command \"PEDIT\" p \"W\" 0.5 \"D\" \"O\" \"\") (list (g p '(43 70)) (b p) (eq p "
       L"(entlast)))",
       L"((0.5 0) (0.0 0.0 0.0 0.0) T)"},
      // Reverse runs the other way; Undo takes the last option back.
      {L"(command \"PEDIT\" p \"C\" \"R\" \"U\" \"\") (list (g p '(70)) (car (verts p)))",
       L"((1) (0.0 0.0 0.0))"},
      {L"(command \"PEDIT\" p \"R\" \"\") (rd (verts p))",
       L"((0.0 10.0 0.0) (10.0 10.0 0.0) (10.0 0.0 0.0) (0.0 0.0 0.0))"},
      {L"(command \"UNDO\" 4) (list (count) (null (entget l1)))", L"(4 nil)"},
  });
  expectShown(L"(command \"PEDIT\" l1 \"\" \"F\" \"\")",
              L"Object selected is not a polyline\nDo you want to turn it into one? <Y> \n"
              L"Enter an option [Close/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/"
              L"Reverse/Undo]: F\nThe console keeps polylines as drawn: no curve is fitted.\n");
  expectShown(L"(command \"PEDIT\" \"-50,-50\" \"PEDIT\" (entlast) \"Q\" \"\")",
              L"Invalid option keyword.\n");
  ASSERT_EQ(result(L"(command \"ERASE\" \"ALL\" \"\" \"LINE\" \"0,0\" \"4,0\" \"\")"
                   L"(setq a (entlast)) (command \"LINE\" \"3,0\" \"9,0\" \"\")"
                   L"(command \"ARC\" \"C\" \"0,20\" \"5,20\" \"0,25\") (setq arc (entlast))"
                   L"(command \"ARC\" \"C\" \"0,20\" \"0,25\" \"-5,20\") T"),
            L"T");
  check({
      // Overlapping collinear lines become the source line, end to end.
      {L"(command \"JOIN\" a (ssget \"X\" '((0 . \"LINE\"))) \"\")"
       L"(list (count) (g a '(10 11)))",
       L"(3 ((0.0 0.0 0.0) (9.0 0.0 0.0)))"},
      {L"(command \"JOIN\" arc \"\" (entlast) \"\") (list (count) (rd (g arc '(50 51))))",
       L"(2 (0.0 3.142))"},
      // A line and an arc that touch make a polyline.
      {L"(command \"LINE\" \"5,10\" \"5,20\" \"\") (setq ln (entlast))"
       L"(command \"JOIN\" ln arc \"\") (list (count) (g (entlast) '(0)) (b (entlast)))",
       L"(2 (\"LWPOLYLINE\") (0.0 1.0 0.0))"},
      {L"(command \"UNDO\" 4) (count)", L"4"},
  });
  expectShown(L"(command \"JOIN\" a \"\" (ssget \"X\" '((0 . \"ARC\"))) \"\")",
              L"0 objects joined.\n");
}

}  // namespace
