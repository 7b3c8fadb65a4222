// Numbers: + - * / 1+ 1- and the comparisons; = and /= also compare
// other values. Integers are 32-bit and wrap
// around on overflow as AutoLISP's do; a real anywhere makes the result
// real; integer division truncates toward zero.
#include <cstdint>

#include "builtins.h"

namespace standin::lisp {
namespace {

enum class Operation { Add, Subtract, Multiply, Divide };

std::int32_t wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Integer or real, as the fold over the arguments goes.
struct Number {
  bool real = false;
  std::int32_t integer = 0;
  double value = 0.0;

  static Number of(const ValuePtr& v) {
    if (is(v, Kind::Integer)) return Number{false, as<Integer>(v).value, 0.0};
    return Number{true, 0, numberValue(v)};
  }
  double asReal() const { return real ? value : integer; }
  ValuePtr toValue() const { return real ? makeReal(value) : makeInteger(integer); }
};

Number combine(Number a, Number b, Operation op) {
  if (!a.real && !b.real) {
    std::int64_t x = a.integer;
    std::int64_t y = b.integer;
    switch (op) {
      case Operation::Add:
        return Number{false, wrap(x + y), 0.0};
      case Operation::Subtract:
        return Number{false, wrap(x - y), 0.0};
      case Operation::Multiply:
        return Number{false, wrap(x * y), 0.0};
      case Operation::Divide:
        if (y == 0) throw LispError{L"divide by zero"};
        return Number{false, wrap(x / y), 0.0};
    }
  }
  double x = a.asReal();
  double y = b.asReal();
  switch (op) {
    case Operation::Add:
      return Number{true, 0, x + y};
    case Operation::Subtract:
      return Number{true, 0, x - y};
    case Operation::Multiply:
      return Number{true, 0, x * y};
    case Operation::Divide:
      if (y == 0.0) throw LispError{L"divide by zero"};
      return Number{true, 0, x / y};
  }
  return a;
}

ValuePtr fold(const Arguments& args, Operation op) {
  if (args.empty()) return makeInteger(0);
  Number result = Number::of(args[0]);
  if (args.size() == 1 && op == Operation::Subtract)
    return combine(Number{}, result, Operation::Subtract).toValue();
  for (std::size_t i = 1; i < args.size(); ++i) result = combine(result, Number::of(args[i]), op);
  return result.toValue();
}

// Two integers, most sums in loops and recursions, skip the general fold,
// and its set-up.
template <Operation Op>
ValuePtr arithmetic(Interpreter&, const Arguments& args) {
  if constexpr (Op != Operation::Divide) {
    if (args.size() == 2 && is(args[0], Kind::Integer) && is(args[1], Kind::Integer)) {
      std::int64_t x = as<Integer>(args[0]).value;
      std::int64_t y = as<Integer>(args[1]).value;
      return makeInteger(wrap(Op == Operation::Add        ? x + y
                              : Op == Operation::Subtract ? x - y
                                                          : x * y));
    }
  }
  return fold(args, Op);
}

ValuePtr step(const ValuePtr& v, std::int32_t by) {
  return combine(Number::of(v), Number{false, by, 0.0}, Operation::Add).toValue();
}
ValuePtr increment(Interpreter&, const Arguments& args) { return step(args[0], 1); }
ValuePtr decrement(Interpreter&, const Arguments& args) { return step(args[0], -1); }

// Numbers with numbers, strings with strings: -1, 0 or 1.
int compare(const ValuePtr& a, const ValuePtr& b) {
  if (is(a, Kind::String)) {
    int order = stringValue(a).compare(stringValue(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  double x = numberValue(a);
  double y = numberValue(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

ValuePtr compareAll(const Arguments& args, bool (*holds)(int)) {
  if (!is(args[0], Kind::String)) numberValue(args[0]);  // checks the type of a lone argument
  bool all = true;
  for (std::size_t i = 1; i < args.size(); ++i) all = holds(compare(args[i - 1], args[i])) && all;
  return boolean(all);
}

template <bool (*Holds)(int)>
ValuePtr comparison(Interpreter&, const Arguments& args) {
  // Two integers, the test of most loops and recursions, compare as they
  // are, without the general walk's set-up.
  if (args.size() == 2 && is(args[0], Kind::Integer) && is(args[1], Kind::Integer)) {
    std::int32_t x = as<Integer>(args[0]).value;
    std::int32_t y = as<Integer>(args[1]).value;
    return boolean(Holds(x < y ? -1 : x > y ? 1 : 0));
  }
  return compareAll(args, Holds);
}

// = and /= take any values: numbers and strings by value, the rest by
// identity, as applications' (= x nil) and (/= name "") expect.
bool sameValue(const ValuePtr& a, const ValuePtr& b) {
  if (isNumber(a) && isNumber(b)) return numberValue(a) == numberValue(b);
  if (is(a, Kind::Cons) || is(b, Kind::Cons)) return a == b;
  return equalValues(a, b, 0.0);
}

template <bool Equal>
ValuePtr equality(Interpreter&, const Arguments& args) {
  bool holds = true;
  for (std::size_t i = 1; i < args.size(); ++i)
    holds = sameValue(args[i - 1], args[i]) == Equal && holds;
  return boolean(holds);
}

bool lessThan(int order) { return order < 0; }
bool greaterThan(int order) { return order > 0; }
bool atMost(int order) { return order <= 0; }
bool atLeast(int order) { return order >= 0; }

}  // namespace

void addArithmetic(Interpreter& lisp) {
  lisp.defineBuiltin(L"+", arithmetic<Operation::Add>, 0, -1);
  lisp.defineBuiltin(L"-", arithmetic<Operation::Subtract>, 0, -1);
  lisp.defineBuiltin(L"*", arithmetic<Operation::Multiply>, 0, -1);
  lisp.defineBuiltin(L"/", arithmetic<Operation::Divide>, 0, -1);
  lisp.defineBuiltin(L"1+", increment, 1, 1);
  lisp.defineBuiltin(L"1-", decrement, 1, 1);
  lisp.defineBuiltin(L"=", equality<true>, 1, -1);
  lisp.defineBuiltin(L"/=", equality<false>, 1, -1);
  lisp.defineBuiltin(L"<", comparison<lessThan>, 1, -1);
  lisp.defineBuiltin(L">", comparison<greaterThan>, 1, -1);
  lisp.defineBuiltin(L"<=", comparison<atMost>, 1, -1);
  lisp.defineBuiltin(L">=", comparison<atLeast>, 1, -1);
}

}  // namespace standin::lisp
