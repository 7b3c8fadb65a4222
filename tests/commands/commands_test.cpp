// The host's commands run by command, vl-cmdf and command-s: the
// entities they make, their options and prompts, object snaps, pause and
// answers read from the input, unknown commands, settings and saving.
#include <filesystem>
#include <fstream>
#include <vector>

#include "command_context.h"
#include "command_test_helpers.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

struct CommandCase {
  const wchar_t* source;
  const wchar_t* expected;
  std::vector<std::wstring> answers = {};
};

class CommandsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    // (geo E): the points and sizes of an entity, for short expectations.
    ASSERT_EQ(
        result(std::wstring(command_testing::kCountAndVerts) +
               L"(setvar \"CMDECHO\" 0)"
               L"(defun geo (e / out)"
               L"  (foreach g (entget e)"
               L"    (if (member (car g) '(0 8 10 11 40 50 51 1)) (setq out (cons (cdr g) out))))"
               L"  (reverse out))"
               L"T"),
        L"T");
  }
  void check(const std::vector<CommandCase>& cases) {
    for (const CommandCase& c : cases) {
      ScriptedAnswers answers(c.answers);
      EXPECT_EQ(result(c.source), c.expected) << c.source;
      EXPECT_EQ(answers.left(), 0u) << c.source;
    }
  }
};

TEST_F(CommandsTest, Drawing) {
  check({
      {L"(command \"LINE\" \"0,0\" \"10,0\" \"10,10\" \"C\") (list (count) (geo (entlast)))",
       L"(3 (\"LINE\" \"0\" (10.0 10.0 0.0) (0.0 0.0 0.0)))"},
      {L"(command \"_.LINE\" '(0 0) \"5,0\" \"9,9\" \"_U\" \"@0,5\" \"\") (list (count) (geo "
       L"(entlast)))",
       L"(5 (\"LINE\" \"0\" (5.0 0.0 0.0) (5.0 5.0 0.0)))"},
      {L"(command \"CIRCLE\" \"1,2\" 3) (geo (entlast))", L"(\"CIRCLE\" \"0\" (1.0 2.0 0.0) 3.0)"},
      {L"(command \"c\" \"1,2\" \"D\" 3) (geo (entlast))", L"(\"CIRCLE\" \"0\" (1.0 2.0 0.0) 1.5)"},
      {L"(command \"CIRCLE\" \"1,2\" \"4,6\") (geo (entlast))",
       L"(\"CIRCLE\" \"0\" (1.0 2.0 0.0) 5.0)"},
      {L"(command \"CIRCLE\" \"2P\" \"0,0\" \"4,0\") (geo (entlast))",
       L"(\"CIRCLE\" \"0\" (2.0 0.0 0.0) 2.0)"},
      {L"(command \"CIRCLE\" \"3P\" \"0,0\" \"2,0\" \"1,1\") (geo (entlast))",
       L"(\"CIRCLE\" \"0\" (1.0 0.0 0.0) 1.0)"},
      {L"(command \"ARC\" \"1,0\" \"0,1\" \"-1,0\") (geo (entlast))",
       L"(\"ARC\" \"0\" (0.0 0.0 0.0) 1.0 0.0 3.14159)"},
      {L"(command \"ARC\" \"-1,0\" \"0,1\" \"1,0\") (geo (entlast))",
       L"(\"ARC\" \"0\" (0.0 0.0 0.0) 1.0 0.0 3.14159)"},
      {L"(command \"ARC\" \"C\" \"0,0\" \"2,0\" \"0,5\") (geo (entlast))",
       L"(\"ARC\" \"0\" (0.0 0.0 0.0) 2.0 0.0 1.5708)"},
      {L"(command \"ARC\" \"2,0\" \"C\" \"0,0\" \"A\" 90) (geo (entlast))",
       L"(\"ARC\" \"0\" (0.0 0.0 0.0) 2.0 0.0 1.5708)"},
      {L"(command \"POINT\" \"3,4,5\") (geo (entlast))", L"(\"POINT\" \"0\" (3.0 4.0 5.0) 0.0)"},
      {L"(command \"PLINE\" \"0,0\" \"W\" 0.5 \"\" \"10,0\" \"10,10\" \"C\")"
       L"(list (cdr (assoc 0 (entget (entlast)))) (cdr (assoc 70 (entget (entlast))))"
       L"  (verts (entlast)) (cdr (assoc 40 (entget (entlast)))))",
       L"(\"LWPOLYLINE\" 1 ((0.0 0.0 0.0) (10.0 0.0 0.0) (10.0 10.0 0.0)) 0.5)"},
      // A rectangle from corner to corner, or by its dimensions towards a
      // point below left, with a width.
      {L"(command \"RECTANG\" \"0,0\" \"4,3\")"
       L"(list (cdr (assoc 0 (entget (entlast)))) (cdr (assoc 70 (entget (entlast))))"
       L"  (verts (entlast)))",
       L"(\"LWPOLYLINE\" 1 ((0.0 0.0 0.0) (4.0 0.0 0.0) (4.0 3.0 0.0) (0.0 3.0 0.0)))"},
      {L"(command \"_.RECTANG\" \"_W\" 0.5 \"1,1\" \"_D\" 4 2 \"0,0\")"
       L"(list (cdr (assoc 43 (entget (entlast)))) (verts (entlast)))",
       L"(0.5 ((1.0 1.0 0.0) (-3.0 1.0 0.0) (-3.0 -1.0 0.0) (1.0 -1.0 0.0)))"},
      {L"(setq before (entlast)) (command \"REC\" \"9,9\" \"9,12\") (eq before (entlast))",
       L"T"},  // no area: nothing drawn
      // PLINETYPE 0 draws the old kind, with VERTEX entities.
      {L"(setvar \"PLINETYPE\" 0) (command \"PLINE\" \"0,0\" \"W\" 0.5 \"\" \"10,0\" \"\")"
       L"(setvar \"PLINETYPE\" 2)"
       L"(list (cdr (assoc 0 (entget (entlast)))) (verts (entlast))"
       L"  (cdr (assoc 40 (entget (entnext (entlast))))))",
       L"(\"POLYLINE\" ((0.0 0.0 0.0) (10.0 0.0 0.0)) 0.5)"},
      {L"(command \"PLINE\" \"0,0\" \"5,0\" \"L\" 5 \"U\" \"5,5\" \"\")"
       L"(list (cdr (assoc 70 (entget (entlast)))) (verts (entlast)))",
       L"(0 ((0.0 0.0 0.0) (5.0 0.0 0.0) (5.0 5.0 0.0)))"},
      {L"(command \"TEXT\" \"1,1\" 2 0 \"Hello world\") (geo (entlast))",
       L"(\"TEXT\" \"0\" (1.0 1.0 0.0) 2.0 \"Hello world\" 0.0 0.0 (1.0 1.0 0.0))"},
      // Enter keeps the height last used.
      {L"(command \"-TEXT\" \"1,1\" \"\" 90 \"Up\") (geo (entlast))",
       L"(\"TEXT\" \"0\" (1.0 1.0 0.0) 2.0 \"Up\" 1.5708 0.0 (1.0 1.0 0.0))"},
  });
}

