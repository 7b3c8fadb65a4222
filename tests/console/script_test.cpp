// A LISP application driven headless: the sample application's commands
// answered from a host script and from standard input, the drawing it
// saved checked by a second run, a run whose answers give out cancelled,
// commands fed across calls, and failed commands failing the run.
#include <fstream>
#include <iterator>

#include "run_program.h"
#include "test_host.h"

namespace {

struct ScriptRun {
  int status = -1;
  std::string out;
};

class ScriptTest : public testing_support::HostTest {
 protected:
  ScriptRun run(const std::vector<std::string>& arguments, const std::string& input = "") {
    testing_support::ProgramRun program;
    program.program = NORVALE_CONSOLE_PATH;
    program.arguments = arguments;
    program.input = writeFile("stdin.txt", input);
    program.output = tempDir() / "stdout.txt";
    program.error = tempDir() / "stderr.txt";
    program.directory = NORVALE_SOURCE_DIR;
    ScriptRun result;
    result.status = testing_support::runProgram(program);
    std::ifstream in(program.output, std::ios::binary);
    result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
  }

  // What the saved drawing holds, counted by a second run of the console.
  std::string countsIn(const std::string& saved) {
    ScriptRun r =
        run({"--no-module", "--open", saved, "-e",
             "(defun n (f / s) (if (setq s (ssget \"X\" f)) (sslength s) 0))", "-e",
             "(list (n '((8 . \"ROOMS\") (0 . \"POLYLINE\"))) (n '((8 . \"ROOMS\") (0 . "
             "\"CIRCLE\"))) (n '((8 . \"LABELS\"))) (n '((8 . \"PARTITIONS\") (0 . \"LINE\")))"
             " (cdr (assoc 1 (entget (ssname (ssget \"X\" '((8 . \"LABELS\"))) 0))))"
             " (cdr (assoc 11 (entget (ssname (ssget \"X\" '((8 . \"PARTITIONS\"))) 0))))"
             " (cdr (assoc 62 (tblsearch \"LAYER\" \"ROOMS\"))) (n '((0 . \"INSERT\"))))"});
    EXPECT_EQ(r.status, 0) << r.out;
    // The second -e prints the last line.
    std::size_t last = r.out.rfind('\n', r.out.size() >= 2 ? r.out.size() - 2 : 0);
    return last == std::string::npos ? r.out : r.out.substr(last + 1);
  }
};

// The rectangular room and the wall stay, the round room is removed, both
// labels stay, and the plan's 24 block references are imported.
const char* const kExpectedCounts = "(1 0 2 1 \"12' 6-1/2\\\"\" (150.0 -50.0 0.0) 4 24)\n";

TEST_F(ScriptTest, SampleApplicationFromAScript) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::string saved = (tempDir() / "rooms.dxf").string();
  ScriptRun r =
      run({"--open", "examples/template.dxf", "--script", "examples/rooms.scr", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* shown :
       {"Command: ROOM\n", "\nRoom shape [Rect/Round]: R\n", "\nCorner (or centre): 0,0\n",
        "\nSize: 150.5\n", "\nWall start: 0,-50\n", "\nLength (feet and inches): 12'6\"\n",
        "\nObject to remove: 400,160\n", "\nObject to remove: 1000,1000\n\nNothing there.",
        "Command: QSAVE\n"})
    EXPECT_NE(r.out.find(shown), std::string::npos) << shown << "\n" << r.out;
  EXPECT_EQ(countsIn(saved), kExpectedCounts);
}

TEST_F(ScriptTest, SampleApplicationFromStandardInput) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::ifstream in(NORVALE_SOURCE_DIR "/examples/rooms.scr", std::ios::binary);
  std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string saved = (tempDir() / "rooms.dxf").string();
  ScriptRun r = run({"--open", "examples/template.dxf", "--save", saved}, script);
  EXPECT_EQ(r.status, 0) << r.out;
  // Piped input shows no Command: prompt, but every prompt and its answer.
  EXPECT_EQ(r.out.find("Command:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\nRoom shape [Rect/Round]: Round\n"), std::string::npos) << r.out;
  EXPECT_EQ(countsIn(saved), kExpectedCounts);
}

