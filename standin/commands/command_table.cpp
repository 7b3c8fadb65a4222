// Finding a command by its bare name (a leading - tried with and without), the table built
// once from each family, and a command run in its own undo step with CMDACTIVE set.
#include "command_table.h"

#include "host.h"
#include "host_api.h"
#include "system_variables.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

void setCommandActive(int value) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = static_cast<std::int16_t>(value);
  setHostVariable(L"CMDACTIVE", node);
}

// CMDACTIVE is 1 while a command runs, however it ends.
class ActiveCommand {
 public:
  ActiveCommand() { setCommandActive(1); }
  ~ActiveCommand() { setCommandActive(0); }
  ActiveCommand(const ActiveCommand&) = delete;
  ActiveCommand& operator=(const ActiveCommand&) = delete;
};

}  // namespace

void CommandTable::add(const wchar_t* name, CommandFunction run,
                       std::initializer_list<const wchar_t*> aliases) {
  commands_[name] = run;
  for (const wchar_t* alias : aliases) commands_[alias] = run;
}

std::wstring CommandTable::bareName(const std::wstring& name) {
  std::wstring bare = lisp::upperText(name);
  while (!bare.empty() && (bare[0] == L'_' || bare[0] == L'.' || bare[0] == L'\''))
    bare.erase(0, 1);
  return bare;
}

CommandFunction CommandTable::find(const std::wstring& name) const {
  std::wstring bare = bareName(name);
  auto it = commands_.find(bare);
  if (it == commands_.end() && !bare.empty() && bare[0] == L'-')
    it = commands_.find(bare.substr(1));
  return it == commands_.end() ? nullptr : it->second;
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
    return t;
  }();
  return table;
}

void reportUnknownCommand(const std::wstring& name) {
  Host::instance().print(L"Unknown command \"" + lisp::upperText(name) +
                         L"\".  Press F1 for help.\n");
}

bool runCommand(lisp::Interpreter& lisp, const std::wstring& name, lisp::AnswerSource& source) {
  CommandFunction run = commandTable().find(name);
  if (run == nullptr) {
    reportUnknownCommand(name);
    return false;
  }
  std::wstring bare = CommandTable::bareName(name);
  bool isUndo = bare == L"UNDO" || bare == L"U" || bare == L"REDO";
  if (!isUndo) undoLog().beginStep();
  ActiveCommand active;
  CommandContext context(lisp, source);
  run(context);
  return true;
}

}  // namespace standin::commands
