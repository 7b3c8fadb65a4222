// Off Windows: programs started with posix_spawnp and watched through pidfds, waits made with
// poll on those and the message queue's eventfd, and children reaped so that none stays a zombie.
#include "processes.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "command_line.h"
#include "messages.h"

extern char** environ;

namespace standin {
namespace {

constexpr DWORD kWaitTimeout = 0x102;
constexpr DWORD kMaximumWaitObjects = 64;

// A child that outlives its handles is waited for on a thread of its own,
// so the host never blocks and no zombie is left behind.
void reapLater(pid_t pid) {
  try {
    std::thread([pid] {
      int status;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until the host ends.
  }
}

// One started program, with a descriptor that becomes readable when it
// ends. It is reaped as soon as it is seen to have ended.
class Process {
 public:
  Process(pid_t pid, int descriptor) : pid_(pid), descriptor_(descriptor) {}
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    if (!hasEnded()) reapLater(pid_);
    close(descriptor_);
  }

  bool hasEnded() {
    if (!ended_) {
      int status;
      pid_t reaped = waitpid(pid_, &status, WNOHANG);
      // ECHILD: the host lets the system reap its children; it has ended.
      ended_ = reaped == pid_ || (reaped < 0 && errno == ECHILD);
    }
    return ended_;
  }
  int descriptor() const { return descriptor_; }

 private:
  pid_t pid_;
  int descriptor_;
  bool ended_ = false;
};

enum class HandleKind { Process, Thread };

struct HandleRecord {
  HandleKind kind;
  std::shared_ptr<Process> process;
};

struct Records {
  std::mutex lock;
  std::unordered_map<HANDLE, std::unique_ptr<HandleRecord>> handles;
  std::deque<StartRequest> starts;  // the latest kKeptStartRequests
  int failingWaits = 0;
};

// Never destroyed: handles still open when the host exits must not start
// reaper threads during the exit.
Records& records() {
  static Records* instance = new Records;
  return *instance;
}

HANDLE addHandle(HandleKind kind, const std::shared_ptr<Process>& process) {
  auto record = std::make_unique<HandleRecord>(HandleRecord{kind, process});
  HANDLE handle = record.get();
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  r.handles.emplace(handle, std::move(record));
  return handle;
}

std::optional<HandleRecord> findHandle(HANDLE handle) {
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.handles.find(handle);
  if (it == r.handles.end()) return std::nullopt;
  return *it->second;
}

// Starts the program named by the first word; its pid, or -1 when it
// cannot be started.
pid_t spawn(std::vector<std::string>& words, BOOL inheritHandles) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the standard streams pass to a child that inherits no handles.
  if (!inheritHandles) posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // A fresh program: no blocked signals, none left ignored by the host.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  // What the host printed so far comes before anything the child prints.
  std::fflush(stdout);
  pid_t pid = -1;
  // Exec failures (a missing program, one that may not run) come back here,
  // so no child is ever left that only reports it.
  int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Only what the module asks for is offered: the program comes from the
// command line, with the host's environment and current directory.
BOOL start(const char* applicationName, const char* commandLine, BOOL inheritHandles,
           void* environment, const char* currentDirectory, PROCESS_INFORMATION* information) {
  if (applicationName != nullptr || environment != nullptr || currentDirectory != nullptr ||
      commandLine == nullptr || information == nullptr)
    return FALSE;
  std::vector<std::string> words = splitCommandLine(commandLine);
  if (words.empty() || words[0].empty()) return FALSE;

  pid_t pid = spawn(words, inheritHandles);
  if (pid < 0) return FALSE;
  int descriptor = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (descriptor < 0) {
    // A process that cannot be waited for is not handed out.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return FALSE;
  }
  auto process = std::make_shared<Process>(pid, descriptor);
  information->hProcess = addHandle(HandleKind::Process, process);
  information->hThread = addHandle(HandleKind::Thread, process);
  information->dwProcessId = static_cast<DWORD>(pid);
  information->dwThreadId = static_cast<DWORD>(pid);  // the main thread's id is the pid
  return TRUE;
}

std::string millisecondsText(DWORD ms) { return ms == INFINITE ? "INFINITE" : std::to_string(ms); }

std::string waitResultText(DWORD result) {
  if (result == WAIT_FAILED) return "WAIT_FAILED";
  if (result == kWaitTimeout) return "WAIT_TIMEOUT";
  return std::to_string(result);
}

std::string hexText(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

DWORD waitFor(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
              DWORD wakeMask) {
  {
    Records& r = records();
    std::lock_guard<std::mutex> guard(r.lock);
    if (r.failingWaits > 0) {
      --r.failingWaits;
      return WAIT_FAILED;
    }
  }
  // Waiting for all objects and input together is not offered here.
  if (waitAll || count >= kMaximumWaitObjects || (count > 0 && handles == nullptr))
    return WAIT_FAILED;
  std::vector<std::shared_ptr<Process>> processes;
  for (DWORD i = 0; i < count; ++i) {
    std::optional<HandleRecord> record = findHandle(handles[i]);
    if (!record) return WAIT_FAILED;
    processes.push_back(record->process);
  }
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    drainQueueWake();  // before looking, so that a later post wakes the poll
    for (DWORD i = 0; i < count; ++i)
      if (processes[i]->hasEnded()) return WAIT_OBJECT_0 + i;
    if (wakeMask != 0 && queueHasNewInput()) return WAIT_OBJECT_0 + count;

    int timeout = -1;
    if (milliseconds != INFINITE) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return kWaitTimeout;
      timeout = static_cast<int>(left);
    }
    std::vector<pollfd> descriptors;
    for (const auto& process : processes) descriptors.push_back({process->descriptor(), POLLIN, 0});
    if (wakeMask != 0) descriptors.push_back({queueWakeDescriptor(), POLLIN, 0});
    if (poll(descriptors.data(), descriptors.size(), timeout) < 0 && errno != EINTR)
      return WAIT_FAILED;
  }
}

}  // namespace

std::vector<StartRequest> startRequests() {
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  return std::vector<StartRequest>(r.starts.begin(), r.starts.end());
}

std::size_t openHandleCount() {
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.handles.size();
}

void failWaits(int count) {
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  r.failingWaits = count;
}

void resetProcessRecords() {
  Records& r = records();
  std::lock_guard<std::mutex> guard(r.lock);
  r.starts.clear();
  r.failingWaits = 0;
}

}  // namespace standin

