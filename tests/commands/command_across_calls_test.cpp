// command as the host runs it: a command left unfinished waits for the next call (or the input
// once the form ends), failures inside commands fail the run, system variables set by name,
// and UNDEFINE and REDEFINE.
#include <string>
#include <vector>

#include "command_table.h"
#include "command_test_helpers.h"
#include "lisp_test.h"
#include "prompt_test.h"

namespace {

using lisp_testing::LispTest;
using lisp_testing::ScriptedAnswers;

struct Case {
  const wchar_t* source;
  const wchar_t* expected;
  std::vector<std::wstring> answers = {};
  bool fails = false;  // a command failed: the run's status is 1
};

class CommandAcrossCallsTest : public LispTest {
 protected:
  void SetUp() override {
    LispTest::SetUp();
    ASSERT_EQ(result(std::wstring(command_testing::kCountAndVerts) +
                     L"(defun ends (e) (list (cdr (assoc 10 (entget e))) (cdr (assoc 11 (entget "
                     L"e)))))"
                     L"(setvar \"CMDECHO\" 0) T"),
              L"T");
  }
  void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      host().takeCommandFailure();
      ScriptedAnswers answers(c.answers);
      EXPECT_EQ(result(c.source), c.expected) << c.source;
      EXPECT_EQ(answers.left(), 0u) << c.source;
      EXPECT_EQ(host().takeCommandFailure(), c.fails) << c.source;
      // Every case ends at the Command: prompt.
      EXPECT_EQ(result(L"(getvar \"CMDACTIVE\")"), L"0") << c.source;
    }
  }
};

TEST_F(CommandAcrossCallsTest, AnUnfinishedCommandWaitsForTheNextCall) {
  check({
      // Point by point, each call going on where the last one stopped.
      {L"(progn (command \"_LINE\") (command \"0,0\" \"1,1\" \"\")) (ends (entlast))",
       L"((0.0 0.0 0.0) (1.0 1.0 0.0))"},
      {L"(progn (command \"_.PLINE\")"
       L"  (foreach p '((0 0) (4 0) (4 3)) (command p))"
       L"  (command \"_C\"))"
       L"(list (count) (verts (entlast)))",
       L"(2 ((0.0 0.0 0.0) (4.0 0.0 0.0) (4.0 3.0 0.0)))"},
      // While it waits, CMDACTIVE and CMDNAMES say so, and LISP runs between
      // the calls.
      {L"(progn (command \"_.CIRCLE\" \"5,5\")"
       L"  (setq seen (list (getvar \"CMDACTIVE\") (getvar \"CMDNAMES\")))"
       L"  (command (* 2 1.5)))"
       L"(list seen (getvar \"CMDACTIVE\") (cdr (assoc 40 (entget (entlast)))))",
       L"((1 \"CIRCLE\") 0 3.0)"},
      // The common loop: pause until the command ends.
      {L"(progn (command \"_.LINE\" \"0,0\")"
       L"  (while (> (getvar \"CMDACTIVE\") 0) (command pause)))"
       L"(ends (entlast))",
       L"((0.0 0.0 0.0) (2.0 2.0 0.0))",
       {L"2,2", L""}},
      // vl-cmdf goes on with it too, and a call may finish one command and
      // start the next.
      {L"(setq n (count))"
       L"(progn (command \"_.LINE\" \"0,0\") (vl-cmdf \"7,0\" \"\" \"_.POINT\" \"9,9\"))"
       L"(list (- (count) n) (cdr (assoc 10 (entget (entlast)))))",
       L"(2 (9.0 9.0 0.0))"},
      // (command) alone is Esc: the command ends, what it drew stays.
      {L"(setq n (count)) (progn (command \"_.LINE\" \"0,0\" \"3,0\") (command))"
       L"(list (- (count) n) (getvar \"CMDACTIVE\"))",
       L"(1 0)"},
      // command-s completes its own command: the waiting one is cancelled.
      {L"(setq n (count))"
       L"(progn (command \"_.LINE\" \"0,0\")"
       L"  (list (command-s \"_.POINT\" \"1,1\") (- (count) n) (getvar \"CMDACTIVE\")))",
       L"(T 1 0)"},
  });
}

