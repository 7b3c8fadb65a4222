#include "console_functions.h"

namespace console {
namespace {

standin::lisp::ValuePtr leave(standin::lisp::Interpreter&, const standin::lisp::Arguments&) {
  throw ExitRequest{};
}

}  // namespace

void addConsoleFunctions(standin::lisp::Interpreter& interpreter) {
  interpreter.defineBuiltin(L"EXIT", leave, 0, 0);
  interpreter.defineBuiltin(L"QUIT", leave, 0, 0);
}

}  // namespace console
