// The editing commands on a small drawing: ERASE, MOVE, COPY, EXPLODE,
// OFFSET and INSERT (from the template's blocks), and UNDO taking back
// commands and entmake.
#include <vector>

#include "drawing_files.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

class EditCommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(
        result(L"(setvar \"CMDECHO\" 0)"
               L"(defun ends (e) (list (cdr (assoc 10 (entget e))) (cdr (assoc 11 (entget e)))))"
               L"(defun count () (if (ssget \"X\") (sslength (ssget \"X\")) 0))"
               L"(defun types (/ ss i out) (setq ss (ssget \"X\") i 0)"
               L"  (while (and ss (< i (sslength ss)))"
               L"    (setq out (cons (cdr (assoc 0 (entget (ssname ss i)))) out) i (1+ i)))"
               L"  (reverse out))"
               L"(defun verts (e / out) (setq e (entnext e))"
               L"  (while (= (cdr (assoc 0 (entget e))) \"VERTEX\")"
               L"    (setq out (cons (cdr (assoc 10 (entget e))) out) e (entnext e)))"
               L"  (reverse out))"
               L"(command \"LINE\" \"0,0\" \"10,0\" \"\" \"CIRCLE\" \"20,0\" 2)"
               L"(setq line (entnext) circle (entlast)) T"),
        L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

TEST_F(EditCommandsTest, EraseMoveCopy) {
  check({
      {L"(command \"ERASE\" line \"\") (list (count) (entget line))", L"(1 nil)"},
      {L"(entdel line) (command \"MOVE\" (ssget \"X\") \"\" \"0,0\" \"5,5\")"
       L"(list (count) (entget line) (cdr (assoc 10 (entget (entlast)))))",
       L"(2 nil (25.0 5.0 0.0))"},
      {L"(setq line (entnext) moved (entlast)) (command \"MOVE\" \"L\" \"\" \"1,1\" \"\")"
       L"(cdr (assoc 10 (entget (entlast))))",
       L"(26.0 6.0 0.0)"},
      {L"(command \"COPY\" (entnext) \"\" \"0,0\" \"0,10\" \"0,20\" \"\") (list (count) (ends "
       L"(entlast)))",
       L"(4 ((5.0 25.0 0.0) (15.0 25.0 0.0)))"},
      // A window takes what lies wholly inside, a crossing what it touches.
      {L"(command \"ERASE\" \"W\" \"0,0\" \"16,16\" \"\") (types)", L"(\"CIRCLE\" \"LINE\")"},
      {L"(command \"ERASE\" \"C\" \"14,24\" \"16,30\" \"\") (types)", L"(\"CIRCLE\")"},
      // The previous selection after MOVE is what was moved.
      {L"(command \"COPY\" \"ALL\" \"\" \"0,0\" \"0,-20\" \"\" \"MOVE\" \"ALL\" \"\" \"0,0\" "
       L"\"1,0\")"
       L"(command \"ERASE\" \"P\" \"\") (count)",
       L"0"},
  });
}

// A solid moves and copies with its four corners, the fourth too.
TEST_F(EditCommandsTest, SolidsMoveWithTheirCorners) {
  check({
      {L"(setq s (entmakex '((0 . \"SOLID\") (10 0 0) (11 2 0) (12 0 2))))"
       L"(command \"MOVE\" s \"\" \"0,0\" \"5,1\")"
       L"(setq s (entlast)) (list (cdr (assoc 0 (entget s))) (cdr (assoc 10 (entget s)))"
       L" (cdr (assoc 13 (entget s))))",
       L"(\"SOLID\" (5.0 1.0 0.0) (5.0 3.0 0.0))"},
      {L"(command \"COPY\" s \"\" \"0,0\" \"0,10\" \"\")"
       L"(list (count) (cdr (assoc 11 (entget (entlast)))))",
       L"(4 (7.0 11.0 0.0))"},
  });
}

// Kinds read from files move and copy with all their points, and entget
// lists their main groups.
TEST_F(EditCommandsTest, KindsReadFromFilesMoveWithTheirPoints) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  struct File {
    const char* name;
    std::vector<lisp_testing::Case> cases;
  };
  const File files[] = {
      {"face.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"3DFACE\"))) 1))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 10 12 70))",
         L"(\"3DFACE\" (60.0 60.0 0.0) (90.0 90.0 0.0) 10)"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"1,2\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(10 13 70))",
         L"((61.0 62.0 0.0) (61.0 92.0 0.0) 10)"}}},
      {"leader.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"LEADER\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 3 71 76 10))",
         L"(\"LEADER\" \"BIG\" 1 3 (20.0 80.0 0.0))"},
        {L"(command \"COPY\" e \"\" \"0,0\" \"0,-5\" \"\")"
         L"(vl-remove-if-not '(lambda (g) (= (car g) 10)) (entget (entlast)))",
         L"((10 20.0 75.0 0.0) (10 60.0 75.0 0.0) (10 70.0 85.0 0.0))"}}},
      {"attdef.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"ATTDEF\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 1 2 3 10))",
         L"(\"ATTDEF\" \"VALUE\" \"TAG1\" \"Say\" (20.0 70.0 0.0))"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"5,0\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(2 10))",
         L"(\"TAG1\" (25.0 70.0 0.0))"}}},
      {"frames.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"IMAGE\"))) 1))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 10 13 71 91))",
         L"(\"IMAGE\" (60.0 60.0 0.0) (30.0 30.0) 1 2)"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"-10,0\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(0 10 11 14))",
         L"(\"IMAGE\" (50.0 60.0 0.0) (1.0 0.0 0.0) (-0.5 -0.5))"},
        {L"(cdr (assoc 0 (entget (ssname (ssget \"X\" '((0 . \"WIPEOUT\"))) 0))))",
         L"\"WIPEOUT\""}}},
      {"table.dxf",
       {{L"(setq e (ssname (ssget \"X\" '((0 . \"ACAD_TABLE\"))) 0))"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(0 2 10))",
         L"(\"ACAD_TABLE\" \"*T1\" (20.0 80.0 0.0))"},
        {L"(command \"MOVE\" e \"\" \"0,0\" \"0,-10\")"
         L"(mapcar '(lambda (g) (cdr (assoc g (entget (entlast))))) '(2 10))",
         L"(\"*T1\" (20.0 70.0 0.0))"}}},
  };
  for (const File& f : files) {
    std::string error;
    ASSERT_TRUE(
        standin::openDrawing(std::string(NORVALE_SOURCE_DIR "/tests/drawing/kinds/") + f.name,
                             standin::Drawing::current(), error))
        << error;
    check(f.cases);
  }
}

