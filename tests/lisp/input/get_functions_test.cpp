// The get functions answered from the input: conversions, initget's rules
// and keywords, the host's retry texts, Enter, and cancelling when the
// answers run out; entsel, nentsel and getfiled, block references and
// dimensions picked by what their blocks draw.
#include <vector>

#include "drawing.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

struct PromptCase {
  const wchar_t* source;
  std::vector<std::wstring> answers;
  const wchar_t* expected;
  const wchar_t* shown;  // the command line, prompts and echoed answers
};

class GetFunctionsTest : public LispTest {
 protected:
  void check(const std::vector<PromptCase>& cases) {
    for (const PromptCase& c : cases) {
      clearOutput();
      ScriptedAnswers answers(c.answers);
      EXPECT_EQ(result(c.source), c.expected) << c.source;
      EXPECT_EQ(output(), c.shown) << c.source;
      EXPECT_EQ(answers.left(), 0u) << c.source;
    }
  }
};

TEST_F(GetFunctionsTest, NumbersAndTexts) {
  check({
      {L"(getint \"N: \")",
       {L"x", L"4.5", L"7"},
       L"7",
       L"N: x\nRequires an integer value.\nN: 4.5\nRequires an integer value.\nN: 7\n"},
      {L"(getint)", {L""}, L"nil", L"\n"},
      {L"(initget 7) (getint \"N: \")",
       {L"", L"0", L"-2", L"3"},
       L"3",
       L"N: \nRequires an integer value.\nN: 0\nValue must be positive and nonzero.\nN: -2\n"
       L"Value must be positive.\nN: 3\n"},
      {L"(initget 2) (getreal \"R: \")",
       {L"0", L"1e2"},
       L"100.0",
       L"R: 0\nValue must be nonzero.\nR: 1e2\n"},
      {L"(getreal)", {L"abc", L"-.5"}, L"-0.5", L"abc\nRequires numeric value.\n-.5\n"},
      {L"(getstring \"S: \")", {L"hello"}, L"\"hello\"", L"S: hello\n"},
      {L"(getstring T \"S: \")", {L"two words"}, L"\"two words\"", L"S: two words\n"},
      {L"(getstring)", {L""}, L"\"\"", L"\n"},
      // A LISP form answers with its value.
      {L"(setq n 4) (getint)", {L"(* n 2)"}, L"8", L"(* n 2)\n"},
      {L"(getreal)", {L"!n"}, L"4.0", L"!n\n"},
  });
}

TEST_F(GetFunctionsTest, Keywords) {
  check({
      {L"(initget \"Yes No\") (getkword \"Ok? \")",
       {L"maybe", L"y"},
       L"\"Yes\"",
       L"Ok? maybe\nInvalid option keyword.\nOk? y\n"},
      {L"(initget 1 \"Yes No\") (getkword)",
       {L"", L"n"},
       L"\"No\"",
       L"\nInvalid option keyword.\nn\n"},
      {L"(initget \"Yes No\") (getkword)", {L""}, L"nil", L"\n"},
      {L"(initget \"All\") (getint \"N: \")", {L"a"}, L"\"All\"", L"N: a\n"},
      {L"(initget \"Oui Non _ Yes No\") (getkword)", {L"non"}, L"\"No\"", L"non\n"},
      {L"(initget 128) (getreal)", {L"abc"}, L"\"abc\"", L"abc\n"},
      // The rules hold for the next get function only.
      {L"(initget 1 \"Yes\") (getstring) (getkword)",
       {L"", L"yes"},
       L"; error: Function cancelled",
       L"\nyes\nInvalid option keyword.\n*Cancel*\n; error: Function cancelled\n"},
  });
}

