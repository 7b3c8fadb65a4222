// The dimensioning commands: the DIMENSION each makes (kind, points,
// measurement), its *D block sized by the dimension variables, chains
// continued and from a baseline, overrides kept in the extended data, the
// host's prompts and refusals, UNDO, and a saved drawing opened again.
#include <filesystem>
#include <string>
#include <vector>

#include "drawing_files.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;

class DimensionCommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // (dim): the last dimension's kind, measurement and main points;
    // (block-of E KIND): groups of the entities of KIND in E's block.
    ASSERT_EQ(result(L"(setvar \"CMDECHO\" 0)"
                     L"(defun g (c e) (cdr (assoc c (entget e))))"
                     L"(defun rounded (x) (if (listp x) (mapcar 'rounded x)"
                     L"  (if (= (type x) 'REAL) (/ (fix (+ (* x 1000) (if (minusp x) -0.5 0.5))) "
                     L"1000.0) x)))"
                     L"(defun dim (/ e) (setq e (entlast))"
                     L"  (rounded (list (g 70 e) (g 42 e) (g 13 e) (g 14 e) (g 10 e))))"
                     L"(defun block-of (e kind code / b out)"
                     L"  (setq b (cdr (assoc -2 (tblsearch \"BLOCK\" (g 2 e)))))"
                     L"  (while b (if (= (g 0 b) kind) (setq out (cons (g code b) out)))"
                     L"    (setq b (entnext b)))"
                     L"  (rounded (reverse out)))"
                     L"(command \"LINE\" \"0,0\" \"10,0\" \"10,5\" \"\" \"CIRCLE\" \"20,0\" 3"
                     L"         \"ARC\" \"C\" \"30,0\" \"32,0\" \"30,2\")"
                     L"T"),
              L"T");
  }
  void check(const std::vector<lisp_testing::Case>& cases) {
    for (const lisp_testing::Case& c : cases) EXPECT_EQ(result(c.source), c.expected) << c.source;
  }
};

// What each command makes, with its options.
TEST_F(DimensionCommandsTest, Kinds) {
  check({
      // Below the origins: horizontal; beside them: vertical.
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,5\" \"5,-2\") (dim)",
       L"(32 10.0 (0.0 0.0 0.0) (10.0 5.0 0.0) (10.0 -2.0 0.0))"},
      {L"(command \"_DIMLINEAR\" \"0,0\" \"10,5\" \"12,2\") (list (dim) (rounded (g 50 "
       L"(entlast))))",
       L"((32 5.0 (0.0 0.0 0.0) (10.0 5.0 0.0) (12.0 5.0 0.0)) 1.571)"},
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,5\" \"_R\" 45 \"12,2\") (cadr (dim))", L"10.607"},
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,5\" \"H\" \"12,2\") (cadr (dim))", L"10.0"},
      // Enter selects the object: a line's ends; Text replaces <> in its own.
      // The dimensions above draw over the line, and a pick takes what it
      // draws: they go first.
      {L"(command \"ERASE\" (ssget \"X\" '((0 . \"DIMENSION\"))) \"\")"
       L"(command \"DIMLINEAR\" \"\" \"10,2\" \"T\" \"<> wide\" \"15,2\")"
       L"(list (dim) (g 1 (entlast)) (block-of (entlast) \"MTEXT\" 1))",
       L"((32 5.0 (10.0 0.0 0.0) (10.0 5.0 0.0) (15.0 5.0 0.0)) \"<> wide\" (\"5.0000 wide\"))"},
      {L"(command \"DIMALIGNED\" \"0,0\" \"10,5\" \"0,5\") (cadr (dim))", L"11.18"},
      {L"(command \"DIMRADIUS\" \"23,0\" \"27,0\")"
       L"(rounded (list (g 70 (entlast)) (g 42 (entlast)) (g 10 (entlast)) (g 15 (entlast))"
       L"  (g 40 (entlast)) (block-of (entlast) \"MTEXT\" 1)))",
       L"(36 3.0 (20.0 0.0 0.0) (23.0 0.0 0.0) 4.0 (\"R3.0000\"))"},
      {L"(command \"DIMDIAMETER\" \"20,3\" \"20,1\")"
       L"(rounded (list (g 70 (entlast)) (g 42 (entlast)) (g 10 (entlast)) (g 15 (entlast))"
       L"  (block-of (entlast) \"MTEXT\" 1)))",
       L"(35 6.0 (20.0 -3.0 0.0) (20.0 3.0 0.0) (\"%%c6.0000\"))"},
      // Two lines, the sector the arc's location lies in; three points; an arc.
      {L"(command \"DIMANGULAR\" \"5,0\" \"10,2\" \"12,3\")"
       L"(rounded (list (g 70 (entlast)) (g 42 (entlast)) (block-of (entlast) \"MTEXT\" 1)))",
       L"(34 1.571 (\"90%%d\"))"},
      {L"(command \"DIMANGULAR\" \"5,0\" \"10,2\" \"8,-3\") (rounded (g 42 (entlast)))", L"1.571"},
      {L"(command \"DIMANGULAR\" \"\" \"0,0\" \"10,0\" \"10,10\" \"4,2\")"
       L"(rounded (list (g 70 (entlast)) (g 42 (entlast)) (g 15 (entlast))))",
       L"(37 0.785 (0.0 0.0 0.0))"},
      {L"(command \"DIMANGULAR\" \"\" \"0,0\" \"10,10\" \"10,0\" \"-4,-2\") (rounded (g 42 "
       L"(entlast)))",
       L"5.498"},
      {L"(command \"DIMANGULAR\" \"31.414,1.414\" \"33,3\") (rounded (list (g 42 (entlast)) (g 13 "
       L"(entlast))))",
       L"(1.571 (32.0 0.0 0.0))"},
  });
}