TEST_F(CommandsTest, Layers) {
  check({
      {L"(command \"-LAYER\" \"_M\" \"WALLS\" \"_C\" \"red\" \"\" \"\") (getvar \"CLAYER\")",
       L"\"WALLS\""},
      {L"(command \"LINE\" \"0,0\" \"1,0\" \"\") (cdr (assoc 8 (entget (entlast))))", L"\"WALLS\""},
      {L"(cdr (assoc 62 (tblsearch \"LAYER\" \"WALLS\")))", L"1"},
      {L"(command \"LAYER\" \"N\" \"A,B\" \"C\" 5 \"A\" \"OFF\" \"B\" \"F\" \"A\" \"\")"
       L"(list (cdr (assoc 62 (tblsearch \"LAYER\" \"A\"))) (cdr (assoc 62 (tblsearch \"LAYER\" "
       L"\"B\")))"
       L"      (cdr (assoc 70 (tblsearch \"LAYER\" \"A\"))))",
       L"(5 -7 1)"},
      {L"(command \"LAYER\" \"ON\" \"*\" \"T\" \"A\" \"S\" \"A\" \"\")"
       L"(list (getvar \"CLAYER\") (cdr (assoc 62 (tblsearch \"LAYER\" \"B\")))"
       L"      (cdr (assoc 70 (tblsearch \"LAYER\" \"A\"))))",
       L"(\"A\" 7 0)"},
      // The current layer is not frozen; a missing one is not set.
      {L"(command \"LAYER\" \"F\" \"A\" \"S\" \"NOPE\" \"\")"
       L"(list (getvar \"CLAYER\") (cdr (assoc 70 (tblsearch \"LAYER\" \"A\"))))",
       L"(\"A\" 0)"},
      {L"(command \"LAYER\" \"L\" \"CONTINUOUS\" \"B\" \"L\" \"DASHED\" \"M\" \"a<b\" \"\")"
       L"(list (cdr (assoc 6 (tblsearch \"LAYER\" \"B\"))) (tblsearch \"LAYER\" \"a<b\"))",
       L"(\"CONTINUOUS\" nil)"},
  });
}