TEST_F(GetFunctionsTest, PointsDistancesAngles) {
  check({
      {L"(getpoint \"P: \")", {L"1,2"}, L"(1.0 2.0 0.0)", L"P: 1,2\n"},
      {L"(getpoint) (getpoint)", {L"1,2", L"@3,4"}, L"(4.0 6.0 0.0)", L"1,2\n@3,4\n"},
      {L"(getpoint)", {L"x", L"5,5,1"}, L"(5.0 5.0 1.0)", L"x\nInvalid point.\n5,5,1\n"},
      {L"(getpoint '(0 0) \"P: \")", {L""}, L"nil", L"P: \n"},
      {L"(getpoint)", {L"(list 7 8)"}, L"(7.0 8.0 0.0)", L"(list 7 8)\n"},
      {L"(getvar \"LASTPOINT\")", {}, L"(7.0 8.0 0.0)", L""},
      {L"(getdist)", {L"2'6\""}, L"30.0", L"2'6\"\n"},
      {L"(getdist '(0 0) \"D: \")", {L"3,4"}, L"5.0", L"D: 3,4\n"},
      {L"(getdist)", {L"0,0", L"3,4"}, L"5.0", L"0,0\nSpecify second point: 3,4\n"},
      {L"(getdist '(0 0 0))", {L"3,4,12"}, L"13.0", L"3,4,12\n"},
      {L"(initget 64) (getdist '(0 0 0))", {L"3,4,12"}, L"5.0", L"3,4,12\n"},
      {L"(initget 4) (getdist)",
       {L"-1", L"x", L"1"},
       L"1.0",
       L"-1\nValue must be positive.\nx\nRequires numeric distance or two points.\n1\n"},
      {L"(getangle)", {L"90"}, L"1.5708", L"90\n"},
      {L"(getangle)", {L"-90"}, L"4.71239", L"-90\n"},
      {L"(getangle '(1 1))", {L"1,2"}, L"1.5708", L"1,2\n"},
      {L"(getangle)", {L"0,0", L"-1,0"}, L"3.14159", L"0,0\nSpecify second point: -1,0\n"},
      {L"(getorient \"A: \")",
       {L"x", L"1r"},
       L"1.0",
       L"A: x\nRequires valid numeric angle or second point.\nA: 1r\n"},
      {L"(getcorner '(0 0) \"C: \")", {L"2,2"}, L"(2.0 2.0 0.0)", L"C: 2,2\n"},
  });
}

// Typed angles are measured from ANGBASE in ANGDIR's direction; getangle
// answers from ANGBASE counter-clockwise, getorient from the east. Here
// north and clockwise.
TEST_F(GetFunctionsTest, AnglesFromAngbaseAndAngdir) {
  result(L"(setvar \"ANGBASE\" (/ pi 2)) (setvar \"ANGDIR\" 1)");
  check({
      {L"(list (getangle) (getangle) (getangle) (getangle))",
       {L"0", L"-90", L"180", L"90"},
       L"(0.0 1.5708 3.14159 4.71239)",
       L"0\n-90\n180\n90\n"},
      {L"(list (getorient) (getorient) (getorient) (getorient))",
       {L"0", L"-90", L"180", L"90"},
       L"(1.5708 3.14159 4.71239 0.0)",
       L"0\n-90\n180\n90\n"},
      // Points give a direction; ANGDIR does not turn what is answered.
      {L"(getangle '(0 0))", {L"-1,0"}, L"1.5708", L"-1,0\n"},
      {L"(getorient '(0 0))", {L"-1,0"}, L"3.14159", L"-1,0\n"},
      {L"(getorient '(0 0))", {L"0,1"}, L"1.5708", L"0,1\n"},
      // Zero is zero as the user measures it.
      {L"(initget 2) (getangle '(0 0) \"A: \")",
       {L"0,1", L"1,0"},
       L"4.71239",
       L"A: 0,1\nValue must be nonzero.\nA: 1,0\n"},
      {L"(initget 2) (getorient \"A: \")",
       {L"0", L"90"},
       L"0.0",
       L"A: 0\nValue must be nonzero.\nA: 90\n"},
  });
}

