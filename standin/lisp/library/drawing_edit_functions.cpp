// Making and changing the drawing from LISP: entget with extended data,
// entmake entmakex entmod entupd, handles (handent), table records as
// entity names (tblobjname), snvalid and regapp.
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <optional>

#include "builtins.h"
#include "drawing_values.h"
#include "host_api.h"
#include "printer.h"
#include "result_buffers.h"
#include "system_variables.h"

namespace standin::lisp {
namespace {

Drawing& drawing() { return Drawing::current(); }

// Extended data given on a POLYLINE header, for the polyline its SEQEND makes.
std::optional<ExtendedDataByApplication> polylineData;

const ValuePtr* findGroup(const ValuePtr& list, int code) {
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& group = as<Cons>(rest).car;
    if (is(group, Kind::Cons) && is(as<Cons>(group).car, Kind::Integer) &&
        as<Integer>(as<Cons>(group).car).value == code)
      return &as<Cons>(rest).car;
  }
  return nullptr;
}

void applyExtendedData(const EntityKey& key, const ExtendedDataByApplication& data) {
  for (const ExtendedData& d : data) drawing().extras.setExtendedData(key, d.application, d.groups);
}

std::wstring typeOf(const ValuePtr& list) {
  const ValuePtr* type = findGroup(list, 0);
  if (type == nullptr || !is(as<Cons>(*type).cdr, Kind::String)) return L"";
  std::wstring out;
  for (wchar_t c : as<String>(as<Cons>(*type).cdr).text) out.push_back(upperOf(c));
  return out;
}

bool validName(const std::wstring& name, bool pipeInside);

// A group's value of the kind asked, or null.
ValuePtr groupValue(const ValuePtr& list, int code) {
  const ValuePtr* group = findGroup(list, code);
  return group == nullptr ? nullptr : as<Cons>(*group).cdr;
}
std::optional<std::wstring> groupText(const ValuePtr& list, int code) {
  ValuePtr v = groupValue(list, code);
  if (!is(v, Kind::String)) return std::nullopt;
  return as<String>(v).text;
}
std::optional<double> groupNumber(const ValuePtr& list, int code) {
  ValuePtr v = groupValue(list, code);
  if (!isNumber(v)) return std::nullopt;
  return numberValue(v);
}

// A LAYER, LTYPE, STYLE or APPID record made from its list: false when
// its name is missing, not valid or taken, or a group is refused.
bool makeTableRecord(const std::wstring& type, const ValuePtr& list) {
  std::optional<std::wstring> name = groupText(list, 2);
  if (!name || !validName(*name, false)) return false;
  Drawing& d = drawing();
  auto flags = static_cast<std::int16_t>(groupNumber(list, 70).value_or(0));
  if (type == L"LAYER") {
    if (d.layers().find(*name)) return false;
    Layer layer;
    layer.name = *name;
    layer.flags = flags;
    if (std::optional<double> colour = groupNumber(list, 62)) {
      if (*colour == 0 || std::fabs(*colour) > 255) return false;
      layer.colour = static_cast<std::int16_t>(*colour);
    }
    if (std::optional<std::wstring> linetype = groupText(list, 6)) {
      std::optional<std::uint32_t> found = d.linetypes().find(*linetype);
      if (!found) return false;
      layer.linetype = static_cast<std::uint16_t>(*found);
    }
    d.layers()[d.layers().intern(*name)] = layer;
    return true;
  }
  if (type == L"LTYPE") {
    if (d.linetypes().find(*name)) return false;
    Linetype linetype;
    linetype.name = *name;
    linetype.description = groupText(list, 3).value_or(L"");
    for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const ValuePtr& group = as<Cons>(rest).car;
      if (is(group, Kind::Cons) && is(as<Cons>(group).car, Kind::Integer) &&
          as<Integer>(as<Cons>(group).car).value == 49 && isNumber(as<Cons>(group).cdr))
        linetype.pattern.push_back(numberValue(as<Cons>(group).cdr));
    }
    d.linetypes()[d.linetypes().intern(*name)] = linetype;
    return true;
  }
  if (type == L"STYLE") {
    if (d.styles().find(*name)) return false;
    TextStyle style;
    style.name = *name;
    style.flags = flags;
    style.font = groupText(list, 3).value_or(L"txt");
    style.bigFont = groupText(list, 4).value_or(L"");
    style.fixedHeight = groupNumber(list, 40).value_or(0);
    style.widthFactor = groupNumber(list, 41).value_or(1);
    style.obliqueAngle = groupNumber(list, 50).value_or(0);
    style.generation = static_cast<std::int16_t>(groupNumber(list, 71).value_or(0));
    if (style.fixedHeight < 0 || !(style.widthFactor > 0)) return false;
    d.styles()[d.styles().intern(*name)] = style;
    return true;
  }
  // APPID
  if (d.extras.findApplication(*name)) return false;
  d.extras.registerApplication(*name);
  return true;
}

