// Selection sets as the host's objects: the document's SelectionSets collection, its named
// sets and the active and pickfirst sets. A set holds model space's main entities by index, as
// ssget's sets do, but apart from them; its Select methods run ssget's modes and filters.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>

#include "activex.h"
#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"

namespace standin::lisp::activex {
namespace {

Of ofOf(const VlaObject& o) { return static_cast<Of>(o.of); }

struct NamedSet {
  NamedSet(std::wstring n, std::vector<std::uint32_t> e, bool d)
      : name(std::move(n)), entities(std::move(e)), deleted(d) {}
  std::wstring name;
  std::vector<std::uint32_t> entities;
  bool deleted = false;
  std::uint64_t changes = 0;  // of `entities`, which every change counts
  // What `living` found, and for which changes and model space's stamp:
  // applications walk a set by Count and Item, one call an entity.
  std::vector<std::uint32_t> alive;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> aliveFor;
};

// Slots never come back after a set is deleted, so that an object held
// of a deleted set never shows a new one.
constexpr std::uint32_t kActive = 0, kPickfirst = 1, kFirstNamed = 2;
std::vector<NamedSet>& sets() {
  static std::vector<NamedSet> kept;
  if (kept.empty()) kept = {{L"CURRENT", {}, false}, {L"PICKFIRST", {}, false}};
  return kept;
}

NamedSet& setOf(const VlaObject& o) {
  NamedSet& s = sets()[o.index];
  if (s.deleted) automationError(L"Object was erased");
  return s;
}

// What the set holds now: entities erased since drop out (and come back
// with UNDO).
const std::vector<std::uint32_t>& living(NamedSet& s) {
  const EntityList& modelSpace = drawing().modelSpace();
  std::pair<std::uint64_t, std::uint64_t> now{s.changes, modelSpace.stamp()};
  if (s.aliveFor == now) return s.alive;
  s.alive.clear();
  for (std::uint32_t i : s.entities)
    if (i < modelSpace.size() && !modelSpace.erased(i)) s.alive.push_back(i);
  s.aliveFor = now;
  return s.alive;
}

void addEntities(NamedSet& s, const std::vector<std::uint32_t>& more) {
  std::unordered_set<std::uint32_t> held(s.entities.begin(), s.entities.end());
  for (std::uint32_t i : more)
    if (held.insert(i).second) {
      s.entities.push_back(i);
      ++s.changes;
    }
}

const ValuePtr& argument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return args[i];
}

// The entities of an array of objects (AddItems, RemoveItems): model
// space's main entities, as a set holds no others.
std::vector<std::uint32_t> entitiesOf(const ValuePtr& items) {
  std::vector<std::uint32_t> out;
  ValuePtr list = plain(items);
  if (is(list, Kind::VlaObject)) list = makeList({list});
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& item = as<Cons>(rest).car;
    const VlaObject& o = objectValue(is(item, Kind::Variant) ? plain(item) : item);
    if (ofOf(o) != Of::Entity || o.container != kModelSpace) automationError(L"Invalid input");
    checkEntity(o);
    if (isAttribute(drawing().modelSpace(), o.index)) automationError(L"Invalid input");
    out.push_back(o.index);
  }
  return out;
}

// FilterType and FilterData, two arrays of the same length, as ssget's
// filter list: ((CODE . VALUE) ...), a point's value as its coordinates.
ValuePtr filterList(const Arguments& args, std::size_t at) {
  if (args.size() <= at || !args[at]) return nullptr;
  ValuePtr codes = plain(args[at]);
  ValuePtr values = plain(argument(args, at + 1));
  if (!is(codes, Kind::Cons)) codes = makeList({codes});
  if (!is(values, Kind::Cons)) values = makeList({values});
  std::vector<ValuePtr> groups;
  ValuePtr v = values;
  for (ValuePtr c = codes; is(c, Kind::Cons); c = as<Cons>(c).cdr, v = as<Cons>(v).cdr) {
    if (!is(v, Kind::Cons)) automationError(L"Invalid argument");
    groups.push_back(cons(plain(as<Cons>(c).car), plain(as<Cons>(v).car)));
  }
  if (is(v, Kind::Cons)) automationError(L"Invalid argument");
  return makeList(groups);
}

