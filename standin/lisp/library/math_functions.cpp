// Numbers beyond the four operations: abs, the transcendental functions,
// fix and float, the bitwise functions, max, min, rem, gcd, expt, the
// number predicates, and pi. Integers are 32-bit and wrap as AutoLISP's do;
// a real among the arguments makes the result real.
#include <cmath>
#include <cstdint>

#include "builtins.h"
#include "printer.h"

namespace standin::lisp {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::int32_t wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// "function undefined for argument: X", as the host refuses log and sqrt
// outside their domain.
[[noreturn]] void undefinedFor(const ValuePtr& argument) {
  throw LispError{L"function undefined for argument: " + printed(argument, true)};
}

ValuePtr absolute(Interpreter&, const Arguments& args) {
  if (is(args[0], Kind::Integer)) return makeInteger(wrap(std::llabs(as<Integer>(args[0]).value)));
  return makeReal(std::fabs(numberValue(args[0])));
}

double cosine(double x) { return std::cos(x); }
double sine(double x) { return std::sin(x); }
double exponential(double x) { return std::exp(x); }

template <double (*F)(double)>
ValuePtr real(Interpreter&, const Arguments& args) {
  return makeReal(F(numberValue(args[0])));
}

ValuePtr atanFunction(Interpreter&, const Arguments& args) {
  double y = numberValue(args[0]);
  if (args.size() == 1) return makeReal(std::atan(y));
  return makeReal(std::atan2(y, numberValue(args[1])));
}

ValuePtr logFunction(Interpreter&, const Arguments& args) {
  double x = numberValue(args[0]);
  if (x <= 0.0) undefinedFor(args[0]);
  return makeReal(std::log(x));
}

ValuePtr sqrtFunction(Interpreter&, const Arguments& args) {
  double x = numberValue(args[0]);
  if (x < 0.0) undefinedFor(args[0]);
  return makeReal(std::sqrt(x));
}

// (expt BASE POWER): an integer when both are, else a real.
ValuePtr expt(Interpreter&, const Arguments& args) {
  if (is(args[0], Kind::Integer) && is(args[1], Kind::Integer)) {
    std::int64_t base = as<Integer>(args[0]).value;
    std::int32_t power = as<Integer>(args[1]).value;
    if (power < 0) {
      // 1 / BASE^-POWER truncated toward zero.
      if (base == 0) throw LispError{L"divide by zero"};
      if (base == 1) return makeInteger(1);
      if (base == -1) return makeInteger(power % 2 == 0 ? 1 : -1);
      return makeInteger(0);
    }
    std::int32_t result = 1;
    std::int32_t square = wrap(base);
    for (std::uint32_t n = static_cast<std::uint32_t>(power); n != 0; n >>= 1) {
      if (n & 1u) result = wrap(std::int64_t{result} * square);
      square = wrap(std::int64_t{square} * square);
    }
    return makeInteger(result);
  }
  return makeReal(std::pow(numberValue(args[0]), numberValue(args[1])));
}

// (fix NUMBER): truncated toward zero; a real still when it does not fit
// an integer.
ValuePtr fix(Interpreter&, const Arguments& args) {
  if (is(args[0], Kind::Integer)) return args[0];
  double truncated = std::trunc(numberValue(args[0]));
  if (truncated >= -2147483648.0 && truncated <= 2147483647.0)
    return makeInteger(static_cast<std::int32_t>(truncated));
  return makeReal(truncated);
}

ValuePtr floatFunction(Interpreter&, const Arguments& args) {
  return makeReal(numberValue(args[0]));
}

// (gcd INT1 INT2). Signs are ignored; the reference asks for positive
// integers and says nothing of others.
ValuePtr gcd(Interpreter&, const Arguments& args) {
  std::int64_t a = std::llabs(integerValue(args[0]));
  std::int64_t b = std::llabs(integerValue(args[1]));
  while (b != 0) {
    std::int64_t r = a % b;
    a = b;
    b = r;
  }
  return makeInteger(wrap(a));
}

ValuePtr bitwiseNot(Interpreter&, const Arguments& args) {
  return makeInteger(~integerValue(args[0]));
}

template <std::int32_t (*Combine)(std::int32_t, std::int32_t), std::int32_t Empty>
ValuePtr bitwise(Interpreter&, const Arguments& args) {
  if (args.empty()) return makeInteger(Empty);
  std::int32_t result = integerValue(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) result = Combine(result, integerValue(args[i]));
  return makeInteger(result);
}
std::int32_t andBits(std::int32_t a, std::int32_t b) { return a & b; }
std::int32_t orBits(std::int32_t a, std::int32_t b) { return a | b; }

// (boole OPERATOR INT1 INT2 ...): OPERATOR's bits say which combinations
// of a bit of INT1 and one of INT2 give 1: 1 both set, 2 only INT1's, 4
// only INT2's, 8 neither. So 1 is AND, 6 XOR, 7 OR, 8 NOR.
ValuePtr boole(Interpreter&, const Arguments& args) {
  std::int32_t operation = integerValue(args[0]);
  std::uint32_t result = static_cast<std::uint32_t>(integerValue(args[1]));
  for (std::size_t i = 2; i < args.size(); ++i) {
    std::uint32_t b = static_cast<std::uint32_t>(integerValue(args[i]));
    std::uint32_t a = result;
    result = 0;
    if (operation & 1) result |= a & b;
    if (operation & 2) result |= a & ~b;
    if (operation & 4) result |= ~a & b;
    if (operation & 8) result |= ~a & ~b;
  }
  return makeInteger(static_cast<std::int32_t>(result));
}

// (lsh INT BITS): left for positive BITS, right (zeros coming in) for
// negative ones; bits shifted past the 32 are lost.
ValuePtr lsh(Interpreter&, const Arguments& args) {
  if (args.empty()) return makeInteger(0);
  auto bits = static_cast<std::uint32_t>(integerValue(args[0]));
  std::int32_t by = args.size() > 1 ? integerValue(args[1]) : 0;
  if (by >= 32 || by <= -32) return makeInteger(0);
  bits = by >= 0 ? bits << by : bits >> -by;
  return makeInteger(static_cast<std::int32_t>(bits));
}

// max and min: an integer when every argument is one; 0 without any.
template <bool Larger>
ValuePtr extreme(Interpreter&, const Arguments& args) {
  if (args.empty()) return makeInteger(0);
  bool anyReal = false;
  std::size_t best = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    anyReal = anyReal || is(args[i], Kind::Real);
    double x = numberValue(args[i]);
    double current = numberValue(args[best]);
    if (Larger ? x > current : x < current) best = i;
  }
  if (anyReal) return makeReal(numberValue(args[best]));
  return args[best];
}