// The block's geometry follows the variables: offsets and extensions of
// the extension lines, arrowheads, text height, decimals, zeros, DIMPOST.
TEST_F(DimensionCommandsTest, BlocksFollowTheVariables) {
  check({
      // Where the dimension line's halves end depends on the font's text
      // width: only that they meet the middle alike is checked.
      {L"(setvar \"DIMSCALE\" 2) (command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\")"
       L"(setq s (block-of (entlast) \"LINE\" 10) f (block-of (entlast) \"LINE\" 11))"
       L"(list (list (nth 0 s) (nth 1 s) (nth 2 s)) (list (nth 0 f) (nth 1 f) (nth 3 f))"
       L"  (+ (car (nth 3 s)) (car (nth 2 f)))"
       L"  (block-of (entlast) \"SOLID\" 11) (block-of (entlast) \"MTEXT\" 40)"
       L"  (block-of (entlast) \"POINT\" 10) (block-of (entlast) \"POINT\" 8))",
       L"(((0.0 -0.125 0.0) (10.0 -0.125 0.0) (0.0 -2.0 0.0))"
       L" ((0.0 -2.36 0.0) (10.0 -2.36 0.0) (10.0 -2.0 0.0)) 10.0"
       L" ((0.36 -2.06 0.0) (9.64 -1.94 0.0)) (0.36)"
       L" ((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 -2.0 0.0)) (\"Defpoints\" \"Defpoints\" "
       L"\"Defpoints\"))"},
      {L"(setvar \"DIMSCALE\" 1) (setvar \"DIMDEC\" 2) (setvar \"DIMTSZ\" 0.1)"
       L"(command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\")"
       L"(list (block-of (entlast) \"MTEXT\" 1) (block-of (entlast) \"SOLID\" 10)"
       L"  (length (block-of (entlast) \"LINE\" 10)))",
       L"((\"10.00\") nil 6)"},
      {L"(setvar \"DIMTSZ\" 0) (setvar \"DIMZIN\" 8) (setvar \"DIMPOST\" \"<> mm\")"
       L"(setvar \"DIMTAD\" 1) (command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\")"
       L"(list (block-of (entlast) \"MTEXT\" 1) (block-of (entlast) \"MTEXT\" 10)"
       L"  (length (block-of (entlast) \"LINE\" 10)))",
       L"((\"10 mm\") ((5.0 -1.82 0.0)) 3)"},
  });
}

