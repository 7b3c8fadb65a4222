// Each test starts on a reset host in checked mode and fails on any list problem it left; the
// symbols the module reads, a temporary folder removed afterwards, argument lists from values.
#include "test_host.h"

#include <cstdlib>
#include <fstream>
#include <random>

#include "names.h"
#include "result_buffers.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace testing_support {
namespace {

#if defined(_WIN32)
// Windows takes paths over 260 characters only in their extended form, and
// the C++ library's removal does not keep that form on the way down.
bool removeTree(const std::wstring& path) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring inner = path + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(inner);
      else
        DeleteFileW(inner.c_str());
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  return RemoveDirectoryW(path.c_str()) != 0;
}

void removeFolder(const std::filesystem::path& folder) {
  std::wstring path = std::filesystem::absolute(folder).make_preferred().wstring();
  EXPECT_TRUE(removeTree(L"\\\\?\\" + path)) << "cannot remove " << folder.string();
}
#else
void removeFolder(const std::filesystem::path& folder) { std::filesystem::remove_all(folder); }
#endif

}  // namespace

void HostTest::SetUp() {
  standin::Host& h = host();
  h.reset();
  standin::takeProblems();
  standin::setChecked(true);
  h.setPrintSink([this](std::wstring_view t) { output_.append(t); });
  h.setSymbolSource([this](const std::wstring& name) -> resbuf* {
    auto it = symbols_.find(standin::upperName(name));
    if (it == symbols_.end()) return nullptr;
    resbuf* copy = acutNewRb(it->second->restype);
    copy->resval = it->second->resval;
    if (copy->restype == RTSTR)
      copy->resval.rstring = standin::copyText(it->second->resval.rstring);
    return copy;
  });
}

void HostTest::TearDown() {
  host().reset();
  for (auto& s : symbols_) standin::freeChain(s.second);
  symbols_.clear();
  for (const std::string& problem : standin::takeProblems()) ADD_FAILURE() << problem;
  standin::setChecked(false);
  if (!temp_.empty()) removeFolder(temp_);
}

void HostTest::loadModule() {
  std::string error;
  ASSERT_TRUE(host().loadModule(NORVALE_MODULE_PATH, error)) << error;
}

bool HostTest::call(const std::wstring& name, resbuf* arguments) {
  return host().invoke(name, arguments);
}

void HostTest::setSymbol(const std::wstring& name, const std::wstring& value) {
  std::wstring key = standin::upperName(name);
  if (symbols_.count(key)) standin::freeChain(symbols_[key]);
  symbols_[key] = standin::newTextNode(RTSTR, value);
}

void HostTest::setSymbolNumber(const std::wstring& name, double value) {
  std::wstring key = standin::upperName(name);
  if (symbols_.count(key)) standin::freeChain(symbols_[key]);
  resbuf* node = standin::newNode(RTREAL);
  node->resval.rreal = value;
  symbols_[key] = node;
}

const std::filesystem::path& HostTest::tempDir() {
  if (temp_.empty()) {
    std::random_device random;
    temp_ = std::filesystem::temp_directory_path() /
            ("norvale-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(temp_);
  }
  return temp_;
}

std::filesystem::path HostTest::writeFile(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = tempDir() / name;
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return path;
}

Arg text(const std::wstring& value) { return Arg{RTSTR, 0, 0, value}; }
Arg shortValue(int value) { return Arg{RTSHORT, 0, value, {}}; }
Arg longValue(int value) { return Arg{RTLONG, 0, value, {}}; }
Arg real(double value) { return Arg{RTREAL, value, 0, {}}; }
Arg nil() { return Arg{RTNIL, 0, 0, {}}; }

resbuf* args(const std::vector<Arg>& values) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const Arg& a : values) {
    resbuf* node = a.type == RTSTR ? standin::newTextNode(RTSTR, a.text) : standin::newNode(a.type);
    if (a.type == RTSHORT) node->resval.rint = static_cast<std::int16_t>(a.integer);
    if (a.type == RTLONG) node->resval.rlong = a.integer;
    if (a.type == RTREAL) node->resval.rreal = a.real;
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

std::filesystem::path sharedDir() {
  const char* dir = std::getenv("NORVALE_SHARED");
  return dir != nullptr ? std::filesystem::path(dir)
                        : std::filesystem::path(NORVALE_SOURCE_DIR) / ".." / "shared";
}

}  // namespace testing_support
