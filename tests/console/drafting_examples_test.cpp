// The drafting examples run from their scripts as an application's CI runs
// them: the floor hatched by a picked point and the dimension chain, each
// saved and the saved drawing opened again by a second run.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run_program.h"
#include "test_host.h"

namespace {

struct ExampleRun {
  int status = -1;
  std::string out;
};

class DraftingExamplesTest : public testing_support::HostTest {
 protected:
  ExampleRun run(const std::vector<std::string>& arguments) {
    testing_support::ProgramRun program;
    program.program = NORVALE_CONSOLE_PATH;
    program.arguments = arguments;
    program.input = writeFile("stdin.txt", "");
    program.output = tempDir() / "stdout.txt";
    program.error = tempDir() / "stderr.txt";
    program.directory = NORVALE_SOURCE_DIR;
    ExampleRun result;
    result.status = testing_support::runProgram(program);
    std::ifstream in(program.output, std::ios::binary);
    result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::ifstream err(program.error, std::ios::binary);
    result.out.append(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    return result;
  }
  // The value of the last form, as the second run prints it.
  std::string lastLine(const ExampleRun& r) {
    std::size_t end = r.out.find_last_not_of('\n');
    std::size_t start = r.out.rfind('\n', end);
    return r.out.substr(start == std::string::npos ? 0 : start + 1, end - start);
  }
};

TEST_F(DraftingExamplesTest, FloorHatchedByAPickedPoint) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::string saved = (tempDir() / "floor.dxf").string();
  ExampleRun r = run({"--no-module", "--script", "examples/floor_hatch.scr", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  for (const char* shown :
       {"ok     the column is an island", "ok     the seed is the picked point"})
    EXPECT_NE(r.out.find(shown), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << r.out;
  // Release 12 holds no hatches: the save says so; the room it bounds opens.
  EXPECT_NE(r.out.find("1 HATCH not saved"), std::string::npos) << r.out;
  ExampleRun check =
      run({"--no-module", "--open", saved, "-e",
           "(list (sslength (ssget \"X\" '((8 . \"WALLS\") (0 . \"LINE\"))))"
           " (cdr (assoc 40 (entget (ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 0))))"
           " (tblsearch \"LAYER\" \"FLOOR\") (null (ssget \"X\" '((0 . \"HATCH\")))))"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(lastLine(check).substr(0, 9), "(4 30.0 (") << check.out;
  EXPECT_NE(lastLine(check).find("\"FLOOR\""), std::string::npos) << check.out;
}

TEST_F(DraftingExamplesTest, DimensionChain) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows build opens and saves no DXF files";
#endif
  std::string saved = (tempDir() / "chain.dxf").string();
  ExampleRun r = run({"--no-module", "--script", "examples/dimension_chain.scr", "--save", saved});
  EXPECT_EQ(r.status, 0) << r.out;
  // Each dimension's measurement, origins and line, and its block's text.
  ExampleRun check = run(
      {"--no-module", "--open", saved, "-e",
       "(defun text-of (e / b) (setq b (cdr (assoc -2 (tblsearch \"BLOCK\" (cdr (assoc 2 e))))))"
       "  (while (/= (cdr (assoc 0 (entget b))) \"TEXT\") (setq b (entnext b)))"
       "  (cdr (assoc 1 (entget b))))",
       "-e", "(setq s (ssget \"X\" '((0 . \"DIMENSION\") (8 . \"DIMS\"))) i 0 out nil)", "-e",
       "(while (< i (sslength s)) (setq e (entget (ssname s i)) out (cons (list (cdr (assoc 42 e))"
       " (cadr (assoc 13 e)) (cadr (assoc 14 e)) (caddr (assoc 10 e)) (text-of e)) out) i (1+ i)))",
       "-e", "(reverse out)"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_EQ(lastLine(check),
            "((100.0 0.0 100.0 -40.0 \"100\") (150.0 100.0 250.0 -40.0 \"150\")"
            " (150.0 250.0 400.0 -40.0 \"150\") (200.0 400.0 600.0 -40.0 \"200\")"
            " (600.0 0.0 600.0 -43.8 \"600\"))")
      << check.out;
}

}  // namespace