TEST_F(CommandsTest, CommandLineAndEcho) {
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  clearOutput();
  EXPECT_EQ(result(L"(command \"LINE\" '(0 0) \"2,0\" \"\")"), L"nil");
  EXPECT_EQ(output(),
            L"Specify first point: (0 0)\nSpecify next point or [Undo]: 2,0\n"
            L"Specify next point or [Undo]: \n");
  clearOutput();
  EXPECT_EQ(result(L"(command \"FOO\" \"1,1\")"), L"nil");
  EXPECT_EQ(output(), L"Unknown command \"FOO\".  Press F1 for help.\n");
  EXPECT_EQ(result(L"(vl-cmdf \"BAR\")"), L"nil");
  EXPECT_EQ(result(L"(vl-cmdf \"POINT\" \"1,1\")"), L"T");
  EXPECT_EQ(result(L"(setvar \"CMDECHO\" 0)"), L"0");
  clearOutput();
  // command-s cancels a command its arguments do not finish.
  EXPECT_EQ(result(L"(list (command-s \"CIRCLE\" \"0,0\") (count))"), L"(nil 2)");
  EXPECT_EQ(output(), L"*Cancel*\n");
  EXPECT_EQ(result(L"(list (command-s \"CIRCLE\" \"0,0\" 1) (count))"), L"(T 3)");
}

TEST_F(CommandsTest, AnswersFromTheInput) {
  check({
      // pause reads one answer; arguments that run out leave the rest to the input.
      {L"(command \"LINE\" pause \"5,5\" \"\") (geo (entlast))",
       L"(\"LINE\" \"0\" (1.0 1.0 0.0) (5.0 5.0 0.0))",
       {L"1,1"}},
      {L"(command \"LINE\" \"0,0\") (geo (entlast))",
       L"(\"LINE\" \"0\" (0.0 0.0 0.0) (3.0 3.0 0.0))",
       {L"3,3", L""}},
      {L"(progn (command \"LINE\" \"0,0\") (princ \"reached first\"))",
       L"; error: Function cancelled",
       {}},
      {L"(command \"CIRCLE\" \"0,0\" \"x\" 2) (geo (entlast))",
       L"(\"CIRCLE\" \"0\" (0.0 0.0 0.0) 2.0)"},
  });
}

TEST_F(CommandsTest, ObjectSnaps) {
  ASSERT_EQ(result(L"(command \"LINE\" \"0,0\" \"10,0\" \"\" \"LINE\" \"5,-5\" \"5,5\" \"\""
                   L"         \"CIRCLE\" \"20,0\" 2) T"),
            L"T");
  check({
      {L"(command \"LINE\" \"_end\" \"9,1\" \"20,20\" \"\") (geo (entlast))",
       L"(\"LINE\" \"0\" (10.0 0.0 0.0) (20.0 20.0 0.0))"},
      {L"(command \"LINE\" \"mid\" \"2,1\" \"_cen\" \"21,1.5\" \"\") (geo (entlast))",
       L"(\"LINE\" \"0\" (5.0 0.0 0.0) (20.0 0.0 0.0))"},
      {L"(command \"LINE\" \"_int\" \"5.5,0.5\" \"_qua\" \"22.5,0.5\" \"\") (geo (entlast))",
       L"(\"LINE\" \"0\" (5.0 0.0 0.0) (22.0 0.0 0.0))"},
      // No override, or none the point can answer: the point as given.
      {L"(command \"LINE\" \"_non\" \"9,1\" \"_end\" \"50,50\" \"\") (geo (entlast))",
       L"(\"LINE\" \"0\" (9.0 1.0 0.0) (50.0 50.0 0.0))"},
  });
}

TEST_F(CommandsTest, SaveAndQuit) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build saves no DXF files";
#endif
  std::filesystem::path plan = tempDir() / "plan.dxf";
  standin::commands::commandHooks().savePath = plan;
  bool quit = false;
  standin::commands::commandHooks().quit = [&quit] { quit = true; };
  EXPECT_EQ(result(L"(command \"CIRCLE\" \"0,0\" 1 \"QSAVE\")"), L"nil");
  ASSERT_TRUE(std::filesystem::exists(plan));
  std::filesystem::path other = tempDir() / "other.dxf";
  writeFile("other.dxf", "keep");
  std::string otherName = other.string();
  std::wstring otherText(otherName.begin(), otherName.end());
  // An existing file is replaced only when the user says so.
  EXPECT_EQ(result(L"(command \"SAVEAS\" \"" + otherText + L"\" \"\")"), L"nil");
  std::ifstream kept(other);
  std::string first;
  kept >> first;
  EXPECT_EQ(first, "keep");
  EXPECT_EQ(result(L"(command \"SAVEAS\" \"" + otherText + L"\" \"Y\")"), L"nil");
  EXPECT_EQ(standin::commands::commandHooks().savePath, other);
  EXPECT_GT(std::filesystem::file_size(other), 100u);
  EXPECT_FALSE(quit);
  EXPECT_EQ(result(L"(command \"QUIT\")"), L"nil");
  EXPECT_TRUE(quit);
}

}  // namespace
