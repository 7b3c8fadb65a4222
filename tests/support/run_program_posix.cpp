// POSIX: fork, then the streams redirected and the folder and environment set in the child before
// execv; the exit status, or -1 when the program did not exit by itself.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "run_program.h"

namespace testing_support {
namespace {

// In the child: only async-signal-safe calls until exec.
void redirect(const char* path, int flags, int target) {
  int fd = open(path, flags, 0644);
  if (fd < 0 || dup2(fd, target) < 0) _exit(127);
  close(fd);
}

}  // namespace

int runProgram(const ProgramRun& run) {
  std::vector<std::string> words{run.program};
  words.insert(words.end(), run.arguments.begin(), run.arguments.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string input = run.input.string(), output = run.output.string(), error = run.error.string(),
              directory = run.directory.string();
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    redirect(input.c_str(), O_RDONLY, 0);
    redirect(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 1);
    redirect(error.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 2);
    if (!directory.empty() && chdir(directory.c_str()) != 0) _exit(127);
    for (const auto& [name, value] : run.environment) setenv(name.c_str(), value.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