// examples/tag_walls.lsp selects with a filter, answered by a window: the
// three walls inside it are tagged with their lengths; the wall outside it
// and the partition on another layer are not.
TEST_F(ScriptTest, SelectionWithAFilterAnsweredByAWindow) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::string saved = (tempDir() / "tags.dxf").string();
  ScriptRun r = run(
      {"--open", "examples/template.dxf", "--script", "examples/tag_walls.scr", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Specify opposite corner: 150,100\n4 found\nSelect objects: \n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n3 walls tagged."), std::string::npos) << r.out;
  ScriptRun check = run({"--no-module", "--open", saved, "-e",
                         "(setq s (ssget \"X\" '((0 . \"TEXT\") (8 . \"TAGS\"))) i 0 tags nil)"
                         "(repeat (sslength s) (setq e (entget (ssname s i)) i (1+ i)"
                         " tags (cons (list (cdr (assoc 1 e)) (cdr (assoc 10 e))) tags)))"
                         "(princ (reverse tags))"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("((100.00 (50.0 0.0 0.0)) (60.00 (100.0 30.0 0.0)) "
                           "(60.00 (0.0 30.0 0.0)))"),
            std::string::npos)
      << check.out;
}

TEST_F(ScriptTest, AnswersThatGiveOutCancel) {
  struct {
    std::vector<std::string> arguments;
    std::string input;
    std::string shown;
  } cases[] = {
      {{"--no-module"},
       "(load \"examples/rooms.lsp\")\nROOM R 0,0\n(princ \"after\")\n",
       "\nSize: *Cancel*\n; error: Function cancelled\n"},
      // An answer that is refused is asked for again until none is left.
      {{"--no-module"},
       "(load \"examples/rooms.lsp\")\nROOM R 0,0 -5\n",
       "\nSize: -5\nValue must be positive.\n\nSize: *Cancel*\n"},
      // Forms from -e read their answers from standard input.
      {{"--no-module", "-e", "(list (getint \"N: \") (getint \"N: \"))"},
       "4\n",
       "N: 4\nN: *Cancel*\n; error: Function cancelled\n"},
      {{"--no-module", "-e", "(getpoint \"P: \")"}, "3,4\n", "P: 3,4\n(3.0 4.0 0.0)\n"},
  };
  for (const auto& c : cases) {
    ScriptRun r = run(c.arguments, c.input);
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.input << "\n" << r.out;
  }
  ScriptRun r = run({"--no-module"}, cases[0].input);
  EXPECT_EQ(r.status, 1);
  // What follows the cancelled command still runs.
  EXPECT_NE(r.out.find("after"), std::string::npos) << r.out;
}

// An application that retries a prompt whatever happens would spin forever
// once the input has ended: the prompt after the cancelled one ends the run,
// and nothing in LISP can catch that.
TEST_F(ScriptTest, PromptAfterTheInputEndedEndsTheRun) {
  const std::string ended =
      "*Cancel*\n; error: the input has ended, and a prompt was asked again after it was "
      "cancelled\n";
  struct {
    std::vector<std::string> arguments;
    std::string input;
  } cases[] = {
      {{"--no-module"}, "(while T (vl-catch-all-apply 'getpoint nil))\n"},
      {{"--no-module", "-e", "(while T (vl-catch-all-apply 'getint nil))", "-e",
        "(princ \"ran on\")"},
       "4\n"},
      // *error* asking again is stopped the same way.
      {{"--no-module", "-e", "(defun *error* (m) (getpoint)) (getint)", "-e", "(princ \"ran on\")"},
       ""},
  };
  for (const auto& c : cases) {
    ScriptRun r = run(c.arguments, c.input);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(ended), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("ran on"), std::string::npos) << r.out;
    EXPECT_LT(r.out.size(), 4096u);
  }
}

// Each command is fed call by call; the door's LINE is still asking when
// the application returns, and the script answers it.
TEST_F(ScriptTest, CommandsFedAcrossCalls) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::string saved = (tempDir() / "outline.dxf").string();
  ScriptRun r = run({"--no-module", "--script", "examples/outline.scr", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Door at: 1000,0\nSpecify next point or [Undo]: 1900,0\n"),
            std::string::npos)
      << r.out;
  ScriptRun check =
      run({"--no-module", "--open", saved, "-e",
           "(defun n (f / s) (if (setq s (ssget \"X\" f)) (sslength s) 0))", "-e",
           "(setq e (ssname (ssget \"X\" '((0 . \"POLYLINE\") (8 . \"WALLS\"))) 0))", "-e",
           "(setq v (entnext e) out nil)", "-e",
           "(while (= (cdr (assoc 0 (entget v))) \"VERTEX\")"
           "  (setq out (cons (cdr (assoc 10 (entget v))) out) v (entnext v)))",
           "-e", "(setq d (entget (ssname (ssget \"X\" '((8 . \"DOORS\"))) 0)))", "-e",
           "(list (n '((8 . \"WALLS\"))) (cdr (assoc 70 (entget e))) (reverse out)"
           " (n '((8 . \"DOORS\"))) (cdr (assoc 0 d)) (cdr (assoc 10 d)) (cdr (assoc 11 d)))"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("\n(1 1 ((0.0 0.0 0.0) (4000.0 0.0 0.0) (4000.0 3000.0 0.0) (0.0 "
                           "3000.0 0.0)) 1 \"LINE\" (1000.0 0.0 0.0) (1900.0 0.0 0.0))\n"),
            std::string::npos)
      << check.out;
}

// A command left unfinished by a line of the script is finished by the
// next lines, LISP forms feeding it included.
TEST_F(ScriptTest, NextLinesFinishACommand) {
  ScriptRun r = run({"--no-module"},
                    "(command \"_LINE\")\n(command \"0,0\" \"1,1\" \"\")\n"
                    "(command \"_.CIRCLE\" \"5,5\")\n2\n"
                    "LINE 0,0 (command \"3,0\" \"\")\n"
                    "(mapcar '(lambda (e) (cdr (assoc 0 (entget e))))"
                    " (list (entnext) (entlast)))\n(cdr (assoc 11 (entget (entlast))))\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("(\"LINE\" \"LINE\")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n(3.0 0.0 0.0)\n"), std::string::npos) << r.out;
}

// A file's forms run together, as load runs them: a command one leaves
// unfinished goes on with the next forms, and the input answers what is
// left when the file ends.
TEST_F(ScriptTest, AFilesFormsFeedOneCommand) {
  std::string file = writeFile("outline.lsp",
                               "(command \"_.PLINE\")\n"
                               "(foreach p '((0 0) (4 0) (4 3)) (command p))\n"
                               "(command \"_Close\")\n"
                               "(command \"_.LINE\" \"0,0\")\n")
                         .string();
  ScriptRun r = run({"--no-module", file, "-e", "(sslength (ssget \"X\"))"}, "9,9\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Specify next point or [Undo]: 9,9\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n2\n"), std::string::npos) << r.out;
  // The input gives out before the command ends: the run fails.
  r = run({"--no-module", file});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("; error: Function cancelled"), std::string::npos) << r.out;
}

