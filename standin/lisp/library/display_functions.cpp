// The display as a headless console has it: texts on the command line
// (prompt alert), and no screen to switch (textscr graphscr), redraw, draw
// on (grdraw grvecs grtext), change the menus or views of (menucmd
// setview), and its one viewport (vports).
#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"
#include "host.h"
#include "host_api.h"
#include "system_variables.h"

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

void pointArgument(const ValuePtr& value) {
  if (!pointFrom(value)) badArgumentType(L"2D/3D point", value);
}

// (redraw [NAME [MODE]]): nothing is on a screen to redraw; nil.
ValuePtr redraw(Interpreter&, const Arguments& args) {
  if (!args.empty() && args[0]) entityNameValue(args[0]);
  if (args.size() > 1) integerValue(args[1]);
  return nullptr;
}

// (grdraw FROM TO COLOR [HIGHLIGHT]): a temporary vector; nil.
ValuePtr grdraw(Interpreter&, const Arguments& args) {
  pointArgument(args[0]);
  pointArgument(args[1]);
  integerValue(args[2]);
  if (args.size() > 3) integerValue(args[3]);
  return nullptr;
}

// (grvecs VECTORS [TRANSFORM]): colours and pairs of points; nil.
ValuePtr grvecs(Interpreter&, const Arguments& args) {
  if (args[0] && !is(args[0], Kind::Cons)) badArgumentType(L"listp", args[0]);
  for (ValuePtr rest = args[0]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& item = as<Cons>(rest).car;
    if (is(item, Kind::Integer)) continue;
    pointArgument(item);
  }
  if (args.size() > 1 && args[1] && !is(args[1], Kind::Cons)) badArgumentType(L"listp", args[1]);
  return nullptr;
}

// (grtext [BOX TEXT [HIGHLIGHT]]): TEXT as shown; nil when it restores the
// standard texts.
ValuePtr grtext(Interpreter&, const Arguments& args) {
  if (args.empty()) return nullptr;
  if (args.size() < 2) throw LispError{L"too few arguments"};
  integerValue(args[0]);
  stringValue(args[1]);
  if (args.size() > 2) integerValue(args[2]);
  return args[1];
}

// (vports): the one model-space viewport, (ID LOWER-LEFT UPPER-RIGHT) with
// its corners as fractions of the screen, ID as CVPORT gives it.
ValuePtr vports(Interpreter&, const Arguments&) {
  resbuf node{};
  int id =
      getVariable(L"CVPORT", &node) == RTNORM && node.restype == RTSHORT ? node.resval.rint : 2;
  return makeList({makeList({makeInteger(id), makeList({makeReal(0), makeReal(0)}),
                             makeList({makeReal(1), makeReal(1)})})});
}

// (setview VIEW [VPORT]): VIEW, a list as entget gives a VIEW record; there
// is no view to change.
ValuePtr setview(Interpreter&, const Arguments& args) {
  if (!is(args[0], Kind::Cons)) badArgumentType(L"listp", args[0]);
  if (args.size() > 1) integerValue(args[1]);
  return args[0];
}

// (menucmd TEXT): no menus to show or change; nil.
ValuePtr menucmd(Interpreter&, const Arguments& args) {
  stringValue(args[0]);
  return nullptr;
}

}  // namespace

void addDisplayFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"PROMPT", prompt, 1, 1);
  lisp.defineBuiltin(L"ALERT", alert, 1, 1);
  lisp.defineBuiltin(L"TEXTSCR", noScreen, 0, 0);
  lisp.defineBuiltin(L"GRAPHSCR", noScreen, 0, 0);
  lisp.defineBuiltin(L"REDRAW", redraw, 0, 2);
  lisp.defineBuiltin(L"GRDRAW", grdraw, 3, 4);
  lisp.defineBuiltin(L"GRVECS", grvecs, 1, 2);
  lisp.defineBuiltin(L"GRTEXT", grtext, 0, 3);
  lisp.defineBuiltin(L"MENUCMD", menucmd, 1, 1);
  lisp.defineBuiltin(L"VPORTS", vports, 0, 0);
  lisp.defineBuiltin(L"SETVIEW", setview, 1, 2);
}

}  // namespace standin::lisp
