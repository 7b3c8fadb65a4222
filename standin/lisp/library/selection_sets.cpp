// Selection sets: ssget in every mode with its filter list, sslength,
// ssname, ssadd, ssdel, ssmemb, ssnamex, and the implied selection of
// sssetfirst and ssgetfirst.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <map>
#include <memory>

#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "printer.h"
#include "selection_filters.h"
#include "selection_geometry.h"

namespace standin::lisp {
namespace {

// Numbers the host gives its selection sets, counting up over the session.
long setsMade = 0;

// How ssget chose a set's entities, as ssnamex tells it: 0 none in
// particular, 1 a pick, 2 a window or polygon, 3 a crossing one, 4 a fence.
struct SetOrigin {
  int method = 0;
  std::vector<Point3> shape;  // the pick point, or the window's corners
  WeakValuePtr set;
};
std::map<long, SetOrigin>& origins() {
  static std::map<long, SetOrigin> kept;
  return kept;
}

// The implied selection sssetfirst made; the console has no grips.
std::vector<std::uint32_t>& impliedSelection() {
  static std::vector<std::uint32_t> implied;
  return implied;
}

// A mode string parsed: its method ("X", "W", "CP" ... or none) and the
// colon options ("S", "E", "L" ...) that go with it.
struct Mode {
  std::wstring method;
  std::wstring options;
  bool pointsOnly = false;  // "+."
  bool has(wchar_t option) const { return options.find(option) != std::wstring::npos; }
};

Mode parseMode(const ValuePtr& argument) {
  std::wstring text;
  for (wchar_t c : as<String>(argument).text)
    if (c != L'_') text += static_cast<wchar_t>(std::towupper(c));
  Mode mode;
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] == L':' && at + 1 < text.size()) {
      mode.options += text[at + 1];
      at += 2;
    } else if (text.compare(at, 2, L"+.") == 0) {
      mode.pointsOnly = true;
      at += 2;
    } else {
      std::size_t end = text.find_first_of(L":+", at);
      if (end == at || !mode.method.empty())
        throw LispError{L"bad argument value: " + printed(argument, true)};
      mode.method = text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
      at = end == std::wstring::npos ? text.size() : end;
    }
  }
  static const wchar_t* const methods[] = {L"",  L"X", L"A", L"C", L"CP", L"F",
                                           L"I", L"L", L"P", L"W", L"WP"};
  bool known = std::any_of(std::begin(methods), std::end(methods),
                           [&](const wchar_t* m) { return mode.method == m; });
  static const std::wstring options = L"SELDNRUV$K";
  bool optionsKnown = std::all_of(mode.options.begin(), mode.options.end(),
                                  [&](wchar_t c) { return options.find(c) != std::wstring::npos; });
  if (!known || !optionsKnown) throw LispError{L"bad argument value: " + printed(argument, true)};
  return mode;
}

Point3 pointArgument(const ValuePtr& value) {
  std::optional<Point3> p = pointFrom(value);
  if (!p) throw LispError{L"bad point argument"};
  return *p;
}

