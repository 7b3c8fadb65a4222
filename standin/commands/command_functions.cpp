// command, vl-cmdf and command-s: the host's commands run from LISP, their
// prompts answered by the arguments in order. `pause` reads one answer
// from the input; when the arguments run out while a command still asks,
// command and vl-cmdf go on reading from the input (the user finishes
// the command), and command-s cancels it.
#include <cstdio>

#include "builtins.h"
#include "command_table.h"
#include "host.h"
#include "host_api.h"
#include "printer.h"
#include "system_variables.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

using lisp::Answer;
using lisp::Arguments;
using lisp::Interpreter;
using lisp::Kind;
using lisp::ValuePtr;

struct IncompleteCommand {};

bool commandEcho() {
  resbuf node{};
  return getVariable(L"CMDECHO", &node) != RTNORM || node.restype != RTSHORT ||
         node.resval.rint != 0;
}

// A number as text: commands read numbers as typed.
std::wstring numberText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  std::wstring out;
  for (const char* c = buffer; *c != 0; ++c)
    out.push_back(static_cast<wchar_t>(*c == ',' ? '.' : *c));
  return out;
}

class CommandArguments : public lisp::AnswerSource {
 public:
  CommandArguments(Interpreter& lisp, const Arguments& args, bool complete)
      : args_(args), typed_(lisp), complete_(complete), echo_(commandEcho()) {}

  bool more() const { return next_ < args_.size(); }
  ValuePtr take() { return args_[next_++]; }
  bool quiet() const override { return !echo_; }

  Answer next(const std::wstring& prompt, lisp::PromptInput::Until until) override {
    if (next_ >= args_.size()) {
      if (complete_) throw IncompleteCommand{};
      return typed_.next(prompt, until);
    }
    ValuePtr v = args_[next_++];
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
    if (echo_)
      Host::instance().print(prompt + (answer.isText ? answer.text : lisp::printed(v, true)) +
                             L"\n");
    return answer;
  }

  static bool isPause(const ValuePtr& v) {
    return lisp::is(v, Kind::String) && lisp::as<lisp::String>(v).text == L"\\";
  }

 private:
  const Arguments& args_;
  std::size_t next_ = 0;
  lisp::TypedAnswers typed_;
  bool complete_;
  bool echo_;
};

// Runs the commands the arguments name, one after another. False when a
// name is no command (or, for command-s, a command lacked answers).
bool runArguments(Interpreter& lisp, const Arguments& args, bool complete) {
  CommandArguments source(lisp, args, complete);
  while (source.more()) {
    ValuePtr name = source.take();
    std::wstring text;
    if (CommandArguments::isPause(name)) {
      text = lisp::ask(L"Command: ");
    } else if (lisp::is(name, Kind::String)) {
      text = lisp::as<lisp::String>(name).text;
    } else if (name) {
      reportUnknownCommand(lisp::printed(name, false));
      return false;
    }
    if (text.empty()) continue;  // Enter at the Command: prompt
    try {
      if (!runCommand(lisp, text, source)) return false;
    } catch (const IncompleteCommand&) {
      Host::instance().print(L"*Cancel*\n");
      return false;
    }
  }
  return true;
}

ValuePtr command(Interpreter& lisp, const Arguments& args) {
  runArguments(lisp, args, false);
  return nullptr;
}

// Every command name is checked before anything runs: T when all ran.
ValuePtr vlCmdf(Interpreter& lisp, const Arguments& args) {
  if (!args.empty() && lisp::is(args[0], Kind::String) && !CommandArguments::isPause(args[0]) &&
      !lisp::as<lisp::String>(args[0]).text.empty() &&
      commandTable().find(lisp::as<lisp::String>(args[0]).text) == nullptr) {
    reportUnknownCommand(lisp::as<lisp::String>(args[0]).text);
    return nullptr;
  }
  return runArguments(lisp, args, false) ? lisp::trueValue() : nullptr;
}

ValuePtr commandS(Interpreter& lisp, const Arguments& args) {
  return runArguments(lisp, args, true) ? lisp::trueValue() : nullptr;
}

}  // namespace

bool runCommandLine(Interpreter& lisp, const std::wstring& word, ValuePtr& value) {
  value = nullptr;
  if (commandTable().find(word) != nullptr) {
    lisp::TypedAnswers typed(lisp);
    return runCommand(lisp, word, typed);
  }
  ValuePtr function = lisp.value(L"C:" + CommandTable::bareName(word));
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
  lisp.defineBuiltin(L"COMMAND", commands::command, 0, -1);
  lisp.defineBuiltin(L"VL-CMDF", commands::vlCmdf, 0, -1);
  lisp.defineBuiltin(L"COMMAND-S", commands::commandS, 0, -1);
  // PAUSE stands for an answer read from the input.
  lisp.setValue(L"PAUSE", makeString(L"\\"));
}

}  // namespace standin::lisp
