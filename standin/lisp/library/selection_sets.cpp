// Selection sets: ssget over the whole drawing ("X") or the previous
// selection ("P") with a filter list, sslength, ssname, ssadd, ssdel,
// ssmemb. The console has no screen to pick from, so the modes that ask the
// user are refused.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"
#include "printer.h"
#include "selection_filters.h"

namespace standin::lisp {
namespace {

// Numbers the host gives its selection sets, counting up over the session.
long setsMade = 0;

// (ssget "X" [FILTER]): every main entity of model space that passes
// FILTER; (ssget "P" [FILTER]): those of the previous selection still in the
// drawing, by the names they had; nil when none does.
ValuePtr ssget(Interpreter&, const Arguments& args) {
  if (args.empty() || !is(args[0], Kind::String))
    throw LispError{L"ssget: the console selects with \"X\" (the whole drawing) or \"P\" only"};
  std::wstring mode = as<String>(args[0]).text;
  if (!mode.empty() && mode[0] == L'_') mode.erase(0, 1);
  bool previous = mode == L"P" || mode == L"p";
  if (!previous && mode != L"X" && mode != L"x")
    throw LispError{
        L"ssget: the console selects with \"X\" (the whole drawing) or \"P\" only, not " +
        printed(args[0], true)};
  if (args.size() > 2) throw LispError{L"too many arguments"};
  Filter filter(args.size() == 2 ? args[1] : nullptr);
  const Drawing& drawing = Drawing::current();
  const EntityList& modelSpace = drawing.modelSpace();
  std::vector<std::uint32_t> chosen;
  auto take = [&](std::uint32_t index) {
    // Main entities only: attributes are reached through their INSERT.
    if (index < modelSpace.size() && !modelSpace.erased(index) && !isAttribute(modelSpace, index) &&
        filter.matches(drawing, index))
      chosen.push_back(index);
  };
  if (previous) {
    for (std::uint32_t index : previousSelection()) take(index);
  } else {
    for (std::size_t i = 0; i < modelSpace.size(); ++i) take(static_cast<std::uint32_t>(i));
  }
  if (chosen.empty()) return nullptr;
  return std::make_shared<SelectionSet>(std::move(chosen), ++setsMade);
}

const SelectionSet& selectionSetValue(const ValuePtr& value) {
  if (!is(value, Kind::SelectionSet)) badArgumentType(L"lselsetp", value);
  return as<SelectionSet>(value);
}

// A count beyond the integers is a real, as the host gives it.
ValuePtr sslength(Interpreter&, const Arguments& args) {
  std::size_t n = selectionSetValue(args[0]).entities.size();
  if (n > INT32_MAX) return makeReal(static_cast<double>(n));
  return makeInteger(static_cast<std::int32_t>(n));
}

// (ssname SET INDEX): the INDEX-th entity (from 0), nil past the end.
ValuePtr ssname(Interpreter&, const Arguments& args) {
  const SelectionSet& set = selectionSetValue(args[0]);
  double index =
      is(args[1], Kind::Real) ? std::floor(as<Real>(args[1]).value) : integerValue(args[1]);
  if (!(index >= 0) || index >= static_cast<double>(set.entities.size())) return nullptr;
  return makeEntityName(kModelSpace, set.entities[static_cast<std::size_t>(index)]);
}

// A main entity of model space that a set can hold; "bad argument type"
// for anything else.
std::uint32_t memberOf(const ValuePtr& value) {
  const EntityName& name = entityNameValue(value);
  if (name.container != kModelSpace || name.part != 0 ||
      name.index >= Drawing::current().modelSpace().size())
    throw LispError{L"bad argument value: " + printed(value, true)};
  return name.index;
}

// (ssadd [NAME [SET]]): a new set (empty, or of NAME), or SET with NAME
// added to its end when not there yet.
ValuePtr ssadd(Interpreter&, const Arguments& args) {
  if (args.empty() || !args[0]) {
    if (args.size() == 2) badArgumentType(L"lentityp", args[0]);
    return std::make_shared<SelectionSet>(std::vector<std::uint32_t>{}, ++setsMade);
  }
  std::uint32_t index = memberOf(args[0]);
  if (args.size() < 2 || !args[1])
    return std::make_shared<SelectionSet>(std::vector<std::uint32_t>{index}, ++setsMade);
  const SelectionSet& set = selectionSetValue(args[1]);
  if (std::find(set.entities.begin(), set.entities.end(), index) == set.entities.end())
    set.entities.push_back(index);
  return args[1];
}

// (ssdel NAME SET): SET without NAME; nil when NAME was not in it.
ValuePtr ssdel(Interpreter&, const Arguments& args) {
  const EntityName& name = entityNameValue(args[0]);
  const SelectionSet& set = selectionSetValue(args[1]);
  if (name.container != kModelSpace || name.part != 0) return nullptr;
  auto at = std::find(set.entities.begin(), set.entities.end(), name.index);
  if (at == set.entities.end()) return nullptr;
  set.entities.erase(at);
  return args[1];
}

// (ssmemb NAME SET): NAME when SET holds it, else nil.
ValuePtr ssmemb(Interpreter&, const Arguments& args) {
  const EntityName& name = entityNameValue(args[0]);
  const SelectionSet& set = selectionSetValue(args[1]);
  if (name.container != kModelSpace || name.part != 0) return nullptr;
  bool held = std::find(set.entities.begin(), set.entities.end(), name.index) != set.entities.end();
  return held ? args[0] : nullptr;
}

}  // namespace

ValuePtr newSelectionSet(std::vector<std::uint32_t> entities) {
  return std::make_shared<SelectionSet>(std::move(entities), ++setsMade);
}

void addSelectionSetFunctions(Interpreter& lisp) {
  setsMade = 0;
  lisp.defineBuiltin(L"SSGET", ssget, 0, -1);
  lisp.defineBuiltin(L"SSLENGTH", sslength, 1, 1);
  lisp.defineBuiltin(L"SSNAME", ssname, 2, 2);
  lisp.defineBuiltin(L"SSADD", ssadd, 0, 2);
  lisp.defineBuiltin(L"SSDEL", ssdel, 2, 2);
  lisp.defineBuiltin(L"SSMEMB", ssmemb, 2, 2);
}

}  // namespace standin::lisp
