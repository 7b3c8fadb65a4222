// The host's command line read from a script or from standard input:
// LISP forms, command names and, in between, the answers to the prompts.
#include <cstdio>
#include <iostream>
#include <string_view>

#include "command_table.h"
#include "host.h"
#include "locale_text.h"
#include "prompt_input.h"
#include "session.h"
#include "standard_streams.h"

namespace console {
namespace {

using standin::lisp::Arguments;
using standin::lisp::Interpreter;
using standin::lisp::ValuePtr;

// (command-line WORD): what typing WORD at the Command: prompt does. A
// word that names no command fails the run (the host notes it), as a
// script with a misspelt command must not pass unnoticed.
ValuePtr typedCommand(Interpreter& lisp, const Arguments& args) {
  ValuePtr value;
  standin::commands::runCommandLine(lisp, standin::lisp::as<standin::lisp::String>(args[0]).text,
                                    value);
  return value;
}

// The name of the application's command a word runs: an alias of an
// undefined command stands for the command's name.
std::wstring bareWord(const std::wstring& word) {
  std::wstring name = standin::commands::commandTable().commandName(word);
  return name.empty() ? standin::commands::CommandTable::bareName(word) : name;
}

}  // namespace

void Session::runScript(const std::string& path) {
  std::wstring source;
  if (!standin::lisp::readTextFile(path, source)) {
    failed_ = true;
    Interpreter::reportError(L"cannot read the script " + standin::lisp::decodeBytes(path));
    return;
  }
  std::size_t at = 0;
  CommandLineInput input(
      [&](std::wstring& line) {
        if (at >= source.size()) return false;
        std::size_t end = source.find(L'\n', at);
        if (end == std::wstring::npos) end = source.size();
        line = source.substr(at, end - at);
        at = end + 1;
        return true;
      },
      true);
  standin::lisp::PromptInput* before = standin::lisp::promptInput();
  standin::lisp::setPromptInput(&input);
  runCommandLine(input, true, path);
  standin::lisp::setPromptInput(before);
}

void Session::runCommandLine(CommandLineInput& input, bool showPrompt, const std::string& file) {
  standin::Host& host = standin::Host::instance();
  while (!exiting_) {
    CommandLineInput::Item item = input.next();
    if (item.kind == CommandLineInput::Item::Kind::End) break;
    if (showPrompt) {
      host.freshLine();
      host.print(L"Command: " + item.text + L"\n");
    }
    standin::lisp::SourceLocation where{file, file.empty() ? 0 : item.line};
    if (item.kind == CommandLineInput::Item::Kind::Word) {
      runWord(item.text, where);
      continue;
    }
    lineOffset_ = file.empty() ? 0 : item.line - 1;
    // !NAME shows NAME's value: the form after the mark is evaluated.
    std::wstring_view form = item.text;
    if (!form.empty() && form[0] == L'!') form.remove_prefix(1);
    runForms(form, true, true, file);
    lineOffset_ = 0;
  }
}

void Session::runWord(const std::wstring& word, const standin::lisp::SourceLocation& where) {
  static const ValuePtr command =
      standin::lisp::newValue<standin::lisp::Builtin>(L"command-line", typedCommand, 1, 1);
  // What a LISP command returns is shown, as for a form; a host command
  // shows only its prompts.
  bool lispCommand = !standin::commands::isCommandName(word) &&
                     standin::lisp::isFunction(interpreter_.value(L"C:" + bareWord(word)));
  runForm(word, standin::lisp::makeList({command, standin::lisp::makeString(word)}), lispCommand,
          where, word, {});
}

void Session::answerFromStandardInput() {
  bool piped = !isTerminal(stdin);
  standardInput_ = std::make_unique<CommandLineInput>(
      [](std::wstring& line) {
        std::string bytes;
        if (!std::getline(std::cin, bytes)) return false;
        line = standin::lisp::decodeBytes(bytes);
        return true;
      },
      piped);
  standin::lisp::setPromptInput(standardInput_.get());
}

}  // namespace console
