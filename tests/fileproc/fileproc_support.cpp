// The fixture checks that a test closes every handle it opens; the helpers read what the programs
// leave and poll up to 30 seconds for a file to appear or a process to go (POSIX only).
#include "fileproc_support.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <fstream>
#include <iterator>
#include <thread>

#include "messages.h"
#include "processes.h"

namespace fileproc_test {
namespace {

template <typename Done>
bool pollFor(Done done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

void FileProcTest::SetUp() {
  HostTest::SetUp();
  standin::resetWindowServices();
  handlesAtStart_ = standin::openHandleCount();
  loadModule();
}

void FileProcTest::TearDown() {
  EXPECT_EQ(standin::openHandleCount(), handlesAtStart_);
  standin::resetWindowServices();
  HostTest::TearDown();
}

std::string inQuotes(const std::string& word) { return '"' + word + '"'; }

std::wstring widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> readWords(const std::filesystem::path& file) {
  std::vector<std::string> words;
  std::string bytes = readFile(file);
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
    words.push_back(bytes.substr(start, end - start));
  return words;
}

bool waitForFile(const std::filesystem::path& file) {
  return pollFor([&] { return std::filesystem::exists(file); });
}

bool waitUntilGone(unsigned long processId) {
  return pollFor([&] { return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH; });
}

LocaleScope::LocaleScope(const char* name) : saved(std::setlocale(LC_CTYPE, nullptr)) {
  active = std::setlocale(LC_CTYPE, name) != nullptr;
}

LocaleScope::~LocaleScope() { std::setlocale(LC_CTYPE, saved.c_str()); }

}  // namespace fileproc_test
