// Runs a program of the build directly, without a shell, with standard
// input, output and error on files.
#ifndef NORVALE_TESTS_RUN_PROGRAM_H
#define NORVALE_TESTS_RUN_PROGRAM_H

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct ProgramRun {
  std::string program;
  std::vector<std::string> arguments;  // UTF-8
  std::filesystem::path input, output, error;
  std::filesystem::path directory;                               // empty: the test's own
  std::vector<std::pair<std::string, std::string>> environment;  // added to the test's own
};

// The exit status, or -1 when the program could not be run or did not exit.
int runProgram(const ProgramRun& run);

}  // namespace testing_support

#endif