TEST_F(EditCommandsTest, ExplodeAndOffset) {
  check({
      {L"(command \"PLINE\" \"0,0\" \"4,0\" \"4,4\" \"C\") (command \"EXPLODE\" \"L\" \"\")"
       L"(list (types) (ends (entlast)))",
       L"((\"LINE\" \"CIRCLE\" \"LINE\" \"LINE\" \"LINE\") ((4.0 4.0 0.0) (0.0 0.0 0.0)))"},
      {L"(command \"EXPLODE\" circle \"\") (count)", L"5"},
      {L"(command \"OFFSET\" 2 line \"5,-1\" \"\") (ends (entlast))",
       L"((0.0 -2.0 0.0) (10.0 -2.0 0.0))"},
      {L"(command \"OFFSET\" 0.5 \"21,0\" \"20,0\" \"\") (cdr (assoc 40 (entget (entlast))))",
       L"1.5"},
      {L"(command \"OFFSET\" \"T\" \"5,0\" \"5,3\" \"\") (ends (entlast))",
       L"((0.0 3.0 0.0) (10.0 3.0 0.0))"},
      {L"(command \"PLINE\" \"30,0\" \"34,0\" \"34,4\" \"30,4\" \"C\")"
       L"(command \"OFFSET\" 1 \"32,0\" \"32,-3\" \"\") (verts (entlast))",
       L"((29.0 -1.0 0.0) (35.0 -1.0 0.0) (35.0 5.0 0.0) (29.0 5.0 0.0))"},
      // Inward past the centre there is no circle: nothing is made.
      {L"(command \"OFFSET\" 5 circle \"20,0\" \"\") (count)", L"10"},
  });
}

// A vertex given twice makes no segment of its own when exploded.
TEST_F(EditCommandsTest, ExplodeRepeatedVertex) {
  check(
      {{L"(command \"PLINE\" \"0,0\" \"0,0\" \"4,0\" \"\" \"EXPLODE\" \"L\" \"\")"
        L"(list (count) (ends (entlast)))",
        L"(3 ((0.0 0.0 0.0) (4.0 0.0 0.0)))"}});
}

TEST_F(EditCommandsTest, Undo) {
  check({
      {L"(command \"LINE\" \"0,5\" \"1,5\" \"\") (count)", L"3"},
      {L"(command \"UNDO\" 1) (list (count) (null (entget circle)) (null (entget line)))",
       L"(2 nil nil)"},
      {L"(command \"UNDO\" \"BE\") (entmake '((0 . \"POINT\") (10 0 0 0)))"
       L"(command \"ERASE\" circle \"\" \"UNDO\" \"E\") (count)",
       L"2"},
      {L"(command \"UNDO\" \"1\") (list (count) (null (entget circle)))", L"(2 nil)"},
      {L"(command \"UNDO\" \"M\" \"-LAYER\" \"M\" \"X\" \"\" \"ERASE\" \"ALL\" \"\") (list (count) "
       L"(getvar \"CLAYER\"))",
       L"(0 \"X\")"},
      {L"(command \"UNDO\" \"B\") (list (count) (getvar \"CLAYER\"))", L"(2 \"0\")"},
      {L"(command \"UNDO\" 50) (count)", L"0"},
  });
}

TEST_F(EditCommandsTest, BlocksFromTheTemplate) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens no DXF files";
#endif
  std::string error;
  ASSERT_TRUE(standin::openDrawing(NORVALE_SOURCE_DIR "/examples/template.dxf",
                                   standin::Drawing::current(), error))
      << error;
  ASSERT_EQ(result(L"(setq before (count))"), L"0");
  check({
      {L"(command \"-INSERT\" \"window\" \"10,10\" 2 \"\" 90) (setq w (entlast))"
       L"(mapcar '(lambda (c) (cdr (assoc c (entget w)))) '(0 2 10 41 42 50))",
       L"(\"INSERT\" \"WINDOW\" (10.0 10.0 0.0) 2.0 2.0 1.5708)"},
      {L"(command \"INSERT\" \"NOSUCH\" \"0,0\") (count)", L"1"},
  });
  {
    // The block's own line under the pick, the reference's axes and where
    // the block's origin lands, and the reference that holds it.
    ScriptedAnswers pick({L"9.9,11"});
    EXPECT_EQ(result(L"(setq n (nentsel)) (list (cdr (assoc 11 (entget (car n)))) (caddr n)"
                     L"  (eq (car (nth 3 n)) w))"),
              L"((1.0 0.0 0.0) ((1.22465e-16 2.0 0.0) (-2.0 1.22465e-16 0.0) (0.0 0.0 1.0)"
              L" (10.0 10.0 0.0)) T)");
  }
  check({{L"(command \"EXPLODE\" w \"\") (list (count) (entget w))", L"(6 nil)"}});
}

}  // namespace
