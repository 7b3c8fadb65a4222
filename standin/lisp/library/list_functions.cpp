// Lists as a whole: assoc nth length reverse append member last, and the
// functions that call functions, mapcar and apply.
#include <cstdint>

#include "builtins.h"
#include "printer.h"

namespace standin::lisp {
namespace {

void checkList(const ValuePtr& v) {
  if (v && v->kind != Kind::Cons) badArgumentType(L"listp", v);
}

// The elements of a proper list; a dotted end is "bad list".
Arguments elementsOf(const ValuePtr& list) {
  checkList(list);
  Arguments out;
  ValuePtr rest = list;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) out.push_back(as<Cons>(rest).car);
  if (rest) throw LispError{L"bad list: " + printed(list, true)};
  return out;
}

}  // namespace

// What mapcar and apply call: a function, a symbol naming one (the quoted
// '1+), or a quoted lambda list.
ValuePtr functionOf(Interpreter& lisp, const ValuePtr& v) {
  if (isFunction(v)) return v;
  if (is(v, Kind::Symbol)) {
    ValuePtr bound = lisp.value(as<Symbol>(v));
    if (isFunction(bound) || isFunctionList(bound)) return bound;
    // A parameter or local named like a global function hides it only as
    // a variable: (apply 'helper ...) inside (defun f (helper) ...).
    bound = lisp.outerValue(as<Symbol>(v));
    if (isFunction(bound) || isFunctionList(bound)) return bound;
    throw LispError{L"no function definition: " + as<Symbol>(v).name};
  }
  if (is(v, Kind::Cons) && isSymbol(as<Cons>(v).car, L"LAMBDA") && is(as<Cons>(v).cdr, Kind::Cons))
    return makeUserFunction(L"-lambda-", as<Cons>(as<Cons>(v).cdr).car,
                            as<Cons>(as<Cons>(v).cdr).cdr);
  throw LispError{L"bad function: " + printed(v, true)};
}

namespace {

// (assoc KEY ALIST): the first element whose car is equal to KEY.
ValuePtr assoc(Interpreter&, const Arguments& args) {
  checkList(args[1]);
  for (ValuePtr rest = args[1]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& element = as<Cons>(rest).car;
    if (is(element, Kind::Cons) && equalValues(as<Cons>(element).car, args[0], 0.0)) return element;
  }
  return nullptr;
}

// (nth N LIST), N counting from 0: nil past the end.
ValuePtr nth(Interpreter&, const Arguments& args) {
  std::int32_t n = integerValue(args[0]);
  if (n < 0) throw LispError{L"bad argument value: non-negative: " + std::to_wstring(n)};
  checkList(args[1]);
  ValuePtr rest = args[1];
  for (; n > 0 && is(rest, Kind::Cons); --n) rest = as<Cons>(rest).cdr;
  return is(rest, Kind::Cons) ? as<Cons>(rest).car : nullptr;
}

ValuePtr length(Interpreter&, const Arguments& args) {
  return makeInteger(static_cast<std::int32_t>(elementsOf(args[0]).size()));
}

ValuePtr reverse(Interpreter&, const Arguments& args) {
  ValuePtr out;
  for (const ValuePtr& element : elementsOf(args[0])) out = cons(element, out);
  return out;
}

// (append LIST ...): copies of all lists but the last, which is shared.
ValuePtr append(Interpreter&, const Arguments& args) {
  if (args.empty()) return nullptr;
  checkList(args.back());
  ValuePtr out = args.back();
  for (std::size_t i = args.size() - 1; i-- > 0;) {
    Arguments elements = elementsOf(args[i]);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) out = cons(*it, out);
  }
  return out;
}

// (member X LIST): the rest of LIST from the first element equal to X.
ValuePtr member(Interpreter&, const Arguments& args) {
  checkList(args[1]);
  for (ValuePtr rest = args[1]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    if (equalValues(as<Cons>(rest).car, args[0], 0.0)) return rest;
  return nullptr;
}

// The last element; of a dotted list the atom after the dot.
ValuePtr last(Interpreter&, const Arguments& args) {
  checkList(args[0]);
  ValuePtr rest = args[0];
  while (is(rest, Kind::Cons) && is(as<Cons>(rest).cdr, Kind::Cons)) rest = as<Cons>(rest).cdr;
  if (!is(rest, Kind::Cons)) return nullptr;
  return as<Cons>(rest).cdr ? as<Cons>(rest).cdr : as<Cons>(rest).car;
}

// (mapcar FUNCTION LIST ...): FUNCTION applied to the first elements, the
// second ones, and so on until the shortest list ends.
ValuePtr mapcar(Interpreter& lisp, const Arguments& args) {
  ValuePtr function = functionOf(lisp, args[0]);
  std::vector<ValuePtr> lists(args.begin() + 1, args.end());
  for (const ValuePtr& list : lists) checkList(list);
  Arguments results;
  for (;;) {
    Arguments call;
    for (ValuePtr& list : lists) {
      if (!is(list, Kind::Cons)) return makeList(results);
      call.push_back(as<Cons>(list).car);
      list = as<Cons>(list).cdr;
    }
    results.push_back(lisp.call(function, call));
  }
}

ValuePtr apply(Interpreter& lisp, const Arguments& args) {
  ValuePtr function = functionOf(lisp, args[0]);
  return lisp.call(function, elementsOf(args[1]));
}

}  // namespace

void addListFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ASSOC", assoc, 2, 2);
  lisp.defineBuiltin(L"NTH", nth, 2, 2);
  lisp.defineBuiltin(L"LENGTH", length, 1, 1);
  lisp.defineBuiltin(L"REVERSE", reverse, 1, 1);
  lisp.defineBuiltin(L"APPEND", append, 0, -1);
  lisp.defineBuiltin(L"MEMBER", member, 2, 2);
  lisp.defineBuiltin(L"LAST", last, 1, 1);
  lisp.defineBuiltin(L"MAPCAR", mapcar, 2, -1);
  lisp.defineBuiltin(L"APPLY", apply, 2, 2);
}

}  // namespace standin::lisp