// DIMCONTINUE goes on from the last dimension's second origin along its
// line, DIMBASELINE from its first origin, DIMDLI further out each time.
TEST_F(DimensionCommandsTest, Chains) {
  check({
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\")"
       L"(command \"DIMCONTINUE\" \"15,0\" \"22,0\" \"\" \"\") (dim)",
       L"(32 7.0 (15.0 0.0 0.0) (22.0 0.0 0.0) (22.0 -2.0 0.0))"},
      {L"(command \"DIMBASELINE\" \"25,0\" \"30,0\" \"\" \"\") (dim)",
       L"(32 15.0 (15.0 0.0 0.0) (30.0 0.0 0.0) (30.0 -2.76 0.0))"},
      // Undo takes the last one back; Select picks another base.
      {L"(setq n (sslength (ssget \"X\" '((0 . \"DIMENSION\")))))"
       L"(setq first (ssname (ssget \"X\" '((0 . \"DIMENSION\"))) 0))"
       L"(command \"DIMCONTINUE\" \"40,0\" \"U\" \"S\" first \"12,0\" \"\" \"\")"
       L"(list (- (sslength (ssget \"X\" '((0 . \"DIMENSION\")))) n) (dim))",
       L"(1 (32 2.0 (10.0 0.0 0.0) (12.0 0.0 0.0) (12.0 -2.0 0.0)))"},
      {L"(command \"DIMANGULAR\" \"\" \"0,0\" \"10,0\" \"0,10\" \"3,3\")"
       L"(command \"DIMCONTINUE\" \"-10,0\" \"\" \"\") (rounded (list (g 42 (entlast)) (g 13 "
       L"(entlast))))",
       L"(1.571 (0.0 10.0 0.0))"},
  });
}

// DIMOVERRIDE keeps the variables as the host does, in ACAD's DSTYLE list,
// and draws the dimension by them; Clear takes them off.
TEST_F(DimensionCommandsTest, Overrides) {
  check({
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\") (setq d (entlast))"
       L"(command \"DIMOVERRIDE\" \"DIMTXT\" 0.5 \"dimdec\" 1 \"dimtxt\" 0.25 \"\" d \"\")"
       L"(list (cdr (assoc -3 (entget d '(\"ACAD\")))) (block-of d \"MTEXT\" 40)"
       L"  (block-of d \"MTEXT\" 1) (eq d (entlast)))",
       L"(((\"ACAD\" (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 140) (1040 . 0.25) (1070 . 271)"
       L" (1070 . 1) (1002 . \"}\"))) (0.25) (\"10.0\") T)"},
      {L"(command \"DIMOVERRIDE\" \"DIMASZ\" 1 \"\" d \"\") (block-of d \"SOLID\" 11)",
       L"((1.0 -2.167 0.0) (9.0 -1.833 0.0))"},
      {L"(command \"UNDO\" 1) (list (block-of d \"SOLID\" 11) (length (cadr (assoc -3 (entget d "
       L"'(\"ACAD\"))))))",
       L"(((0.18 -2.03 0.0) (9.82 -1.97 0.0)) 8)"},
      {L"(command \"DIMOVERRIDE\" \"C\" d \"\")"
       L"(list (assoc -3 (entget d '(\"ACAD\"))) (block-of d \"MTEXT\" 40))",
       L"(nil (0.18))"},
      // ACAD's groups outside the DSTYLE list stay where they were.
      {L"(entmod (append (entget d) '((-3 (\"ACAD\" (1000 . \"KEEP\") (1070 . 7))))))"
       L"(command \"DIMOVERRIDE\" \"DIMTXT\" 0.5 \"\" d \"\")"
       L"(command \"DIMOVERRIDE\" \"DIMGAP\" 0.1 \"\" d \"\")"
       L"(cdr (assoc -3 (entget d '(\"ACAD\"))))",
       L"((\"ACAD\" (1000 . \"KEEP\") (1070 . 7) (1000 . \"DSTYLE\") (1002 . \"{\") (1070 . 140)"
       L" (1040 . 0.5) (1070 . 147) (1040 . 0.1) (1002 . \"}\")))"},
      {L"(command \"DIMOVERRIDE\" \"C\" d \"\") (cdr (assoc -3 (entget d '(\"ACAD\"))))",
       L"((\"ACAD\" (1000 . \"KEEP\") (1070 . 7)))"},
  });
}

