// RENAME_FILE and DELETE_FILE, and the argument checks of all three file
// and process functions.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

#include "fileproc_support.h"
#include "function_table.h"
#include "messages.h"
#include "processes.h"
#include "result_buffers.h"

namespace {

namespace fs = std::filesystem;
using fileproc_test::FileProcTest;
using fileproc_test::LocaleScope;
using fileproc_test::readFile;
using fileproc_test::widen;
using testing_support::Arg;
using testing_support::args;
using testing_support::nil;
using testing_support::real;
using testing_support::shortValue;
using testing_support::text;

// The handlers' statuses do not reach the host; a probe module that runs
// the module's own dispatch sees them.
int lastStatus = -1;
AcRx::AppRetCode probeEntry(AcRx::AppMsgCode message, void*) {
  if (message == AcRx::kInvkSubrMsg) lastStatus = norvale::dispatchFunction();
  return AcRx::kRetOK;
}

class ArgumentCheckTest : public FileProcTest {};

TEST_F(ArgumentCheckTest, RefusedArgumentsDoNothingAndKeepTheList) {
  const fs::path a = tempDir() / "a.txt";
  const fs::path b = tempDir() / "b.txt";
  const fs::path dumped = tempDir() / "dumped";
  const std::wstring run = widen(fileproc_test::inQuotes(fileproc_test::kArgvDump) + " " +
                                 fileproc_test::inQuotes(dumped.string()));
  enum Code : std::int16_t { kStart = 1, kDelete = 2, kRename = 3 };
  struct Case {
    Code code;
    std::vector<Arg> arguments;
    bool accepted;
  };
  const Case cases[] = {
      {kRename, {}, false},
      {kRename, {text(a.wstring())}, false},
      {kRename, {shortValue(1), text(b.wstring())}, false},
      {kRename, {real(1.5), text(b.wstring())}, false},
      {kRename, {text(a.wstring()), shortValue(2)}, false},
      {kRename, {text(a.wstring()), nil()}, false},
      {kRename, {nil(), text(a.wstring()), text(b.wstring())}, false},
      {kRename, {text(a.wstring()), text(b.wstring())}, true},
      {kRename, {text(a.wstring()), text(b.wstring()), shortValue(3)}, true},
      {kDelete, {}, false},
      {kDelete, {shortValue(7)}, false},
      {kDelete, {nil(), text(a.wstring())}, false},
      {kDelete, {text(a.wstring())}, true},
      {kDelete, {text(a.wstring()), real(2.0)}, true},
      {kStart, {}, false},
      {kStart, {real(0.5)}, false},
      {kStart, {shortValue(1), text(run)}, false},
      {kStart, {text(run)}, true},
      {kStart, {text(run), shortValue(9)}, true},
  };
  standin::Module probe;
  probe.entryPoint = probeEntry;
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(row++);
    fs::remove(b);
    fs::remove(dumped);
    writeFile("a.txt", "content");
    standin::resetWindowServices();
    host().define(L"PROBE", &probe, c.code);
    lastStatus = -1;
    ASSERT_TRUE(call(L"PROBE", c.arguments.empty() ? nullptr : args(c.arguments)));
    EXPECT_EQ(lastStatus, c.accepted ? 1 : 0);
    EXPECT_EQ(standin::lastArgumentsReleased(), c.accepted);
    EXPECT_EQ(fs::exists(a), !(c.accepted && c.code != kStart));
    EXPECT_EQ(fs::exists(b), c.accepted && c.code == kRename);
    EXPECT_EQ(fs::exists(dumped), c.accepted && c.code == kStart);
    EXPECT_EQ(standin::startRequests().size(), c.accepted && c.code == kStart ? 1u : 0u);
  }
  EXPECT_EQ(output(), L"");
}

// Names are handed to the module as wide texts built here, never through
// the path class's own conversions.
class RenameDeleteTest : public FileProcTest {
 protected:
  std::wstring wide(const fs::path& asciiPath) { return widen(asciiPath.string()); }
  std::wstring inTemp(const std::wstring& name) { return widen(tempDir().string()) + L"/" + name; }
  void rename(const std::wstring& from, const std::wstring& to) {
    call(L"RENAME_FILE", args({text(from), text(to)}));
    EXPECT_TRUE(standin::lastArgumentsReleased());
  }
  void rename(const fs::path& from, const fs::path& to) { rename(wide(from), wide(to)); }
  void remove(const std::wstring& name) {
    call(L"DELETE_FILE", args({text(name)}));
    EXPECT_TRUE(standin::lastArgumentsReleased());
  }
  std::ptrdiff_t entries() {
    return std::distance(fs::directory_iterator(tempDir()), fs::directory_iterator());
  }
};

TEST_F(RenameDeleteTest, RenameMovesTheFileWithItsContent) {
  fs::path from = writeFile("old.txt", "kept bytes\n");
  fs::create_directories(tempDir() / "sub");
  fs::path to = tempDir() / "sub" / "new.txt";
  rename(from, to);
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(readFile(to), "kept bytes\n");
  EXPECT_EQ(output(), L"");
}

