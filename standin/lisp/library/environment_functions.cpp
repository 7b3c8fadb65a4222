// The console's environment: getenv setenv. setenv changes this process's
// environment only, which getenv and programs it starts then see.
#include "builtins.h"
#include "file_system.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// (getenv NAME): the variable's value, nil when it is not set.
ValuePtr getenv(Interpreter&, const Arguments& args) {
  std::optional<std::wstring> value = environmentValue(stringValue(args[0]));
  return value ? makeString(std::move(*value)) : nullptr;
}

// (setenv NAME VALUE): VALUE once set.
ValuePtr setenv(Interpreter&, const Arguments& args) {
  const std::wstring& name = stringValue(args[0]);
  const std::wstring& value = stringValue(args[1]);
  if (!setEnvironmentValue(name, value))
    throw LispError{L"bad argument value: " + printed(args[0], true) + L" " +
                    printed(args[1], true)};
  return args[1];
}

}  // namespace

void addEnvironmentFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"GETENV", getenv, 1, 1);
  lisp.defineBuiltin(L"SETENV", setenv, 2, 2);
}

}  // namespace standin::lisp
