// The namespaces applications share: the blackboard (vl-bb-set vl-bb-ref),
// and the document's own (vl-doc-set vl-doc-ref vl-propagate), which for an
// application loaded into the document is its global symbols.
#include <map>

#include "builtins.h"

namespace standin::lisp {
namespace {

std::map<std::wstring, ValuePtr>& blackboard() {
  static std::map<std::wstring, ValuePtr> board;
  return board;
}

const Symbol& symbolArgument(const ValuePtr& value) {
  if (!is(value, Kind::Symbol)) badArgumentType(L"symbolp", value);
  return as<Symbol>(value);
}

// (vl-bb-set SYMBOL VALUE): VALUE, kept apart from every document's symbols.
ValuePtr vlBbSet(Interpreter&, const Arguments& args) {
  const Symbol& symbol = symbolArgument(args[0]);
  if (args[1])
    blackboard()[symbol.name] = args[1];
  else
    blackboard().erase(symbol.name);
  return args[1];
}

// (vl-bb-ref SYMBOL): its value on the blackboard, nil when it has none.
ValuePtr vlBbRef(Interpreter&, const Arguments& args) {
  auto found = blackboard().find(symbolArgument(args[0]).name);
  return found == blackboard().end() ? nullptr : found->second;
}

// (vl-doc-set SYMBOL VALUE), (vl-propagate SYMBOL): from the document's own
// namespace these set its global symbol, there being one document.
ValuePtr vlDocSet(Interpreter& lisp, const Arguments& args) {
  lisp.setValue(symbolArgument(args[0]), args[1]);
  return args[1];
}

ValuePtr vlDocRef(Interpreter& lisp, const Arguments& args) {
  return lisp.value(symbolArgument(args[0]));
}

ValuePtr vlPropagate(Interpreter& lisp, const Arguments& args) {
  return lisp.value(symbolArgument(args[0]));
}

}  // namespace

void addNamespaceFunctions(Interpreter& lisp) {
  blackboard().clear();
  lisp.defineBuiltin(L"VL-BB-SET", vlBbSet, 2, 2);
  lisp.defineBuiltin(L"VL-BB-REF", vlBbRef, 1, 1);
  lisp.defineBuiltin(L"VL-DOC-SET", vlDocSet, 2, 2);
  lisp.defineBuiltin(L"VL-DOC-REF", vlDocRef, 1, 1);
  lisp.defineBuiltin(L"VL-PROPAGATE", vlPropagate, 1, 1);
}

}  // namespace standin::lisp
