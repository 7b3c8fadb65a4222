// The functions the console adds to its AutoLISP: (exit) and (quit) end
// the console, where in the host they would end the LISP application.
#ifndef NORVALE_CONSOLE_CONSOLE_FUNCTIONS_H
#define NORVALE_CONSOLE_CONSOLE_FUNCTIONS_H

#include "interpreter.h"

namespace console {

// Thrown by (exit) and (quit) through the evaluation to the console, which
// evaluates nothing more.
struct ExitRequest {};

void addConsoleFunctions(standin::lisp::Interpreter& interpreter);

}  // namespace console

#endif