// A command that fails inside an application, or typed, fails the run
// while the rest goes on, as in the host.
TEST_F(ScriptTest, AFailedCommandFailsTheRun) {
  struct {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string shown;
  } cases[] = {
      {{"--no-module", "--script", "examples/failing_command.scr"},
       "",
       1,
       "Label at: 100,100\nUnknown command \"_.ROOMLABEL\".  Press F1 for help.\n"},
      {{"--no-module", "examples/failing_command.lsp", "-e", "(c:ring)", "-e", "(princ \"on\")"},
       "300,300\n",
       1,
       "Specify radius of circle or [Diameter]: wide\nRequires numeric distance or two "
       "points.\nSpecify radius of circle or [Diameter]: 50\non"},
      // Loaded only, nothing fails.
      {{"--no-module", "examples/failing_command.lsp"}, "", 0, ""},
      // Typed: an answer refused, an option a command lacks, a variable set
      // by name, one refused.
      {{"--no-module"}, "CIRCLE 0,0 wide 5\n", 1, "Requires numeric distance or two points."},
      {{"--no-module"}, "LINE 0,0 _Arc 1,1\n\n", 1, "Point or option keyword required."},
      {{"--no-module"}, "OSMODE 0\n(getvar \"OSMODE\")\n", 0, "Enter new value for OSMODE"},
      {{"--no-module"}, "CLAYER NOSUCH\n\n", 1, "Invalid value."},
      // A command's own refusal, from LISP: nothing to hatch, no region.
      {{"--no-module", "-e", "(command \"-HATCH\" \"5,5\" \"\")"}, "", 1,
       "Valid hatch boundary not found."},
      {{"--no-module", "-e", "(command \"REGION\" \"\")"}, "", 1, "solid modeler"},
  };
  for (const auto& c : cases) {
    ScriptRun r = run(c.arguments, c.input);
    EXPECT_EQ(r.status, c.status) << c.input << "\n" << r.out;
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.input << "\n" << r.out;
  }
}

