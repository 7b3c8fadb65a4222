// The lookups every property table shares: a property found by kind and
// name, read from its group or its function and changed through entmod.
#include "activex_property_table.h"

#include <cwchar>
#include <optional>
#include <utility>

#include "builtins.h"
#include "drawing_values.h"

namespace standin::lisp::activex {
namespace {

bool isEntity(const VlaObject& o) { return static_cast<Of>(o.of) == Of::Entity; }

bool applies(const Property& p, const VlaObject& o) { return p.applies == nullptr || p.applies(o); }

const Property* find(const PropertyTable& t, const VlaObject& o, const std::wstring& upper) {
  if (!isEntity(o)) return nullptr;
  std::uint32_t kind = bit(entityKindOf(o));
  for (std::size_t i = 0; i < t.properties.size(); ++i)
    if ((t.properties[i].kinds & kind) != 0 && t.uppers[i] == upper && applies(t.properties[i], o))
      return &t.properties[i];
  return nullptr;
}

ValuePtr fromGroup(const Property& p, const ValuePtr* value) {
  if (value == nullptr) {
    if (p.fallback == nullptr) return nullptr;
    switch (p.type) {
      case Type::String:
        return makeString(p.fallback);
      case Type::Point:
        return pointVariant({0, 0, 1});  // a normal, the one point with a fallback
      case Type::Integer:
        return makeInteger(static_cast<std::int32_t>(std::wcstol(p.fallback, nullptr, 10)));
      case Type::Boolean:
        return vlaBoolean(std::wcstol(p.fallback, nullptr, 10) != 0);
      default:
        return makeReal(std::wcstod(p.fallback, nullptr));
    }
  }
  switch (p.type) {
    case Type::Point: {
      std::optional<Point3> point = pointOf(*value);
      return point ? pointVariant(*point) : *value;
    }
    case Type::Boolean:
      return vlaBoolean(truth(*value));
    default:
      return *value;
  }
}

ValuePtr toGroup(const Property& p, const ValuePtr& v) {
  switch (p.type) {
    case Type::Point: {
      std::optional<Point3> point = pointOf(v);
      if (!point) automationError(L"Invalid input");
      return makeList({makeReal(point->x), makeReal(point->y), makeReal(point->z)});
    }
    case Type::Real:
      return makeReal(realArgument(v));
    case Type::Integer:
      return makeInteger(static_cast<std::int32_t>(realArgument(v)));
    case Type::String: {
      ValuePtr text = is(v, Kind::Variant) ? plain(v) : v;
      return makeString(stringValue(text));
    }
    case Type::Boolean:
      return makeInteger(truth(v) ? 1 : 0);
  }
  return v;
}

}  // namespace

PropertyTable::PropertyTable(std::vector<Property> table) : properties(std::move(table)) {
  for (const Property& p : properties) uppers.push_back(upperName(p.name));
}

EntityList& mutableList(const VlaObject& o) {
  Drawing& d = drawing();
  return o.container == 0 ? d.modelSpace() : d.blocks()[o.container - 1].entities;
}

std::vector<std::wstring> tableNames(const PropertyTable& t, bool methods) {
  std::vector<std::wstring> out;
  if (!methods)
    for (const Property& p : t.properties) out.push_back(p.name);
  return out;
}

std::vector<std::wstring> tableProperties(const PropertyTable& t, const VlaObject& o) {
  std::vector<std::wstring> out;
  if (!isEntity(o)) return out;
  std::uint32_t kind = bit(entityKindOf(o));
  for (const Property& p : t.properties)
    if ((p.kinds & kind) != 0 && applies(p, o)) out.push_back(p.name);
  return out;
}

bool tableGet(const PropertyTable& t, Interpreter& lisp, const VlaObject& o,
              const std::wstring& upper, ValuePtr& out) {
  const Property* p = find(t, o, upper);
  if (p == nullptr) return false;
  if (p->get != nullptr) {
    out = p->get(lisp, o);
    return true;
  }
  out = fromGroup(*p, groupOf(entityList(lisp, o), p->group));
  return true;
}

bool tablePut(const PropertyTable& t, Interpreter& lisp, const VlaObject& o,
              const std::wstring& upper, const ValuePtr& v) {
  const Property* p = find(t, o, upper);
  if (p == nullptr) return false;
  if (p->readOnly) unknownName(p->name);
  if (p->put != nullptr) {
    p->put(lisp, o, v);
    return true;
  }
  ValuePtr value = toGroup(*p, v);
  if (!changeEntity(lisp, withGroup(entityList(lisp, o), p->group, value)))
    automationError(L"Invalid input");
  return true;
}

bool tableReadOnly(const PropertyTable& t, const VlaObject& o, const std::wstring& upper) {
  const Property* p = find(t, o, upper);
  return p != nullptr && p->readOnly;
}

}  // namespace standin::lisp::activex
