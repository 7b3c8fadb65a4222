// Lists, strings and predicates: list car cdr cons c[ad]r, strcat strlen
// substr itoa atoi atof, type eq equal not null.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "builtins.h"
#include "reader.h"

namespace standin::lisp {
namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

ValuePtr carOf(const ValuePtr& v) {
  if (!v) return nullptr;
  if (v->kind != Kind::Cons) badArgumentType(L"consp", v);
  return as<Cons>(v).car;
}

ValuePtr cdrOf(const ValuePtr& v) {
  if (!v) return nullptr;
  if (v->kind != Kind::Cons) badArgumentType(L"consp", v);
  return as<Cons>(v).cdr;
}

ValuePtr list(Interpreter&, const Arguments& args) { return makeList(args); }
ValuePtr car(Interpreter&, const Arguments& args) { return carOf(args[0]); }
ValuePtr cdr(Interpreter&, const Arguments& args) { return cdrOf(args[0]); }
ValuePtr consFunction(Interpreter&, const Arguments& args) { return cons(args[0], args[1]); }

// c[ad]+r: the decimal digits of Path name the letters, 1 for a and 2 for
// d, and apply from the right as the name reads (cadr is 12).
template <int Path>
ValuePtr walk(Interpreter&, const Arguments& args) {
  ValuePtr v = args[0];
  for (int path = Path; path != 0; path /= 10) v = path % 10 == 1 ? carOf(v) : cdrOf(v);
  return v;
}

ValuePtr strcat(Interpreter&, const Arguments& args) {
  std::wstring out;
  for (const ValuePtr& v : args) out += stringValue(v);
  return makeString(std::move(out));
}

ValuePtr strlen(Interpreter&, const Arguments& args) {
  std::size_t length = 0;
  for (const ValuePtr& v : args) length += stringValue(v).size();
  return makeInteger(static_cast<std::int32_t>(length));
}

// (substr TEXT START [LENGTH]), START counting from 1.
ValuePtr substr(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  std::int32_t start = integerValue(args[1]);
  if (start < 1) throw LispError{L"bad argument value: positive: " + std::to_wstring(start)};
  std::size_t count = std::wstring::npos;
  if (args.size() == 3) {
    std::int32_t length = integerValue(args[2]);
    if (length < 0)
      throw LispError{L"bad argument value: non-negative: " + std::to_wstring(length)};
    count = static_cast<std::size_t>(length);
  }
  auto from = static_cast<std::size_t>(start - 1);
  return makeString(from >= text.size() ? std::wstring() : text.substr(from, count));
}

ValuePtr itoa(Interpreter&, const Arguments& args) {
  return makeString(std::to_wstring(integerValue(args[0])));
}

// The leading integer of a text, 0 when there is none; beyond 32 bits it
// stops at the largest integer.
ValuePtr atoi(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = i < text.size() && text[i] == L'-';
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  std::int64_t value = 0;
  for (; i < text.size() && isDigit(text[i]); ++i)
    value = std::min<std::int64_t>(value * 10 + (text[i] - L'0'), std::int64_t{INT32_MAX} + 1);
  if (negative) value = -value;
  return makeInteger(static_cast<std::int32_t>(
      std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(value, INT32_MAX))));
}

// The leading number of a text as a real, 0.0 when there is none.
ValuePtr atof(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  std::size_t begin = 0;
  while (begin < text.size() && isBlank(text[begin])) ++begin;
  std::size_t i = begin;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i > from;
  };
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
  bool any = digits();
  if (i < text.size() && text[i] == L'.') {
    ++i;
    any = digits() || any;
  }
  if (!any) return makeReal(0.0);
  std::size_t mantissaEnd = i;
  if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
    ++i;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) ++i;
    if (!digits()) i = mantissaEnd;
  }
  ValuePtr number = readNumber(std::wstring_view(text).substr(begin, i - begin));
  return makeReal(numberValue(number));
}

ValuePtr type(Interpreter&, const Arguments& args) {
  std::wstring name = typeName(args[0]);
  return name.empty() ? nullptr : makeSymbol(name);
}

// The same object: symbols of one name, integers of one value, else one
// and the same value.
bool same(const ValuePtr& a, const ValuePtr& b) {
  if (a == b) return true;
  if (!a || !b || a->kind != b->kind) return false;
  if (a->kind == Kind::Symbol) return as<Symbol>(a).name == as<Symbol>(b).name;
  if (a->kind == Kind::Integer) return as<Integer>(a).value == as<Integer>(b).value;
  if (a->kind == Kind::EntityName) return sameEntity(as<EntityName>(a), as<EntityName>(b));
  return false;
}

}  // namespace

