// The queue behind the message services off Windows: messages under a mutex, an eventfd that
// wakes a waiter when one is posted, and the calls recorded for tests to read back.
#include "messages.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <mutex>

#include "processes.h"

namespace standin {
namespace {

struct Queue {
  std::mutex lock;
  std::deque<MSG> messages;
  bool newInput = false;  // posted since the last look
  std::function<LRESULT(const MSG&)> procedure;
  std::deque<MSG> translated;   // the latest kKeptServiceRecords
  std::deque<std::string> log;  // likewise
  int wake = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
};

Queue& queue() {
  static Queue instance;
  return instance;
}

DWORD tickCount() {
  static const auto start = std::chrono::steady_clock::now();
  auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool matches(const MSG& m, HWND window, UINT low, UINT high) {
  if (window != nullptr && m.hwnd != window) return false;
  return (low == 0 && high == 0) || (m.message >= low && m.message <= high);
}

}  // namespace

void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.messages.push_back(MSG{window, message, wParam, lParam, tickCount(), POINT{0, 0}});
    q.newInput = true;
  }
  std::uint64_t one = 1;
  // A full counter still reads as readable: the wake is not lost.
  [[maybe_unused]] ssize_t written = write(q.wake, &one, sizeof one);
}

void setWindowProcedure(std::function<LRESULT(const MSG&)> procedure) {
  Queue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.procedure = std::move(procedure);
}

std::vector<MSG> translatedMessages() {
  Queue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  return std::vector<MSG>(q.translated.begin(), q.translated.end());
}

std::vector<std::string> serviceLog() {
  Queue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  return std::vector<std::string>(q.log.begin(), q.log.end());
}

void logServiceCall(std::string line) {
  Queue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  q.log.push_back(std::move(line));
  if (q.log.size() > kKeptServiceRecords) q.log.pop_front();
}

void resetWindowServices() {
  Queue& q = queue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.messages.clear();
    q.newInput = false;
    q.procedure = nullptr;
    q.translated.clear();
    q.log.clear();
  }
  drainQueueWake();
  resetProcessRecords();
}

int queueWakeDescriptor() { return queue().wake; }

bool queueHasNewInput() {
  Queue& q = queue();
  std::lock_guard<std::mutex> guard(q.lock);
  return q.newInput;
}

void drainQueueWake() {
  std::uint64_t count;
  [[maybe_unused]] ssize_t got = read(queue().wake, &count, sizeof count);
}

}  // namespace standin

using standin::logServiceCall;

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeMessage) {
  standin::Queue& q = standin::queue();
  BOOL found = FALSE;
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.newInput = false;  // what is queued now has been seen
    for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
      if (!standin::matches(*it, window, filterMin, filterMax)) continue;
      if (msg != nullptr) *msg = *it;
      if ((removeMessage & PM_REMOVE) != 0) q.messages.erase(it);
      found = TRUE;
      break;
    }
  }
  logServiceCall(found ? "PeekMessageA -> " + std::to_string(msg != nullptr ? msg->message : 0)
                       : std::string("PeekMessageA -> none"));
  return found;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  standin::Queue& q = standin::queue();
  {
    std::lock_guard<std::mutex> guard(q.lock);
    q.translated.push_back(*msg);
    if (q.translated.size() > standin::kKeptServiceRecords) q.translated.pop_front();
  }
  logServiceCall("TranslateMessage " + std::to_string(msg->message));
  return FALSE;  // no character message was posted
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr) return 0;
  logServiceCall("DispatchMessageA " + std::to_string(msg->message));
  std::function<LRESULT(const MSG&)> procedure;
  {
    std::lock_guard<std::mutex> guard(standin::queue().lock);
    procedure = standin::queue().procedure;
  }
  // Called unlocked: a procedure may post or look at the records.
  return procedure ? procedure(*msg) : 0;
}
