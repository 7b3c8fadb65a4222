// MIRROR, -ARRAY and STRETCH: where copies land, what keeps its name, texts under a mirror
// by MIRRTEXT, the prompts and refusals, and UNDO.
#include "command_fixture.h"

namespace {

using command_testing::CommandFixture;
using ModifyCommandsTest = CommandFixture;

TEST_F(ModifyCommandsTest, Mirror) {
  ASSERT_EQ(result(L"(command \"LINE\" \"1,0\" \"4,2\" \"\" \"ARC\" \"C\" \"2,0\" \"3,0\" \"2,1\")"
                   L"(setq l (entnext) a (entlast)) T"),
            L"T");
  check({
      // Kept: copies mirrored about the y axis, an arc's ends swapped.
      {L"(command \"MIRROR\" \"ALL\" \"\" \"0,0\" \"0,5\" \"\")"
       L"(list (count) (rd (g l '(10 11))) (rd (g (entlast) '(10 50 51))))",
       L"(4 ((1.0 0.0 0.0) (4.0 2.0 0.0)) ((-2.0 0.0 0.0) 1.571 3.142))"},
      // Erased: the line itself is mirrored, about a slanted line.
      {L"(command \"MIRROR\" l \"\" \"0,0\" \"1,1\" \"Y\") (list (count) (rd (g l '(10 11))))",
       L"(4 ((0.0 1.0 0.0) (2.0 4.0 0.0)))"},
      {L"(command \"UNDO\" 1) (rd (g l '(10 11)))", L"((1.0 0.0 0.0) (4.0 2.0 0.0))"},
  });
  // MIRRTEXT 0 keeps a text reading left to right where its box lands;
  // 1 mirrors it, drawn backwards.
  ASSERT_EQ(result(L"(command \"TEXT\" \"1,1\" 1 0 \"Hall\") (setq t1 (entlast))"
                   L"(setq w (car (cadr (textbox (entget t1))))) T"),
            L"T");
  check({
      {L"(command \"MIRROR\" t1 \"\" \"0,0\" \"0,1\" \"\") (setq p (g (entlast) '(10 50 71)))"
       L"(list (equal (car (car p)) (- -1 w) 1e-9) (cdr p))",
       L"(T (0.0 0))"},
      {L"(setvar \"MIRRTEXT\" 1) (command \"MIRROR\" t1 \"\" \"0,0\" \"0,1\" \"\")"
       L"(rd (g (entlast) '(10 50 71)))",
       L"((-1.0 1.0 0.0) 0.0 2)"},
  });
  expectShown(L"(command \"MIRROR\" l \"\" \"0,0\" \"0,0\")",
              L"Specify first point of mirror line: 0,0\nSpecify second point of mirror line: 0,0\n"
              L"Mirror line points must be different.\n");
  expectShown(L"(command \"MIRROR\" l \"\" \"0,0\" \"0,1\" \"X\" \"N\")",
              L"Erase source objects? [Yes/No] <No>: X\nInvalid option keyword.\n"
              L"Erase source objects? [Yes/No] <No>: N\n");
}

TEST_F(ModifyCommandsTest, Array) {
  ASSERT_EQ(result(L"(command \"CIRCLE\" \"10,0\" 1) (setq c (entlast)) T"), L"T");
  check({
      // Two rows of three: rows 5 apart up, columns 3 apart.
      {L"(command \"-ARRAY\" c \"\" \"R\" 2 3 5 3) (list (count) (g (entlast) '(10)))",
       L"(6 ((16.0 5.0 0.0)))"},
      {L"(command \"UNDO\" 1) (count)", L"1"},
      // One row: only the column distance is asked.
      {L"(command \"-ARRAY\" c \"\" \"\" 1 4 -2) (list (count) (g (entlast) '(10)))",
       L"(4 ((4.0 0.0 0.0)))"},
      {L"(command \"UNDO\" 1 \"-ARRAY\" c \"\" \"P\" \"0,0\" 4 \"\" \"\")"
       L"(list (count) (rd (g (entlast) '(10))))",
       L"(4 ((0.0 -10.0 0.0)))"},
      // 90 degrees filled by three items: 45 apart.
      {L"(command \"UNDO\" 1 \"ARRAY\" c \"\" \"P\" \"0,0\" 3 90 \"N\")"
       L"(list (count) (rd (g (entlast) '(10))))",
       L"(3 ((0.0 10.0 0.0)))"},
  });
  expectShown(L"(command \"-ARRAY\" c \"\" \"R\" 1 \"\")",
              L"Enter the type of array [Rectangular/Polar] <R>: R\n"
              L"Enter the number of rows (---) <1>: 1\nEnter the number of columns (|||) <1>: \n"
              L"One-element array, nothing to do.\n");
  expectShown(L"(command \"-ARRAY\" c \"\" \"R\" 0 2 2 \"\" 0 3)",
              L"Enter the number of rows (---) <1>: 0\nValue must be positive and nonzero.\n"
              L"Enter the number of rows (---) <1>: 2\n");
  expectShown(L"(command \"-ARRAY\" c \"\" \"P\" \"0,0\" 1 \"\")",
              L"Enter the number of items in the array: 1\n"
              L"Specify the angle to fill (+=ccw, -=cw) <360>: \nRequires 2 or more items.\n");
  // Turned or not, a line's direction shows the difference.
  ASSERT_EQ(result(L"(command \"ERASE\" \"ALL\" \"\" \"LINE\" \"10,0\" \"12,0\" \"\")"
                   L"(setq ln (entlast)) T"),
            L"T");
  check({
      {L"(command \"ARRAY\" ln \"\" \"P\" \"0,0\" 2 180 \"Y\") (rd (g (entlast) '(10 11)))",
       L"((-10.0 0.0 0.0) (-12.0 0.0 0.0))"},
      {L"(command \"UNDO\" 1 \"ARRAY\" ln \"\" \"P\" \"0,0\" 2 180 \"N\")"
       L"(rd (g (entlast) '(10 11)))",
       L"((-12.0 0.0 0.0) (-10.0 0.0 0.0))"},
  });
}

// STRETCH moves the ends, vertices and points a crossing window holds; an
// arc keeps its bulge's height; what the window misses stays.
TEST_F(ModifyCommandsTest, Stretch) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\") (setq l (entlast))"
                   L"(command \"PLINE\" \"0,5\" \"10,5\" \"10,8\" \"0,8\" \"C\") (setq p (entlast))"
                   L"(command \"ARC\" \"0,12\" \"5,14\" \"10,12\") (setq a (entlast))"
                   L"(command \"CIRCLE\" \"9,20\" 0.5) (setq c (entlast))"
                   L"(command \"CIRCLE\" \"0,20\" 0.5) (setq far (entlast)) T"),
            L"T");
  check({
      {L"(command \"STRETCH\" \"C\" \"8,-1\" \"12,22\" \"\" \"0,0\" \"5,0\")"
       L"(list (g l '(10 11)) (verts p) (eq l (entnext)))",
       L"(((0.0 0.0 0.0) (15.0 0.0 0.0)) ((0.0 5.0 0.0) (15.0 5.0 0.0) (15.0 8.0 0.0) (0.0 8.0 "
       L"0.0)) T)"},
      {L"(list (g c '(10)) (g far '(10)))", L"(((14.0 20.0 0.0)) ((0.0 20.0 0.0)))"},
      // The arc from (0,12) to (15,12), still 2 high over its chord.
      {L"(setq e (entget a) r (cdr (assoc 40 e)) o (cdr (assoc 10 e)))"
       L"(rd (list (- (+ (cadr o) r) 12) (car o)))",
       L"(2.0 7.5)"},
      {L"(command \"UNDO\" 1) (list (g l '(11)) (g c '(10)))",
       L"(((10.0 0.0 0.0)) ((9.0 20.0 0.0)))"},
      // Objects handed over without a window move whole.
      {L"(command \"STRETCH\" l \"\" \"0,0\" \"0,1\") (g l '(10 11))",
       L"((0.0 1.0 0.0) (10.0 1.0 0.0))"},
  });
  expectShown(L"(command \"STRETCH\" \"X\" \"\")",
              L"Select objects to stretch by crossing-window or crossing-polygon...\n"
              L"Select objects: X\n*Invalid selection*\nExpects a point or Window/Crossing\n"
              L"Select objects: \n");
}

}  // namespace