// Silent failures: the call goes on to release its list and prints nothing.
TEST_F(RenameDeleteTest, RenameNeverReplacesAnExistingFile) {
  fs::path from = writeFile("from.txt", "new");
  fs::path to = writeFile("to.txt", "existing");
  rename(from, to);
  EXPECT_EQ(readFile(to), "existing");
  EXPECT_EQ(readFile(from), "new");
  // Nor an existing directory, even an empty one.
  fs::create_directory(tempDir() / "emptyDir");
  rename(from, tempDir() / "emptyDir");
  EXPECT_TRUE(fs::is_directory(tempDir() / "emptyDir"));
  EXPECT_EQ(readFile(from), "new");
  EXPECT_EQ(output(), L"");
}

TEST_F(RenameDeleteTest, MissingFilesAreSilentFailures) {
  rename(tempDir() / "missing.txt", tempDir() / "other.txt");
  EXPECT_FALSE(fs::exists(tempDir() / "other.txt"));
  remove(wide(tempDir() / "missing.txt"));
  EXPECT_EQ(output(), L"");
}

TEST_F(RenameDeleteTest, DeleteRemovesFilesButNeverDirectories) {
  fs::path file = writeFile("gone.txt", "x");
  fs::path directory = tempDir() / "stays";
  fs::create_directory(directory);
  remove(wide(file));
  remove(wide(directory));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(fs::is_directory(directory));
}

// Root passes permission bits by its capabilities; dropping them for this
// thread (the host's, which runs the module) makes the bits count again.
class WithoutPermissionOverride {
 public:
  WithoutPermissionOverride() {
    if (syscall(SYS_capget, &header_, saved_) != 0) return;
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      reduced[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = syscall(SYS_capset, &header_, reduced) == 0;
  }
  ~WithoutPermissionOverride() {
    if (active_) syscall(SYS_capset, &header_, saved_);
  }
  WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
  WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved_[2] = {};
  bool active_ = false;
};

TEST_F(RenameDeleteTest, ReadOnlyDirectoryRefusesBothSilently) {
  fs::path directory = tempDir() / "locked";
  fs::create_directory(directory);
  fs::path file = directory / "file.txt";
  std::ofstream(file) << "stays";
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  {
    WithoutPermissionOverride scope;
    bool writable = static_cast<bool>(std::ofstream(directory / "probe"));
    if (!writable) {
      rename(file, directory / "renamed.txt");
      remove(wide(file));
    }
    fs::permissions(directory, fs::perms::owner_all);
    if (writable) GTEST_SKIP() << "cannot make a directory read-only for this user";
  }
  EXPECT_EQ(readFile(file), "stays");
  EXPECT_FALSE(fs::exists(directory / "renamed.txt"));
  EXPECT_EQ(output(), L"");
}

// DELETE_FILE names the file by the host's wide text in every locale;
// RENAME_FILE goes through the 8-bit form of the current locale.
TEST_F(RenameDeleteTest, NonAsciiNames) {
  LocaleScope utf8("C.UTF-8");
  if (!utf8.active) GTEST_SKIP() << "no C.UTF-8 locale";
  writeFile("T\xc3\xbcr.txt", "1");
  rename(inTemp(L"T\u00fcr.txt"), inTemp(L"Gr\u00fc\u00dfe \u20ac.txt"));
  EXPECT_EQ(readFile(tempDir() / "Gr\xc3\xbc\xc3\x9f"
                                 "e \xe2\x82\xac.txt"),
            "1");

  struct Case {
    const char* utf8;
    std::wstring wide;
  };
  const Case names[] = {{"caf\xc3\xa9", L"caf\u00e9"},
                        {"\xe6\x97\xa5\xe6\x9c\xac", L"\u65e5\u672c"},
                        {"\xf0\x9f\x98\x80", L"\U0001F600"}};
  for (const char* locale : {"C.UTF-8", "C"}) {
    LocaleScope scope(locale);
    for (const Case& name : names) {
      fs::path file = writeFile(name.utf8, "x");
      remove(inTemp(name.wide));
      EXPECT_FALSE(fs::exists(file)) << locale << " " << name.utf8;
    }
  }
}

TEST_F(RenameDeleteTest, NamesWithoutAnEightBitFormAreNotRenamed) {
  LocaleScope scope("C");
  fs::path from = writeFile("plain.txt", "1");
  rename(wide(from), inTemp(L"euro \u20ac.txt"));
  writeFile("?.txt", "2");
  rename(inTemp(L"\u20ac.txt"), inTemp(L"plain2.txt"));
  // Nothing under a stand-in name either.
  EXPECT_TRUE(fs::exists(from));
  EXPECT_TRUE(fs::exists(tempDir() / "?.txt"));
  EXPECT_EQ(entries(), 2);
}

// A wide value that is no character names no file; it must not be turned
// into bytes that name one.
TEST_F(RenameDeleteTest, DeleteIgnoresValuesThatAreNoCharacters) {
  // The bytes a careless encoder would make of them.
  writeFile("\xed\xa0\x80", "x");
  writeFile("\xf4\x90\x80\x80", "x");
  for (std::uint32_t value : {0xD800u, 0xDFFFu, 0x110000u})
    remove(inTemp(std::wstring(1, static_cast<wchar_t>(value))));
  EXPECT_EQ(entries(), 2);
}

}  // namespace
