// START_WAIT_EXE through the host: what it asks of the process and message
// services, how long it keeps the call, and what reaches the program.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "fileproc_support.h"
#include "messages.h"
#include "processes.h"
#include "result_buffers.h"

namespace {

namespace fs = std::filesystem;
using fileproc_test::FileProcTest;
using fileproc_test::inQuotes;
using fileproc_test::kArgvDump;
using fileproc_test::kSleeper;
using fileproc_test::readWords;
using fileproc_test::widen;
using testing_support::args;
using testing_support::text;

class StartWaitTest : public FileProcTest {
 protected:
  void startWait(const std::wstring& commandLine) {
    ASSERT_TRUE(call(L"START_WAIT_EXE", args({text(commandLine)})));
    EXPECT_TRUE(standin::lastArgumentsReleased());
    EXPECT_EQ(output(), L"");
  }
  void startWait(const std::string& commandLine) { startWait(widen(commandLine)); }
  std::string path(const char* name) { return (tempDir() / name).string(); }
  std::string dumpTo(const std::string& out) { return inQuotes(kArgvDump) + " " + inQuotes(out); }
  std::vector<std::string> logLines(const std::string& prefix) {
    std::vector<std::string> lines;
    for (const std::string& line : standin::serviceLog())
      if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
    return lines;
  }
};

TEST_F(StartWaitTest, StartsWaitsAndClosesAsTheHostExpects) {
  startWait(dumpTo(path("out")) + " x");
  std::vector<standin::StartRequest> starts = standin::startRequests();
  ASSERT_EQ(starts.size(), 1u);
  const standin::StartRequest& s = starts[0];
  EXPECT_FALSE(s.hasApplicationName);
  EXPECT_EQ(s.commandLine, dumpTo(path("out")) + " x");
  EXPECT_FALSE(s.hasProcessAttributes || s.hasThreadAttributes);
  EXPECT_EQ(s.inheritHandles, FALSE);
  EXPECT_EQ(s.creationFlags, CREATE_DEFAULT_ERROR_MODE);
  EXPECT_FALSE(s.hasEnvironment || s.hasCurrentDirectory);
  const STARTUPINFOA& i = s.startupInfo;
  EXPECT_EQ(i.cb, sizeof(STARTUPINFOA));
  EXPECT_EQ(i.dwFlags, STARTF_USESHOWWINDOW);
  EXPECT_EQ(i.wShowWindow, SW_SHOW);
  EXPECT_TRUE(i.lpReserved == nullptr && i.lpDesktop == nullptr && i.lpTitle == nullptr &&
              i.lpReserved2 == nullptr && i.cbReserved2 == 0);
  EXPECT_TRUE(i.dwX == 0 && i.dwY == 0 && i.dwXSize == 0 && i.dwYSize == 0 &&
              i.dwXCountChars == 0 && i.dwYCountChars == 0 && i.dwFillAttribute == 0);
  EXPECT_TRUE(i.hStdInput == nullptr && i.hStdOutput == nullptr && i.hStdError == nullptr);

  const std::vector<std::string> calls = {
      "CreateProcessA -> TRUE",
      "WaitForInputIdle INFINITE",
      "MsgWaitForMultipleObjects 1 FALSE INFINITE 0x4FF -> 0",
      "CloseHandle process",
      "CloseHandle thread",
  };
  EXPECT_EQ(standin::serviceLog(), calls);
  EXPECT_EQ(readWords(path("out")), (std::vector<std::string>{kArgvDump, path("out"), "x"}));
  // Closed means reaped: no zombie is left behind.
  EXPECT_TRUE(fileproc_test::waitUntilGone(s.processId));
}

TEST_F(StartWaitTest, ProgramsThatCannotStartReturnAtOnceAndCloseNothing) {
  fs::path notExecutable = writeFile("data.txt", "plain data\n");
  // Executable text without an interpreter line: a shell would run it.
  fs::path script = writeFile("script", "touch " + path("ran-by-shell") + "\n");
  fs::permissions(script, fs::perms::owner_all);
  const std::string lines[] = {"",
                               "   \t ",
                               "\"\" x",
                               "/nonexistent/program",
                               "norvale-no-such-program-on-path",
                               inQuotes(tempDir().string()),
                               inQuotes(notExecutable.string()),
                               inQuotes(script.string())};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    standin::resetWindowServices();
    startWait(line);
    EXPECT_EQ(standin::serviceLog(), std::vector<std::string>{"CreateProcessA -> FALSE"});
  }
  EXPECT_FALSE(fs::exists(path("ran-by-shell")));
}

TEST_F(StartWaitTest, TheCallLastsUntilTheProgramEnds) {
  startWait(inQuotes(kSleeper) + " " + inQuotes(path("done")) + " 150");
  EXPECT_TRUE(fs::exists(path("done")));
}

