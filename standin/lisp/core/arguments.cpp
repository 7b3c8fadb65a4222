// Argument checks of the built-in functions, and values as host lists.
#include "builtins.h"
#include "printer.h"
#include "result_buffers.h"

namespace standin::lisp {
namespace {

// An integer of AutoLISP (32 bits) may not fit a 16-bit node.
constexpr std::int32_t kShortMin = -32768;
constexpr std::int32_t kShortMax = 32767;
// A dotted pair's separator in a host list.
constexpr int kDottedPairMarker = 5018;  // RTDOTE

using Make = resbuf* (*)(int typeCode);

// Appends `value`'s nodes at `*tail` and moves `tail` past them.
void append(resbuf**& tail, const ValuePtr& value, Make make) {
  auto add = [&](int type) {
    *tail = make(type);
    resbuf* node = *tail;
    tail = &node->rbnext;
    return node;
  };
  if (!value) {
    add(RTNIL);
    return;
  }
  switch (value->kind) {
    case Kind::Integer: {
      std::int32_t v = as<Integer>(value).value;
      if (v >= kShortMin && v <= kShortMax)
        add(RTSHORT)->resval.rint = static_cast<std::int16_t>(v);
      else
        add(RTLONG)->resval.rlong = v;
      return;
    }
    case Kind::Real:
      add(RTREAL)->resval.rreal = as<Real>(value).value;
      return;
    case Kind::String: {
      resbuf* node = add(RTSTR);
      node->resval.rstring = copyText(as<String>(value).text.c_str());
      return;
    }
    case Kind::Cons: {
      add(RTLB);
      ValuePtr rest = value;
      for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
        append(tail, as<Cons>(rest).car, make);
      if (rest) {
        add(kDottedPairMarker);
        append(tail, rest, make);
      }
      add(RTLE);
      return;
    }
    default:
      if (isSymbol(value, L"T")) {
        add(RTT);
        return;
      }
      // Other symbols and functions travel as their printed name.
      resbuf* node = add(RTSTR);
      node->resval.rstring = copyText(printed(value, false).c_str());
      return;
  }
}

}  // namespace

resbuf* toResultBuffers(const ValuePtr& value, Make make, bool nilIsEmpty) {
  if (!value && nilIsEmpty) return nullptr;
  resbuf* head = nullptr;
  resbuf** tail = &head;
  append(tail, value, make);
  return head;
}

void badArgumentType(const wchar_t* predicate, const ValuePtr& value) {
  throw LispError{L"bad argument type: " + std::wstring(predicate) + L": " + printed(value, true)};
}

bool isNumber(const ValuePtr& value) { return is(value, Kind::Integer) || is(value, Kind::Real); }

double numberValue(const ValuePtr& value) {
  if (is(value, Kind::Integer)) return as<Integer>(value).value;
  if (is(value, Kind::Real)) return as<Real>(value).value;
  badArgumentType(L"numberp", value);
}

std::int32_t integerValue(const ValuePtr& value) {
  if (!is(value, Kind::Integer)) badArgumentType(L"fixnump", value);
  return as<Integer>(value).value;
}

const std::wstring& stringValue(const ValuePtr& value) {
  if (!is(value, Kind::String)) badArgumentType(L"stringp", value);
  return as<String>(value).text;
}

}  // namespace standin::lisp
