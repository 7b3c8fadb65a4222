// What the file and process tests share: a host with the module loaded and
// the window services fresh, the helper programs, and small file helpers.
#ifndef NORVALE_TESTS_FILEPROC_SUPPORT_H
#define NORVALE_TESTS_FILEPROC_SUPPORT_H

#include <filesystem>
#include <string>
#include <vector>

#include "test_host.h"

namespace fileproc_test {

class FileProcTest : public testing_support::HostTest {
 protected:
  void SetUp() override;
  // Every handle the module opened must be closed again.
  void TearDown() override;

 private:
  std::size_t handlesAtStart_ = 0;
};

// The helper programs.
inline const std::string kArgvDump = ARGV_DUMP_PATH;
inline const std::string kSleeper = SLEEPER_PATH;

// A word inQuotes for a Windows command line (no quotes or backslashes inside).
std::string inQuotes(const std::string& word);
std::wstring widen(const std::string& ascii);

// The NUL-terminated words argv_dump wrote.
std::vector<std::string> readWords(const std::filesystem::path& file);
std::string readFile(const std::filesystem::path& file);
// Polls until the file exists; false after 30 s.
bool waitForFile(const std::filesystem::path& file);
// Polls until no process (zombies included) has the id; false after 30 s.
bool waitUntilGone(unsigned long processId);

// Sets LC_CTYPE for the scope; `active` is false when the locale is missing.
struct LocaleScope {
  explicit LocaleScope(const char* name);
  ~LocaleScope();
  std::string saved;
  bool active;
};

}  // namespace fileproc_test

#endif
