// entmake's and entmod's lists as host lists, checked group by group.
#include "builtins.h"
#include "drawing_values.h"
#include "printer.h"
#include "result_buffers.h"

namespace standin::lisp {

resbuf* toDescription(const ValuePtr& list) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  resbuf* type = nullptr;
  auto bad = [&](const ValuePtr& element) {
    freeChain(head);
    freeChain(type);
    throw LispError{L"bad DXF group: " + printed(element, true)};
  };
  ValuePtr rest = list;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& element = as<Cons>(rest).car;
    if (!is(element, Kind::Cons) || !is(as<Cons>(element).car, Kind::Integer)) bad(element);
    int code = as<Integer>(as<Cons>(element).car).value;
    const ValuePtr& value = as<Cons>(element).cdr;
    if (is(value, Kind::EntityName)) continue;  // -1, -2, 330: the host assigns them
    if (code == 0) {
      if (!is(value, Kind::String)) bad(element);
      freeChain(type);
      type = newTextNode(RTDXF0, as<String>(value).text);
      continue;
    }
    resbuf* node = nullptr;
    switch (valueKindOf(code)) {
      case ValueKind::Text:
        if (!is(value, Kind::String)) bad(element);
        node = newTextNode(code, as<String>(value).text);
        break;
      case ValueKind::Real:
        if (!isNumber(value)) bad(element);
        node = newNode(code);
        node->resval.rreal = numberValue(value);
        break;
      case ValueKind::Point: {
        Arguments coordinates;
        ValuePtr c = value;
        for (; is(c, Kind::Cons) && isNumber(as<Cons>(c).car); c = as<Cons>(c).cdr)
          coordinates.push_back(as<Cons>(c).car);
        if (c || coordinates.size() < 2 || coordinates.size() > 3) bad(element);
        node = newNode(code);
        for (std::size_t i = 0; i < 3; ++i)
          node->resval.rpoint[i] = i < coordinates.size() ? numberValue(coordinates[i]) : 0.0;
        break;
      }
      case ValueKind::Short: {
        if (!is(value, Kind::Integer)) bad(element);
        std::int32_t v = as<Integer>(value).value;
        if (v < -32768 || v > 32767) bad(element);
        node = newNode(code);
        node->resval.rint = static_cast<short>(v);
        break;
      }
      case ValueKind::Long:
        if (!is(value, Kind::Integer)) bad(element);
        node = newNode(code);
        node->resval.rlong = as<Integer>(value).value;
        break;
      case ValueKind::None:
        continue;  // groups no entity here has (-3 and its extended data)
    }
    *tail = node;
    tail = &node->rbnext;
  }
  if (rest) bad(rest);  // a dotted tail is no group either
  if (type == nullptr) {
    freeChain(head);
    return nullptr;
  }
  type->rbnext = head;
  return type;
}

}  // namespace standin::lisp
