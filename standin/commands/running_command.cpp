// Answers from `command`'s arguments, and the hand-over between the LISP that feeds a command and
// the command's own thread: one turn at a time, under one lock, so the run stays deterministic.
#include "running_command.h"

#include <cstdio>

#include "command_table.h"
#include "host.h"
#include "host_api.h"
#include "printer.h"
#include "system_variables.h"

namespace standin::commands {
namespace {

using lisp::Answer;
using lisp::Kind;
using lisp::ValuePtr;

// Thrown inside a command that is cancelled while it waits.
struct CancelledCommand {};

thread_local bool commandThread = false;

// A number as text: commands read numbers as typed.
std::wstring numberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  std::wstring out;
  for (const char* c = buffer; *c != 0; ++c)
    out.push_back(static_cast<wchar_t>(*c == ',' ? '.' : *c));
  return out;
}

}  // namespace

bool isPause(const ValuePtr& v) {
  return lisp::is(v, Kind::String) && lisp::as<lisp::String>(v).text == L"\\";
}

bool commandEcho() {
  resbuf node{};
  return getVariable(L"CMDECHO", &node) != RTNORM || node.restype != RTSHORT ||
         node.resval.rint != 0;
}

bool onCommandThread() { return commandThread; }

std::unique_ptr<RunningCommand>& waitingCommand() {
  static std::unique_ptr<RunningCommand> waiting;
  return waiting;
}

Answer FeedAnswers::next(const std::wstring& prompt, lisp::PromptInput::Until until) {
  for (;;) {
    Answer handed;
    if (handedAnswer(prompt, until, handed)) return handed;
    if (feed_ == nullptr) return readInput(prompt, until);
    if (!feed_->more()) {
      if (feed_->then == Feed::Then::ReadInput) return readInput(prompt, until);
      if (feed_->then == Feed::Then::Cancel) throw IncompleteCommand{};
      waitForAnswers();
      continue;
    }
    ValuePtr v = feed_->take();
    if (isPause(v)) return readInput(prompt, until);
    return argumentAnswer(v, prompt);
  }
}

Answer FeedAnswers::argumentAnswer(const ValuePtr& v, const std::wstring& prompt) const {
  Answer answer;
  if (!v) {
    answer.text = L"";
  } else if (v->kind == Kind::String) {
    answer.text = lisp::as<lisp::String>(v).text;
  } else if (v->kind == Kind::Integer) {
    answer.text = std::to_wstring(lisp::as<lisp::Integer>(v).value);
  } else if (v->kind == Kind::Real) {
    answer.text = numberText(lisp::as<lisp::Real>(v).value);
  } else {
    answer.isText = false;
    answer.value = v;
  }
  if (feed_ == nullptr || feed_->echo)
    Host::instance().print(prompt + (answer.isText ? answer.text : lisp::printed(v, true)) + L"\n");
  return answer;
}

Answer FeedAnswers::readInput(const std::wstring& prompt, lisp::PromptInput::Until until) {
  return typed_.next(prompt, until);
}

void FeedAnswers::waitForAnswers() { feed_->then = Feed::Then::ReadInput; }

CommandThread& CommandThread::instance() {
  // Never destroyed: the process's end stops the thread, which is only ever
  // waiting then (joining it from a library's static destructors can hang
  // on Windows).
  static CommandThread* thread = new CommandThread;
  return *thread;
}

void CommandThread::start(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_ = std::move(job);
  }
  if (!running_) {
    std::thread([this] { loop(); }).detach();
    running_ = true;
  }
  turn_.notify_all();
}

void CommandThread::loop() {
  commandThread = true;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    turn_.wait(lock, [&] { return static_cast<bool>(job_); });
    std::function<void()> job = std::move(job_);
    job_ = nullptr;
    lock.unlock();
    job();
    lock.lock();
  }
}

RunningCommand::RunningCommand(lisp::Interpreter& lisp, std::wstring name)
    : FeedAnswers(lisp), lisp_(lisp), name_(std::move(name)) {}

RunningCommand::~RunningCommand() {
  if (started_ && !ended_) cancel(false);
}

void RunningCommand::giveTurn(bool toCommand, std::unique_lock<std::mutex>& lock) {
  commandsTurn_ = toCommand;
  CommandThread::instance().turn().notify_all();
  CommandThread::instance().turn().wait(lock, [&] { return commandsTurn_ != toCommand || ended_; });
}

void RunningCommand::resume(Feed& feed) {
  if (ended_) return;
  feed_ = &feed;
  std::exception_ptr error;
  {
    std::unique_lock<std::mutex> lock(CommandThread::instance().mutex());
    if (!started_) {
      started_ = true;
      lock.unlock();
      CommandThread::instance().start([this] { body(); });
      lock.lock();
    }
    giveTurn(true, lock);
    std::swap(error, error_);
  }
  feed_ = nullptr;
  if (error) std::rethrow_exception(error);
}

void RunningCommand::cancel(bool say) {
  if (ended_ || !started_) return;
  cancelling_ = true;
  Feed none;
  try {
    resume(none);
  } catch (...) {
    // What the command's unwinding threw: it is over either way.
  }
  if (say) Host::instance().print(L"*Cancel*\n");
}

Answer RunningCommand::readInput(const std::wstring& prompt, lisp::PromptInput::Until until) {
  readingInput_ = true;
  Answer answer;
  try {
    answer = typed_.next(prompt, until);
  } catch (...) {
    readingInput_ = false;
    throw;
  }
  readingInput_ = false;
  // A form that fed the command answers with its arguments.
  handedAnswer(prompt, until, answer);
  return answer;
}

bool RunningCommand::handedAnswer(const std::wstring& prompt, lisp::PromptInput::Until until,
                                  Answer& answer) {
  if (handed_.empty()) return false;
  ValuePtr v = handed_.front();
  handed_.erase(handed_.begin());
  answer = isPause(v) ? readInput(prompt, until) : argumentAnswer(v, prompt);
  return true;
}

void RunningCommand::waitForAnswers() {
  std::unique_lock<std::mutex> lock(CommandThread::instance().mutex());
  giveTurn(false, lock);
  if (cancelling_) throw CancelledCommand{};
}

void RunningCommand::body() {
  {
    std::unique_lock<std::mutex> lock(CommandThread::instance().mutex());
    CommandThread::instance().turn().wait(lock, [&] { return commandsTurn_; });
  }
  std::exception_ptr error;
  try {
    runCommand(lisp_, name_, *this);
  } catch (const CancelledCommand&) {
  } catch (...) {
    error = std::current_exception();
  }
  // The last this command's thread touches of it: once ended, the caller may
  // let it go.
  std::lock_guard<std::mutex> lock(CommandThread::instance().mutex());
  error_ = std::move(error);
  ended_ = true;
  commandsTurn_ = false;
  CommandThread::instance().turn().notify_all();
}

}  // namespace standin::commands
