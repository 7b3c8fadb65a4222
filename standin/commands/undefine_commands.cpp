// UNDEFINE and REDEFINE: a built-in command hidden so that an application's command of the same
// name runs in its place (a leading '.' still reaches the built-in one), and brought back.
#include "command_table.h"
#include "host.h"

namespace standin::commands {
namespace {

// The built-in command the answer names; empty after the host's message
// when it names none.
std::wstring commandNamed(CommandContext& c) {
  Reply answer = c.text(L"Enter command name: ");
  if (answer.kind != Reply::Kind::Text || answer.text.empty()) return {};
  std::wstring name = commandTable().commandName(answer.text);
  if (name.empty()) c.refuse(L"Unknown command name.");
  return name;
}

void undefine(CommandContext& c) {
  std::wstring name = commandNamed(c);
  if (!name.empty()) undefinedCommands().insert(name);
}

void redefine(CommandContext& c) {
  std::wstring name = commandNamed(c);
  if (!name.empty()) undefinedCommands().erase(name);
}

}  // namespace

void addUndefineCommands(CommandTable& table) {
  table.add(L"UNDEFINE", undefine);
  table.add(L"REDEFINE", redefine);
}

}  // namespace standin::commands
