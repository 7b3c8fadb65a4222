// FILLET and CHAMFER of lines, arcs and polylines: the corner made, the objects cut or
// extended in place, radius or distances 0 joining corners, the options, refusals and UNDO.
#include "command_fixture.h"

namespace {

using command_testing::CommandFixture;
using CornerCommandsTest = CommandFixture;

TEST_F(CornerCommandsTest, FilletLinesAndArcs) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq a (entlast))"
                   L"(command \"LINE\" \"12,2\" \"12,10\" \"\") (setq b (entlast)) T"),
            L"T");
  check({
      // Radius 2: the lines meet the arc where it touches them.
      {L"(command \"FILLET\" \"R\" 2 \"FILLET\" \"5,0\" \"12,5\")"
       L"(list (count) (g a '(10 11)) (g b '(10 11)) (rd (g (entlast) '(0 10 40 50 51))))",
       L"(3 ((0.0 0.0 0.0) (10.0 0.0 0.0)) ((12.0 2.0 0.0) (12.0 10.0 0.0))"
       L" (\"ARC\" (10.0 2.0 0.0) 2.0 4.712 0.0))"},
      {L"(list (getvar \"FILLETRAD\") (command \"UNDO\" 1) (count) (g a '(11)))",
       L"(2.0 nil 2 ((10.0 0.0 0.0)))"},
      // Radius 0 extends both to their corner; the picks keep their sides.
      {L"(command \"FILLET\" \"R\" 0 \"FILLET\" a \"12,5\") (list (count) (g a '(11)) (g b '(10)))",
       L"(2 ((12.0 0.0 0.0)) ((12.0 0.0 0.0)))"},
      // Crossing lines: the picked halves are kept.
      {L"(command \"LINE\" \"20,-5\" \"20,5\" \"\") (setq v (entlast))"
       L"(command \"LINE\" \"15,0\" \"25,0\" \"\") (setq h (entlast))"
       L"(command \"FILLET\" \"20,4\" \"24,0\") (list (g v '(10 11)) (g h '(10 11)))",
       L"(((20.0 0.0 0.0) (20.0 5.0 0.0)) ((20.0 0.0 0.0) (25.0 0.0 0.0)))"},
      // A line and an arc (the lower half of a circle round 5,6), radius
      // 1: each is cut where the fillet touches it, on the side picked.
      {L"(command \"ERASE\" \"ALL\" \"\" \"LINE\" \"0,0\" \"10,0\" \"\") (setq a (entlast))"
       L"(command \"ARC\" \"C\" \"5,6\" \"0,6\" \"10,6\") (setq b (entlast))"
       L"(command \"FILLET\" \"R\" 1 \"FILLET\" \"1,0\" \"0.5,4\")"
       L"(rd (list (g (entlast) '(0 10 40)) (g a '(10 11)) (g b '(50 51))))",
       L"((\"ARC\" (1.683 1.0 0.0) 1.0) ((0.0 0.0 0.0) (1.683 0.0 0.0)) (3.142 4.127))"},
  });
  // Trim off: only the arc is added.
  ASSERT_EQ(result(L"(command \"ERASE\" \"ALL\" \"\" \"LINE\" \"0,0\" \"10,0\" \"\")"
                   L"(setq a (entlast)) (command \"LINE\" \"0,0\" \"0,10\" \"\") T"),
            L"T");
  check({
      {L"(command \"FILLET\" \"T\" \"N\" \"R\" 2 \"5,0\" \"0,5\") (list (count) (g a '(10 11)) "
       L"(getvar \"TRIMMODE\"))",
       L"(3 ((0.0 0.0 0.0) (10.0 0.0 0.0)) 0)"},
  });
  result(L"(setvar \"TRIMMODE\" 1)");
  // Multiple goes on until Enter; Undo takes back the last corner only.
  ASSERT_EQ(
      result(
          L"(command \"ERASE\" \"ALL\" \"\" \"RECTANG\" \"0,0\" \"10,10\" \"EXPLODE\" \"L\" \"\")"
          L"(setq s (ssget \"X\")) (sslength s)"),
      L"4");
  check({
      {L"(command \"FILLET\" \"R\" 1 \"M\" \"5,0\" \"10,5\" \"10,6\" \"5,10\" \"U\" \"\")"
       L"(list (count) (g (ssname s 1) '(10 11)) (g (ssname s 2) '(10 11)))",
       L"(5 ((10.0 1.0 0.0) (10.0 10.0 0.0)) ((10.0 10.0 0.0) (0.0 10.0 0.0)))"},
  });
  expectShown(L"(command \"FILLET\" \"R\" 20 \"5,0\" \"0,5\")",
              L"Current settings: Mode = TRIM, Radius = 1.0000\n"
              L"Select first object or [Undo/Polyline/Radius/Trim/Multiple]: R\n"
              L"Specify fillet radius <1.0000>: 20\n"
              L"Select first object or [Undo/Polyline/Radius/Trim/Multiple]: 5,0\n"
              L"Select second object or shift-select to apply corner or [Radius]: 0,5\n"
              L"Radius is too large.\n");
  // Parallel lines: a half circle from the first's end near its pick; on
  // one line they cannot be filleted.
  check(
      {{L"(command \"LINE\" \"0,20\" \"10,20\" \"\" \"FILLET\" \"9,20\" \"9,10\")"
        L"(rd (g (entlast) '(0 10 40 50 51)))",
        L"(\"ARC\" (10.0 15.0 0.0) 5.0 4.712 1.571)"}});
  expectShown(L"(command \"LINE\" \"20,20\" \"30,20\" \"\" \"FILLET\" \"25,20\" \"5,20\")",
              L"Lines are parallel.\n");
  expectShown(L"(command \"FILLET\" \"R\" -1 1 \"\")",
              L"Specify fillet radius <20.0000>: -1\nValue must be positive.\n");
}