bool equalValues(const ValuePtr& a, const ValuePtr& b, double fuzz) {
  if (isNumber(a) && isNumber(b)) return std::fabs(numberValue(a) - numberValue(b)) <= fuzz;
  if (is(a, Kind::String) && is(b, Kind::String)) return as<String>(a).text == as<String>(b).text;
  if (is(a, Kind::Cons) && is(b, Kind::Cons)) {
    ValuePtr x = a;
    ValuePtr y = b;
    for (; is(x, Kind::Cons) && is(y, Kind::Cons); x = as<Cons>(x).cdr, y = as<Cons>(y).cdr)
      if (!equalValues(as<Cons>(x).car, as<Cons>(y).car, fuzz)) return false;
    return equalValues(x, y, fuzz);
  }
  return same(a, b);
}

namespace {

// Atoms that equal finds the same are eq too, strings and reals among
// them; lists only when they are one and the same.
ValuePtr eq(Interpreter&, const Arguments& args) {
  if (is(args[0], Kind::Cons) || is(args[1], Kind::Cons)) return boolean(same(args[0], args[1]));
  return boolean(equalValues(args[0], args[1], 0.0));
}

ValuePtr equal(Interpreter&, const Arguments& args) {
  double fuzz = args.size() == 3 ? numberValue(args[2]) : 0.0;
  return boolean(equalValues(args[0], args[1], fuzz));
}

ValuePtr notFunction(Interpreter&, const Arguments& args) { return boolean(!args[0]); }

}  // namespace

void addListAndStringFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"LIST", list, 0, -1);
  lisp.defineBuiltin(L"CAR", car, 1, 1);
  lisp.defineBuiltin(L"CDR", cdr, 1, 1);
  lisp.defineBuiltin(L"CONS", consFunction, 2, 2);
  struct Walk {
    const wchar_t* name;
    Builtin::Function function;
  };
  for (Walk w :
       {Walk{L"CAAR", walk<11>},     Walk{L"CADR", walk<12>},     Walk{L"CDAR", walk<21>},
        Walk{L"CDDR", walk<22>},     Walk{L"CAAAR", walk<111>},   Walk{L"CAADR", walk<112>},
        Walk{L"CADAR", walk<121>},   Walk{L"CADDR", walk<122>},   Walk{L"CDAAR", walk<211>},
        Walk{L"CDADR", walk<212>},   Walk{L"CDDAR", walk<221>},   Walk{L"CDDDR", walk<222>},
        Walk{L"CAAAAR", walk<1111>}, Walk{L"CAAADR", walk<1112>}, Walk{L"CAADAR", walk<1121>},
        Walk{L"CAADDR", walk<1122>}, Walk{L"CADAAR", walk<1211>}, Walk{L"CADADR", walk<1212>},
        Walk{L"CADDAR", walk<1221>}, Walk{L"CADDDR", walk<1222>}, Walk{L"CDAAAR", walk<2111>},
        Walk{L"CDAADR", walk<2112>}, Walk{L"CDADAR", walk<2121>}, Walk{L"CDADDR", walk<2122>},
        Walk{L"CDDAAR", walk<2211>}, Walk{L"CDDADR", walk<2212>}, Walk{L"CDDDAR", walk<2221>},
        Walk{L"CDDDDR", walk<2222>}})
    lisp.defineBuiltin(w.name, w.function, 1, 1);
  lisp.defineBuiltin(L"STRCAT", strcat, 0, -1);
  lisp.defineBuiltin(L"STRLEN", strlen, 0, -1);
  lisp.defineBuiltin(L"SUBSTR", substr, 2, 3);
  lisp.defineBuiltin(L"ITOA", itoa, 1, 1);
  lisp.defineBuiltin(L"ATOI", atoi, 1, 1);
  lisp.defineBuiltin(L"ATOF", atof, 1, 1);
  lisp.defineBuiltin(L"TYPE", type, 1, 1);
  lisp.defineBuiltin(L"EQ", eq, 2, 2);
  lisp.defineBuiltin(L"EQUAL", equal, 2, 3);
  lisp.defineBuiltin(L"NOT", notFunction, 1, 1);
  lisp.defineBuiltin(L"NULL", notFunction, 1, 1);
}

}  // namespace standin::lisp