TEST_F(CommandAcrossCallsTest, WhenTheFormEndsTheInputAnswers) {
  check({
      {L"(progn (command \"_.LINE\" \"0,0\") (setq after T)) (list after (ends (entlast)))",
       L"(T ((0.0 0.0 0.0) (3.0 3.0 0.0)))",
       {L"3,3", L""}},
      // An application's C: command leaving its command to the user.
      {L"(defun c:half () (command \"_.CIRCLE\" \"0,0\")) (c:half) (cdr (assoc 40 (entget "
       L"(entlast))))",
       L"4.0",
       {L"4"}},
      // A form read as the answer feeds the command with its arguments, as
      // the next line of a script does; what is left after the command ends
      // starts the next one.
      {L"(command \"_LINE\") (ends (entlast))",
       L"((0.0 0.0 0.0) (1.0 1.0 0.0))",
       {L"(command \"0,0\" \"1,1\" \"\")"}},
      {L"(setq n (count)) (command \"_LINE\" \"0,0\")"
       L"(list (- (count) n) (cdr (assoc 40 (entget (entlast)))))",
       L"(2 2.0)",
       {L"(vl-cmdf \"1,1\" \"\" \"_.CIRCLE\" \"5,5\")", L"2"}},
      // The input gives out: the command is cancelled and the form fails,
      // without calling the application's *error*: it has ended.
      {L"(setq *error* (lambda (m) (setq seen m))) (setq seen nil)"
       L"(command \"_.LINE\" \"0,0\")",
       L"; error: Function cancelled"},
      {L"(list seen (setq *error* nil))", L"(nil nil)"},
  });
}

TEST_F(CommandAcrossCallsTest, AnErrorCancelsTheCommandBeforeErrorRuns) {
  clearOutput();
  EXPECT_EQ(result(L"(defun *error* (m) (setq seen (list m (getvar \"CMDACTIVE\"))))"
                   L"(defun c:bad () (command \"_.LINE\" \"0,0\" \"5,0\") (car 1)) (c:bad)"),
            L"; error: bad argument type: consp: 1");
  EXPECT_EQ(result(L"(list seen (count) (getvar \"CMDACTIVE\"))"),
            L"((\"bad argument type: consp: 1\" 0) 1 0)");
  EXPECT_NE(output().find(L"*Cancel*\n"), std::wstring::npos) << output();
  // Caught by vl-catch-all-apply, the error leaves the command waiting.
  EXPECT_EQ(result(L"(setq *error* nil)"
                   L"(progn (command \"_.LINE\" \"0,0\") (vl-catch-all-apply 'car '(1))"
                   L"  (setq active (getvar \"CMDACTIVE\")) (command \"1,0\" \"\"))"
                   L"(list active (count))"),
            L"(1 2)");
}

TEST_F(CommandAcrossCallsTest, FailuresInsideCommandsFailTheRun) {
  check({
      // An unknown command, from any of the three, and what the host says.
      {L"(command \"_NOSUCHCMD\" \"0,0\")", L"nil", {}, true},
      {L"(vl-cmdf \"NOSUCHCMD\")", L"nil", {}, true},
      {L"(command-s \"NOSUCHCMD\")", L"nil", {}, true},
      // An answer refused with its retry text, the next one taken.
      {L"(command \"_.CIRCLE\" \"0,0\" \"big\" 2) (cdr (assoc 40 (entget (entlast))))",
       L"2.0",
       {},
       true},
      // An option the command does not have.
      {L"(command \"_.LINE\" \"0,0\" \"_Arc\" \"1,0\" \"\") (ends (entlast))",
       L"((0.0 0.0 0.0) (1.0 0.0 0.0))",
       {},
       true},
      {L"(command \"_.-LAYER\" \"_Bogus\" \"\")", L"nil", {}, true},
      // The command's own refusal of what it was asked.
      {L"(command \"_.-INSERT\" \"NOBLOCK\")", L"nil", {}, true},
      {L"(command \"_.-LAYER\" \"_Set\" \"NOPE\" \"\")", L"nil", {}, true},
      // What runs as asked fails nothing.
      {L"(command \"_.LINE\" \"0,0\" \"1,0\" \"\")", L"nil"},
  });
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  clearOutput();
  result(L"(command \"bogus\" \"0,0\")");
  EXPECT_EQ(output(), L"Unknown command \"BOGUS\".  Press F1 for help.\n");
  clearOutput();
  result(L"(command \"_.LINE\" \"0,0\" \"_Arc\" \"\")");
  EXPECT_EQ(output(),
            L"Specify first point: 0,0\nSpecify next point or [Undo]: _Arc\n"
            L"Point or option keyword required.\nSpecify next point or [Undo]: \n");
}

