// The stand-in's process and message services on their own: waiting with a
// time-out, waking for input, message filters, and handles.
#include <fstream>

#include "fileproc_support.h"
#include "messages.h"
#include "processes.h"

namespace {

namespace fs = std::filesystem;
using fileproc_test::inQuotes;
using fileproc_test::kSleeper;

class WindowServicesTest : public testing_support::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    standin::resetWindowServices();
  }
  void TearDown() override {
    standin::resetWindowServices();
    HostTest::TearDown();
  }
  // A sleeper that runs until the test creates its release file.
  PROCESS_INFORMATION startHeld() {
    std::string line = inQuotes(kSleeper) + " " + inQuotes(path("done")) + " until " +
                       inQuotes(path("release")) + " " + inQuotes(path("started"));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    return process;
  }
  void release() { std::ofstream(path("release")).put('\n'); }
  std::string path(const char* name) { return (tempDir() / name).string(); }
};

constexpr DWORD kWaitTimeout = 0x102;

TEST_F(WindowServicesTest, WaitsWakeForTheEndForInputOrTheTimeOut) {
  PROCESS_INFORMATION p = startHeld();
  ASSERT_NE(p.hProcess, nullptr);
  EXPECT_EQ(WaitForInputIdle(p.hProcess, INFINITE), 0u);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hProcess, FALSE, 0, QS_ALLINPUT), kWaitTimeout);
  // Input wakes only a wait that asks for it, and only once.
  standin::postMessage(nullptr, WM_KEYUP, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hProcess, FALSE, 20, 0), kWaitTimeout);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hProcess, FALSE, INFINITE, QS_ALLINPUT), 1u);
  MSG m;
  EXPECT_EQ(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE), TRUE);
  EXPECT_EQ(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE), FALSE);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hProcess, FALSE, 20, QS_ALLINPUT), kWaitTimeout);
  // The thread handle waits like the process handle.
  release();
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hThread, FALSE, INFINITE, QS_ALLINPUT), 0u);
  EXPECT_TRUE(fs::exists(path("done")));
  EXPECT_EQ(CloseHandle(p.hThread), TRUE);
  EXPECT_EQ(CloseHandle(p.hProcess), TRUE);
  EXPECT_TRUE(fileproc_test::waitUntilGone(p.dwProcessId));
}

TEST_F(WindowServicesTest, ClosingARunningProgramNeitherBlocksNorLeavesAZombie) {
  PROCESS_INFORMATION p = startHeld();
  ASSERT_TRUE(fileproc_test::waitForFile(path("started")));
  EXPECT_EQ(CloseHandle(p.hProcess), TRUE);
  EXPECT_EQ(CloseHandle(p.hThread), TRUE);
  EXPECT_EQ(standin::openHandleCount(), 0u);
  EXPECT_FALSE(fs::exists(path("done")));  // still running: the close did not wait
  release();
  EXPECT_TRUE(fileproc_test::waitForFile(path("done")));
  EXPECT_TRUE(fileproc_test::waitUntilGone(p.dwProcessId));
}

TEST_F(WindowServicesTest, HandlesAreCheckedAndClosedOnce) {
  PROCESS_INFORMATION p = startHeld();
  int notAHandle = 0;
  EXPECT_EQ(CloseHandle(&notAHandle), FALSE);
  EXPECT_EQ(WaitForInputIdle(p.hThread, INFINITE), WAIT_FAILED);
  HANDLE bad = &notAHandle;
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &bad, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &p.hProcess, TRUE, 0, QS_ALLINPUT), WAIT_FAILED);
  EXPECT_EQ(CloseHandle(p.hProcess), TRUE);
  EXPECT_EQ(CloseHandle(p.hProcess), FALSE);
  EXPECT_EQ(CloseHandle(p.hThread), TRUE);
  // The program writes into the test's folder until it ends; removing the
  // folder under it would race with it.
  release();
  EXPECT_TRUE(fileproc_test::waitUntilGone(p.dwProcessId));
}

TEST_F(WindowServicesTest, PeekHonoursItsFilterAndRemoveFlag) {
  HWND a = reinterpret_cast<HWND>(0xA);
  HWND b = reinterpret_cast<HWND>(0xB);
  standin::postMessage(a, WM_KEYDOWN, 1, 0);
  standin::postMessage(b, WM_PAINT, 2, 0);
  standin::postMessage(a, WM_CHAR, 3, 0);
  MSG m{};
  EXPECT_EQ(PeekMessageA(&m, b, 0, 0, 0), TRUE);  // looks without removing
  EXPECT_EQ(m.wParam, 2u);
  EXPECT_EQ(PeekMessageA(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE), TRUE);
  EXPECT_EQ(m.wParam, 3u);
  EXPECT_EQ(PeekMessageA(&m, a, WM_PAINT, WM_PAINT, PM_REMOVE), FALSE);
  std::vector<WPARAM> left;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) left.push_back(m.wParam);
  EXPECT_EQ(left, (std::vector<WPARAM>{1, 2}));
}

TEST_F(WindowServicesTest, DispatchReachesTheWindowProcedureWhichMayPost) {
  std::vector<UINT> seen;
  standin::setWindowProcedure([&](const MSG& m) -> LRESULT {
    seen.push_back(m.message);
    if (m.message == WM_KEYDOWN) standin::postMessage(m.hwnd, WM_CHAR, m.wParam, 0);
    return 42;
  });
  standin::postMessage(nullptr, WM_KEYDOWN, 'x', 0);
  MSG m;
  LRESULT result = 0;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) result = DispatchMessageA(&m);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR}));
  EXPECT_EQ(result, 42);
  EXPECT_EQ(TranslateMessage(&m), FALSE);  // records only, posts nothing
  EXPECT_EQ(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE), FALSE);
  EXPECT_EQ(standin::translatedMessages().size(), 1u);
}

// A host that runs for long keeps its latest records only: many starts of a
// long command line, and many service calls, take bounded memory.
TEST_F(WindowServicesTest, RecordsStayBounded) {
  std::string line = "/no/such/program " + std::string(64 * 1024, 'x');
  for (int call = 0; call < 100; ++call) {
    line[1] = static_cast<char>('A' + call % 26);  // tells the calls apart
    STARTUPINFOA startup{};
    PROCESS_INFORMATION process{};
    EXPECT_FALSE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &startup, &process));
  }
  std::vector<standin::StartRequest> starts = standin::startRequests();
  ASSERT_EQ(starts.size(), standin::kKeptStartRequests);
  EXPECT_EQ(starts.back().commandLine, line.substr(0, standin::kKeptCommandLineBytes));
  for (int post = 0; post < 3000; ++post) {
    MSG msg{};
    msg.message = static_cast<UINT>(post);
    TranslateMessage(&msg);
  }
  EXPECT_EQ(standin::serviceLog().size(), standin::kKeptServiceRecords);
  EXPECT_EQ(standin::serviceLog().back(), "TranslateMessage 2999");
  std::vector<MSG> translated = standin::translatedMessages();
  ASSERT_EQ(translated.size(), standin::kKeptServiceRecords);
  EXPECT_EQ(translated.back().message, 2999u);
}

}  // namespace
