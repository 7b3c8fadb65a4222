// The built console as a user runs it: options, the order of the forms,
// the command line on standard output, the exit status, the transcript.
#include <fstream>
#include <iterator>
#include <sstream>

#include "run_program.h"
#include "test_host.h"

namespace {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ConsoleTest : public testing_support::HostTest {
 protected:
  // Runs the console with `input` on standard input, in `directory` when
  // one is given, with `environment` added to the test's own.
  ConsoleRun run(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::string& directory = "",
                 const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    testing_support::ProgramRun program;
    program.program = NORVALE_CONSOLE_PATH;
    program.arguments = arguments;
    program.input = writeFile("stdin.txt", input);
    program.output = tempDir() / "stdout.txt";
    program.error = tempDir() / "stderr.txt";
    program.directory = directory;
    program.environment = environment;
    ConsoleRun result;
    result.status = testing_support::runProgram(program);
    result.out = contents(program.output);
    result.err = contents(program.error);
    return result;
  }
};

TEST_F(ConsoleTest, ExitStatusAndCommandLine) {
  std::string file = writeFile("ok.lsp", "(princ \"a\")\n(car 1)\n(princ \"b\")\n").string();
  struct {
    std::vector<std::string> arguments;
    int status;
    std::string out;
  } cases[] = {
      {{"-e", "(+ 1 2)"}, 0, "3\n"},
      {{"-e", "(princ \"hi\")", "-e", "(princ)"}, 0, "hi\n\"hi\"\n"},
      {{"-e", "(car 1)", "-e", "(princ \"next\")"},
       1,
       "; error: bad argument type: consp: 1\nnext\n\"next\"\n"},
      {{"-e", "(+ 1"}, 1, "; error: malformed list on input\n"},
      {{"-e", "(princ 1))"}, 1, "1\n1\n; error: extra right paren on input\n"},
      {{"--eval", "(setq a 1) (setq b 2)"}, 0, "1\n2\n"},
      {{"--no-module", "-e", "(type DXF_TO_ENTITY)"}, 0, "nil\n"},
      // By default the module beside the console is loaded.
      {{"-e", "(type DXF_TO_ENTITY)"}, 0, "EXRXSUBR\n"},
      {{"--module", NORVALE_MODULE_PATH, "-e", "(type UNIT_STR_TO_VAL)"}, 0, "EXRXSUBR\n"},
      // A file stops at its first error, as load stops, and the run fails.
      {{file}, 1, "a\n; error: bad argument type: consp: 1\n; in " + file + ", line 2\n"},
      {{file, "-e", "(princ \"c\")"},
       1,
       "a\n; error: bad argument type: consp: 1\n; in " + file + ", line 2\nc\n\"c\"\n"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(r.out, c.out) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(r.err, "") << c.arguments.back();
  }
}

#if !defined(_WIN32)
// A file left open when the run ends is closed then; what the system could
// not write (a full disk) fails the run with its name.
TEST_F(ConsoleTest, FileLeftOpenOnAFullDisk) {
  ConsoleRun r = run({"--no-module", "-e", "(setq f (open \"/dev/full\" \"w\"))", "-e",
                      "(write-line \"lost\" f) (princ)"});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("; error: cannot write to the file /dev/full, open when the run ended\n"),
            std::string::npos)
      << r.out;
  r = run({"--no-module", "-e", "(setq f (open \"/dev/null\" \"w\"))", "-e",
           "(write-line \"kept\" f) (princ)"});
  EXPECT_EQ(r.status, 0) << r.out;
}
#endif

// Nothing runs when the options are wrong (2) or the module cannot be
// loaded (1); the reason goes to standard error.
TEST_F(ConsoleTest, RefusalsRunNothing) {
  struct {
    std::vector<std::string> arguments;
    int status;
    std::string reason;
  } cases[] = {
      {{"--bogus", "-e", "(princ 1)"}, 2, "--bogus"},
      {{"--module", "x.arx", "--no-module", "-e", "(princ 1)"}, 2, "--no-module"},
      {{"/no/such/file.lsp", "-e", "(princ 1)"}, 2, "/no/such/file.lsp"},
      {{"-e"}, 2, "-e"},
      {{"--transcript", "/no/such/dir/t.jsonl", "-e", "(princ 1)"}, 2, "/no/such/dir/t.jsonl"},
      {{"--module", "/no/such/module.arx", "-e", "(princ 1)"}, 1, "/no/such/module.arx"},
      {{"--open", "/no/such/plan.dxf", "-e", "(princ 1)"}, 2, "/no/such/plan.dxf"},
      {{"--open", writeFile("bad.dxf", "\x01\x02 not a drawing").string(), "-e", "(princ 1)"},
       1,
       "bad.dxf"},
      {{"--entmake-log", "/no/such/dir/log", "-e", "(princ 1)"}, 1, "/no/such/dir/log"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments[0];
    EXPECT_EQ(r.out, "") << c.arguments[0];
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  }
  ConsoleRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: norvale [OPTIONS] [FILE.lsp...]"), std::string::npos);
}

#if !defined(_WIN32)
// A drawing opened from standard input would swallow the forms or the
// script that standard input holds too: refused before anything runs.
TEST_F(ConsoleTest, DrawingAndFormsBothFromStandardInputAreRefused) {
  const std::vector<std::string> arguments[] = {
      {"--no-module", "--open", "/dev/stdin"},
      {"--no-module", "--open", "/dev/stdin", "--script", "/dev/stdin"},
  };
  for (const auto& a : arguments) {
    ConsoleRun r = run(a, "(princ \"ran\")\n");
    EXPECT_EQ(r.status, 2) << a.back();
    EXPECT_EQ(r.out, "") << a.back();
    EXPECT_NE(r.err.find("--open /dev/stdin is standard input"), std::string::npos) << r.err;
  }
}
#endif

// --help fits a plain terminal, and each option's line starts with its
// description.
TEST_F(ConsoleTest, HelpReadsWell) {
  ConsoleRun help = run({"--help"});
  ASSERT_EQ(help.status, 0);
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_LE(line.size(), 80u) << line;
    // An option's line: its name, a gap, its description.
    if (line.rfind("  -", 0) == 0) {
      EXPECT_NE(line.find_first_not_of(' ', line.find("  ", 2)), std::string::npos) << line;
    }
  }
  for (const char* option : {"--no-module   ", "--catalog DIR   ", "--entmake-log FILE   "})
    EXPECT_NE(help.out.find(option), std::string::npos) << option << "\n" << help.out;
}

TEST_F(ConsoleTest, FilesRunBeforeExpressionsInOrder) {
  std::string a = writeFile("a.lsp", "(princ \"a\") (setq x 1)").string();
  std::string b = writeFile("b.lsp", "(princ \"b\") (setq x (+ x 1))").string();
  ConsoleRun r = run({"-e", "(princ x)", a, "-e", "(princ \"!\")", b});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "ab2\n2\n!\n\"!\"\n");
}