// entmake's work: the name of what the list made (a polyline's part: the
// polyline it goes into; an ENDBLK: the block's name), T for an entity
// made into a block being defined, or null when the host refused it.
ValuePtr make(const ValuePtr& list) {
  if (!list) return nullptr;
  if (list->kind != Kind::Cons) badArgumentType(L"listp", list);
  std::wstring kind = typeOf(list);
  if (kind == L"LAYER" || kind == L"LTYPE" || kind == L"STYLE" || kind == L"APPID")
    return makeTableRecord(kind, list) ? trueValue() : nullptr;
  bool intoBlock = drawing().blockOpen();
  std::optional<ExtendedDataByApplication> data;
  if (const ValuePtr* group = findGroup(list, -3)) {
    data = readExtendedData(drawing(), as<Cons>(*group).cdr);
    if (!data) return nullptr;
  }
  resbuf* description = toDescription(list);
  if (description == nullptr) return nullptr;
  EntityList& modelSpace = drawing().modelSpace();
  std::size_t before = modelSpace.size();
  int status = acdbEntMake(description);
  freeChain(description);
  if (status != RTNORM) return nullptr;
  if (kind == L"ENDBLK") return makeString(drawing().blocks()[drawing().lastBlockDefined()].name);
  if (intoBlock || kind == L"BLOCK") return trueValue();
  std::wstring type = kind;
  auto made = static_cast<std::uint32_t>(before);
  if (modelSpace.size() > before) {
    const auto& given = type == L"SEQEND" ? polylineData : data;
    if (given) applyExtendedData({kModelSpace, made, 0}, *given);
    polylineData.reset();
  } else if (type == L"POLYLINE") {
    polylineData = data;
  }
  return makeEntityName(kModelSpace, made);
}

ValuePtr entmake(Interpreter&, const Arguments& args) {
  if (args.empty()) return nullptr;
  ValuePtr made = make(args[0]);
  if (is(made, Kind::String)) return made;  // ENDBLK: the block's name
  return made ? args[0] : nullptr;
}

ValuePtr entmakex(Interpreter&, const Arguments& args) {
  if (args.empty()) return nullptr;
  return make(args[0]);
}

// Table records have names of their own, beyond every container.
constexpr std::uint32_t kTableRecords = 0xFFFFFF00u;

std::optional<Table> recordTable(const EntityName& name) {
  if (name.container < kTableRecords || name.container - kTableRecords >= 5) return std::nullopt;
  return static_cast<Table>(name.container - kTableRecords);
}

