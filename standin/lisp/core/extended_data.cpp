// Extended data as LISP lists: entget's (-3 ("APP" (1000 . "text") ...))
// group and the same group read back from entmake and entmod lists.
#include <cstdint>

#include "builtins.h"
#include "drawing_values.h"
#include "result_buffers.h"
#include "wildcard.h"

namespace standin::lisp {
namespace {

ValuePtr groupValue(const ExtendedGroup& g) {
  switch (valueKindOf(g.code)) {
    case ValueKind::Point:
      return makeList({makeReal(g.point.x), makeReal(g.point.y), makeReal(g.point.z)});
    case ValueKind::Real:
      return makeReal(g.real);
    case ValueKind::Short:
    case ValueKind::Long:
      return makeInteger(g.integer);
    default:
      return makeString(g.text);
  }
}

ValuePtr applicationList(const Drawing& drawing, const ExtendedData& data) {
  Arguments items{makeString(drawing.extras.applicationName(data.application))};
  for (const ExtendedGroup& g : data.groups)
    items.push_back(cons(makeInteger(g.code), groupValue(g)));
  return makeList(items);
}

bool matchesAny(const std::wstring& name, const ValuePtr& patterns) {
  for (ValuePtr rest = patterns; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    if (is(as<Cons>(rest).car, Kind::String) &&
        wildcardMatch(name, as<String>(as<Cons>(rest).car).text, true))
      return true;
  return false;
}

// One group of extended data from (CODE . VALUE); false when it is none.
bool readGroup(const ValuePtr& element, ExtendedGroup& out) {
  if (!is(element, Kind::Cons) || !is(as<Cons>(element).car, Kind::Integer)) return false;
  std::int32_t code = as<Integer>(as<Cons>(element).car).value;
  const ValuePtr& value = as<Cons>(element).cdr;
  // 1001 names the application, which the list already does.
  if (code < 1000 || code > 1071 || code == 1001) return false;
  out.code = static_cast<std::int16_t>(code);
  switch (valueKindOf(code)) {
    case ValueKind::Text:
      if (!is(value, Kind::String)) return false;
      out.text = as<String>(value).text;
      // 1002 only opens or closes a list of groups.
      return code != 1002 || out.text == L"{" || out.text == L"}";
    case ValueKind::Real:
      if (!isNumber(value)) return false;
      out.real = numberValue(value);
      return true;
    case ValueKind::Point: {
      double c[3] = {0, 0, 0};
      int n = 0;
      ValuePtr rest = value;
      for (; is(rest, Kind::Cons) && isNumber(as<Cons>(rest).car) && n < 3;
           rest = as<Cons>(rest).cdr)
        c[n++] = numberValue(as<Cons>(rest).car);
      if (rest || n < 2) return false;
      out.point = Point3{c[0], c[1], c[2]};
      return true;
    }
    case ValueKind::Short:
      if (!is(value, Kind::Integer)) return false;
      out.integer = as<Integer>(value).value;
      return out.integer >= -32768 && out.integer <= 32767;
    case ValueKind::Long:
      if (!is(value, Kind::Integer)) return false;
      out.integer = as<Integer>(value).value;
      return true;
    case ValueKind::None:
      break;
  }
  return false;
}

}  // namespace

ValuePtr extendedDataGroup(const Drawing& drawing, const EntityName& name,
                           const ValuePtr& patterns) {
  const std::vector<ExtendedData>* all = drawing.extras.extendedData(keyOf(name));
  if (all == nullptr) return nullptr;
  Arguments items;
  for (const ExtendedData& data : *all)
    if (matchesAny(drawing.extras.applicationName(data.application), patterns))
      items.push_back(applicationList(drawing, data));
  if (items.empty()) return nullptr;
  return cons(makeInteger(-3), makeList(items));
}

ValuePtr fullData(const Drawing& drawing, const EntityName& name) {
  ValuePtr data = entityData(drawing, name, false);
  const std::vector<ExtendedData>* all = drawing.extras.extendedData(keyOf(name));
  if (all == nullptr) return data;
  Arguments items;
  for (ValuePtr rest = data; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
    items.push_back(as<Cons>(rest).car);
  for (const ExtendedData& d : *all)
    for (const ExtendedGroup& g : d.groups)
      items.push_back(cons(makeInteger(g.code), groupValue(g)));
  return makeList(items);
}

bool hasExtendedData(const Drawing& drawing, const EntityName& name, const std::wstring& pattern) {
  const std::vector<ExtendedData>* all = drawing.extras.extendedData(keyOf(name));
  if (all == nullptr) return false;
  for (const ExtendedData& d : *all)
    if (wildcardMatch(drawing.extras.applicationName(d.application), pattern, true)) return true;
  return false;
}

std::optional<ExtendedDataByApplication> readExtendedData(const Drawing& drawing,
                                                          const ValuePtr& value) {
  ExtendedDataByApplication out;
  ValuePtr rest = value;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& item = as<Cons>(rest).car;
    if (!is(item, Kind::Cons) || !is(as<Cons>(item).car, Kind::String)) return std::nullopt;
    std::optional<std::uint32_t> application =
        drawing.extras.findApplication(as<String>(as<Cons>(item).car).text);
    if (!application) return std::nullopt;
    ExtendedData data{*application, {}};
    ValuePtr g = as<Cons>(item).cdr;
    int depth = 0;  // of the 1002 braces
    for (; is(g, Kind::Cons); g = as<Cons>(g).cdr) {
      ExtendedGroup group;
      if (!readGroup(as<Cons>(g).car, group)) return std::nullopt;
      if (group.code == 1002) depth += group.text == L"{" ? 1 : -1;
      if (depth < 0) return std::nullopt;
      data.groups.push_back(std::move(group));
    }
    if (g || depth != 0) return std::nullopt;
    out.push_back(std::move(data));
  }
  if (rest) return std::nullopt;
  return out;
}

}  // namespace standin::lisp
