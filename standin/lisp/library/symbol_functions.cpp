// Symbols and evaluation: the type predicates (atom listp vl-consp
// vl-symbolp boundp), eval, set, the symbol's name and value, the symbol
// table (atoms-family), and functions kept as lists (defun-q and its
// list functions).
#include "builtins.h"
#include "host.h"
#include "names.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// A symbol argument; nil and T are refused where a value is to be set.
const Symbol& symbolArgument(const ValuePtr& v) {
  if (!is(v, Kind::Symbol)) badArgumentType(L"symbolp", v);
  return as<Symbol>(v);
}

ValuePtr atom(Interpreter&, const Arguments& args) { return boolean(!is(args[0], Kind::Cons)); }
ValuePtr listp(Interpreter&, const Arguments& args) {
  return boolean(!args[0] || args[0]->kind == Kind::Cons);
}
ValuePtr consp(Interpreter&, const Arguments& args) { return boolean(is(args[0], Kind::Cons)); }
ValuePtr symbolp(Interpreter&, const Arguments& args) { return boolean(is(args[0], Kind::Symbol)); }

// (boundp 'SYMBOL): T when SYMBOL has a value; nil is never bound.
ValuePtr boundp(Interpreter& lisp, const Arguments& args) {
  if (!args[0]) return nullptr;
  return boolean(lisp.value(symbolArgument(args[0])) != nullptr);
}

ValuePtr evalFunction(Interpreter& lisp, const Arguments& args) { return lisp.eval(args[0]); }

// (set 'SYMBOL VALUE): as setq, with the symbol evaluated.
ValuePtr set(Interpreter& lisp, const Arguments& args) {
  if (!args[0] || isSymbol(args[0], L"T")) badArgumentType(L"symbolp", args[0]);
  lisp.setValue(symbolArgument(args[0]), args[1]);
  return args[1];
}

ValuePtr symbolName(Interpreter&, const Arguments& args) {
  if (!args[0]) return makeString(L"nil");
  return makeString(symbolArgument(args[0]).name);
}

ValuePtr symbolValue(Interpreter& lisp, const Arguments& args) {
  if (!args[0]) return nullptr;
  return lisp.value(symbolArgument(args[0]));
}

// (atoms-family FORMAT [NAMES]): the symbols that have a value, as symbols
// (FORMAT 0) or names (1); with NAMES, each name or nil when unbound.
ValuePtr atomsFamily(Interpreter& lisp, const Arguments& args) {
  std::int32_t format = integerValue(args[0]);
  if (format != 0 && format != 1)
    throw LispError{L"bad argument value: 0 or 1: " + std::to_wstring(format)};
  auto make = [&](const std::wstring& name) {
    return format == 0 ? makeSymbol(name) : makeString(name);
  };
  Arguments out;
  if (args.size() == 2 && args[1]) {
    if (args[1]->kind != Kind::Cons) badArgumentType(L"listp", args[1]);
    for (ValuePtr rest = args[1]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      std::wstring name = upperName(stringValue(as<Cons>(rest).car));
      out.push_back(lisp.value(name) ? make(name) : nullptr);
    }
    return makeList(out);
  }
  for (std::uint32_t id : lisp.boundSymbols()) out.push_back(make(standin::lisp::symbolName(id)));
  return makeList(out);
}

// (defun-q NAME (PARAMETER ... / LOCAL ...) FORM ...): the function kept
// as the list (PARAMETERS FORM ...), which defun-q-list-ref shows and
// defun-q-list-set replaces; the value is NAME.
ValuePtr defunQ(Interpreter& lisp, const ValuePtr& forms) {
  if (!is(forms, Kind::Cons) || !is(as<Cons>(forms).cdr, Kind::Cons))
    throw LispError{L"too few arguments"};
  const ValuePtr& name = as<Cons>(forms).car;
  if (!name || isSymbol(name, L"T")) badArgumentType(L"symbolp", name);
  const ValuePtr& definition = as<Cons>(forms).cdr;
  const ValuePtr& parameters = as<Cons>(definition).car;
  if (parameters && parameters->kind != Kind::Cons) badArgumentType(L"listp", parameters);
  makeUserFunction(L"", parameters, nullptr);  // checks the parameter list
  lisp.setValue(symbolArgument(name), definition);
  return name;
}

ValuePtr defunQListRef(Interpreter& lisp, const Arguments& args) {
  if (!args[0]) return nullptr;
  ValuePtr value = lisp.value(symbolArgument(args[0]));
  return is(value, Kind::Cons) ? value : nullptr;
}

ValuePtr defunQListSet(Interpreter& lisp, const Arguments& args) {
  if (!args[0] || isSymbol(args[0], L"T")) badArgumentType(L"symbolp", args[0]);
  if (args[1] && args[1]->kind != Kind::Cons) badArgumentType(L"listp", args[1]);
  lisp.setValue(symbolArgument(args[0]), args[1]);
  return args[0];
}

}  // namespace

void addSymbolFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ATOM", atom, 1, 1);
  lisp.defineBuiltin(L"LISTP", listp, 1, 1);
  lisp.defineBuiltin(L"VL-CONSP", consp, 1, 1);
  lisp.defineBuiltin(L"VL-SYMBOLP", symbolp, 1, 1);
  lisp.defineBuiltin(L"BOUNDP", boundp, 1, 1);
  lisp.defineBuiltin(L"EVAL", evalFunction, 1, 1);
  lisp.defineBuiltin(L"SET", set, 2, 2);
  lisp.defineBuiltin(L"VL-SYMBOL-NAME", symbolName, 1, 1);
  lisp.defineBuiltin(L"VL-SYMBOL-VALUE", symbolValue, 1, 1);
  lisp.defineBuiltin(L"ATOMS-FAMILY", atomsFamily, 1, 2);
  lisp.defineSpecialForm(L"DEFUN-Q", defunQ);
  lisp.defineBuiltin(L"DEFUN-Q-LIST-REF", defunQListRef, 1, 1);
  lisp.defineBuiltin(L"DEFUN-Q-LIST-SET", defunQListSet, 2, 2);
}

}  // namespace standin::lisp