ValuePtr pointList(const Point3& p) {
  return makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

// Coordinates three by three, as SelectByPolygon and Select's fences take them.
ValuePtr pointsList(const ValuePtr& value) {
  std::optional<std::vector<double>> n = numbersOf(value);
  if (!n || n->empty() || n->size() % 3 != 0) automationError(L"Invalid argument");
  std::vector<ValuePtr> points;
  for (std::size_t i = 0; i < n->size(); i += 3)
    points.push_back(pointList({(*n)[i], (*n)[i + 1], (*n)[i + 2]}));
  return makeList(points);
}

Point3 pointArgument(const Arguments& args, std::size_t i) {
  std::optional<Point3> p = pointOf(argument(args, i));
  if (!p) automationError(L"Invalid argument");
  return *p;
}

// What ssget selects with these arguments, added to the set.
void selectInto(Interpreter& lisp, NamedSet& s, Arguments ssgetArgs, const ValuePtr& filter) {
  if (filter) ssgetArgs.push_back(filter);
  ValuePtr got = lisp.call(lisp.value(L"SSGET"), ssgetArgs);
  if (is(got, Kind::SelectionSet)) addEntities(s, as<SelectionSet>(got).entities);
}

// The AcSelect modes by number, as ssget names them.
constexpr const wchar_t* kModes[] = {L"_W", L"_C", L"_F", L"_P", L"_L", L"_X", L"_WP", L"_CP"};
constexpr int kWindow = 0, kCrossing = 1, kFence = 2, kWindowPolygon = 6, kCrossingPolygon = 7;

int modeArgument(const Arguments& args) {
  ValuePtr mode = plain(argument(args, 0));
  if (!isNumber(mode)) automationError(L"Invalid argument");
  double m = numberValue(mode);
  if (!(m >= 0 && m < static_cast<double>(std::size(kModes)))) automationError(L"Invalid input");
  return static_cast<int>(m);
}

bool polygonal(int mode) {
  return mode == kFence || mode == kWindowPolygon || mode == kCrossingPolygon;
}

// Select: a window's two corners, a fence's or polygon's points in one
// array, nothing for the others.
void select(Interpreter& lisp, NamedSet& s, const Arguments& args) {
  int mode = modeArgument(args);
  Arguments ssgetArgs{makeString(kModes[mode])};
  if (mode == kWindow || mode == kCrossing) {
    ssgetArgs.push_back(pointList(pointArgument(args, 1)));
    ssgetArgs.push_back(pointList(pointArgument(args, 2)));
  } else if (polygonal(mode)) {
    ssgetArgs.push_back(pointsList(argument(args, 1)));
  }
  selectInto(lisp, s, ssgetArgs, filterList(args, 3));
}

void selectByPolygon(Interpreter& lisp, NamedSet& s, const Arguments& args) {
  int mode = modeArgument(args);
  if (!polygonal(mode)) automationError(L"Invalid input");
  selectInto(lisp, s, {makeString(kModes[mode]), pointsList(argument(args, 1))},
             filterList(args, 2));
}

std::vector<ValuePtr> namedSets() {
  std::vector<ValuePtr> out;
  for (std::uint32_t i = kFirstNamed; i < sets().size(); ++i)
    if (!sets()[i].deleted) out.push_back(object(Of::SelectionSet, 0, i));
  return out;
}

std::vector<ValuePtr> members(NamedSet& s) {
  std::vector<ValuePtr> out;
  for (std::uint32_t i : living(s)) out.push_back(entityObject(kModelSpace, i));
  return out;
}

ValuePtr addSet(const Arguments& args) {
  const std::wstring& name = stringValue(plain(argument(args, 0)));
  if (name.empty()) automationError(L"Invalid input");
  for (const ValuePtr& held : namedSets())
    if (namesEqual(sets()[as<VlaObject>(held).index].name, name))
      automationError(L"The named selection set exists");
  sets().push_back({name, {}, false});
  return object(Of::SelectionSet, 0, static_cast<std::uint32_t>(sets().size() - 1));
}

ValuePtr namedSet(const Arguments& args) {
  std::vector<ValuePtr> all = namedSets();
  ValuePtr key = plain(argument(args, 0));
  if (is(key, Kind::String)) {
    for (const ValuePtr& i : all)
      if (namesEqual(sets()[as<VlaObject>(i).index].name, as<String>(key).text)) return i;
    automationError(L"Key not found");
  }
  int index = integerValue(key);
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) automationError(L"Invalid index");
  return all[static_cast<std::size_t>(index)];
}

std::vector<std::wstring> names(bool methods) {
  if (methods)
    return {L"Add",           L"AddItems",        L"Clear",
            L"Delete",        L"Erase",           L"Highlight",
            L"Item",          L"RemoveItems",     L"Select",
            L"SelectAtPoint", L"SelectByPolygon", L"SelectOnScreen",
            L"Update"};
  return {L"ActiveSelectionSet",    L"Application",  L"Count", L"Name",
          L"PickfirstSelectionSet", L"SelectionSets"};
}

std::vector<std::wstring> properties(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::Document:
      return {L"ActiveSelectionSet", L"PickfirstSelectionSet", L"SelectionSets"};
    case Of::SelectionSets:
      return {L"Application", L"Count"};
    case Of::SelectionSet:
      return {L"Application", L"Count", L"Name"};
    default:
      return {};
  }
}

