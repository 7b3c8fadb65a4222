// START_WAIT_EXE, RENAME_FILE and DELETE_FILE against the real Win32
// process, message and file services.
#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "test_host.h"

namespace {

namespace fs = std::filesystem;
using testing_support::args;
using testing_support::text;

const wchar_t kWindowClass[] = L"NorvaleTestWindow";

// What the test window's procedure received, in order; read by the posting
// thread too.
std::vector<UINT> received;
std::atomic<std::size_t> receivedCount{0};

LRESULT CALLBACK recordMessage(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_PAINT || message == WM_KEYDOWN || message == WM_CHAR) {
    received.push_back(message);
    receivedCount = received.size();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

template <typename Done>
bool pollFor(Done done) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WindowsServicesTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    loadModule();
    received.clear();
    receivedCount = 0;
    static const bool registered = [] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = recordMessage;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = kWindowClass;
      return RegisterClassW(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    // A message-only window: it has a procedure and a queue but needs no
    // display, so it works headless too.
    window_ = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    if (window_ != nullptr) DestroyWindow(window_);
    MSG left;
    while (PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
    HostTest::TearDown();
  }

  static std::wstring quoted(const fs::path& path) {
    return L"\"" + fs::absolute(path).make_preferred().wstring() + L"\"";
  }
  void startWait(const std::wstring& commandLine) {
    ASSERT_TRUE(call(L"START_WAIT_EXE", args({text(commandLine)})));
    EXPECT_EQ(output(), L"");
  }
  void fileCall(const wchar_t* name, std::vector<testing_support::Arg> values) {
    ASSERT_TRUE(call(name, args(values)));
    EXPECT_EQ(output(), L"");
  }

  HWND window_ = nullptr;
};

// While the program runs the call keeps the thread's windows served: a
// paint, a key and a quit posted from another thread are all taken from
// the queue, the first two reach the window procedure in order, the key
// is not translated into a character, and the quit ends nothing.
TEST_F(WindowsServicesTest, HeldCallServesTheThreadsMessagesInOrder) {
  const fs::path done = tempDir() / "done", release = tempDir() / "release",
                 started = tempDir() / "started";
  const DWORD waitingThread = GetCurrentThreadId();
  std::atomic<bool> posted{false};
  std::thread poster([&] {
    if (!pollFor([&] { return fs::exists(started); })) return;
    PostMessageW(window_, WM_PAINT, 0, 0);
    PostMessageW(window_, WM_KEYDOWN, 'A', 0x001E0001);
    PostThreadMessageW(waitingThread, WM_QUIT, 0, 0);
    posted = true;
    // The program ends only after the held call served both.
    pollFor([] { return receivedCount >= 2; });
    std::ofstream(release) << "go";
  });
  startWait(quoted(SLEEPER_PATH) + L" " + quoted(done) + L" until " + quoted(release) + L" " +
            quoted(started));
  poster.join();
  EXPECT_TRUE(posted);
  EXPECT_TRUE(fs::exists(done)) << "the call returned before the program ended";
  EXPECT_EQ(received, (std::vector<UINT>{WM_PAINT, WM_KEYDOWN}));
  MSG left;
  EXPECT_FALSE(PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE)) << "message " << left.message;
}

// A program that cannot be started returns at once: the thread's queue is
// not even looked at.
TEST_F(WindowsServicesTest, MissingProgramReturnsWithoutServingMessages) {
  PostMessageW(window_, WM_PAINT, 0, 0);
  startWait(quoted(tempDir() / "no-such-program.exe") + L" x");
  EXPECT_TRUE(received.empty());
  MSG left;
  ASSERT_TRUE(PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(left.message, static_cast<UINT>(WM_PAINT));
}

TEST_F(WindowsServicesTest, RenameNeverReplacesAnExistingFile) {
  fs::path from = writeFile("from.txt", "from"), to = writeFile("to.txt", "to");
  fileCall(L"RENAME_FILE", {text(from.wstring()), text(to.wstring())});
  EXPECT_EQ(contents(from), "from");
  EXPECT_EQ(contents(to), "to");
  fs::path fresh = tempDir() / "fresh.txt";
  fileCall(L"RENAME_FILE", {text(from.wstring()), text(fresh.wstring())});
  EXPECT_FALSE(fs::exists(from));
  EXPECT_EQ(contents(fresh), "from");
}

// Wide names reach the file system whole, beyond the code page and beyond
// the first plane; a directory is never deleted.
TEST_F(WindowsServicesTest, DeleteFileTakesNonAsciiNames) {
  const fs::path file = tempDir() / L"Gr\u00fc\u00dfe \u20ac\u56fe\U0001F600.txt";
  std::ofstream(file) << "x";
  ASSERT_TRUE(fs::exists(file));
  const fs::path folder = tempDir() / L"Ordner \u00e9";
  fs::create_directory(folder);
  fileCall(L"DELETE_FILE", {text(folder.wstring())});
  EXPECT_TRUE(fs::exists(folder));
  fileCall(L"DELETE_FILE", {text(file.wstring())});
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
