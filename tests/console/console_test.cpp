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
      // Files print what they print; errors in them do not stop them.
      {{file}, 1, "a\n; error: bad argument type: consp: 1\nb"},
  };
  for (const auto& c : cases) {
    ConsoleRun r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(r.out, c.out) << c.arguments[0] << " " << c.arguments.back();
    EXPECT_EQ(r.err, "") << c.arguments.back();
  }
}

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

// A module message reaches the command line with the text of the shipped
// catalog once the LISP application names the catalog's folder.
TEST_F(ConsoleTest, CatalogTextOnTheCommandLine) {
  const std::string call = "(UNIT_VAL_TO_STR 1.5 2)";  // a real notation: message 70
  ConsoleRun without = run({"-e", call});
  EXPECT_EQ(without.out, "nil\n");
  ConsoleRun with = run({"-e", "(setq m_adir \"" NORVALE_SOURCE_DIR "/examples/\")", "-e", call});
  EXPECT_EQ(with.status, 0);
  EXPECT_NE(with.out.find("Norvale: wrong argument type."), std::string::npos) << with.out;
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

#if defined(_WIN32)
// What the Windows build leaves out says so, after the forms ran.
TEST_F(ConsoleTest, DrawingFilesAndPicturesAreLeftOutOnWindows) {
  std::filesystem::path dir = tempDir();
  struct {
    const char* option;
    const char* name;
    const char* missing;
  } cases[] = {
      {"--save", "a.dxf", "dxflib"}, {"--png", "a.png", "cairo"}, {"--svg", "a.svg", "cairo"}};
  for (const auto& c : cases) {
    ConsoleRun r = run({c.option, (dir / c.name).string(), "-e", "(princ)"});
    EXPECT_EQ(r.status, 1) << c.option;
    EXPECT_NE(r.err.find("left out of the Windows build"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.missing), std::string::npos) << r.err;
  }
  std::string plan = writeFile("plan.dxf", "0\nEOF\n").string();
  ConsoleRun r = run({"--open", plan, "-e", "(princ 1)"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("left out of the Windows build"), std::string::npos) << r.err;
}
#endif

}  // namespace