// Without files or -e the forms come from standard input, a form may span
// lines, and no prompt is shown when the input is not a terminal.
TEST_F(ConsoleTest, StandardInput) {
  ConsoleRun r = run({}, "(+ 1\n 2) (princ \"x\")\n(car\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "3\nx\n\"x\"\n; error: malformed list on input\n");
  r = run({}, "(setq a 5)\n; only a comment\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "5\n");
}

TEST_F(ConsoleTest, Transcript) {
  std::string script =
      writeFile("t.lsp", "; a comment\n(setq r 1.0)\n(princ \"out\")\n(car 1)\n").string();
  std::string transcript = (tempDir() / "t.jsonl").string();
  ConsoleRun r = run({"--transcript", transcript, script, "-e",
                      "0.1 1e23 (list 1 \"\xc3\xa9\" '(2.5) nil T)", "-e", "'sym (cons 1 2) (+ 1"},
                     "", "", {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(contents(transcript),
            "{\"form\":\"(setq r 1.0)\",\"value\":1.0,\"output\":\"\"}\n"
            "{\"form\":\"(princ \\\"out\\\")\",\"value\":\"out\",\"output\":\"out\"}\n"
            "{\"form\":\"(car 1)\",\"value\":null,\"output\":\"\","
            "\"error\":\"bad argument type: consp: 1\"}\n"
            "{\"form\":\"0.1\",\"value\":0.1,\"output\":\"\"}\n"
            "{\"form\":\"1e23\",\"value\":1e+23,\"output\":\"\"}\n"
            "{\"form\":\"(list 1 \\\"\xc3\xa9\\\" '(2.5) nil T)\","
            "\"value\":[1,\"\xc3\xa9\",[2.5],null,true],\"output\":\"\"}\n"
            "{\"form\":\"'sym\",\"value\":\"SYM\",\"output\":\"\"}\n"
            "{\"form\":\"(cons 1 2)\",\"value\":[1,\".\",2],\"output\":\"\"}\n"
            "{\"form\":\"(+ 1\",\"value\":null,\"output\":\"\","
            "\"error\":\"malformed list on input\"}\n");
}

// (exit) and (quit) typed at the prompt or given as a top-level -e form end
// the console; what was asked for the end (here the saved drawing) still
// happens. Inside a function or a file they are the host's: the command
// ends with "quit / exit abort", which *error* sees, and the run fails.
TEST_F(ConsoleTest, ExitAndQuitEndTheConsole) {
  std::string file = writeFile("leave.lsp", "(princ \"f\")\n(quit)\n(princ \"g\")\n").string();
  std::string handled = writeFile("handled.lsp",
                                  "(defun *error* (msg) (princ (strcat \"[\" msg \"]\")))\n"
                                  "(defun stop () (exit) (princ \"never\"))\n(stop)\n")
                            .string();
  std::string saved = (tempDir() / "saved.dxf").string();
  struct {
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string out;
  } cases[] = {
    {{"-e", "(princ 1)", "-e", "(exit) (princ 2)", "-e", "(princ 3)"}, "", 0, "1\n1\n"},
    {{"-e", "(car 1)", "-e", "(quit)"}, "", 1, "; error: bad argument type: consp: 1\n"},
    {{}, "(princ 1)\n(exit)\n(princ 2)\n", 0, "1\n1\n"},
    {{}, "(defun f () (exit)) (f)\n(princ 2)\n", 1, "F\n; error: quit / exit abort\n2\n2\n"},
    {{},
     "(defun f () (quit)) (vl-catch-all-error-message (vl-catch-all-apply 'f nil))\n",
     0,
     "F\n\"quit / exit abort\"\n"},
    {{file, "-e", "(princ \"e\")"},
     "",
     1,
     "f\n; error: quit / exit abort\n; in " + file + ", line 2\ne\n\"e\"\n"},
    {{handled}, "", 1, "[quit / exit abort]"},
#if !defined(_WIN32)
    {{"--save", saved, "-e", "(quit)"}, "", 0, ""},
#endif
    {{"-e", "(exit 1)"}, "", 1, "; error: too many arguments\n"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run(c.arguments, c.input);
    std::string what = c.input + (c.arguments.empty() ? "" : c.arguments.back());
    EXPECT_EQ(r.status, c.status) << what;
    EXPECT_EQ(r.out, c.out) << what;
    EXPECT_EQ(r.err, "") << what;
  }
#if !defined(_WIN32)
  EXPECT_NE(contents(saved).find("ENTITIES"), std::string::npos);
#endif
}

// An error in a form read from a file names the file and the line of the
// innermost form that failed; in a file that file loads, that file. A
// file stops at its first error, so each fault has a file of its own.
TEST_F(ConsoleTest, ErrorsInFilesNameTheFileAndLine) {
  // Forward slashes: the path goes inside a LISP string.
  std::string lib = writeFile("lib.lsp", "(setq b 2)\n(+ b \"x\")\n").generic_string();
  std::string inner =
      writeFile("inner.lsp", "; checks\n(setq a 1)\n\n(list\n  (car a))\n").string();
  std::string loads =
      writeFile("loads.lsp", "(setq a 1)\n(load \"" + lib + "\")\n(princ \"not reached\")\n")
          .string();
  std::string called =
      writeFile("called.lsp", "(defun f (x)\n  (list x\n    (car x)))\n\n(f\n  2)\n").string();
  std::string paren = writeFile("paren.lsp", "(setq a 1)\n\n)\n").string();
  std::string open = writeFile("open.lsp", "(setq a 1)\n(setq c\n  (list 1\n").string();
  struct {
    std::string file;
    std::string out;
  } cases[] = {
      {inner, "; error: bad argument type: consp: 1\n; in " + inner + ", line 5\n"},
      {loads, "; error: bad argument type: numberp: \"x\"\n; in " + lib + ", line 2\n"},
      {called, "; error: bad argument type: consp: 2\n; in " + called + ", line 3\n"},
      {paren, "; error: extra right paren on input\n; in " + paren + ", line 3\n"},
      {open, "; error: malformed list on input\n; in " + open + ", line 2\n"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run({c.file, "-e", "(car 1)"});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.out, c.out + "; error: bad argument type: consp: 1\n") << c.file;
  }
}

// A transcript that cannot be written fails the run with the reason, as
// the drawing's files do; the forms still run.
TEST_F(ConsoleTest, TranscriptWriteFailureFailsTheRun) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ConsoleRun r = run({"--transcript", "/dev/full", "-e", "(princ 1)", "-e", "(princ 2)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "1\n1\n2\n2\n");
  EXPECT_EQ(r.err, "norvale: cannot write the transcript /dev/full: No space left on device\n");
}

// A name with a NUL in it would reach the module as the name before the NUL.
TEST_F(ConsoleTest, FileFunctionsRefuseNamesHoldingANul) {
  std::filesystem::path keep = writeFile("keep", "kept\n");
  ConsoleRun r =
      run({"-e", "(DELETE_FILE \"keep\\000.bak\")", "-e", "(RENAME_FILE \"keep\\000x\" \"other\")"},
          "", tempDir().string());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "; error: bad argument value: string holding a NUL: \"keep\\000.bak\"\n"
            "; error: bad argument value: string holding a NUL: \"keep\\000x\"\n");
  EXPECT_EQ(contents(keep), "kept\n");
}

// UTF-8 in files and in -e reaches LISP as characters, whatever the code
// page on Windows (elsewhere under a UTF-8 locale), and goes out as UTF-8.
TEST_F(ConsoleTest, Utf8TextsArriveAsCharacters) {
  std::string file = writeFile("u.lsp", "(princ (strlen \"\xc3\xa9\xe2\x82\xac\"))").string();
  ConsoleRun r =
      run({file, "-e", "(strlen \"x\xe2\x82\xac\")", "-e", "(substr \"\xc3\xa9\xe2\x82\xac\" 2 1)"},
          "", "", {{"LC_ALL", "C.UTF-8"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "2\n2\n\"\xe2\x82\xac\"\n");
}

// Names beyond ASCII in the arguments name the files they spell, whatever
// the code page on Windows.
TEST_F(ConsoleTest, FileNamesBeyondAscii) {
  const std::filesystem::path folder = tempDir() / std::filesystem::u8path("d\xc3\xa9j\xc3\xa0");
  std::filesystem::create_directory(folder);
  const std::filesystem::path script = folder / std::filesystem::u8path("s \xe2\x82\xac.lsp");
  const std::filesystem::path transcript = folder / std::filesystem::u8path("t \xc3\xa9.jsonl");
  std::ofstream(script) << "(princ \"ok\")";
  ConsoleRun r = run({script.u8string(), "--transcript", transcript.u8string(), "--entmake-log",
                      (folder / std::filesystem::u8path("\xc3\xa9.log")).u8string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "ok");
  EXPECT_NE(contents(transcript).find("\"output\":\"ok\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(folder / std::filesystem::u8path("\xc3\xa9.log")));
  r = run({(folder / std::filesystem::u8path("missing \xc3\xa9.lsp")).u8string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("missing \xc3\xa9.lsp"), std::string::npos) << r.err;
}

// A path that begins with a slash names a file, never a Windows-style
// option (under Wine such a path is on the drive of the Linux root).
TEST_F(ConsoleTest, SlashPathsAreFiles) {
  ConsoleRun r = run({NORVALE_SOURCE_DIR "/examples/units.lsp"}, "", NORVALE_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

// The example a newcomer runs first, from the repository root.
TEST_F(ConsoleTest, HelloExampleRuns) {
  ConsoleRun r = run({"examples/hello.lsp"}, "", NORVALE_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("USERR1 = 150.5"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("UNIT_STR_TO_VAL EXRXSUBR"), std::string::npos) << r.out;
}

// A module message reaches the command line with the text of the catalog
// beside the module from the start; --catalog names another folder, and a
// LISP application's own m_adir wins over both.
TEST_F(ConsoleTest, CatalogTextOnTheCommandLine) {
  std::filesystem::path own = tempDir() / "own";
  std::filesystem::create_directory(own);
  writeFile("own/lang.msg", "70 Own catalog: wrong argument type.\n68 Own catalog: no file.\n");
  const std::string wrongType = "(UNIT_VAL_TO_STR 1.5 2)";  // a real notation: message 70
  const std::string examples = "(setq m_adir \"" NORVALE_SOURCE_DIR "/examples/\")";
  struct {
    std::vector<std::string> arguments;
    std::string shown;
  } cases[] = {
      {{"-e", wrongType}, "Norvale: wrong argument type."},
      {{"-e", "(DXF_TO_ENTITY \"/no/such/plan.dxf\")"},
       "Norvale: the DXF file could not be opened."},
      {{"--catalog", own.string(), "-e", wrongType}, "Own catalog: wrong argument type."},
      {{"--catalog", own.string() + "/", "-e", "(DXF_TO_ENTITY \"/no/such.dxf\")"},
       "Own catalog: no file."},
      {{"--catalog", own.string(), "-e", examples, "-e", wrongType},
       "Norvale: wrong argument type."},
      {{"--catalog", own.string(), "-e", "(setq m_adir nil)", "-e", wrongType}, "nil\nnil\n"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run(c.arguments);
    EXPECT_EQ(r.status, 0) << c.arguments.back();
    EXPECT_NE(r.out.find(c.shown), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "") << c.arguments.back();
  }
  ConsoleRun r = run({"--no-module", "-e", "m_adir"});
  EXPECT_EQ(r.out, "nil\n");
  r = run({"--catalog", "/no/such/folder", "-e", "m_adir"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("/no/such/folder"), std::string::npos) << r.err;
}

// The length example converts both ways and reads its own results back.
TEST_F(ConsoleTest, UnitsExampleRuns) {
  ConsoleRun r = run({"examples/units.lsp"}, "", NORVALE_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("12' 6-1/2\""), std::string::npos) << r.out;
}

// The README's main job: the floor plan imported into its template, every
// entity accepted, the drawing saved and pictured, each call logged.
TEST_F(ConsoleTest, ImportExampleWritesDrawingPictureAndLog) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens, saves and pictures no drawings";
#endif
  std::filesystem::path dir = tempDir();
  ConsoleRun r = run({"--open", "examples/template.dxf", "--save", (dir / "plan.dxf").string(),
                      "--png", (dir / "plan.png").string(), "--svg", (dir / "plan.svg").string(),
                      "--entmake-log", (dir / "log.jsonl").string(), "examples/import.lsp"},
                     "", NORVALE_SOURCE_DIR);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  // Message 71, the dots, and no refusal message.
  EXPECT_NE(r.out.find("Norvale: importing the DXF file."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("could not"), std::string::npos) << r.out;
  std::istringstream log(contents(dir / "log.jsonl"));
  std::size_t calls = 0;
  for (std::string line; std::getline(log, line); ++calls)
    EXPECT_EQ(line.rfind("{\"status\": 5100, \"list\": [[5020, \"", 0), 0u) << line;
  EXPECT_GT(calls, 300u);
  EXPECT_EQ(contents(dir / "plan.png").substr(1, 3), "PNG");
  EXPECT_NE(contents(dir / "plan.svg").find("<svg"), std::string::npos);
  EXPECT_NE(contents(dir / "plan.dxf").find("ENTITIES"), std::string::npos);
}

// What the saved release cannot hold is said on standard error, with
// counts; the save itself succeeds.
TEST_F(ConsoleTest, SaveCountsWhatReleaseTwelveCannotHold) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no drawings";
#endif
  std::filesystem::path dir = tempDir();
  std::filesystem::path in =
      writeFile("notes.dxf",
                "0\nSECTION\n2\nENTITIES\n0\nMTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n1\n1\n"
                "one\\Ptwo\n0\nLINE\n8\n0\n370\n50\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                "0\nENDSEC\n0\nEOF\n");
  ConsoleRun r = run({"--no-module", "--open", in.string(), "--save", (dir / "out.dxf").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("1 MTEXT saved as 2 TEXT lines"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("1 lineweights (group 370) not saved"), std::string::npos) << r.err;
  EXPECT_NE(contents(dir / "out.dxf").find("\ntwo\n"), std::string::npos);
}

#if defined(_WIN32)
// What the Windows build leaves out says so, after the forms ran; DXF files
// open and save there as elsewhere.
TEST_F(ConsoleTest, PicturesAreLeftOutOnWindows) {
  std::filesystem::path dir = tempDir();
  struct {
    const char* option;
    const char* name;
  } cases[] = {{"--png", "a.png"}, {"--svg", "a.svg"}};
  for (const auto& c : cases) {
    ConsoleRun r = run({c.option, (dir / c.name).string(), "-e", "(princ)"});
    EXPECT_EQ(r.status, 1) << c.option;
    EXPECT_NE(r.err.find("left out of the Windows build"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("cairo"), std::string::npos) << r.err;
  }
  std::string plan = writeFile("plan.dxf",
                               "0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n"
                               "0\nENDSEC\n0\nEOF\n")
                         .string();
  ConsoleRun r = run({"--open", plan, "--save", (dir / "out.dxf").string(), "-e", "(princ 1)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, 1), "1");
  EXPECT_NE(contents(dir / "out.dxf").find("POINT"), std::string::npos);
}
#endif

// A drawing that cannot be read whole fails the run before any form, and
// says where; nothing is saved from it.
TEST_F(ConsoleTest, DrawingsThatCannotBeReadWholeFailTheRun) {
  struct {
    const char* bytes;
    const char* says;
  } cases[] = {
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n\n0\nENDSEC\n0\nEOF\n",
       "line 12: group 20 needs a number"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1\n20\n1\n",
       "ends inside the ENTITIES section begun on line 1"},
  };
  std::filesystem::path saved = tempDir() / "saved.dxf";
  for (const auto& c : cases) {
    std::string plan = writeFile("plan.dxf", c.bytes).string();
    ConsoleRun r = run({"--open", plan, "--save", saved.string(), "-e", "(princ 1)"});
    EXPECT_EQ(r.status, 1) << c.bytes;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

// The import converts by the character set the console took from the
// environment; opening a drawing first must not put it back to "C".
TEST_F(ConsoleTest, OpeningADrawingKeepsTheCharacterSet) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens, saves and pictures no drawings";
#endif
  testing_support::LocaleScope utf8("C.UTF-8");
  if (!utf8.active) GTEST_SKIP() << "no C.UTF-8 locale installed";
  std::string plan = writeFile("utf8.dxf",
                               "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0\n20\n0\n30\n0\n40\n"
                               "1\n1\nA\xc2\xb0"
                               "B \xe2\x80\xa2\n0\nENDSEC\n0\nEOF\n")
                         .string();
  std::vector<std::string> logs;
  for (bool opened : {false, true}) {
    std::filesystem::path log = tempDir() / (opened ? "opened.jsonl" : "new.jsonl");
    std::vector<std::string> arguments;
    if (opened) arguments = {"--open", "examples/template.dxf"};
    arguments.insert(arguments.end(),
                     {"--entmake-log", log.string(), "-e", "(setq m_adir \"examples/\")", "-e",
                      "(DXF_TO_ENTITY \"" + plan + "\")", "-e", "(strlen \"\xc3\xa9\")"});
    ConsoleRun r = run(arguments, "", NORVALE_SOURCE_DIR, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "\n1\n") << opened << r.out;
    logs.push_back(contents(log));
  }
  EXPECT_EQ(logs[0], logs[1]);
  EXPECT_NE(logs[0].find("A\xc2\xb0"
                         "B \xe2\x80\xa2"),
            std::string::npos)
      << logs[0];
}

// What the drawing does not keep of an opened file is named on standard
// error when it is saved, with counts.
TEST_F(ConsoleTest, SavingNamesWhatTheDrawingDidNotKeep) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens, saves and pictures no drawings";
#endif
  std::string file = writeFile("odd.dxf",
                               "0\nSECTION\n2\nENTITIES\n"
                               "0\nSPLINE\n8\n0\n70\n8\n0\nSPLINE\n8\n0\n70\n8\n"
                               "0\n3DSOLID\n8\n0\n10\n0\n20\n0\n30\n0\n"
                               "0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                               "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                               "0\nCIRCLE\n8\n0\n39\n2\n430\nRED\n10\n0\n20\n0\n40\n1\n"
                               "1001\nAPP\n1000\nx\n1000\ny\n"
                               "0\nENDSEC\n0\nEOF\n")
                         .string();
  std::string saved = (tempDir() / "saved.dxf").string();
  ConsoleRun r = run({"--no-module", "--open", file, "--save", saved, "-e", "(princ)"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* counted :
       {"2 SPLINE", "1 3DSOLID", "1 in paper space", "1 true colours", "1 thicknesses"})
    EXPECT_NE(r.err.find(counted), std::string::npos) << counted << ": " << r.err;
  EXPECT_NE(contents(saved).find("LINE"), std::string::npos);
  // Extended data is kept and saved, so no loss is reported for it.
  EXPECT_EQ(r.err.find("extended data"), std::string::npos) << r.err;
  EXPECT_NE(contents(saved).find("1001\nAPP\n1000\nx\n1000\ny\n"), std::string::npos);
  // A file whose every entity is kept saves without a word.
  ConsoleRun quiet =
      run({"--no-module", "--open", "examples/template.dxf", "--save", saved, "-e", "(princ)"}, "",
          NORVALE_SOURCE_DIR);
  EXPECT_EQ(quiet.err, "");
}

// Hostile files through the import: the picture still comes, in bounded
// time.
TEST_F(ConsoleTest, HostileImportsStillGiveAPicture) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens, saves and pictures no drawings";
#endif
  for (const char* name :
       {"huge_arc_angles.dxf", "huge_line.dxf", "huge_circle.dxf", "degenerate_entities.dxf"}) {
    std::string file = std::string(NORVALE_SOURCE_DIR) + "/tests/drawing/hostile/" + name;
    std::filesystem::path png = tempDir() / "hostile.png";
    ConsoleRun r = run({"--png", png.string(), "--svg", (tempDir() / "hostile.svg").string(), "-e",
                        "(setq m_adir \"examples/\")", "-e", "(DXF_TO_ENTITY \"" + file + "\")"},
                       "", NORVALE_SOURCE_DIR);
    EXPECT_EQ(r.status, 0) << name << r.out << r.err;
    EXPECT_EQ(contents(png).substr(1, 3), "PNG") << name;
  }
}

// A picture cut short at its bound of work says so on standard error.
TEST_F(ConsoleTest, ACutPictureSaysSo) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens, saves and pictures no drawings";
#endif
  std::filesystem::path png = tempDir() / "nest.png";
  ConsoleRun r =
      run({"--no-module", "--open",
           std::string(NORVALE_SOURCE_DIR) + "/tests/drawing/hostile/self_nesting_dashes.dxf",
           "--png", png.string(), "-e", "(princ)"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("the picture was cut"), std::string::npos) << r.err;
  EXPECT_EQ(contents(png).substr(1, 3), "PNG");
}

}  // namespace