using standin::logServiceCall;

BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine,
                    SECURITY_ATTRIBUTES* processAttributes, SECURITY_ATTRIBUTES* threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, void* environment,
                    LPCSTR currentDirectory, STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation) {
  standin::StartRequest request;
  request.hasApplicationName = applicationName != nullptr;
  if (commandLine != nullptr)
    request.commandLine.assign(commandLine, strnlen(commandLine, standin::kKeptCommandLineBytes));
  request.hasProcessAttributes = processAttributes != nullptr;
  request.hasThreadAttributes = threadAttributes != nullptr;
  request.inheritHandles = inheritHandles;
  request.creationFlags = creationFlags;
  request.hasEnvironment = environment != nullptr;
  request.hasCurrentDirectory = currentDirectory != nullptr;
  if (startupInfo != nullptr) request.startupInfo = *startupInfo;
  request.started = standin::start(applicationName, commandLine, inheritHandles, environment,
                                   currentDirectory, processInformation);
  if (request.started) request.processId = processInformation->dwProcessId;
  logServiceCall(request.started ? "CreateProcessA -> TRUE" : "CreateProcessA -> FALSE");
  BOOL started = request.started;
  standin::Records& r = standin::records();
  std::lock_guard<std::mutex> guard(r.lock);
  r.starts.push_back(std::move(request));
  if (r.starts.size() > standin::kKeptStartRequests) r.starts.pop_front();
  return started;
}

DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds) {
  // Nothing here has a message loop to wait for: a started program counts
  // as idle at once.
  std::optional<standin::HandleRecord> record = standin::findHandle(process);
  bool valid = record && record->kind == standin::HandleKind::Process;
  logServiceCall("WaitForInputIdle " + standin::millisecondsText(milliseconds));
  return valid ? 0 : WAIT_FAILED;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask) {
  DWORD result = standin::waitFor(count, handles, waitAll, milliseconds, wakeMask);
  logServiceCall("MsgWaitForMultipleObjects " + std::to_string(count) +
                 (waitAll ? " TRUE " : " FALSE ") + standin::millisecondsText(milliseconds) + " " +
                 standin::hexText(wakeMask) + " -> " + standin::waitResultText(result));
  return result;
}

BOOL CloseHandle(HANDLE object) {
  std::unique_ptr<standin::HandleRecord> record;
  {
    standin::Records& r = standin::records();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(object);
    if (it != r.handles.end()) {
      record = std::move(it->second);
      r.handles.erase(it);
    }
  }
  if (record == nullptr) {
    logServiceCall("CloseHandle invalid");
    return FALSE;
  }
  logServiceCall(record->kind == standin::HandleKind::Process ? "CloseHandle process"
                                                              : "CloseHandle thread");
  return TRUE;  // the last handle of a process releases it (Process::~Process)
}