// The host's prompts and its refusals of what a command cannot take.
TEST_F(DimensionCommandsTest, PromptsAndRefusals) {
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  struct PromptCase {
    const wchar_t* source;
    const wchar_t* shown;
  };
  for (const PromptCase& c : std::vector<PromptCase>{
           {L"(command \"DIMLINEAR\" \"0,0\" \"4,0\" \"V\" \"2,-1\")",
            L"Specify first extension line origin or <select object>: 0,0\n"
            L"Specify second extension line origin: 4,0\n"
            L"Specify dimension line location or [Mtext/Text/Angle/Horizontal/Vertical/Rotated]: "
            L"V\n"
            L"Specify dimension line location or [Mtext/Text/Angle]: 2,-1\n"
            L"Dimension text = 0.0000\n"},
           {L"(command \"DIMRADIUS\" \"5,0\" \"23,0\" \"25,0\")",
            L"Select arc or circle: 5,0\nObject selected is not a circle or arc.\n"
            L"Select arc or circle: 23,0\nDimension text = 3.0000\n"
            L"Specify dimension line location or [Mtext/Text/Angle]: 25,0\n"},
           {L"(command \"DIMANGULAR\" \"5,0\" \"23,0\" \"10,2\" \"T\" \"\" \"12,3\")",
            L"Select arc, circle, line, or <specify vertex>: 5,0\nSelect second line: 23,0\n"
            L"Object selected is not a line.\nSelect second line: 10,2\n"
            L"Specify dimension arc line location or [Mtext/Text/Angle/Quadrant]: T\n"
            L"Enter dimension text <90>: \n"
            L"Specify dimension arc line location or [Mtext/Text/Angle/Quadrant]: 12,3\n"
            L"Dimension text = 90\n"},
           {L"(command \"DIMOVERRIDE\" \"DIMFOO\" \"DIMGAP\" \"0.2\" \"\" \"\")",
            L"Enter dimension variable name to override or [Clear overrides]: DIMFOO\n"
            L"Unknown dimension variable name.\n"
            L"Enter dimension variable name to override or [Clear overrides]: DIMGAP\n"
            L"Enter new value for dimension variable <0.0900>: 0.2\n"
            L"Enter dimension variable name to override: \nSelect objects: \n"},
       }) {
    clearOutput();
    EXPECT_EQ(result(c.source), L"nil") << c.source;
    EXPECT_EQ(output(), c.shown) << c.source;
  }
}

// UNDO takes the dimension and its block back; REDO brings both again.
TEST_F(DimensionCommandsTest, Undo) {
  check({
      {L"(command \"DIMLINEAR\" \"0,0\" \"10,0\" \"5,-2\") (list (g 0 (entlast)) (g 2 (entlast)))",
       L"(\"DIMENSION\" \"*D1\")"},
      {L"(command \"UNDO\" 1) (list (g 0 (entlast)) (tblsearch \"BLOCK\" \"*D1\"))",
       L"(\"ARC\" nil)"},
      {L"(command \"REDO\") (list (g 2 (entlast)) (length (block-of (entlast) \"LINE\" 10)))",
       L"(\"*D1\" 4)"},
  });
}

// A saved drawing opens with its dimensions, their groups and blocks.
TEST_F(DimensionCommandsTest, SavedAndOpened) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build saves no DXF files";
#endif
  std::wstring before =
      result(L"(command \"DIMALIGNED\" \"0,0\" \"10,5\" \"0,5\") (entget (entlast))");
  std::filesystem::path file = tempDir() / "dimensions.dxf";
  std::string error;
  ASSERT_TRUE(standin::saveDrawing(standin::Drawing::current(), file, error)) << error;
  ASSERT_TRUE(standin::openDrawing(file, standin::Drawing::current(), error)) << error;
  EXPECT_EQ(result(L"(list (dim) (length (block-of (entlast) \"LINE\" 10)) (g 2 (entlast)))"),
            L"((33 11.18 (0.0 0.0 0.0) (10.0 5.0 0.0) (8.0 9.0 0.0)) 4 \"*D1\")");
  EXPECT_NE(before.find(L"(13 0.0 0.0 0.0) (14 10.0 5.0 0.0)"), std::wstring::npos) << before;
}

}  // namespace
