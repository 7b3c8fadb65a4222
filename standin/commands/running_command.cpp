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
    if (feed_ == nullptr) return typed_.next(prompt, until);
    if (!feed_->more()) {
      if (feed_->then == Feed::Then::ReadInput) return typed_.next(prompt, until);
      if (feed_->then == Feed::Then::Cancel) throw IncompleteCommand{};
      waitForAnswers();
      continue;
    }
    ValuePtr v = feed_->take();
    if (isPause(v)) return typed_.next(prompt, until);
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
    if (feed_->echo)
      Host::instance().print(prompt + (answer.isText ? answer.text : lisp::printed(v, true)) +
                             L"\n");
    return answer;
  }
}

void FeedAnswers::waitForAnswers() { feed_->then = Feed::Then::ReadInput; }

RunningCommand::RunningCommand(lisp::Interpreter& lisp, std::wstring name)
    : FeedAnswers(lisp), lisp_(lisp), name_(std::move(name)) {}

RunningCommand::~RunningCommand() {
  if (thread_.joinable() && !ended_) cancel(false);
  if (thread_.joinable()) thread_.join();
}

void RunningCommand::giveTurn(bool toCommand, std::unique_lock<std::mutex>& lock) {
  commandsTurn_ = toCommand;
  turn_.notify_all();
  turn_.wait(lock, [&] { return commandsTurn_ != toCommand || ended_; });
}

void RunningCommand::resume(Feed& feed) {
  if (ended_) return;
  feed_ = &feed;
  if (!thread_.joinable()) thread_ = std::thread([this] { body(); });
  {
    std::unique_lock<std::mutex> lock(mutex_);
    giveTurn(true, lock);
  }
  feed_ = nullptr;
  if (!ended_) return;
  thread_.join();
  if (error_) {
    std::exception_ptr error = error_;
    error_ = nullptr;
    std::rethrow_exception(error);
  }
}

void RunningCommand::cancel(bool say) {
  if (ended_ || !thread_.joinable()) return;
  cancelling_ = true;
  Feed none;
  try {
    resume(none);
  } catch (...) {
    // What the command's unwinding threw: it is over either way.
  }
  if (say) Host::instance().print(L"*Cancel*\n");
}

void RunningCommand::waitForAnswers() {
  std::unique_lock<std::mutex> lock(mutex_);
  giveTurn(false, lock);
  if (cancelling_) throw CancelledCommand{};
}

void RunningCommand::body() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    turn_.wait(lock, [&] { return commandsTurn_; });
  }
  commandThread = true;
  try {
    runCommand(lisp_, name_, *this);
  } catch (const CancelledCommand&) {
  } catch (...) {
    error_ = std::current_exception();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  ended_ = true;
  commandsTurn_ = false;
  turn_.notify_all();
}

}  // namespace standin::commands