std::vector<Point3> pointListArgument(const ValuePtr& value, std::size_t least) {
  std::vector<Point3> points;
  for (ValuePtr rest = value; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    points.push_back(pointArgument(as<Cons>(rest).car));
  if (points.size() < least) throw LispError{L"bad point argument"};
  return points;
}

// On a layer that is on and thawed: what the screen shows and picks see.
bool visible(const Drawing& drawing, const EntityList& list, std::size_t index) {
  const Layer& layer = drawing.layers()[summaryOf(list, index).layer];
  return layer.colour >= 0 && (layer.flags & 1) == 0;
}

bool onLockedLayer(const Drawing& drawing, const EntityList& list, std::size_t index) {
  return (drawing.layers()[summaryOf(list, index).layer].flags & 4) != 0;
}

// (ssget [MODE] [PT1 [PT2]] [POINTS] [FILTER]): the main entities the
// mode selects that pass FILTER; nil when none does. Without a mode, or
// with colon options only, it asks "Select objects:".
ValuePtr ssget(Interpreter& lisp, const Arguments& args) {
  std::size_t next = 0;
  Mode mode;
  std::optional<Point3> at;  // (ssget POINT): what passes through it
  if (!args.empty() && is(args[0], Kind::String)) {
    mode = parseMode(args[0]);
    next = 1;
  } else if (!args.empty() && is(args[0], Kind::Cons) && pointFrom(args[0])) {
    at = pointFrom(args[0]);
    next = 1;
  } else if (!args.empty() && !args[0]) {
    next = 1;
  }
  SetOrigin origin;
  const std::wstring& method = mode.method;
  if (method == L"W" || method == L"C") {
    if (args.size() < next + 2) throw LispError{L"bad point argument"};
    origin.shape = rectangle(pointArgument(args[next]), pointArgument(args[next + 1]));
    origin.method = method == L"W" ? 2 : 3;
    next += 2;
  } else if (method == L"WP" || method == L"CP" || method == L"F") {
    if (args.size() < next + 1) throw LispError{L"bad point argument"};
    origin.shape = pointListArgument(args[next], method == L"F" ? 2 : 3);
    origin.method = method == L"WP" ? 2 : method == L"CP" ? 3 : 4;
    next += 1;
  }
  std::wstring prompt = L"Select objects: ";
  if (mode.has(L'$') && next < args.size() && is(args[next], Kind::Cons) &&
      is(as<Cons>(args[next]).car, Kind::String)) {
    prompt = as<String>(as<Cons>(args[next]).car).text;
    ++next;
  }
  if (args.size() > next + 1) throw LispError{L"too many arguments"};
  Filter filter(next < args.size() ? args[next] : nullptr);

  const Drawing& drawing = Drawing::current();
  const EntityList& modelSpace = drawing.modelSpace();
  std::vector<std::uint32_t> candidates;
  auto all = [&](bool visibleOnly) {
    for (std::size_t i = 0; i < modelSpace.size(); ++i)
      if (!visibleOnly || visible(drawing, modelSpace, i))
        candidates.push_back(static_cast<std::uint32_t>(i));
  };
  if (at) {
    origin.method = 1;
    origin.shape = {*at};
    if (std::optional<std::size_t> hit = pickNearest(modelSpace, *at, pickAperture()))
      candidates.push_back(static_cast<std::uint32_t>(*hit));
  } else if (method == L"X") {
    all(false);
  } else if (method == L"A") {
    all(true);
  } else if (method == L"P") {
    candidates = previousSelection();
  } else if (method == L"I") {
    candidates = impliedSelection();
  } else if (method == L"L") {
    for (std::size_t i = modelSpace.size(); i-- > 0;)
      if (!modelSpace.erased(i) && !isAttribute(modelSpace, i) && visible(drawing, modelSpace, i)) {
        candidates.push_back(static_cast<std::uint32_t>(i));
        break;
      }
  } else if (origin.method >= 2) {
    Enclosure how = origin.method == 2   ? Enclosure::Window
                    : origin.method == 3 ? Enclosure::Crossing
                                         : Enclosure::Fence;
    for (std::size_t i = 0; i < modelSpace.size(); ++i)
      if (!modelSpace.erased(i) && !isAttribute(modelSpace, i) && visible(drawing, modelSpace, i) &&
          enclosedBy(drawnOutline(drawing, modelSpace, i), origin.shape, how))
        candidates.push_back(static_cast<std::uint32_t>(i));
  } else {
    SelectionRules rules;
    rules.prompt = prompt;
    rules.single = mode.has(L'S') || mode.pointsOnly;
    rules.pointsOnly = mode.pointsOnly;
    rules.everything = mode.has(L'E');
    TypedAnswers typed(lisp);
    candidates = Asker(lisp, typed, takeInputRules()).selection(rules);
  }

  std::vector<std::uint32_t> chosen;
  for (std::uint32_t index : candidates)
    // Main entities only: attributes are reached through their INSERT.
    if (index < modelSpace.size() && !modelSpace.erased(index) && !isAttribute(modelSpace, index) &&
        !(mode.has(L'L') && onLockedLayer(drawing, modelSpace, index)) &&
        filter.matches(drawing, index) &&
        std::find(chosen.begin(), chosen.end(), index) == chosen.end())
      chosen.push_back(index);
  if (chosen.empty()) return nullptr;
  previousSelection() = chosen;
  auto set = newValue<SelectionSet>(std::move(chosen), ++setsMade);
  if (origin.method != 0) {
    // What sets no longer held by anything were made by goes with them.
    if (origins().size() >= 64)
      for (auto it = origins().begin(); it != origins().end();)
        it = it->second.set.expired() ? origins().erase(it) : std::next(it);
    origin.set = set;
    origins()[set->number] = std::move(origin);
  }
  return set;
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
    return newValue<SelectionSet>(std::vector<std::uint32_t>{}, ++setsMade);
  }
  std::uint32_t index = memberOf(args[0]);
  if (args.size() < 2 || !args[1])
    return newValue<SelectionSet>(std::vector<std::uint32_t>{index}, ++setsMade);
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

// (ssnamex SET [INDEX]): how each entity was chosen, (METHOD NAME 0 DATA),
// followed by the window, polygon or fence that chose them, (-1 (0 POINT)
// ...); with INDEX the one entity's; nil past the end.
ValuePtr ssnamex(Interpreter&, const Arguments& args) {
  const SelectionSet& set = selectionSetValue(args[0]);
  auto found = origins().find(set.number);
  SetOrigin origin = found == origins().end() ? SetOrigin{} : found->second;
  auto describe = [&](std::uint32_t index) {
    std::vector<ValuePtr> items{makeInteger(origin.method), makeEntityName(kModelSpace, index),
                                makeInteger(0)};
    if (origin.method == 1)
      items.push_back(makeList({makeInteger(0), pointValue(origin.shape.front())}));
    else if (origin.method >= 2)
      items.push_back(makeInteger(-1));
    return makeList(items);
  };
  std::vector<ValuePtr> out;
  if (args.size() > 1 && args[1]) {
    double index =
        is(args[1], Kind::Real) ? std::floor(as<Real>(args[1]).value) : integerValue(args[1]);
    if (!(index >= 0) || index >= static_cast<double>(set.entities.size())) return nullptr;
    out.push_back(describe(set.entities[static_cast<std::size_t>(index)]));
  } else {
    for (std::uint32_t index : set.entities) out.push_back(describe(index));
  }
  if (origin.method >= 2) {
    std::vector<ValuePtr> polygon{makeInteger(-1)};
    for (const Point3& p : origin.shape)
      polygon.push_back(makeList({makeInteger(0), pointValue(p)}));
    out.push_back(makeList(polygon));
  }
  return makeList(out);
}

// (sssetfirst GRIPSET [PICKSET]): PICKSET becomes the implied selection
// that ssget "I" and ssgetfirst give; there are no grips to show.
ValuePtr sssetfirst(Interpreter&, const Arguments& args) {
  ValuePtr pickset = args.size() > 1 ? args[1] : nullptr;
  if (args[0]) selectionSetValue(args[0]);
  impliedSelection() = pickset ? selectionSetValue(pickset).entities : std::vector<std::uint32_t>{};
  return makeList({args[0], pickset});
}

// (ssgetfirst): (nil PICKSET), the implied selection or nil.
ValuePtr ssgetfirst(Interpreter&, const Arguments&) {
  std::vector<std::uint32_t> implied;
  const EntityList& modelSpace = Drawing::current().modelSpace();
  for (std::uint32_t index : impliedSelection())
    if (index < modelSpace.size() && !modelSpace.erased(index)) implied.push_back(index);
  ValuePtr pickset = implied.empty() ? nullptr : newSelectionSet(std::move(implied));
  return makeList({nullptr, pickset});
}

}  // namespace

ValuePtr newSelectionSet(std::vector<std::uint32_t> entities) {
  return newValue<SelectionSet>(std::move(entities), ++setsMade);
}

void addSelectionSetFunctions(Interpreter& lisp) {
  setsMade = 0;
  origins().clear();
  impliedSelection().clear();
  lisp.defineBuiltin(L"SSGET", ssget, 0, -1);
  lisp.defineBuiltin(L"SSLENGTH", sslength, 1, 1);
  lisp.defineBuiltin(L"SSNAME", ssname, 2, 2);
  lisp.defineBuiltin(L"SSADD", ssadd, 0, 2);
  lisp.defineBuiltin(L"SSDEL", ssdel, 2, 2);
  lisp.defineBuiltin(L"SSMEMB", ssmemb, 2, 2);
  lisp.defineBuiltin(L"SSNAMEX", ssnamex, 1, 2);
  lisp.defineBuiltin(L"SSSETFIRST", sssetfirst, 1, 2);
  lisp.defineBuiltin(L"SSGETFIRST", ssgetfirst, 0, 0);
}

}  // namespace standin::lisp
