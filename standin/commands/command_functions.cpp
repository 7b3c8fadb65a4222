// command, vl-cmdf and command-s: the host's commands run from LISP, their
// prompts answered by the arguments in order. `pause` reads one answer
// from the input. A command that command's or vl-cmdf's arguments leave
// unfinished stays active: the next call goes on with it, and once the
// application's form has ended the input answers it. command-s cancels
// it instead.
#include "builtins.h"
#include "command_table.h"
#include "host.h"
#include "printer.h"
#include "running_command.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

using lisp::Arguments;
using lisp::Interpreter;
using lisp::Kind;
using lisp::ValuePtr;

bool runArguments(Interpreter& lisp, const Arguments& args, Feed::Then then);

// The waiting command goes on with the feed's answers; it is forgotten
// once it ends, however it ends, and what a LISP answer of its handed it
// beyond its own prompts runs as the next commands.
void resumeWaiting(Interpreter& lisp, Feed& feed) {
  std::unique_ptr<RunningCommand>& waiting = waitingCommand();
  try {
    waiting->resume(feed);
  } catch (...) {
    waiting.reset();
    throw;
  }
  if (!waiting->ended()) return;
  Arguments rest = waiting->takeHanded();
  waiting.reset();
  if (!rest.empty()) runArguments(lisp, rest, Feed::Then::Wait);
}

void cancelWaiting(bool say) {
  std::unique_ptr<RunningCommand>& waiting = waitingCommand();
  // An error in a LISP answer the command evaluates ends the command
  // itself, on its way out.
  if (!waiting || onCommandThread()) return;
  std::unique_ptr<RunningCommand> cancelled = std::move(waiting);
  cancelled->cancel(say);
}

// Runs the commands the arguments name, one after another, the waiting one
// first. False when a name is no command (or, for command-s, a command
// lacked answers).
bool runArguments(Interpreter& lisp, const Arguments& args, Feed::Then then) {
  // A LISP form that the waiting command reads as an answer feeds it; one
  // it is handed as an argument runs its commands to their end.
  if (then == Feed::Then::Wait && onCommandThread() && waitingCommand() &&
      waitingCommand()->readingInput()) {
    waitingCommand()->hand(args);
    return true;
  }
  Feed feed{&args, 0, commandEcho(), then};
  bool waits = then == Feed::Then::Wait && !onCommandThread();
  if (waits && waitingCommand()) resumeWaiting(lisp, feed);
  while (feed.more() && !(waits && waitingCommand())) {
    ValuePtr name = feed.take();
    std::wstring text;
    if (isPause(name)) {
      text = lisp::ask(L"Command: ");
    } else if (lisp::is(name, Kind::String)) {
      text = lisp::as<lisp::String>(name).text;
    } else if (name) {
      reportUnknownCommand(lisp::printed(name, false));
      return false;
    }
    if (text.empty()) continue;  // Enter at the Command: prompt
    if (!isCommandName(text)) {
      reportUnknownCommand(text);
      return false;
    }
    if (waits) {
      waitingCommand() = std::make_unique<RunningCommand>(lisp, text);
      resumeWaiting(lisp, feed);
      continue;
    }
    FeedAnswers source(lisp, &feed);
    try {
      runCommand(lisp, text, source);
    } catch (const IncompleteCommand&) {
      Host::instance().print(L"*Cancel*\n");
      return false;
    }
  }
  return true;
}

// No arguments: Esc, which cancels the waiting command.
ValuePtr command(Interpreter& lisp, const Arguments& args) {
  if (args.empty())
    cancelWaiting(true);
  else
    runArguments(lisp, args, Feed::Then::Wait);
  return nullptr;
}

// The command name is checked before anything runs: T when all ran.
ValuePtr vlCmdf(Interpreter& lisp, const Arguments& args) {
  if (!waitingCommand() && !args.empty() && lisp::is(args[0], Kind::String) && !isPause(args[0]) &&
      !lisp::as<lisp::String>(args[0]).text.empty() &&
      !isCommandName(lisp::as<lisp::String>(args[0]).text)) {
    reportUnknownCommand(lisp::as<lisp::String>(args[0]).text);
    return nullptr;
  }
  return runArguments(lisp, args, Feed::Then::Wait) ? lisp::trueValue() : nullptr;
}

// Its command starts and ends within the call: one left waiting is
// cancelled first.
ValuePtr commandS(Interpreter& lisp, const Arguments& args) {
  if (!onCommandThread()) cancelWaiting(true);
  return runArguments(lisp, args, Feed::Then::Cancel) ? lisp::trueValue() : nullptr;
}

// The application's form has ended: the input answers the waiting command,
// and the commands a LISP answer of it goes on to.
void finishWaiting(Interpreter& lisp) {
  if (onCommandThread()) return;
  while (waitingCommand()) {
    Feed input;
    input.echo = commandEcho();
    input.then = Feed::Then::ReadInput;
    resumeWaiting(lisp, input);
  }
}

}  // namespace

bool runCommandLine(Interpreter& lisp, const std::wstring& word, ValuePtr& value) {
  value = nullptr;
  if (isCommandName(word)) {
    if (waitingCommand() || onCommandThread()) {
      lisp::TypedAnswers typed(lisp);
      return runCommand(lisp, word, typed);
    }
    // On the command thread, as from LISP, so that a LISP answer's command
    // call feeds it; typed, it shows its messages whatever CMDECHO says.
    Feed input;
    input.then = Feed::Then::ReadInput;
    waitingCommand() = std::make_unique<RunningCommand>(lisp, word);
    resumeWaiting(lisp, input);
    return true;
  }
  // An undefined command's alias runs the application's command of the
  // command's name.
  std::wstring name = commandTable().commandName(word);
  ValuePtr function = lisp.value(L"C:" + (name.empty() ? CommandTable::bareName(word) : name));
  if (lisp::isFunction(function)) {
    undoLog().beginStep();
    value = lisp.call(function, {});
    return true;
  }
  reportUnknownCommand(word);
  return false;
}

// The ActiveX document's methods that run commands (document_commands.cpp).
void installDocumentCommands();

}  // namespace standin::commands

namespace standin::lisp {

void addCommandFunctions(Interpreter& lisp) {
  commands::undoLog().clear();
  commands::commandHooks() = {};
  commands::installDocumentCommands();
  commands::undefinedCommands().clear();
  lisp.setCommandLineHooks(
      {[&lisp] { commands::finishWaiting(lisp); }, [] { commands::cancelWaiting(true); }});
  lisp.defineBuiltin(L"COMMAND", commands::command, 0, -1);
  lisp.defineBuiltin(L"VL-CMDF", commands::vlCmdf, 0, -1);
  lisp.defineBuiltin(L"COMMAND-S", commands::commandS, 0, -1);
  // PAUSE stands for an answer read from the input.
  lisp.setValue(L"PAUSE", makeString(L"\\"));
}

}  // namespace standin::lisp