// Answers a prompt cannot take: longer than the command line, an overflow
// that leaves no finite number, more than one underscore before a keyword.
TEST_F(GetFunctionsTest, AnswersRefusedAndAskedAgain) {
  std::wstring slashes;
  for (int i = 0; i < 1500; ++i) slashes += L"1/";
  slashes += L"1\"";
  std::wstring tooLong = L"\nAnswer too long: the command line takes 2048 characters.\n";
  const wchar_t* distance = L"\nRequires numeric distance or two points.\n";
  check({
      {L"(getdist)", {slashes, L"2"}, L"2.0", (slashes + tooLong + L"2\n").c_str()},
      {L"(getpoint)", {slashes, L"1,2"}, L"(1.0 2.0 0.0)", (slashes + tooLong + L"1,2\n").c_str()},
      {L"(getdist)",
       {L"1e308'", L"2"},
       L"2.0",
       (L"1e308'" + std::wstring(distance) + L"2\n").c_str()},
      {L"(getdist)",
       {L"-1e308,0", L"1e308,0", L"3"},
       L"3.0",
       (L"-1e308,0\nSpecify second point: 1e308,0" + std::wstring(distance) + L"3\n").c_str()},
      {L"(setq p (getpoint)) (getpoint)",
       {L"1e308,0", L"@1e308,0", L"1,0"},
       L"(1.0 0.0 0.0)",
       L"1e308,0\n@1e308,0\nInvalid point.\n1,0\n"},
      {L"(initget \"Yes No\") (getkword)",
       {L"_____Y", L"_y"},
       L"\"Yes\"",
       L"_____Y\nInvalid option keyword.\n_y\n"},
  });
}

TEST_F(GetFunctionsTest, ArgumentErrorsAndCancel) {
  check({
      {L"(getint 5)",
       {},
       L"; error: bad argument type: stringp: 5",
       L"; error: bad argument type: stringp: 5\n"},
      {L"(getpoint \"a\" \"b\")",
       {},
       L"; error: bad argument type: 2D/3D point: \"a\"",
       L"; error: bad argument type: 2D/3D point: \"a\"\n"},
      {L"(getpoint '(1 a))",
       {},
       L"; error: bad argument type: 2D/3D point: (1 A)",
       L"; error: bad argument type: 2D/3D point: (1 A)\n"},
      {L"(getcorner)", {}, L"; error: too few arguments", L"; error: too few arguments\n"},
      {L"(getint \"a\" \"b\")",
       {},
       L"; error: too many arguments",
       L"; error: too many arguments\n"},
      {L"(initget \"a\" \"b\")",
       {},
       L"; error: too many arguments",
       L"; error: too many arguments\n"},
      // No answer left: the application is cancelled, as by Esc.
      {L"(progn (getpoint \"P: \") (princ \"not reached\"))",
       {},
       L"; error: Function cancelled",
       L"P: *Cancel*\n; error: Function cancelled\n"},
      {L"(getint \"N: \")",
       {L"x"},
       L"; error: Function cancelled",
       L"N: x\nRequires an integer value.\nN: *Cancel*\n; error: Function cancelled\n"},
  });
}

TEST_F(GetFunctionsTest, PickingEntities) {
  ASSERT_EQ(result(L"(entmake '((0 . \"LINE\") (10 0 0 0) (11 10 0 0)))"
                   L"(entmake '((0 . \"CIRCLE\") (10 20 0 0) (40 . 2)))"
                   L"(setq line (entnext) circle (entlast)) T"),
            L"T");
  check({
      {L"(setq e (entsel \"Pick: \")) (list (eq (car e) line) (cadr e))",
       {L"5,1"},
       L"(T (5.0 1.0 0.0))",
       L"Pick: 5,1\n"},
      {L"(eq (car (entsel)) circle)", {L"21,1"}, L"T", L"Select object: 21,1\n"},
      {L"(entsel)", {L"5,10"}, L"nil", L"Select object: 5,10\n"},
      {L"(entsel)", {L""}, L"nil", L"Select object: \n"},
      {L"(initget \"Done\") (entsel)", {L"d"}, L"\"Done\"", L"Select object: d\n"},
      {L"(sslength (ssget))",
       {L"W", L"-1,-1", L"11,1", L""},
       L"1",
       L"Select objects: W\nSpecify first corner: -1,-1\nSpecify opposite corner: 11,1\n"
       L"1 found\nSelect objects: \n"},
      {L"(sslength (ssget))",
       {L"C", L"9,-1", L"19,1", L""},
       L"2",
       L"Select objects: C\nSpecify first corner: 9,-1\nSpecify opposite corner: 19,1\n"
       L"2 found\nSelect objects: \n"},
      {L"(sslength (ssget))",
       {L"_all", L"5,0", L""},
       L"2",
       L"Select objects: _all\n2 found\nSelect objects: 5,0\n0 found\nSelect objects: \n"},
      {L"(eq (ssname (ssget) 0) circle)",
       {L"L", L""},
       L"T",
       L"Select objects: L\n1 found\nSelect objects: \n"},
      {L"(eq (ssname (ssget) 0) circle)",
       {L"P", L""},
       L"T",
       L"Select objects: P\n1 found\nSelect objects: \n"},
      {L"(ssget)",
       {L"junk", L""},
       L"nil",
       L"Select objects: junk\n*Invalid selection*\nExpects a point or "
       L"Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous\n"
       L"Select objects: \n"},
      // With arguments it stays the filtered selection.
      {L"(sslength (ssget \"X\" '((0 . \"LINE\"))))", {}, L"1", L""},
  });
}

