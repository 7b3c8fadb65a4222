// Telling a point from other lists, reading it into x, y and z (2D where it holds two numbers),
// and making a list of reals of it again.
#include "point_values.h"

#include "builtins.h"

namespace standin::lisp {

bool isPoint(const ValuePtr& value) {
  int count = 0;
  ValuePtr rest = value;
  for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr, ++count)
    if (!isNumber(as<Cons>(rest).car)) return false;
  return rest == nullptr && (count == 2 || count == 3);
}

PointValue pointValue(const ValuePtr& value) {
  if (!isPoint(value)) badArgumentType(L"2D/3D point", value);
  PointValue p;
  const Cons& first = as<Cons>(value);
  const Cons& second = as<Cons>(first.cdr);
  p.x = numberValue(first.car);
  p.y = numberValue(second.car);
  if (second.cdr) {
    p.z = numberValue(as<Cons>(second.cdr).car);
  } else {
    p.dimension = 2;
  }
  return p;
}

ValuePtr makePoint(const PointValue& point) {
  ValuePtr tail = point.dimension == 3 ? cons(makeReal(point.z), nullptr) : nullptr;
  return cons(makeReal(point.x), cons(makeReal(point.y), tail));
}

}  // namespace standin::lisp