// UNDEFINE lets the application's LINE run when LINE is typed; .LINE is
// still the host's.
TEST_F(ScriptTest, UndefinedCommandRunsTheApplications) {
  ScriptRun r = run({"--no-module"},
                    "(defun c:line () (princ \"mine\") (command \".LINE\" \"0,0\" \"1,0\" \"\") "
                    "(princ))\n"
                    "(command \"UNDEFINE\" \"LINE\")\nLINE\n"
                    "(command \"REDEFINE\" \"LINE\")\nLINE 5,5 6,6\n\n"
                    "(sslength (ssget \"X\"))\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("mine"), r.out.rfind("mine")) << r.out;
  EXPECT_NE(r.out.find("mine"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n2\n"), std::string::npos) << r.out;
}

TEST_F(ScriptTest, CommandLine) {
  std::string script = writeFile("s.scr",
                                 "; a comment\n"
                                 "(setq a\n  5)\n"
                                 "!a\n"
                                 "LINE 0,0 @3,4  ERASE L  UNDO 1\n"
                                 "(command \"_.CIRCLE\" \"1,1\" 2)\n"
                                 "FOO\n"
                                 "(list (sslength (ssget \"X\")) (car 1))\n")
                           .string();
  ScriptRun r = run({"--no-module", "--script", script});
  EXPECT_EQ(r.status, 1);  // an unknown command and an error fail the run
  EXPECT_EQ(
      r.out,
      "Command: (setq a\n  5)\n5\n"
      "Command: !a\n5\n"
      "Command: LINE\nSpecify first point: 0,0\nSpecify next point or [Undo]: @3,4\n"
      "Specify next point or [Undo]: \n"
      "Command: ERASE\nSelect objects: L\n1 found\nSelect objects: \n"
      "Command: UNDO\nCurrent settings: Auto = On, Control = All, Combine = Yes, Layer = Yes\n"
      "Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>: 1\n"
      "Command: (command \"_.CIRCLE\" \"1,1\" 2)\n"
      "Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: 1,1\n"
      "Specify radius of circle or [Diameter]: 2\nnil\n"
      "Command: FOO\nUnknown command \"FOO\".  Press F1 for help.\n"
      "Command: (list (sslength (ssget \"X\")) (car 1))\n"
      "; error: bad argument type: consp: 1\n; in " +
          script + ", line 8\n");
}

}  // namespace
