// Variants and safe arrays: vlax-make-variant and its kin, vlax-make-safearray and the
// element functions, vlax-3d-point, vlax-tmatrix, the vlax-vb... constants and :vlax-true.
#include <cmath>
#include <cwchar>

#include "activex.h"
#include "builtins.h"
#include "printer.h"

namespace standin::lisp::activex {

ValuePtr variant(int type, ValuePtr value) { return newValue<Variant>(type, std::move(value)); }

ValuePtr safeArray(int type, std::vector<ValuePtr> elements) {
  int upper = static_cast<int>(elements.size()) - 1;
  return newValue<SafeArray>(type, std::vector<std::pair<int, int>>{{0, upper}},
                             std::move(elements));
}

ValuePtr doublesVariant(const std::vector<double>& values) {
  std::vector<ValuePtr> elements;
  for (double v : values) elements.push_back(makeReal(v));
  return variant(kVbArray + kVbDouble, safeArray(kVbDouble, std::move(elements)));
}

ValuePtr pointVariant(const Point3& p) { return doublesVariant({p.x, p.y, p.z}); }

ValuePtr objectsVariant(const std::vector<ValuePtr>& objects) {
  return variant(kVbArray + kVbObject, safeArray(kVbObject, objects));
}

ValuePtr vlaBoolean(bool on) { return makeSymbol(on ? L":VLAX-TRUE" : L":VLAX-FALSE"); }

bool truth(const ValuePtr& v) {
  if (is(v, Kind::Variant)) return truth(as<Variant>(v).value);
  if (isSymbol(v, L":VLAX-FALSE")) return false;
  if (isNumber(v)) return numberValue(v) != 0;
  return v != nullptr;
}

namespace {

// Elements from `from` of a dimension `dim` on, as nested lists.
ValuePtr arrayList(const SafeArray& a, std::size_t dim, std::size_t& at) {
  Arguments items;
  auto [lo, hi] = a.bounds[dim];
  for (int i = lo; i <= hi; ++i) {
    if (dim + 1 < a.bounds.size())
      items.push_back(arrayList(a, dim + 1, at));
    else
      items.push_back(plain(a.elements[at++]));
  }
  return makeList(items);
}

}  // namespace

ValuePtr plain(const ValuePtr& v) {
  if (is(v, Kind::Variant)) return plain(as<Variant>(v).value);
  if (is(v, Kind::SafeArray)) {
    std::size_t at = 0;
    return arrayList(as<SafeArray>(v), 0, at);
  }
  // Properties' booleans as vlax-get gives them.
  if (isSymbol(v, L":VLAX-TRUE")) return makeInteger(-1);
  if (isSymbol(v, L":VLAX-FALSE")) return makeInteger(0);
  return v;
}

std::optional<std::vector<double>> numbersOf(const ValuePtr& value) {
  ValuePtr v = plain(value);
  std::vector<double> out;
  for (ValuePtr rest = v; rest; rest = as<Cons>(rest).cdr) {
    if (!is(rest, Kind::Cons) || !isNumber(as<Cons>(rest).car)) return std::nullopt;
    out.push_back(numberValue(as<Cons>(rest).car));
  }
  return out;
}

std::optional<Point3> pointOf(const ValuePtr& value) {
  std::optional<std::vector<double>> n = numbersOf(value);
  if (!n || n->size() < 2 || n->size() > 3) return std::nullopt;
  return Point3{(*n)[0], (*n)[1], n->size() == 3 ? (*n)[2] : 0.0};
}

double realArgument(const ValuePtr& value) {
  ValuePtr v = is(value, Kind::Variant) ? plain(value) : value;
  return numberValue(v);
}

}  // namespace standin::lisp::activex