// (entget NAME [APPLICATIONS]): with the extended data of the applications
// named (wildcards allowed) as a last -3 group.
ValuePtr entget(Interpreter&, const Arguments& args) {
  const EntityName& name = entityNameValue(args[0]);
  const ValuePtr patterns = args.size() == 2 ? args[1] : nullptr;
  if (patterns && patterns->kind != Kind::Cons) badArgumentType(L"listp", patterns);
  if (std::optional<Table> table = recordTable(name)) {
    if (name.index >= tableSize(drawing(), *table)) return nullptr;
    ValuePtr entry = tableEntry(drawing(), *table, name.index);
    return cons(cons(makeInteger(-1), args[0]),
                cons(cons(makeInteger(5), makeString(handleText(drawing(), name))), entry));
  }
  ValuePtr data = entityData(drawing(), name);
  if (!data || !patterns) return data;
  ValuePtr extended = extendedDataGroup(drawing(), name, patterns);
  if (!extended) return data;
  Arguments items;
  for (ValuePtr rest = data; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    items.push_back(as<Cons>(rest).car);
  items.push_back(extended);
  return makeList(items);
}

// Groups entmod leaves to the host: names, the handle, subclass markers.
bool keptByHost(int code) {
  return code == -1 || code == -2 || code == 5 || code == 100 || code == 330 || code == -3;
}

// (entmod LIST): changes the entity LIST's -1 group names, group by group,
// through entmake's checks; LIST, or nil when the host refuses it.
ValuePtr entmod(Interpreter&, const Arguments& args) {
  const ValuePtr& list = args[0];
  if (!list || list->kind != Kind::Cons) badArgumentType(L"listp", list);
  const ValuePtr* nameGroup = findGroup(list, -1);
  if (nameGroup == nullptr || !is(as<Cons>(*nameGroup).cdr, Kind::EntityName)) return nullptr;
  const EntityName& name = as<EntityName>(as<Cons>(*nameGroup).cdr);
  ValuePtr current = entityData(drawing(), name);
  if (!current) return nullptr;
  std::wstring type = typeOf(list);
  if (!type.empty() && type != typeOf(current)) return nullptr;
  std::optional<ExtendedDataByApplication> data;
  if (const ValuePtr* group = findGroup(list, -3)) {
    data = readExtendedData(drawing(), as<Cons>(*group).cdr);
    if (!data) return nullptr;
  }
  // The entity's groups, each replaced by the first of its code in LIST;
  // groups it lacks are added.
  Arguments merged;
  std::vector<bool> used;
  Arguments given;
  ValuePtr rest = list;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) given.push_back(as<Cons>(rest).car);
  if (rest) throw LispError{L"bad DXF group: " + printed(rest, true)};
  used.assign(given.size(), false);
  auto codeOf = [](const ValuePtr& group) {
    return is(group, Kind::Cons) && is(as<Cons>(group).car, Kind::Integer)
               ? as<Integer>(as<Cons>(group).car).value
               : 0x7FFFFFFF;
  };
  for (ValuePtr r = current; is(r, Kind::Cons); r = as<Cons>(r).cdr) {
    ValuePtr group = as<Cons>(r).car;
    int code = codeOf(group);
    if (!keptByHost(code))
      for (std::size_t i = 0; i < given.size(); ++i)
        if (!used[i] && codeOf(given[i]) == code) {
          group = given[i];
          used[i] = true;
          break;
        }
    merged.push_back(group);
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    int code = codeOf(given[i]);
    if (code == 0x7FFFFFFF) throw LispError{L"bad DXF group: " + printed(given[i], true)};
    if (!used[i] && !keptByHost(code)) merged.push_back(given[i]);
  }
  if (type == L"SEQEND") {
    if (data) applyExtendedData(keyOf(name), *data);
    return list;
  }
  resbuf* description = toDescription(makeList(merged));
  if (description == nullptr) return nullptr;
  int status = drawing().remake(name.container, name.index, name.part, description);
  freeChain(description);
  if (status != RTNORM) return nullptr;
  if (data) applyExtendedData(keyOf(name), *data);
  return list;
}

// (entupd NAME): the console draws nothing until asked, so there is
// nothing to regenerate; NAME while its entity exists.
ValuePtr entupd(Interpreter&, const Arguments& args) {
  return entityExists(drawing(), entityNameValue(args[0])) ? args[0] : nullptr;
}

// ERRNO 13, the error-code table's "invalid handle".
ValuePtr invalidHandle() {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = 13;
  setVariable(L"ERRNO", node);
  return nullptr;
}

