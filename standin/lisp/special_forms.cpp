// The forms whose arguments are not evaluated before the call: quote,
// setq, if, cond, progn, while, repeat, foreach, defun, lambda, function,
// and, or.
#include <cstdint>

#include "builtins.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// The argument forms as a vector; an improper list is malformed.
Arguments formsOf(const ValuePtr& forms) {
  Arguments out;
  ValuePtr rest = forms;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) out.push_back(as<Cons>(rest).car);
  if (rest) throw LispError{L"malformed list on input"};
  return out;
}

Arguments formsOf(const ValuePtr& forms, std::size_t least, std::size_t most) {
  Arguments out = formsOf(forms);
  if (out.size() < least) throw LispError{L"too few arguments"};
  if (out.size() > most) throw LispError{L"too many arguments"};
  return out;
}

const std::wstring& symbolName(const ValuePtr& form) {
  if (!is(form, Kind::Symbol) || isSymbol(form, L"T")) badArgumentType(L"symbolp", form);
  return as<Symbol>(form).name;
}

ValuePtr quote(Interpreter&, const ValuePtr& forms) { return formsOf(forms, 1, 1)[0]; }

ValuePtr setq(Interpreter& lisp, const ValuePtr& forms) {
  Arguments pairs = formsOf(forms);
  if (pairs.size() % 2 != 0) throw LispError{L"too few arguments"};
  ValuePtr result;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    const std::wstring& name = symbolName(pairs[i]);
    result = lisp.eval(pairs[i + 1]);
    lisp.setValue(name, result);
  }
  return result;
}

ValuePtr ifForm(Interpreter& lisp, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 2, 3);
  if (lisp.eval(parts[0])) return lisp.eval(parts[1]);
  return parts.size() == 3 ? lisp.eval(parts[2]) : nullptr;
}

ValuePtr cond(Interpreter& lisp, const ValuePtr& forms) {
  for (const ValuePtr& clause : formsOf(forms)) {
    if (!is(clause, Kind::Cons)) badArgumentType(L"listp", clause);
    ValuePtr test = lisp.eval(as<Cons>(clause).car);
    if (!test) continue;
    const ValuePtr& body = as<Cons>(clause).cdr;
    return body ? lisp.evalEach(body) : test;
  }
  return nullptr;
}

ValuePtr progn(Interpreter& lisp, const ValuePtr& forms) { return lisp.evalEach(forms); }

ValuePtr whileForm(Interpreter& lisp, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 1, SIZE_MAX);
  ValuePtr result;
  while (lisp.eval(parts[0]))
    for (std::size_t i = 1; i < parts.size(); ++i) result = lisp.eval(parts[i]);
  return result;
}

ValuePtr repeat(Interpreter& lisp, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 1, SIZE_MAX);
  std::int32_t count = integerValue(lisp.eval(parts[0]));
  ValuePtr result;
  for (std::int32_t n = 0; n < count; ++n)
    for (std::size_t i = 1; i < parts.size(); ++i) result = lisp.eval(parts[i]);
  return result;
}

ValuePtr foreachForm(Interpreter& lisp, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 2, SIZE_MAX);
  const std::wstring& name = symbolName(parts[0]);
  ValuePtr list = lisp.eval(parts[1]);
  if (list && list->kind != Kind::Cons) badArgumentType(L"listp", list);
  Interpreter::Binding binding(lisp);
  binding.bind(name, nullptr);
  ValuePtr result;
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    lisp.setValue(name, as<Cons>(rest).car);
    for (std::size_t i = 2; i < parts.size(); ++i) result = lisp.eval(parts[i]);
  }
  return result;
}

// (defun NAME (PARAMETER ... / LOCAL ...) FORM ...): the value is NAME.
ValuePtr defun(Interpreter& lisp, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 2, SIZE_MAX);
  const std::wstring& name = symbolName(parts[0]);
  lisp.setValue(name, makeUserFunction(name, parts[1], as<Cons>(as<Cons>(forms).cdr).cdr));
  return parts[0];
}

// (lambda (PARAMETER ... / LOCAL ...) FORM ...): a function without a name.
ValuePtr lambda(Interpreter&, const ValuePtr& forms) {
  Arguments parts = formsOf(forms, 1, SIZE_MAX);
  return makeUserFunction(L"-lambda-", parts[0], as<Cons>(forms).cdr);
}

// (function F): F unevaluated, as quote gives it; a lambda form becomes
// its function.
ValuePtr function(Interpreter& lisp, const ValuePtr& forms) {
  ValuePtr form = formsOf(forms, 1, 1)[0];
  if (is(form, Kind::Cons) && isSymbol(as<Cons>(form).car, L"LAMBDA")) return lisp.eval(form);
  return form;
}

ValuePtr andForm(Interpreter& lisp, const ValuePtr& forms) {
  for (const ValuePtr& form : formsOf(forms))
    if (!lisp.eval(form)) return nullptr;
  return trueValue();
}

ValuePtr orForm(Interpreter& lisp, const ValuePtr& forms) {
  for (const ValuePtr& form : formsOf(forms))
    if (lisp.eval(form)) return trueValue();
  return nullptr;
}

}  // namespace

ValuePtr makeUserFunction(std::wstring name, const ValuePtr& parameterList, ValuePtr body) {
  if (parameterList && parameterList->kind != Kind::Cons) badArgumentType(L"listp", parameterList);
  std::vector<std::wstring> parameters;
  std::vector<std::wstring> locals;
  bool inLocals = false;
  for (const ValuePtr& symbol : formsOf(parameterList)) {
    if (!inLocals && isSymbol(symbol, L"/")) {
      inLocals = true;
      continue;
    }
    (inLocals ? locals : parameters).push_back(symbolName(symbol));
  }
  return std::make_shared<UserFunction>(std::move(name), std::move(parameters), std::move(locals),
                                        std::move(body));
}

void addSpecialForms(Interpreter& lisp) {
  lisp.defineSpecialForm(L"QUOTE", quote);
  lisp.defineSpecialForm(L"SETQ", setq);
  lisp.defineSpecialForm(L"IF", ifForm);
  lisp.defineSpecialForm(L"COND", cond);
  lisp.defineSpecialForm(L"PROGN", progn);
  lisp.defineSpecialForm(L"WHILE", whileForm);
  lisp.defineSpecialForm(L"REPEAT", repeat);
  lisp.defineSpecialForm(L"FOREACH", foreachForm);
  lisp.defineSpecialForm(L"DEFUN", defun);
  lisp.defineSpecialForm(L"LAMBDA", lambda);
  lisp.defineSpecialForm(L"FUNCTION", function);
  lisp.defineSpecialForm(L"AND", andForm);
  lisp.defineSpecialForm(L"OR", orForm);
}

}  // namespace standin::lisp
