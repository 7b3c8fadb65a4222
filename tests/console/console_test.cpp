// The built console as a user runs it: options, the order of the forms,
// the command line on standard output, the exit status, the transcript.
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "test_host.h"

namespace {

struct ConsoleRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string quoted(const std::string& argument) {
  std::string out = "'";
  for (char c : argument) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ConsoleTest : public testing_support::HostTest {
 protected:
  // Runs the console with `input` on standard input. `environment` goes
  // before the command, as in a shell.
  ConsoleRun run(const std::vector<std::string>& arguments, const std::string& input = "",
                 const std::string& environment = "") {
    std::filesystem::path in = writeFile("stdin.txt", input);
    std::filesystem::path out = tempDir() / "stdout.txt";
    std::filesystem::path err = tempDir() / "stderr.txt";
    std::string command = environment + " " + quoted(NORVALE_CONSOLE_PATH);
    for (const std::string& a : arguments) command += " " + quoted(a);
    command +=
        " <" + quoted(in.string()) + " >" + quoted(out.string()) + " 2>" + quoted(err.string());
    ConsoleRun result;
    int status = std::system(command.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = contents(out);
    result.err = contents(err);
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
                     "", "LC_ALL=C.UTF-8");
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

// The example a newcomer runs first, from the repository root.
TEST_F(ConsoleTest, HelloExampleRuns) {
  ConsoleRun r = run({"examples/hello.lsp"}, "", "cd " + quoted(NORVALE_SOURCE_DIR) + " &&");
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
  ConsoleRun r = run({"examples/units.lsp"}, "", "cd " + quoted(NORVALE_SOURCE_DIR) + " &&");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("12' 6-1/2\""), std::string::npos) << r.out;
}

// The README's main job: the floor plan imported into its template, every
// entity accepted, the drawing saved and pictured, each call logged.
TEST_F(ConsoleTest, ImportExampleWritesDrawingPictureAndLog) {
  std::filesystem::path dir = tempDir();
  ConsoleRun r = run({"--open", "examples/template.dxf", "--save", (dir / "plan.dxf").string(),
                      "--png", (dir / "plan.png").string(), "--svg", (dir / "plan.svg").string(),
                      "--entmake-log", (dir / "log.jsonl").string(), "examples/import.lsp"},
                     "", "cd " + quoted(NORVALE_SOURCE_DIR) + " &&");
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

// The import converts by the character set the console took from the
// environment; opening a drawing first must not put it back to "C".
TEST_F(ConsoleTest, OpeningADrawingKeepsTheCharacterSet) {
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
    ConsoleRun r = run(arguments, "", "cd " + quoted(NORVALE_SOURCE_DIR) + " && LC_ALL=C.UTF-8");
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
  std::string file = writeFile("odd.dxf",
                               "0\nSECTION\n2\nENTITIES\n"
                               "0\nSPLINE\n8\n0\n70\n8\n0\nSPLINE\n8\n0\n70\n8\n"
                               "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n"
                               "0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                               "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n"
                               "0\nCIRCLE\n8\n0\n39\n2\n420\n255\n10\n0\n20\n0\n40\n1\n"
                               "1001\nAPP\n1000\nx\n1000\ny\n"
                               "0\nENDSEC\n0\nEOF\n")
                         .string();
  std::string saved = (tempDir() / "saved.dxf").string();
  ConsoleRun r = run({"--no-module", "--open", file, "--save", saved, "-e", "(princ)"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* counted : {"2 SPLINE", "1 3DFACE", "1 in paper space", "1 true colours",
                              "1 entities' extended data", "1 thicknesses"})
    EXPECT_NE(r.err.find(counted), std::string::npos) << counted << ": " << r.err;
  EXPECT_NE(contents(saved).find("LINE"), std::string::npos);
  // A file whose every entity is kept saves without a word.
  ConsoleRun quiet =
      run({"--no-module", "--open", "examples/template.dxf", "--save", saved, "-e", "(princ)"}, "",
          "cd " + quoted(NORVALE_SOURCE_DIR) + " &&");
  EXPECT_EQ(quiet.err, "");
}

// Hostile files through the import: the picture still comes, in bounded
// time.
TEST_F(ConsoleTest, HostileImportsStillGiveAPicture) {
  for (const char* name :
       {"huge_arc_angles.dxf", "huge_line.dxf", "huge_circle.dxf", "degenerate_entities.dxf"}) {
    std::string file = std::string(NORVALE_SOURCE_DIR) + "/tests/drawing/hostile/" + name;
    std::filesystem::path png = tempDir() / "hostile.png";
    ConsoleRun r = run({"--png", png.string(), "--svg", (tempDir() / "hostile.svg").string(), "-e",
                        "(setq m_adir \"examples/\")", "-e", "(DXF_TO_ENTITY \"" + file + "\")"},
                       "", "cd " + quoted(NORVALE_SOURCE_DIR) + " &&");
    EXPECT_EQ(r.status, 0) << name << r.out << r.err;
    EXPECT_EQ(contents(png).substr(1, 3), "PNG") << name;
  }
}

// A picture cut short at its bound of work says so on standard error.
TEST_F(ConsoleTest, ACutPictureSaysSo) {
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
