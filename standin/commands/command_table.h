// The host's commands by name: each family of commands adds its own, and
// a name typed or handed to `command` runs one, prefixes understood: `_`
// (the international name), `.` (the built-in command), `'` (transparent)
// and `-` (the command-line form, which is what the console always runs).
#ifndef NORVALE_STANDIN_COMMANDS_COMMAND_TABLE_H
#define NORVALE_STANDIN_COMMANDS_COMMAND_TABLE_H

#include <initializer_list>
#include <map>
#include <set>
#include <string>

#include "command_context.h"

namespace standin::commands {

class CommandTable {
 public:
  void add(const wchar_t* name, CommandFunction run,
           std::initializer_list<const wchar_t*> aliases = {});
  // The command a name stands for, prefixes taken off; null when none.
  CommandFunction find(const std::wstring& name) const;
  // The command's own name for a name or an alias ("_l" is LINE); empty
  // when it names none.
  std::wstring commandName(const std::wstring& name) const;
  // The name without its prefixes, upper case.
  static std::wstring bareName(const std::wstring& name);

 private:
  struct Entry {
    CommandFunction run;
    std::wstring name;
  };
  const Entry* entry(const std::wstring& name) const;
  std::map<std::wstring, Entry> commands_;
};

const CommandTable& commandTable();

// The built-in commands UNDEFINE hid, by command name; a new evaluator
// starts with none.
std::set<std::wstring>& undefinedCommands();
// What a name runs: its built-in command, unless UNDEFINE hid it and the
// name lacks the '.' prefix that reaches the built-in still; null when
// none.
CommandFunction builtinCommand(const std::wstring& name);
// Whether `command` runs something for the name: a built-in command or a
// system variable.
bool isCommandName(const std::wstring& name);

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
void addHatchCommands(CommandTable& table);
void addBlockCommands(CommandTable& table);
void addPurgeCommand(CommandTable& table);
void addDimensionCommands(CommandTable& table);
void addDimensionChainCommands(CommandTable& table);
void addUndefineCommands(CommandTable& table);

// A system variable's name at the Command: prompt: its new value, asked
// with its current one.
void setVariableCommand(CommandContext& c, const std::wstring& name);

// Runs a command (or sets a system variable) with its answers from
// `source`: an undo step, CMDACTIVE and CMDNAMES while it runs. Returns
// false (after the host's message) for a name that is neither.
bool runCommand(lisp::Interpreter& lisp, const std::wstring& name, lisp::AnswerSource& source);
// The host's message; the run fails.
void reportUnknownCommand(const std::wstring& name);

// A word typed at the Command: prompt: a host command, or the LISP
// command C:WORD. `value` is what a LISP command returned, for the console
// to show; false (after the host's message) when the word is neither.
bool runCommandLine(lisp::Interpreter& lisp, const std::wstring& word, lisp::ValuePtr& value);

}  // namespace standin::commands

#endif