// Messages posted by another thread while the program runs are dispatched
// in order, the paint translated first; the program is released only by
// the quit message, so the order of events does not hang on timing.
TEST_F(StartWaitTest, MessagesPostedDuringTheWaitAreDispatchedInOrder) {
  std::vector<MSG> dispatched;
  bool paintTranslatedFirst = false;
  const fs::path release = path("release");
  standin::setWindowProcedure([&](const MSG& m) -> LRESULT {
    if (m.message == WM_PAINT) {
      std::vector<MSG> translated = standin::translatedMessages();
      paintTranslatedFirst = !translated.empty() && translated.back().message == WM_PAINT;
    }
    dispatched.push_back(m);
    if (m.message == WM_QUIT) std::ofstream(release).put('\n');
    return 0;
  });
  const fs::path started = path("started");
  HWND window = reinterpret_cast<HWND>(0x1234);
  std::thread poster([&] {
    if (!fileproc_test::waitForFile(started)) return;
    standin::postMessage(window, WM_PAINT, 0, 0);
    standin::postMessage(window, WM_KEYDOWN, 'A', 1);
    standin::postMessage(nullptr, WM_QUIT, 3, 0);
  });
  startWait(inQuotes(kSleeper) + " " + inQuotes(path("done")) + " until " +
            inQuotes(release.string()) + " " + inQuotes(started.string()));
  poster.join();

  EXPECT_TRUE(fs::exists(path("done")));
  ASSERT_EQ(dispatched.size(), 3u);
  EXPECT_EQ(dispatched[0].message, WM_PAINT);
  EXPECT_EQ(dispatched[0].hwnd, window);
  EXPECT_EQ(dispatched[1].message, WM_KEYDOWN);
  EXPECT_EQ(dispatched[1].wParam, WPARAM{'A'});
  EXPECT_EQ(dispatched[1].lParam, 1);
  EXPECT_EQ(dispatched[2].message, WM_QUIT);
  EXPECT_EQ(dispatched[2].wParam, 3u);
  EXPECT_TRUE(paintTranslatedFirst);
  // Only the paint is translated: keys stay untranslated.
  ASSERT_EQ(standin::translatedMessages().size(), 1u);
  EXPECT_EQ(logLines("TranslateMessage"), std::vector<std::string>{"TranslateMessage 15"});
  // The wait sleeps between events: one wake per post at most, then the end.
  std::vector<std::string> waits = logLines("MsgWaitForMultipleObjects");
  EXPECT_LE(waits.size(), 4u);
  EXPECT_EQ(waits.back(), "MsgWaitForMultipleObjects 1 FALSE INFINITE 0x4FF -> 0");
  std::vector<std::string> log = standin::serviceLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "CloseHandle process");
  EXPECT_EQ(log.back(), "CloseHandle thread");
}

TEST_F(StartWaitTest, LongCommandLinesReachTheProgramWhole) {
  std::string longWord(300, 'w');
  longWord.back() = 'Z';
  std::string line = dumpTo(path("out")) + " " + longWord + " last";
  ASSERT_GT(line.size(), 250u);
  startWait(line);
  std::vector<std::string> words = readWords(path("out"));
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[2], longWord);
  EXPECT_EQ(words[3], "last");
}

// No shell sees the command line: its metacharacters are plain arguments.
TEST_F(StartWaitTest, ShellMetacharactersReachTheProgramLiterally) {
  std::string marker = path("marker");
  std::string line = dumpTo(path("out")) + " ; touch " + marker + " | touch " + marker +
                     " $(touch " + marker + ") && touch " + marker + " `touch " + marker + "` > " +
                     marker + " \"$HOME\"";
  startWait(line);
  std::vector<std::string> expected = {kArgvDump, path("out"), ";",    "touch",   marker,
                                       "|",       "touch",     marker, "$(touch", marker + ")",
                                       "&&",      "touch",     marker, "`touch",  marker + "`",
                                       ">",       marker,      "$HOME"};
  EXPECT_EQ(readWords(path("out")), expected);
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(StartWaitTest, ProgramsAreFoundOnPath) {
  const char* previous = std::getenv("PATH");
  std::string saved = previous != nullptr ? previous : "";
  std::string helpers = fs::path(kArgvDump).parent_path().string();
  setenv("PATH", (helpers + ":" + saved).c_str(), 1);
  startWait("argv_dump " + inQuotes(path("out")) + " found");
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(readWords(path("out")), (std::vector<std::string>{"argv_dump", path("out"), "found"}));
}

// The command line is converted whole or not used.
TEST_F(StartWaitTest, CommandLinesWithoutAnEightBitFormAreNotRun) {
  struct Case {
    const char* locale;
    bool runs;
  };
  for (Case c : {Case{"C", false}, Case{"C.UTF-8", true}}) {
    fileproc_test::LocaleScope scope(c.locale);
    if (!scope.active) continue;
    fs::remove(path("out"));
    standin::resetWindowServices();
    startWait(widen(dumpTo(path("out"))) + L" \u20ac");
    EXPECT_EQ(standin::startRequests().size(), c.runs ? 1u : 0u) << c.locale;
    if (c.runs)
      EXPECT_EQ(readWords(path("out")).back(), "\xe2\x82\xac");
    else
      EXPECT_FALSE(fs::exists(path("out")));
  }
}

// A wait that fails ends the call instead of spinning (a spinning call
// would use up the failures and then wait for the end); the program may
// still run and is reaped afterwards.
TEST_F(StartWaitTest, AFailingWaitEndsTheCall) {
  standin::failWaits(1000);
  startWait(inQuotes(kSleeper) + " " + inQuotes(path("done")) + " 200");
  std::vector<standin::StartRequest> starts = standin::startRequests();
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_TRUE(starts[0].started);
  EXPECT_EQ(
      logLines("MsgWait"),
      std::vector<std::string>{"MsgWaitForMultipleObjects 1 FALSE INFINITE 0x4FF -> WAIT_FAILED"});
  EXPECT_EQ(logLines("CloseHandle").size(), 2u);
  EXPECT_TRUE(fileproc_test::waitForFile(path("done")));
  EXPECT_TRUE(fileproc_test::waitUntilGone(starts[0].processId));
}

}  // namespace
