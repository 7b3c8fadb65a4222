// The display as a headless console has it: texts on the command line
// (prompt alert), and no screens to switch between (textscr graphscr).
#include "builtins.h"
#include "host.h"

namespace standin::lisp {
namespace {

// (prompt TEXT): TEXT as it is, no line break added.
ValuePtr prompt(Interpreter&, const Arguments& args) {
  Host::instance().print(stringValue(args[0]));
  return nullptr;
}

// (alert TEXT): the host shows a message box; here it stands on a line of
// its own on the command line.
ValuePtr alert(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  Host& host = Host::instance();
  host.freshLine();
  host.print(text + L"\n");
  return nullptr;
}

ValuePtr noScreen(Interpreter&, const Arguments&) { return nullptr; }

}  // namespace

void addDisplayFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"PROMPT", prompt, 1, 1);
  lisp.defineBuiltin(L"ALERT", alert, 1, 1);
  lisp.defineBuiltin(L"TEXTSCR", noScreen, 0, 0);
  lisp.defineBuiltin(L"GRAPHSCR", noScreen, 0, 0);
}

}  // namespace standin::lisp