// A polyline: every corner at once, or the corner between two of its
// segments; the polyline keeps its name.
TEST_F(CornerCommandsTest, FilletAndChamferPolylines) {
  ASSERT_EQ(
      result(L"(command \"PLINE\" \"0,0\" \"10,0\" \"10,10\" \"0,10\" \"C\")"
             L"(setq p (entlast)) (defun b (e / out)"
             L"  (foreach x (entget e) (if (= (car x) 42) (setq out (cons (rd (cdr x)) out))))"
             L"  (reverse out)) T"),
      L"T");
  check({
      {L"(command \"FILLET\" \"P\" \"R\" 1 p) (list (length (verts p)) (b p) (eq p (entlast)))",
       L"(8 (0.414 0.0 0.414 0.0 0.414 0.0 0.414 0.0) T)"},
      {L"(command \"UNDO\" 1) (length (verts p))", L"4"},
      // Two sides of it: only that corner.
      {L"(command \"CHAMFER\" \"D\" 2 3 \"CHAMFER\" \"10,5\" \"5,10\") (rd (verts p))",
       L"((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 8.0 0.0) (7.0 10.0 0.0) (0.0 10.0 0.0))"},
      {L"(command \"UNDO\" 1) (length (verts p))", L"4"},
      {L"(command \"CHAMFER\" \"D\" 2 3 \"P\" p) (length (verts p))", L"8"},
  });
  // Nothing picked ends the command; radius 0 rounds nothing.
  expectShown(L"(command \"FILLET\" \"P\" \"-9,-9\" \"FILLET\" \"R\" 0 \"P\" p)",
              L"Select 2D polyline or [Radius]: -9,-9\nCurrent settings:");
  expectShown(L"(command \"FILLET\" \"P\" p)", L"0 lines were filleted\n");
  result(L"(command \"LINE\" \"20,0\" \"30,0\" \"\")");
  expectShown(L"(command \"FILLET\" \"P\" (entlast))", L"Object selected is not a polyline.\n");
}

TEST_F(CornerCommandsTest, ChamferLines) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq a (entlast))"
                   L"(command \"LINE\" \"0,0\" \"0,10\" \"\") (setq b (entlast)) T"),
            L"T");
  check({
      {L"(command \"CHAMFER\" \"D\" 2 \"\" \"CHAMFER\" \"5,0\" \"0,5\")"
       L"(list (g a '(10 11)) (g b '(10 11)) (g (entlast) '(10 11)) (getvar \"CHAMFERB\"))",
       L"(((2.0 0.0 0.0) (10.0 0.0 0.0)) ((0.0 2.0 0.0) (0.0 10.0 0.0))"
       L" ((2.0 0.0 0.0) (0.0 2.0 0.0)) 2.0)"},
      {L"(command \"UNDO\" 1) (list (count) (g a '(10)))", L"(2 ((0.0 0.0 0.0)))"},
      // Angle: 3 along the first line, at 45 degrees from it.
      {L"(command \"CHAMFER\" \"A\" 3 45 \"CHAMFER\" \"5,0\" \"0,5\")"
       L"(list (getvar \"CHAMMODE\") (rd (g (entlast) '(10 11))))",
       L"(1 ((3.0 0.0 0.0) (0.0 3.0 0.0)))"},
      // Distances 0 make a sharp corner and no line.
      {L"(command \"UNDO\" 1 \"CHAMFER\" \"E\" \"D\" \"D\" 0 0 \"CHAMFER\" \"5,0\" \"0,5\") "
       L"(count)",
       L"2"},
  });
  expectShown(
      L"(command \"CHAMFER\" \"D\" 20 20 \"5,0\" \"0,5\")",
      L"Select second line or shift-select to apply corner or [Distance/Angle/Method]: 0,5\n"
      L"Distance is too large.\n");
  expectShown(L"(command \"CIRCLE\" \"30,0\" 2 \"CHAMFER\" \"5,0\" \"32,0\")",
              L"Cannot chamfer these objects.\n");
  expectShown(L"(command \"CHAMFER\" \"X\" \"\")",
              L"(TRIM mode) Current chamfer Dist1 = 20.0000, Dist2 = 20.0000\n"
              L"Select first line or [Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple]: X\n"
              L"Invalid point.\n");
}

}  // namespace
