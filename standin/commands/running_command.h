// A command that `command` started and its arguments left unfinished: it waits, CMDACTIVE set,
// for the answers of the next call, or of the input once the application's form has ended.
#ifndef NORVALE_STANDIN_COMMANDS_RUNNING_COMMAND_H
#define NORVALE_STANDIN_COMMANDS_RUNNING_COMMAND_H

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "answers.h"
#include "interpreter.h"

namespace standin::commands {

// The answers one call of `command` hands over: its arguments from `next`
// on, and what follows when they give out.
struct Feed {
  const lisp::Arguments* arguments = nullptr;
  std::size_t next = 0;
  bool echo = true;  // CMDECHO when the call began
  enum class Then {
    Wait,       // the command waits for the next call
    ReadInput,  // the input answers (the user finishes the command)
    Cancel      // the command is cancelled (command-s)
  } then = Then::Wait;

  bool more() const { return arguments != nullptr && next < arguments->size(); }
  lisp::ValuePtr take() { return (*arguments)[next++]; }
};

bool isPause(const lisp::ValuePtr& v);
bool commandEcho();

// Thrown where a command-s command asks for an answer its arguments lack.
struct IncompleteCommand {};

// The prompts of a command answered from a feed: an argument as the
// command reads it (shown after its prompt unless CMDECHO is 0), pause
// from the input.
class FeedAnswers : public lisp::AnswerSource {
 public:
  explicit FeedAnswers(lisp::Interpreter& lisp, Feed* feed = nullptr) : typed_(lisp), feed_(feed) {}
  lisp::Answer next(const std::wstring& prompt, lisp::PromptInput::Until until) override;
  bool quiet() const override { return feed_ != nullptr && !feed_->echo; }

 protected:
  // The arguments gave out with Then::Wait: returns once a feed is there
  // again (a waiting command); read from the input where no one waits.
  virtual void waitForAnswers();
  // An answer read from the input (pause, or the arguments given out).
  virtual lisp::Answer readInput(const std::wstring& prompt, lisp::PromptInput::Until until);
  // An answer handed over before the feed's, if any.
  virtual bool handedAnswer(const std::wstring&, lisp::PromptInput::Until, lisp::Answer&) {
    return false;
  }
  // An argument as the command reads it, shown after its prompt with echo.
  lisp::Answer argumentAnswer(const lisp::ValuePtr& v, const std::wstring& prompt) const;
  lisp::TypedAnswers typed_;
  Feed* feed_;
};

// The thread commands run on, kept for the next one (a thread started per
// command cost more than the command), and the lock and signal by which a
// command and the LISP feeding it hand each other the turn.
class CommandThread {
 public:
  static CommandThread& instance();
  // Runs `job` there; returns at once.
  void start(std::function<void()> job);
  std::mutex& mutex() { return mutex_; }
  std::condition_variable& turn() { return turn_; }

 private:
  CommandThread() = default;
  void loop();
  std::mutex mutex_;
  std::condition_variable turn_;
  std::function<void()> job_;
  bool running_ = false;
};

// The command runs on the command thread so that it can stop in the middle
// of its prompts; it and the LISP feeding it take turns and never run at
// once, so everything happens in the order of the answers, as in the host.
class RunningCommand : public FeedAnswers {
 public:
  RunningCommand(lisp::Interpreter& lisp, std::wstring name);
  ~RunningCommand() override;
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

  // Lets the command go on with `feed`'s answers until it asks for one they
  // do not give, or ends; what ended it with an error is thrown here.
  void resume(Feed& feed);
  bool ended() const { return ended_; }
  // Ends it as Esc does, "*Cancel*" shown when `say`.
  void cancel(bool say);
  // Whether it is reading an answer from the input, which may be a LISP
  // form it evaluates.
  bool readingInput() const { return readingInput_; }
  // The arguments of a `command` call that such a form makes: they answer
  // the prompts in place of the form's value, as typed after it.
  void hand(const lisp::Arguments& args) {
    handed_.insert(handed_.end(), args.begin(), args.end());
  }
  // What of them is left when it ends: more commands.
  lisp::Arguments takeHanded() { return std::exchange(handed_, {}); }

 private:
  void waitForAnswers() override;
  lisp::Answer readInput(const std::wstring& prompt, lisp::PromptInput::Until until) override;
  bool handedAnswer(const std::wstring& prompt, lisp::PromptInput::Until until,
                    lisp::Answer& answer) override;
  void body();
  // Hands the turn over and waits until it comes back.
  void giveTurn(bool toCommand, std::unique_lock<std::mutex>& lock);

  lisp::Interpreter& lisp_;
  std::wstring name_;
  bool started_ = false;
  bool readingInput_ = false;
  lisp::Arguments handed_;
  // Under the command thread's lock:
  bool cancelling_ = false;
  bool ended_ = false;
  std::exception_ptr error_;
  bool commandsTurn_ = false;
};

// The command waiting for answers, if any; null when none.
std::unique_ptr<RunningCommand>& waitingCommand();
// Whether the code running is a command's own (a LISP answer it evaluates).
bool onCommandThread();

}  // namespace standin::commands

#endif
