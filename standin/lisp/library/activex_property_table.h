// Entities' properties as tables: each property's name, the kinds of entity
// that have it and the group of entget's list it reads and entmod changes,
// or the functions that work it out. A table makes a family of the
// ActiveX tables (see activex.h).
#ifndef NORVALE_STANDIN_LISP_ACTIVEX_PROPERTY_TABLE_H
#define NORVALE_STANDIN_LISP_ACTIVEX_PROPERTY_TABLE_H

#include <cstdint>
#include <string>
#include <vector>

#include "activex.h"

namespace standin::lisp::activex {

enum class Type { Point, Real, Integer, String, Boolean };

constexpr std::uint32_t bit(EntityKind k) { return 1u << static_cast<unsigned>(k); }
inline constexpr std::uint32_t kAll = 0xFFFFFFFFu;
inline constexpr std::uint32_t kLine = bit(EntityKind::Line), kCircle = bit(EntityKind::Circle),
                               kArc = bit(EntityKind::Arc), kPoint = bit(EntityKind::Point),
                               kText = bit(EntityKind::Text), kInsert = bit(EntityKind::Insert),
                               kPolyline = bit(EntityKind::Polyline),
                               kMText = bit(EntityKind::MText),
                               kAttribute = bit(EntityKind::Attribute),
                               kDimension = bit(EntityKind::Dimension),
                               kHatch = bit(EntityKind::Hatch), kEllipse = bit(EntityKind::Ellipse),
                               kSpline = bit(EntityKind::Spline), kLeader = bit(EntityKind::Leader),
                               kSolid = bit(EntityKind::Solid);

using Getter = ValuePtr (*)(Interpreter&, const VlaObject&);
using Putter = void (*)(Interpreter&, const VlaObject&, const ValuePtr&);

// A property read from group `group` of entget's list (its default when
// the list leaves the group out), or worked out by `get` and `put`.
struct Property {
  const wchar_t* name;
  std::uint32_t kinds;
  int group;
  Type type;
  bool readOnly;
  const wchar_t* fallback = nullptr;  // the value without the group, as LISP reads it
  Getter get = nullptr;
  Putter put = nullptr;
  // Of the entities of those kinds, those that have it (a kind of
  // dimension); null for all.
  bool (*applies)(const VlaObject&) = nullptr;
};

// A table with its names' upper case, worked out once, not per lookup.
struct PropertyTable {
  std::vector<Property> properties;
  std::vector<std::wstring> uppers;
  explicit PropertyTable(std::vector<Property> table);
};

std::vector<std::wstring> tableNames(const PropertyTable& t, bool methods);
std::vector<std::wstring> tableProperties(const PropertyTable& t, const VlaObject& o);
bool tableGet(const PropertyTable& t, Interpreter& lisp, const VlaObject& o,
              const std::wstring& upper, ValuePtr& out);
bool tablePut(const PropertyTable& t, Interpreter& lisp, const VlaObject& o,
              const std::wstring& upper, const ValuePtr& value);
bool tableReadOnly(const PropertyTable& t, const VlaObject& o, const std::wstring& upper);

// The family of a table's properties; it has no methods.
template <const PropertyTable& (*Table)()>
Family tableFamily() {
  return {[](bool methods) { return tableNames(Table(), methods); },
          [](const VlaObject& o) { return tableProperties(Table(), o); },
          [](const VlaObject&) { return std::vector<std::wstring>{}; },
          [](Interpreter& lisp, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
            return tableGet(Table(), lisp, o, upper, out);
          },
          [](Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const ValuePtr& v) {
            return tablePut(Table(), lisp, o, upper, v);
          },
          [](Interpreter&, const VlaObject&, const std::wstring&, const Arguments&, ValuePtr&) {
            return false;
          },
          [](const VlaObject& o, const std::wstring& upper) {
            return tableReadOnly(Table(), o, upper);
          }};
}

// The list holding an entity object's entity, to change it in place.
EntityList& mutableList(const VlaObject& o);

}  // namespace standin::lisp::activex

#endif
