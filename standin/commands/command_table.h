// The host's commands by name: each family of commands adds its own, and
// a name typed or handed to `command` runs one, prefixes understood: `_`
// (the international name), `.` (the built-in command), `'` (transparent)
// and `-` (the command-line form, which is what the console always runs).
#ifndef NORVALE_STANDIN_COMMANDS_COMMAND_TABLE_H
#define NORVALE_STANDIN_COMMANDS_COMMAND_TABLE_H

#include <initializer_list>
#include <map>
#include <string>

#include "command_context.h"

namespace standin::commands {

class CommandTable {
 public:
  void add(const wchar_t* name, CommandFunction run,
           std::initializer_list<const wchar_t*> aliases = {});
  // The command a name stands for, prefixes taken off; null when none.
  CommandFunction find(const std::wstring& name) const;
  // The name without its prefixes, upper case.
  static std::wstring bareName(const std::wstring& name);

 private:
  std::map<std::wstring, CommandFunction> commands_;
};

const CommandTable& commandTable();

void addDrawCommands(CommandTable& table);
void addPlineCommand(CommandTable& table);
void addTextCommands(CommandTable& table);
void addModifyCommands(CommandTable& table);
void addCornerCommands(CommandTable& table);
void addTrimCommands(CommandTable& table);
void addPeditCommands(CommandTable& table);
void addEditCommands(CommandTable& table);
void addInquiryCommands(CommandTable& table);
void addPropertyCommands(CommandTable& table);
void addSettingCommands(CommandTable& table);
void addUndoCommand(CommandTable& table);

// Runs a command with its answers from `source`: an undo step, CMDACTIVE
// while it runs. Returns false (after the host's message) for a name that
// is no command.
bool runCommand(lisp::Interpreter& lisp, const std::wstring& name, lisp::AnswerSource& source);
void reportUnknownCommand(const std::wstring& name);

// A word typed at the Command: prompt: a host command, or the LISP
// command C:WORD. `value` is what a LISP command returned, for the console
// to show; false (after the host's message) when the word is neither.
bool runCommandLine(lisp::Interpreter& lisp, const std::wstring& word, lisp::ValuePtr& value);

}  // namespace standin::commands

#endif