TEST_F(CommandAcrossCallsTest, SystemVariablesByName) {
  ASSERT_EQ(result(L"(command \"_.-LAYER\" \"_Make\" \"WALLS\" \"_Set\" \"0\" \"\") T"), L"T");
  check({
      {L"(command \"OSMODE\" 0) (getvar \"OSMODE\")", L"0"},
      {L"(command \"_.CLAYER\" \"WALLS\") (getvar \"CLAYER\")", L"\"WALLS\""},
      {L"(command \"textsize\" 2.5 \"_.LINE\" \"0,0\" \"1,0\" \"\") (getvar \"TEXTSIZE\")", L"2.5"},
      {L"(command \"INSBASE\" \"1,2\") (getvar \"INSBASE\")", L"(1.0 2.0 0.0)"},
      {L"(command \"ANGBASE\" 90) (rtos (getvar \"ANGBASE\") 2 4)", L"\"1.5708\""},
      // Enter keeps the value.
      {L"(command \"OSMODE\" \"\") (getvar \"OSMODE\")", L"0"},
      // A value the variable does not take is asked for again; a read-only
      // one only shows its value, and the next argument is a command name.
      {L"(command \"OSMODE\" 99999 5) (getvar \"OSMODE\")", L"5", {}, true},
      {L"(command \"_.CLAYER\" \"NOSUCH\" \"\") (getvar \"CLAYER\")", L"\"WALLS\"", {}, true},
      {L"(command \"CMDACTIVE\" 1)", L"nil", {}, true},
      // Left for the input, as any command.
      {L"(command \"OSMODE\") (getvar \"OSMODE\")", L"7", {L"7"}},
  });
  ASSERT_EQ(result(L"(setvar \"CMDECHO\" 1)"), L"1");
  clearOutput();
  result(L"(command \"OSMODE\" 3 \"DWGNAME\")");
  EXPECT_EQ(output(),
            L"Enter new value for OSMODE <7>: 3\nDWGNAME = \"Drawing1.dwg\" (read only)\n");
  clearOutput();
  result(L"(command \"CLAYER\" \"0\")");
  EXPECT_EQ(output(), L"Enter new value for CLAYER <\"WALLS\">: 0\n");
}

TEST_F(CommandAcrossCallsTest, UndefineAndRedefine) {
  ASSERT_EQ(result(L"(defun c:line () (setq mine T) (command \".LINE\" \"0,0\" \"2,0\" \"\"))"
                   L"(setq mine nil) T"),
            L"T");
  standin::lisp::ValuePtr value;
  auto typed = [&](const wchar_t* word) {
    return standin::commands::runCommandLine(lisp(), word, value);
  };
  check({
      {L"(command \"UNDEFINE\" \"LINE\") (command \".LINE\" \"0,0\" \"1,0\" \"\") (count)", L"1"},
      // From LISP an undefined command is unknown; its '.' form is not.
      {L"(command \"LINE\" \"0,0\" \"1,0\" \"\") (count)", L"1", {}, true},
      {L"(command \"_.UNDEFINE\" \"NOSUCH\")", L"nil", {}, true},
  });
  // Typed, LINE and its alias run the application's command.
  EXPECT_TRUE(typed(L"LINE"));
  EXPECT_TRUE(typed(L"_L"));
  EXPECT_EQ(result(L"(list mine (count))"), L"(T 3)");
  ASSERT_EQ(result(L"(command \"REDEFINE\" \"line\") (setq mine nil) T"), L"T");
  ScriptedAnswers answers({L"5,5", L"6,6", L""});
  EXPECT_TRUE(typed(L"LINE"));
  EXPECT_EQ(result(L"(list mine (count) (ends (entlast)))"),
            L"(nil 4 ((5.0 5.0 0.0) (6.0 6.0 0.0)))");
}

}  // namespace