// (rem NUMBER ...): the remainder of the first by the second, that by the
// third, and so on; the sign is the dividend's.
ValuePtr rem(Interpreter&, const Arguments& args) {
  if (args.empty()) return makeInteger(0);
  bool anyReal = false;
  for (const ValuePtr& arg : args) {
    numberValue(arg);
    anyReal = anyReal || is(arg, Kind::Real);
  }
  if (!anyReal) {
    std::int64_t result = as<Integer>(args[0]).value;
    for (std::size_t i = 1; i < args.size(); ++i) {
      std::int64_t divisor = as<Integer>(args[i]).value;
      if (divisor == 0) throw LispError{L"divide by zero"};
      result %= divisor;
    }
    return makeInteger(wrap(result));
  }
  double result = numberValue(args[0]);
  for (std::size_t i = 1; i < args.size(); ++i) {
    double divisor = numberValue(args[i]);
    if (divisor == 0.0) throw LispError{L"divide by zero"};
    result = std::fmod(result, divisor);
  }
  return makeReal(result);
}

ValuePtr minusp(Interpreter&, const Arguments& args) { return boolean(numberValue(args[0]) < 0.0); }
ValuePtr zerop(Interpreter&, const Arguments& args) { return boolean(numberValue(args[0]) == 0.0); }
ValuePtr numberp(Interpreter&, const Arguments& args) { return boolean(isNumber(args[0])); }

}  // namespace

void addMathFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ABS", absolute, 1, 1);
  lisp.defineBuiltin(L"ATAN", atanFunction, 1, 2);
  lisp.defineBuiltin(L"COS", real<cosine>, 1, 1);
  lisp.defineBuiltin(L"SIN", real<sine>, 1, 1);
  lisp.defineBuiltin(L"EXP", real<exponential>, 1, 1);
  lisp.defineBuiltin(L"LOG", logFunction, 1, 1);
  lisp.defineBuiltin(L"SQRT", sqrtFunction, 1, 1);
  lisp.defineBuiltin(L"EXPT", expt, 2, 2);
  lisp.defineBuiltin(L"FIX", fix, 1, 1);
  lisp.defineBuiltin(L"FLOAT", floatFunction, 1, 1);
  lisp.defineBuiltin(L"GCD", gcd, 2, 2);
  lisp.defineBuiltin(L"~", bitwiseNot, 1, 1);
  lisp.defineBuiltin(L"LOGAND", bitwise<andBits, 0>, 0, -1);
  lisp.defineBuiltin(L"LOGIOR", bitwise<orBits, 0>, 0, -1);
  lisp.defineBuiltin(L"BOOLE", boole, 2, -1);
  lisp.defineBuiltin(L"LSH", lsh, 0, 2);
  lisp.defineBuiltin(L"MAX", extreme<true>, 0, -1);
  lisp.defineBuiltin(L"MIN", extreme<false>, 0, -1);
  lisp.defineBuiltin(L"REM", rem, 0, -1);
  lisp.defineBuiltin(L"MINUSP", minusp, 1, 1);
  lisp.defineBuiltin(L"ZEROP", zerop, 1, 1);
  lisp.defineBuiltin(L"NUMBERP", numberp, 1, 1);
  lisp.setValue(L"PI", makeReal(kPi));
}

}  // namespace standin::lisp