// (handent HANDLE): the entity (erased ones too, so entdel can restore
// them) or table record with that handle; nil and ERRNO 13 for none.
ValuePtr handent(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  if (text.empty() || text.size() > 16) return invalidHandle();
  std::uint64_t handle = 0;
  for (wchar_t c : text) {
    int digit = c >= L'0' && c <= L'9'   ? c - L'0'
                : c >= L'A' && c <= L'F' ? c - L'A' + 10
                : c >= L'a' && c <= L'f' ? c - L'a' + 10
                                         : -1;
    if (digit < 0) return invalidHandle();
    handle = handle * 16 + static_cast<std::uint64_t>(digit);
  }
  std::optional<EntityKey> key = drawing().extras.entityOf(handle);
  if (!key) return invalidHandle();
  EntityName name((*key)[0], (*key)[1], (*key)[2]);
  if (std::optional<Table> table = recordTable(name))
    return name.index < tableSize(drawing(), *table) ? makeEntityName((*key)[0], (*key)[1])
                                                     : invalidHandle();
  const EntityList* list = containerOf(drawing(), name.container);
  if (list == nullptr || name.index >= list->size() || name.part > partsOf(*list, name.index))
    return invalidHandle();
  return makeEntityName((*key)[0], (*key)[1], (*key)[2]);
}

// (tblobjname TABLE NAME): the record's entity name, for entget.
ValuePtr tblobjname(Interpreter&, const Arguments& args) {
  Table table = tableNamed(stringValue(args[0]));
  const std::wstring& name = stringValue(args[1]);
  std::optional<std::size_t> found = tableFind(drawing(), table, name);
  if (!found) return nullptr;
  return makeEntityName(kTableRecords + static_cast<std::uint32_t>(table),
                        static_cast<std::uint32_t>(*found));
}

bool extendedNames() {
  resbuf node{};
  node.restype = RTNONE;
  if (getVariable(L"EXTNAMES", &node) != RTNORM) return true;
  return node.restype != RTSHORT || node.resval.rint != 0;
}

// Symbol table names: with EXTNAMES 1 anything but control characters and
// < > / \ " : ; ? * | , = ` (a | inside the name when FLAG is 1); with
// EXTNAMES 0 letters, digits, $ _ and - only, up to 31 of them.
bool validName(const std::wstring& name, bool pipeInside) {
  if (name.empty()) return false;
  if (!extendedNames()) {
    if (name.size() > 31) return false;
    for (wchar_t c : name)
      if (!((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') ||
            c == L'$' || c == L'_' || c == L'-'))
        return false;
    return true;
  }
  for (std::size_t i = 0; i < name.size(); ++i) {
    wchar_t c = name[i];
    if (c < 32 || c == 127) return false;
    if (c == L'|') {
      if (!pipeInside || i == 0 || i + 1 == name.size()) return false;
      continue;
    }
    if (std::wcschr(L"<>/\\\":;?*,=`", c) != nullptr) return false;
  }
  return true;
}

ValuePtr snvalid(Interpreter&, const Arguments& args) {
  const std::wstring& name = stringValue(args[0]);
  bool pipe = args.size() == 2 && args[1] && integerValue(args[1]) == 1;
  return boolean(validName(name, pipe));
}

// (regapp APPLICATION): the name when newly registered, nil when it was
// already or is no valid name.
ValuePtr regapp(Interpreter&, const Arguments& args) {
  const std::wstring& name = stringValue(args[0]);
  if (!validName(name, false) || drawing().extras.findApplication(name)) return nullptr;
  drawing().extras.registerApplication(name);
  return args[0];
}

}  // namespace

void addDrawingEditFunctions(Interpreter& lisp) {
  polylineData.reset();
  lisp.defineBuiltin(L"ENTGET", entget, 1, 2);
  lisp.defineBuiltin(L"ENTMAKE", entmake, 0, 1);
  lisp.defineBuiltin(L"ENTMAKEX", entmakex, 0, 1);
  lisp.defineBuiltin(L"ENTMOD", entmod, 1, 1);
  lisp.defineBuiltin(L"ENTUPD", entupd, 1, 1);
  lisp.defineBuiltin(L"HANDENT", handent, 1, 1);
  lisp.defineBuiltin(L"TBLOBJNAME", tblobjname, 2, 2);
  lisp.defineBuiltin(L"SNVALID", snvalid, 1, 2);
  lisp.defineBuiltin(L"REGAPP", regapp, 1, 1);
}

}  // namespace standin::lisp