std::vector<std::wstring> methods(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::SelectionSets:
      return {L"Add", L"Item"};
    case Of::SelectionSet:
      return {L"AddItems",       L"Clear",       L"Delete", L"Erase",         L"Highlight",
              L"Item",           L"RemoveItems", L"Select", L"SelectAtPoint", L"SelectByPolygon",
              L"SelectOnScreen", L"Update"};
    default:
      return {};
  }
}

bool knows(const VlaObject& o, const std::wstring& upper, bool method) {
  return listed(method ? methods(o) : properties(o), upper);
}

bool get(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
  if (!knows(o, upper, false)) return false;
  if (upper == L"APPLICATION") {
    out = object(Of::Application);
  } else if (upper == L"SELECTIONSETS") {
    out = object(Of::SelectionSets);
  } else if (upper == L"ACTIVESELECTIONSET") {
    // The selection made last, by ssget or a Select method.
    sets()[kActive] = {L"CURRENT", previousSelection(), false};
    out = object(Of::SelectionSet, 0, kActive);
  } else if (upper == L"PICKFIRSTSELECTIONSET") {
    ValuePtr first = lisp.call(lisp.value(L"SSGETFIRST"), {});
    ValuePtr pickset = as<Cons>(as<Cons>(first).cdr).car;
    sets()[kPickfirst] = {L"PICKFIRST",
                          is(pickset, Kind::SelectionSet) ? as<SelectionSet>(pickset).entities
                                                          : std::vector<std::uint32_t>{},
                          false};
    out = object(Of::SelectionSet, 0, kPickfirst);
  } else if (ofOf(o) == Of::SelectionSets) {
    out = makeInteger(static_cast<std::int32_t>(namedSets().size()));
  } else if (upper == L"COUNT") {
    out = makeInteger(static_cast<std::int32_t>(living(setOf(o)).size()));
  } else {
    out = makeString(setOf(o).name);
  }
  return true;
}

bool put(Interpreter&, const VlaObject& o, const std::wstring& upper, const ValuePtr&) {
  if (!knows(o, upper, false)) return false;
  unknownName(upper);
}

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (!knows(o, upper, true)) return false;
  out = nullptr;
  if (ofOf(o) == Of::SelectionSets) {
    out = upper == L"ADD" ? addSet(args) : namedSet(args);
    return true;
  }
  NamedSet& s = setOf(o);
  if (upper == L"ITEM") {
    // One object made, not one per member: applications walk sets by Item.
    const std::vector<std::uint32_t>& held = living(s);
    int index = integerValue(plain(argument(args, 0)));
    if (index < 0 || static_cast<std::size_t>(index) >= held.size())
      automationError(L"Invalid index");
    out = entityObject(kModelSpace, held[static_cast<std::size_t>(index)]);
  } else if (upper == L"ADDITEMS") {
    addEntities(s, entitiesOf(argument(args, 0)));
  } else if (upper == L"REMOVEITEMS") {
    std::vector<std::uint32_t> out = entitiesOf(argument(args, 0));
    std::unordered_set<std::uint32_t> gone(out.begin(), out.end());
    s.entities.erase(std::remove_if(s.entities.begin(), s.entities.end(),
                                    [&](std::uint32_t i) { return gone.count(i) != 0; }),
                     s.entities.end());
    ++s.changes;
  } else if (upper == L"CLEAR") {
    s.entities.clear();
    ++s.changes;
  } else if (upper == L"DELETE") {
    // The active and pickfirst sets come back when next asked for.
    s.entities.clear();
    ++s.changes;
    s.deleted = true;
  } else if (upper == L"ERASE") {
    // Through entdel, so that UNDO brings them back.
    std::vector<std::uint32_t> erased = living(s);
    s.entities.clear();
    ++s.changes;
    for (std::uint32_t i : erased)
      lisp.call(lisp.value(L"ENTDEL"), {makeEntityName(kModelSpace, i)});
  } else if (upper == L"SELECT") {
    select(lisp, s, args);
  } else if (upper == L"SELECTATPOINT") {
    selectInto(lisp, s, {pointList(pointArgument(args, 0))}, filterList(args, 1));
  } else if (upper == L"SELECTBYPOLYGON") {
    selectByPolygon(lisp, s, args);
  } else if (upper == L"SELECTONSCREEN") {
    selectInto(lisp, s, {}, filterList(args, 0));
  }
  // Highlight and Update: there is no screen to show them on.
  return true;
}

bool readOnly(const VlaObject&, const std::wstring&) { return true; }

}  // namespace

Family selectionSetObjects() { return {names, properties, methods, get, put, call, readOnly}; }

std::optional<std::vector<ValuePtr>> setAndDocumentItems(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::SelectionSets:
      return namedSets();
    case Of::SelectionSet:
      return members(setOf(o));
    case Of::Documents:
      return std::vector<ValuePtr>{object(Of::Document)};
    default:
      return std::nullopt;
  }
}

void forgetSelectionSets() { sets().clear(); }

}  // namespace standin::lisp::activex
