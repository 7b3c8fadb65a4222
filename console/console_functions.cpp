// The test for a bare (exit) or (quit): a list of that one symbol and nothing more.
#include "console_functions.h"

namespace console {

bool asksToLeave(const standin::lisp::ValuePtr& form) {
  using standin::lisp::Cons;
  using standin::lisp::Kind;
  if (!standin::lisp::is(form, Kind::Cons) || standin::lisp::as<Cons>(form).cdr) return false;
  const standin::lisp::ValuePtr& head = standin::lisp::as<Cons>(form).car;
  return standin::lisp::isSymbol(head, L"EXIT") || standin::lisp::isSymbol(head, L"QUIT");
}

}  // namespace console