// A block reference is picked by what its block draws where it places
// it, and nentsel names the block's own entity.
TEST_F(GetFunctionsTest, PickingABlockReferenceByWhatItDraws) {
  ASSERT_EQ(result(L"(entmake '((0 . \"BLOCK\") (2 . \"BAR\") (70 . 0) (10 0 0 0)))"
                   L"(entmake '((0 . \"LINE\") (10 0 0 0) (11 10 0 0)))"
                   L"(entmake '((0 . \"ENDBLK\")))"
                   L"(setq ref (entmakex '((0 . \"INSERT\") (2 . \"BAR\") (10 100 0 0)"
                   L"                      (50 . 1.5707963267949))))"
                   L"(not (null ref))"),
            L"T");
  check({
      // Far from the insertion point, on the turned line the block draws.
      {L"(eq (car (entsel)) ref)", {L"100,8"}, L"T", L"Select object: 100,8\n"},
      {L"(entsel)", {L"108,0"}, L"nil", L"Select object: 108,0\n"},
      {L"(setq n (nentsel)) (list (cdr (assoc 0 (entget (car n)))) (eq (car (last n)) ref))",
       {L"100,8"},
       L"(\"LINE\" T)",
       L"Select object: 100,8\n"},
      {L"(eq (ssname (ssget \"C\" '(99 4) '(101 5)) 0) ref)", {}, L"T", L""},
      {L"(ssget \"W\" '(90 -1) '(110 5))", {}, L"nil", L""},  // it sticks out
  });
}

TEST_F(GetFunctionsTest, PickingADimensionByWhatItsBlockDraws) {
  ASSERT_EQ(result(L"(entmake '((0 . \"BLOCK\") (2 . \"*D1\") (70 . 0) (10 0 0 0)))"
                   L"(entmake '((0 . \"LINE\") (10 50 0 0) (11 50 20 0)))"
                   L"(entmake '((0 . \"ENDBLK\")))"),
            L"\"*D1\"");
  standin::Drawing& drawing = standin::Drawing::current();
  standin::Dimension dim{};
  dim.block = *drawing.blocks().find(L"*D1");
  drawing.modelSpace().add(dim, "");
  check({
      {L"(cdr (assoc 0 (entget (car (entsel)))))",
       {L"50,10"},
       L"\"DIMENSION\"",
       L"Select object: 50,10\n"},
      {L"(entsel)", {L"0,0"}, L"nil", L"Select object: 0,0\n"},
      {L"(setq n (nentsel)) (list (cdr (assoc 0 (entget (car n))))"
       L"  (cdr (assoc 0 (entget (car (last n))))))",
       {L"50,10"},
       L"(\"LINE\" \"DIMENSION\")",
       L"Select object: 50,10\n"},
  });
}

TEST_F(GetFunctionsTest, GetfiledTakesAFileNameFromTheInput) {
  check({
      {L"(getfiled \"Select a drawing\" \"\" \"dwg\" 0)",
       {L"plans/ground floor"},
       L"\"plans/ground floor.dwg\"",
       L"Select a drawing: plans/ground floor\n"},
      {L"(getfiled \"Data\" \"\" \"csv\" 1)", {L"out.txt"}, L"\"out.txt\"", L"Data: out.txt\n"},
      {L"(getfiled \"Any\" \"\" \"\" 0)", {L"notes"}, L"\"notes\"", L"Any: notes\n"},
      {L"(getfiled \"Data\" \"\" \"csv\" 0)", {L""}, L"nil", L"Data: \n"},
      {L"(getfiled \"Data\" \"\" \"csv\")",
       {},
       L"; error: too few arguments",
       L"; error: too few arguments\n"},
  });
}

}  // namespace