namespace standin::lisp {
namespace {

using namespace activex;

const Variant& variantValue(const ValuePtr& v) {
  if (!is(v, Kind::Variant)) badArgumentType(L"variantp", v);
  return as<Variant>(v);
}

const SafeArray& arrayValue(const ValuePtr& v) {
  if (!is(v, Kind::SafeArray)) badArgumentType(L"safearrayp", v);
  return as<SafeArray>(v);
}

int defaultType(const ValuePtr& v) {
  if (!v) return kVbEmpty;
  switch (v->kind) {
    case Kind::Integer:
      return kVbLong;
    case Kind::Real:
      return kVbDouble;
    case Kind::String:
      return kVbString;
    case Kind::VlaObject:
      return kVbObject;
    case Kind::Variant:
      return as<Variant>(v).type;
    case Kind::SafeArray:
      return kVbArray + as<SafeArray>(v).type;
    default:
      if (isSymbol(v, L":VLAX-TRUE") || isSymbol(v, L":VLAX-FALSE")) return kVbBoolean;
      if (isSymbol(v, L":VLAX-NULL")) return kVbNull;
      return kVbVariant;
  }
}

// The value as `type` holds it; null (no conversion) when it cannot.
std::optional<ValuePtr> converted(const ValuePtr& v, int type) {
  if (is(v, Kind::Variant)) return converted(as<Variant>(v).value, type);
  switch (type) {
    case kVbEmpty:
      return ValuePtr{};
    case kVbInteger:
    case kVbLong:
    case kVbByte: {
      double n;
      if (isNumber(v))
        n = numberValue(v);
      else if (is(v, Kind::String))
        n = std::wcstod(as<String>(v).text.c_str(), nullptr);
      else if (isSymbol(v, L":VLAX-TRUE") || isSymbol(v, L":VLAX-FALSE"))
        n = isSymbol(v, L":VLAX-TRUE") ? -1 : 0;
      else
        return std::nullopt;
      double r = std::nearbyint(n);
      double most = type == kVbInteger ? 32767 : type == kVbByte ? 255 : 2147483647.0;
      double least = type == kVbInteger ? -32768 : type == kVbByte ? 0 : -2147483648.0;
      if (!(r >= least && r <= most)) return std::nullopt;
      return makeInteger(static_cast<std::int32_t>(r));
    }
    case kVbSingle:
    case kVbDouble:
    case kVbCurrency:
    case kVbDate:
      if (isNumber(v)) return makeReal(numberValue(v));
      if (is(v, Kind::String)) {
        wchar_t* end = nullptr;
        double n = std::wcstod(as<String>(v).text.c_str(), &end);
        if (end == as<String>(v).text.c_str()) return std::nullopt;
        return makeReal(n);
      }
      return std::nullopt;
    case kVbString:
      if (is(v, Kind::String)) return v;
      if (isNumber(v)) return makeString(printed(v, false));
      return std::nullopt;
    case kVbBoolean:
      if (isNumber(v)) return vlaBoolean(numberValue(v) != 0);
      if (isSymbol(v, L":VLAX-TRUE") || isSymbol(v, L":VLAX-FALSE")) return v;
      return std::nullopt;
    case kVbObject:
      if (is(v, Kind::VlaObject) || !v) return v;
      return std::nullopt;
    default:
      if (type > kVbArray && is(v, Kind::SafeArray)) return v;
      if (type == kVbVariant || type == kVbNull) return v;
      return std::nullopt;
  }
}

ValuePtr makeVariant(Interpreter&, const Arguments& args) {
  ValuePtr value = args.empty() ? nullptr : args[0];
  if (args.size() < 2 || !args[1]) return variant(defaultType(value), value);
  int type = integerValue(args[1]);
  std::optional<ValuePtr> v = converted(value, type);
  if (!v)
    throw LispError{L"lisp value has no coercion to VARIANT with this type:  " +
                    printed(value, true)};
  return variant(type, *v);
}

ValuePtr variantType(Interpreter&, const Arguments& args) {
  return makeInteger(variantValue(args[0]).type);
}

ValuePtr variantValueFunction(Interpreter&, const Arguments& args) {
  return variantValue(args[0]).value;
}

ValuePtr changeType(Interpreter&, const Arguments& args) {
  const Variant& v = variantValue(args[0]);
  int type = integerValue(args[1]);
  std::optional<ValuePtr> value = converted(v.value, type);
  if (!value) return nullptr;
  return variant(type, *value);
}

ValuePtr initialElement(int type) {
  switch (type) {
    case kVbInteger:
    case kVbLong:
    case kVbByte:
      return makeInteger(0);
    case kVbSingle:
    case kVbDouble:
    case kVbCurrency:
    case kVbDate:
      return makeReal(0);
    case kVbString:
      return makeString(L"");
    case kVbBoolean:
      return vlaBoolean(false);
    case kVbVariant:
      return variant(kVbEmpty, nullptr);
    default:
      return nullptr;
  }
}

// (vlax-make-safearray TYPE '(L . U) ...): up to 16 dimensions.
ValuePtr makeSafeArray(Interpreter&, const Arguments& args) {
  int type = integerValue(args[0]);
  std::vector<std::pair<int, int>> bounds;
  std::size_t count = 1;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const ValuePtr& b = args[i];
    if (!is(b, Kind::Cons) || !is(as<Cons>(b).car, Kind::Integer) ||
        !is(as<Cons>(b).cdr, Kind::Integer))
      badArgumentType(L"consp", b);
    int lo = as<Integer>(as<Cons>(b).car).value, hi = as<Integer>(as<Cons>(b).cdr).value;
    if (hi < lo || hi - static_cast<long long>(lo) >= 1 << 20 || bounds.size() == 16)
      throw LispError{L"bad argument value: " + printed(b, true)};
    bounds.emplace_back(lo, hi);
    count *= static_cast<std::size_t>(hi - lo + 1);
    if (count > (1u << 22)) throw LispError{L"bad argument value: " + printed(b, true)};
  }
  std::vector<ValuePtr> elements(count, initialElement(type));
  return newValue<SafeArray>(type, std::move(bounds), std::move(elements));
}

ValuePtr element(const SafeArray& a, const ValuePtr& v) {
  std::optional<ValuePtr> c = converted(v, a.type);
  if (!c)
    throw LispError{L"lisp value has no coercion to VARIANT with this type:  " + printed(v, true)};
  return *c;
}

void fill(const SafeArray& a, const ValuePtr& list, std::size_t dim, std::size_t& at) {
  auto [lo, hi] = a.bounds[dim];
  ValuePtr rest = list;
  for (int i = lo; i <= hi && is(rest, Kind::Cons); ++i, rest = as<Cons>(rest).cdr) {
    if (dim + 1 < a.bounds.size())
      fill(a, as<Cons>(rest).car, dim + 1, at);
    else
      a.elements[at++] = element(a, as<Cons>(rest).car);
  }
  if (rest) throw LispError{L"Too many elements in the initialization list"};
}

ValuePtr safeArrayFill(Interpreter&, const Arguments& args) {
  const SafeArray& a = arrayValue(args[0]);
  std::size_t at = 0;
  fill(a, args[1], 0, at);
  return args[0];
}

// The element's place from its indexes; "bad argument value" out of bounds.
std::size_t place(const SafeArray& a, const Arguments& args, std::size_t count) {
  if (count != a.bounds.size()) throw LispError{L"too few / too many arguments"};
  std::size_t at = 0;
  for (std::size_t d = 0; d < count; ++d) {
    int i = integerValue(args[1 + d]);
    auto [lo, hi] = a.bounds[d];
    if (i < lo || i > hi) throw LispError{L"Automation Error. Invalid index"};
    at = at * static_cast<std::size_t>(hi - lo + 1) + static_cast<std::size_t>(i - lo);
  }
  return at;
}

ValuePtr putElement(Interpreter&, const Arguments& args) {
  const SafeArray& a = arrayValue(args[0]);
  if (args.size() < 3) throw LispError{L"too few arguments"};
  std::size_t at = place(a, args, args.size() - 2);
  a.elements[at] = element(a, args.back());
  return args.back();
}

ValuePtr getElement(Interpreter&, const Arguments& args) {
  const SafeArray& a = arrayValue(args[0]);
  return a.elements[place(a, args, args.size() - 1)];
}

ValuePtr getDim(Interpreter&, const Arguments& args) {
  return makeInteger(static_cast<std::int32_t>(arrayValue(args[0]).bounds.size()));
}

const std::pair<int, int>& dimension(const Arguments& args) {
  const SafeArray& a = arrayValue(args[0]);
  int d = integerValue(args[1]);
  if (d < 1 || static_cast<std::size_t>(d) > a.bounds.size())
    throw LispError{L"Automation Error. Invalid dimension"};
  return a.bounds[static_cast<std::size_t>(d - 1)];
}

ValuePtr lowerBound(Interpreter&, const Arguments& args) {
  return makeInteger(dimension(args).first);
}
ValuePtr upperBound(Interpreter&, const Arguments& args) {
  return makeInteger(dimension(args).second);
}
ValuePtr arrayType(Interpreter&, const Arguments& args) {
  return makeInteger(arrayValue(args[0]).type);
}
ValuePtr arrayToList(Interpreter&, const Arguments& args) {
  return plain(arrayValue(args[0]).elements.empty() ? nullptr : args[0]);
}

// (vlax-3d-point LIST) or (vlax-3d-point X Y [Z]).
ValuePtr point3d(Interpreter&, const Arguments& args) {
  std::optional<Point3> p;
  if (args.size() == 1) {
    p = pointOf(args[0]);
    if (!p) badArgumentType(L"consp", args[0]);
  } else {
    p = Point3{numberValue(args[0]), numberValue(args[1]),
               args.size() > 2 ? numberValue(args[2]) : 0.0};
  }
  return pointVariant(*p);
}

// A 4 by 4 transformation matrix from four rows of four numbers.
ValuePtr tmatrix(Interpreter&, const Arguments& args) {
  std::vector<ValuePtr> elements;
  int rows = 0;
  for (ValuePtr rest = args[0]; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr, ++rows) {
    std::optional<std::vector<double>> row = numbersOf(as<Cons>(rest).car);
    if (!row || row->size() != 4) badArgumentType(L"consp", as<Cons>(rest).car);
    for (double n : *row) elements.push_back(makeReal(n));
  }
  if (rows != 4) badArgumentType(L"consp", args[0]);
  return variant(
      kVbArray + kVbDouble,
      newValue<SafeArray>(kVbDouble, std::vector<std::pair<int, int>>{{0, 3}, {0, 3}}, elements));
}

ValuePtr always(Interpreter&, const Arguments&) { return trueValue(); }

}  // namespace

void addActiveXVariantFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"VLAX-MAKE-VARIANT", makeVariant, 0, 2);
  lisp.defineBuiltin(L"VLAX-VARIANT-TYPE", variantType, 1, 1);
  lisp.defineBuiltin(L"VLAX-VARIANT-VALUE", variantValueFunction, 1, 1);
  lisp.defineBuiltin(L"VLAX-VARIANT-CHANGE-TYPE", changeType, 2, 2);
  lisp.defineBuiltin(L"VLAX-MAKE-SAFEARRAY", makeSafeArray, 2, 17);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-FILL", safeArrayFill, 2, 2);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-PUT-ELEMENT", putElement, 3, -1);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-GET-ELEMENT", getElement, 2, -1);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-GET-DIM", getDim, 1, 1);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-GET-L-BOUND", lowerBound, 2, 2);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-GET-U-BOUND", upperBound, 2, 2);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY-TYPE", arrayType, 1, 1);
  lisp.defineBuiltin(L"VLAX-SAFEARRAY->LIST", arrayToList, 1, 1);
  lisp.defineBuiltin(L"VLAX-3D-POINT", point3d, 1, 3);
  lisp.defineBuiltin(L"VLAX-TMATRIX", tmatrix, 1, 1);
  lisp.defineBuiltin(L"VLAX-READ-ENABLED-P", always, 1, 1);
  lisp.defineBuiltin(L"VLAX-WRITE-ENABLED-P", always, 1, 1);
  static constexpr std::pair<const wchar_t*, int> kTypes[] = {
      {L"VLAX-VBEMPTY", kVbEmpty},       {L"VLAX-VBNULL", kVbNull},
      {L"VLAX-VBINTEGER", kVbInteger},   {L"VLAX-VBLONG", kVbLong},
      {L"VLAX-VBSINGLE", kVbSingle},     {L"VLAX-VBDOUBLE", kVbDouble},
      {L"VLAX-VBCURRENCY", kVbCurrency}, {L"VLAX-VBDATE", kVbDate},
      {L"VLAX-VBSTRING", kVbString},     {L"VLAX-VBOBJECT", kVbObject},
      {L"VLAX-VBERROR", kVbError},       {L"VLAX-VBBOOLEAN", kVbBoolean},
      {L"VLAX-VBVARIANT", kVbVariant},   {L"VLAX-VBDATAOBJECT", kVbDataObject},
      {L"VLAX-VBDECIMAL", kVbDecimal},   {L"VLAX-VBBYTE", kVbByte},
      {L"VLAX-VBARRAY", kVbArray}};
  for (const auto& [name, code] : kTypes) lisp.setValue(name, makeInteger(code));
  // The object model's named values that the properties and methods take.
  static constexpr std::pair<const wchar_t*, int> kNamed[] = {
#include "activex_named_values.inc"
  };
  for (const auto& [name, code] : kNamed) lisp.setValue(name, makeInteger(code));
  // The keywords stand for themselves; vlax-true and vlax-false name them.
  for (const wchar_t* name : {L":VLAX-TRUE", L":VLAX-FALSE", L":VLAX-NULL"})
    lisp.setValue(name, makeSymbol(name));
  lisp.setValue(L"VLAX-TRUE", makeSymbol(L":VLAX-TRUE"));
  lisp.setValue(L"VLAX-FALSE", makeSymbol(L":VLAX-FALSE"));
  lisp.setValue(L"VLAX-NULL", makeSymbol(L":VLAX-NULL"));
}

}  // namespace standin::lisp
