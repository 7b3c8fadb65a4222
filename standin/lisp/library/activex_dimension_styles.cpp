// The dimensions' style properties (TextHeight, ArrowheadSize ...): a
// dimension's own override from ACAD's DSTYLE list in its extended data,
// else the dimension variable's value, as the drawing keeps no dimension
// style table. A put writes the override through entmod.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activex.h"
#include "builtins.h"
#include "dimension_data.h"
#include "drawing_values.h"
#include "system_variables.h"

namespace standin::lisp::activex {
namespace {

// The kinds of dimension, by their class.
constexpr std::uint32_t kRotated = 1, kAligned = 2, kAngular2 = 4, kAngular3 = 8, kRadius = 16,
                        kDiameter = 32, kOrdinate = 64, kArcLength = 128, kRadialLarge = 256;
constexpr std::uint32_t kAllDimensions = 511, kLinears = kRotated | kAligned,
                        kAngulars = kAngular2 | kAngular3,
                        kNotRadial = kAllDimensions & ~(kRadius | kDiameter | kRadialLarge),
                        kNotOrdinate = kAllDimensions & ~kOrdinate,
                        kNotAngular = kAllDimensions & ~kAngulars,
                        kWithExtensionLines = kLinears | kAngulars | kArcLength;

// How a property shows its variable: a colour is its number; a zero bit
// one bit of DIMZIN or DIMAZIN; a prefix or suffix one side of DIMPOST's
// <>; a character a string of one.
enum class Shown : std::uint8_t {
  Real,
  Integer,
  Colour,
  Boolean,
  ZeroBit,
  Prefix,
  Suffix,
  Character
};

struct StyleProperty {
  const wchar_t* name;
  const wchar_t* variable;
  int code;
  Shown shown;
  std::uint32_t kinds;
  const wchar_t* range;
  int bit;
};

constexpr StyleProperty kProperties[] = {
#define DIMSTYLE_PROPERTY(name, variable, code, shown, kinds, range, bit) \
  {name, variable, code, Shown::shown, kinds, range, bit},
#include "activex_dimension_styles.inc"
#undef DIMSTYLE_PROPERTY
};

std::uint32_t kindOf(const VlaObject& o) {
  if (static_cast<Of>(o.of) != Of::Entity || entityKindOf(o) != EntityKind::Dimension) return 0;
  static const std::pair<const wchar_t*, std::uint32_t> kClasses[] = {
      {L"AcDbRotatedDimension", kRotated},        {L"AcDbAlignedDimension", kAligned},
      {L"AcDb2LineAngularDimension", kAngular2},  {L"AcDb3PointAngularDimension", kAngular3},
      {L"AcDbRadialDimension", kRadius},          {L"AcDbDiametricDimension", kDiameter},
      {L"AcDbOrdinateDimension", kOrdinate},      {L"AcDbArcDimension", kArcLength},
      {L"AcDbRadialDimensionLarge", kRadialLarge}};
  std::wstring name = objectNameOf(o);
  for (const auto& [objectName, kind] : kClasses)
    if (name == objectName) return kind;
  return 0;
}

const StyleProperty* find(const VlaObject& o, const std::wstring& upper) {
  std::uint32_t kind = kindOf(o);
  if (kind == 0) return nullptr;
  for (const StyleProperty& p : kProperties)
    if ((p.kinds & kind) != 0 && upperName(p.name) == upper) return &p;
  return nullptr;
}

bool isText(const StyleProperty& p) { return p.shown == Shown::Prefix || p.shown == Shown::Suffix; }
bool isReal(const StyleProperty& p) { return p.shown == Shown::Real; }

EntityKey keyOfObject(const VlaObject& o) { return keyOf(EntityName(o.container, o.index, 0)); }

// ACAD's groups on the entity, empty for none.
std::vector<ExtendedGroup> acadGroups(const VlaObject& o) {
  const EntityExtras& extras = drawing().extras;
  std::optional<std::uint32_t> acad = extras.findApplication(L"ACAD");
  const std::vector<ExtendedData>* all = extras.extendedData(keyOfObject(o));
  if (acad && all != nullptr)
    for (const ExtendedData& d : *all)
      if (d.application == *acad) return d.groups;
  return {};
}

// The override's value group of the code; nullopt for none.
std::optional<std::size_t> overrideAt(const std::vector<ExtendedGroup>& g, int code) {
  std::optional<std::pair<std::size_t, std::size_t>> list = dimensionStyleList(g);
  if (!list) return std::nullopt;
  for (std::size_t k = list->first + 2; k + 1 < list->second; k += 2)
    if (g[k].code == 1070 && g[k].integer == code) return k + 1;
  return std::nullopt;
}

// The variable's value for the dimension: its override, else the variable's.
ValuePtr rawValue(Interpreter& lisp, const VlaObject& o, const StyleProperty& p) {
  for (const DimensionOverride& d : dimensionOverrides(drawing().extras, keyOfObject(o))) {
    if (d.code != p.code) continue;
    const DimensionVariable* v = dimensionVariableOfCode(d.code);
    if (v != nullptr && v->kind == DimensionValue::Text) return makeString(d.text);
    if (v != nullptr && v->kind == DimensionValue::Real) return makeReal(d.number);
    return makeInteger(static_cast<std::int32_t>(d.number));
  }
  return lisp.call(lisp.value(L"GETVAR"), {makeString(p.variable)});
}

std::wstring textOf(const ValuePtr& v) { return is(v, Kind::String) ? as<String>(v).text : L""; }
int integerOf(const ValuePtr& v) { return isNumber(v) ? static_cast<int>(numberValue(v)) : 0; }

// DIMPOST's sides: without <> all of it is the suffix.
std::pair<std::wstring, std::wstring> sides(const std::wstring& post) {
  std::size_t at = post.find(L"<>");
  if (at == std::wstring::npos) return {L"", post};
  return {post.substr(0, at), post.substr(at + 2)};
}

ValuePtr shownValue(const StyleProperty& p, const ValuePtr& raw) {
  switch (p.shown) {
    case Shown::Real:
      return makeReal(isNumber(raw) ? numberValue(raw) : 0);
    case Shown::Integer:
    case Shown::Colour:
      return makeInteger(integerOf(raw));
    case Shown::Boolean:
      return vlaBoolean(integerOf(raw) != 0);
    case Shown::ZeroBit:
      return vlaBoolean((integerOf(raw) & p.bit) != 0);
    case Shown::Prefix:
      return makeString(sides(textOf(raw)).first);
    case Shown::Suffix:
      return makeString(sides(textOf(raw)).second);
    case Shown::Character:
      if (is(raw, Kind::Integer))
        return makeString(std::wstring(1, static_cast<wchar_t>(integerOf(raw))));
      return makeString(textOf(raw));
  }
  return nullptr;
}

// The variable's new value from the value put: "Invalid input" when the
// property refuses it.
ExtendedGroup newValue(Interpreter& lisp, const VlaObject& o, const StyleProperty& p,
                       const ValuePtr& v) {
  ExtendedGroup g;
  if (isText(p)) {
    ValuePtr text = is(v, Kind::Variant) ? plain(v) : v;
    if (!is(text, Kind::String)) automationError(L"Invalid input");
    auto [prefix, suffix] = sides(textOf(rawValue(lisp, o, p)));
    (p.shown == Shown::Prefix ? prefix : suffix) = as<String>(text).text;
    g.code = 1000;
    g.text = prefix.empty() ? suffix : prefix + L"<>" + suffix;
    return g;
  }
  if (p.shown == Shown::Character) {
    ValuePtr text = is(v, Kind::Variant) ? plain(v) : v;
    if (!is(text, Kind::String) || as<String>(text).text.size() != 1)
      automationError(L"Invalid input");
    g.code = 1070;
    g.integer = static_cast<std::int32_t>(as<String>(text).text[0]);
    return g;
  }
  double number = 0;
  if (p.shown == Shown::Boolean || p.shown == Shown::ZeroBit) {
    number = truth(v) ? 1 : 0;
  } else {
    number = realArgument(v);
    if (!std::isfinite(number) || !rangeAccepts(p.range, number) ||
        (!isReal(p) && number != std::floor(number)))
      automationError(L"Invalid input");
  }
  if (isReal(p)) {
    g.code = 1040;
    g.real = number;
    return g;
  }
  g.code = 1070;
  g.integer = static_cast<std::int32_t>(number);
  if (p.shown == Shown::ZeroBit) {
    int bits = integerOf(rawValue(lisp, o, p));
    g.integer = number != 0 ? bits | p.bit : bits & ~p.bit;
  }
  return g;
}

ValuePtr groupList(const ExtendedGroup& g) {
  switch (g.code) {
    case 1040:
      return cons(makeInteger(g.code), makeReal(g.real));
    case 1070:
      return cons(makeInteger(g.code), makeInteger(g.integer));
    default:
      return cons(makeInteger(g.code), makeString(g.text));
  }
}

// ACAD's groups with the override set, its other groups and overrides kept,
// written through entmod so that its checks and UNDO's journal see it.
void putOverride(Interpreter& lisp, const VlaObject& o, const StyleProperty& p,
                 const ExtendedGroup& value) {
  std::vector<ExtendedGroup> groups = acadGroups(o);
  if (std::optional<std::size_t> at = overrideAt(groups, p.code)) {
    groups[*at] = value;
  } else {
    ExtendedGroup code;
    code.code = 1070;
    code.integer = p.code;
    std::optional<std::pair<std::size_t, std::size_t>> list = dimensionStyleList(groups);
    if (!list) {
      ExtendedGroup style, open, close;
      style.text = L"DSTYLE";
      open.code = close.code = 1002;
      open.text = L"{";
      close.text = L"}";
      groups.insert(groups.end(), {style, open, close});
      list = dimensionStyleList(groups);
    }
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(list->second), {code, value});
  }
  Arguments items{makeString(L"ACAD")};
  for (const ExtendedGroup& g : groups) items.push_back(groupList(g));
  ValuePtr extended = makeList({makeList(items)});
  if (!changeEntity(lisp, withGroup(entityList(lisp, o), -3, extended)))
    automationError(L"Invalid input");
}

std::vector<std::wstring> names(bool methods) {
  std::vector<std::wstring> out;
  if (methods) return out;
  for (const StyleProperty& p : kProperties)
    if (out.empty() || out.back() != p.name) out.push_back(p.name);
  return out;
}

std::vector<std::wstring> properties(const VlaObject& o) {
  std::vector<std::wstring> out;
  std::uint32_t kind = kindOf(o);
  for (const StyleProperty& p : kProperties)
    if ((p.kinds & kind) != 0) out.push_back(p.name);
  return out;
}

}  // namespace

Family dimensionStyleProperties() {
  return {names,
          properties,
          [](const VlaObject&) { return std::vector<std::wstring>{}; },
          [](Interpreter& lisp, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
            const StyleProperty* p = find(o, upper);
            if (p == nullptr) return false;
            out = shownValue(*p, rawValue(lisp, o, *p));
            return true;
          },
          [](Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const ValuePtr& v) {
            const StyleProperty* p = find(o, upper);
            if (p == nullptr) return false;
            checkEntity(o);
            putOverride(lisp, o, *p, newValue(lisp, o, *p, v));
            return true;
          },
          [](Interpreter&, const VlaObject&, const std::wstring&, const Arguments&, ValuePtr&) {
            return false;
          },
          [](const VlaObject&, const std::wstring&) { return false; }};
}

}  // namespace standin::lisp::activex
