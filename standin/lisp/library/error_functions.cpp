// Error handling: vl-catch-all-apply and its error objects, the ways out
// of an application (exit, quit, vl-exit-with-error, vl-exit-with-value).
// *error* itself is called by the evaluator (interpreter.cpp).
#include "builtins.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// The message the host's exit and quit end the running command with.
constexpr const wchar_t* kExitMessage = L"quit / exit abort";

// (vl-catch-all-apply 'FUNCTION LIST): FUNCTION's value, or an error object
// when it failed; *error* is not called for what it traps.
ValuePtr catchAllApply(Interpreter& lisp, const Arguments& args) {
  if (args[1] && args[1]->kind != Kind::Cons) badArgumentType(L"listp", args[1]);
  Arguments arguments;
  ValuePtr rest = args[1];
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) arguments.push_back(as<Cons>(rest).car);
  if (rest) throw LispError{L"bad list: " + printed(args[1], true)};
  try {
    Interpreter::ErrorTrap trap(lisp);
    // Finding the function is part of the call: an undefined one is trapped too.
    return lisp.call(functionOf(lisp, args[0]), arguments);
  } catch (const LispError& error) {
    return newValue<CatchAllError>(error.message);
  }
}

ValuePtr catchAllErrorP(Interpreter&, const Arguments& args) {
  return boolean(is(args[0], Kind::CatchAllError));
}

ValuePtr catchAllErrorMessage(Interpreter&, const Arguments& args) {
  if (!is(args[0], Kind::CatchAllError)) badArgumentType(L"vl-catch-all-apply-error", args[0]);
  return makeString(as<CatchAllError>(args[0]).message);
}

// (exit) and (quit): the running command ends with an error *error* sees.
ValuePtr leave(Interpreter&, const Arguments&) { throw LispError{kExitMessage}; }

// (vl-exit-with-error "MESSAGE"): ends the evaluation with MESSAGE as its
// error, without calling *error* again (it is meant for inside *error*).
ValuePtr exitWithError(Interpreter& lisp, const Arguments& args) {
  const std::wstring& message = stringValue(args[0]);
  lisp.bypassErrorHandler();
  throw LispError{message};
}

// (vl-exit-with-value VALUE): ends the whole top-level evaluation with
// VALUE as its value.
ValuePtr exitWithValue(Interpreter&, const Arguments& args) { throw ExitWithValue{args[0]}; }

}  // namespace

void addErrorFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"VL-CATCH-ALL-APPLY", catchAllApply, 2, 2);
  lisp.defineBuiltin(L"VL-CATCH-ALL-ERROR-P", catchAllErrorP, 1, 1);
  lisp.defineBuiltin(L"VL-CATCH-ALL-ERROR-MESSAGE", catchAllErrorMessage, 1, 1);
  lisp.defineBuiltin(L"EXIT", leave, 0, 0);
  lisp.defineBuiltin(L"QUIT", leave, 0, 0);
  lisp.defineBuiltin(L"VL-EXIT-WITH-ERROR", exitWithError, 1, 1);
  lisp.defineBuiltin(L"VL-EXIT-WITH-VALUE", exitWithValue, 1, 1);
}

}  // namespace standin::lisp
