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

// The argument forms are walked in place rather than copied: these forms
// run on every step of every loop.
const Cons* firstOf(const ValuePtr& forms) {
  return is(forms, Kind::Cons) ? &as<Cons>(forms) : nullptr;
}
const Cons* nextOf(const Cons* form) {
  return is(form->cdr, Kind::Cons) ? &as<Cons>(form->cdr) : nullptr;
}

// How many forms; an improper list is malformed.
std::size_t countForms(const ValuePtr& forms, std::size_t least, std::size_t most) {
  std::size_t count = 0;
  const Value* rest = forms.get();
  for (; rest != nullptr && rest->kind == Kind::Cons;
       rest = static_cast<const Cons*>(rest)->cdr.get())
    ++count;
  if (rest != nullptr) throw LispError{L"malformed list on input"};
  if (count < least) throw LispError{L"too few arguments"};
  if (count > most) throw LispError{L"too many arguments"};
  return count;
}

ValuePtr quote(Interpreter&, const ValuePtr& forms) { return formsOf(forms, 1, 1)[0]; }

ValuePtr setq(Interpreter& lisp, const ValuePtr& forms) {
  if (countForms(forms, 0, SIZE_MAX) % 2 != 0) throw LispError{L"too few arguments"};
  ValuePtr result;
  for (const Cons* name = firstOf(forms); name != nullptr; name = nextOf(nextOf(name))) {
    if (!is(name->car, Kind::Symbol) || isSymbol(name->car, L"T"))
      badArgumentType(L"symbolp", name->car);
    result = lisp.eval(nextOf(name)->car);
    lisp.setValue(as<Symbol>(name->car), result);
  }
  return result;
}

ValuePtr ifForm(Interpreter& lisp, const ValuePtr& forms) {
  // Every call of a recursive function runs one: its two or three forms are
  // found in one walk, and countForms tells what is wrong with any others.
  const Cons* test = firstOf(forms);
  const Cons* then = test != nullptr ? nextOf(test) : nullptr;
  const ValuePtr* after = then != nullptr ? &then->cdr : nullptr;
  const Cons* otherwise = after != nullptr ? nextOf(then) : nullptr;
  if (then == nullptr || (*after && (otherwise == nullptr || otherwise->cdr)))
    countForms(forms, 2, 3);
  if (lisp.eval(test->car)) return lisp.eval(then->car);
  return otherwise != nullptr ? lisp.eval(otherwise->car) : nullptr;
}

ValuePtr cond(Interpreter& lisp, const ValuePtr& forms) {
  countForms(forms, 0, SIZE_MAX);
  for (const Cons* clauses = firstOf(forms); clauses != nullptr; clauses = nextOf(clauses)) {
    const ValuePtr& clause = clauses->car;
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
  countForms(forms, 1, SIZE_MAX);
  const Cons* test = firstOf(forms);
  ValuePtr result;
  while (lisp.eval(test->car))
    for (const Cons* form = nextOf(test); form != nullptr; form = nextOf(form))
      result = lisp.eval(form->car);
  return result;
}

ValuePtr repeat(Interpreter& lisp, const ValuePtr& forms) {
  countForms(forms, 1, SIZE_MAX);
  const Cons* times = firstOf(forms);
  std::int32_t count = integerValue(lisp.eval(times->car));
  ValuePtr result;
  for (std::int32_t n = 0; n < count; ++n)
    for (const Cons* form = nextOf(times); form != nullptr; form = nextOf(form))
      result = lisp.eval(form->car);
  return result;
}

ValuePtr foreachForm(Interpreter& lisp, const ValuePtr& forms) {
  countForms(forms, 2, SIZE_MAX);
  const Cons* nameForm = firstOf(forms);
  symbolName(nameForm->car);
  const Symbol& name = as<Symbol>(nameForm->car);
  const Cons* listForm = nextOf(nameForm);
  ValuePtr list = lisp.eval(listForm->car);
  if (list && list->kind != Kind::Cons) badArgumentType(L"listp", list);
  Interpreter::Binding binding(lisp);
  binding.bind(name.id, nullptr);
  ValuePtr result;
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    lisp.setValue(name, as<Cons>(rest).car);
    for (const Cons* form = nextOf(listForm); form != nullptr; form = nextOf(form))
      result = lisp.eval(form->car);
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
  countForms(forms, 0, SIZE_MAX);
  for (const Cons* form = firstOf(forms); form != nullptr; form = nextOf(form))
    if (!lisp.eval(form->car)) return nullptr;
  return trueValue();
}

ValuePtr orForm(Interpreter& lisp, const ValuePtr& forms) {
  countForms(forms, 0, SIZE_MAX);
  for (const Cons* form = firstOf(forms); form != nullptr; form = nextOf(form))
    if (lisp.eval(form->car)) return trueValue();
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
  return newValue<UserFunction>(std::move(name), std::move(parameters), std::move(locals),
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
