// Finding a command by its bare name (a leading - tried with and without), the table built
// once from each family, the commands UNDEFINE hid, and a command run in its own undo step
// with CMDACTIVE set.
#include "command_table.h"

#include "host.h"
#include "host_api.h"
#include "system_variables.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

void setCommandActive(int value, const std::wstring& name) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = static_cast<std::int16_t>(value);
  setHostVariable(L"CMDACTIVE", node);
  std::wstring text = name;
  resbuf names{};
  names.restype = RTSTR;
  names.resval.rstring = text.data();
  setHostVariable(L"CMDNAMES", names);
}

// CMDACTIVE is 1 and CMDNAMES the command's name while a command runs,
// however it ends.
class ActiveCommand {
 public:
  explicit ActiveCommand(const std::wstring& name) { setCommandActive(1, name); }
  ~ActiveCommand() { setCommandActive(0, L""); }
  ActiveCommand(const ActiveCommand&) = delete;
  ActiveCommand& operator=(const ActiveCommand&) = delete;
};

// Whether the prefixes before a name hold the '.' that asks for the
// built-in command.
bool builtinPrefix(const std::wstring& name) {
  for (wchar_t c : name) {
    if (c == L'.') return true;
    if (c != L'_' && c != L'\'') return false;
  }
  return false;
}

}  // namespace

void CommandTable::add(const wchar_t* name, CommandFunction run,
                       std::initializer_list<const wchar_t*> aliases) {
  commands_[name] = {run, name};
  for (const wchar_t* alias : aliases) commands_[alias] = {run, name};
}

std::wstring CommandTable::bareName(const std::wstring& name) {
  std::wstring bare = lisp::upperText(name);
  while (!bare.empty() && (bare[0] == L'_' || bare[0] == L'.' || bare[0] == L'\''))
    bare.erase(0, 1);
  return bare;
}

const CommandTable::Entry* CommandTable::entry(const std::wstring& name) const {
  std::wstring bare = bareName(name);
  auto it = commands_.find(bare);
  if (it == commands_.end() && !bare.empty() && bare[0] == L'-')
    it = commands_.find(bare.substr(1));
  return it == commands_.end() ? nullptr : &it->second;
}

CommandFunction CommandTable::find(const std::wstring& name) const {
  const Entry* found = entry(name);
  return found == nullptr ? nullptr : found->run;
}

std::wstring CommandTable::commandName(const std::wstring& name) const {
  const Entry* found = entry(name);
  return found == nullptr ? std::wstring() : found->name;
}

const CommandTable& commandTable() {
  static const CommandTable table = [] {
    CommandTable t;
    addDrawCommands(t);
    addPlineCommand(t);
    addTextCommands(t);
    addEditCommands(t);
    addModifyCommands(t);
    addCornerCommands(t);
    addTrimCommands(t);
    addPeditCommands(t);
    addInquiryCommands(t);
    addPropertyCommands(t);
    addSettingCommands(t);
    addUndoCommand(t);
    addHatchCommands(t);
    addBlockCommands(t);
    addPurgeCommand(t);
    addDimensionCommands(t);
    addDimensionChainCommands(t);
    addUndefineCommands(t);
    return t;
  }();
  return table;
}

std::set<std::wstring>& undefinedCommands() {
  static std::set<std::wstring> undefined;
  return undefined;
}

CommandFunction builtinCommand(const std::wstring& name) {
  CommandFunction run = commandTable().find(name);
  if (run == nullptr || builtinPrefix(name)) return run;
  return undefinedCommands().count(commandTable().commandName(name)) != 0 ? nullptr : run;
}

bool isCommandName(const std::wstring& name) {
  if (builtinCommand(name) != nullptr) return true;
  // An undefined command's name is not a variable's, though AREA is both.
  std::wstring bare = CommandTable::bareName(name);
  return commandTable().find(name) == nullptr && !bare.empty() && isSystemVariable(bare);
}

void reportUnknownCommand(const std::wstring& name) {
  Host::instance().print(L"Unknown command \"" + lisp::upperText(name) +
                         L"\".  Press F1 for help.\n");
  Host::instance().noteCommandFailure();
}

bool runCommand(lisp::Interpreter& lisp, const std::wstring& name, lisp::AnswerSource& source) {
  if (!isCommandName(name)) {
    reportUnknownCommand(name);
    return false;
  }
  CommandFunction run = builtinCommand(name);
  std::wstring command =
      run != nullptr ? commandTable().commandName(name) : CommandTable::bareName(name);
  bool isUndo = command == L"UNDO" || command == L"U" || command == L"REDO";
  if (!isUndo) undoLog().beginStep();
  ActiveCommand active(command);
  CommandContext context(lisp, source);
  if (run != nullptr)
    run(context);
  else
    setVariableCommand(context, command);
  return true;
}

}  // namespace standin::commands
