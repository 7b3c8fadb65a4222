// Entities' methods that place copies or the entity itself by the drawing's transforms:
// ArrayPolar (copies turned about a centre), ArrayRectangular (copies in rows, columns and
// levels, along the snap angle) and TransformBy (a 4 by 4 matrix of a move, a turn, a uniform
// scale and a mirror in the plane).
#include <array>
#include <cmath>
#include <optional>

#include "activex.h"
#include "angles.h"
#include "builtins.h"
#include "entity_transform.h"

namespace standin::lisp::activex {
namespace {

const ValuePtr& argument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return args[i];
}
double number(const Arguments& args, std::size_t i) { return realArgument(argument(args, i)); }
int count(const Arguments& args, std::size_t i) {
  double n = number(args, i);
  if (!(n >= 1 && n <= 1e6) || n != std::floor(n)) automationError(L"Invalid input");
  return static_cast<int>(n);
}

bool applies(const VlaObject& o) {
  return static_cast<Of>(o.of) == Of::Entity && entityKindOf(o) != EntityKind::Attribute;
}

// Each copy's object, in the order made.
ValuePtr copies(const VlaObject& o, const std::vector<Transform>& placements) {
  std::vector<ValuePtr> made;
  for (const Transform& t : placements) made.push_back(addTransformedCopy(o, t));
  return objectsVariant(made);
}

// The objects turned as they are copied; a whole turn shares itself out
// among them all, a part of one among the gaps between them.
ValuePtr arrayPolar(const VlaObject& o, const Arguments& args) {
  int n = count(args, 0);
  double fill = number(args, 1);
  std::optional<Point3> centre = pointOf(argument(args, 2));
  if (n < 2 || fill == 0 || !std::isfinite(fill)) automationError(L"Invalid input");
  if (!centre) automationError(L"Invalid argument");
  double step = std::fabs(fill) >= 2 * kPi - 1e-12 ? fill / n : fill / (n - 1);
  std::vector<Transform> placements;
  for (int k = 1; k < n; ++k) placements.push_back(Transform{*centre, *centre, 1, 1, k * step});
  return copies(o, placements);
}

// Rows go up and columns right of the entity, along SNAPANG; levels up z.
ValuePtr arrayRectangular(Interpreter& lisp, const VlaObject& o, const Arguments& args) {
  int rows = count(args, 0), columns = count(args, 1), levels = count(args, 2);
  double dy = number(args, 3), dx = number(args, 4), dz = number(args, 5);
  if (rows == 1 && columns == 1) automationError(L"Invalid input");
  ValuePtr snap = lisp.call(lisp.value(L"GETVAR"), {makeString(L"SNAPANG")});
  double angle = isNumber(snap) ? numberValue(snap) : 0;
  double c = std::cos(angle), s = std::sin(angle);
  std::vector<Transform> placements;
  for (int level = 0; level < levels; ++level)
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        if (level == 0 && row == 0 && column == 0) continue;
        double x = column * dx, y = row * dy;
        placements.push_back(Transform{{}, {c * x - s * y, s * x + c * y, level * dz}});
      }
  return copies(o, placements);
}

// The matrix as four rows of four, from a safe array of 4 by 4 or a list.
std::optional<std::array<double, 16>> matrixOf(const ValuePtr& value) {
  std::vector<double> all;
  for (ValuePtr rest = plain(value); is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& item = as<Cons>(rest).car;
    if (isNumber(item)) {
      all.push_back(numberValue(item));
      continue;
    }
    std::optional<std::vector<double>> row = numbersOf(item);
    if (!row) return std::nullopt;
    all.insert(all.end(), row->begin(), row->end());
  }
  if (all.size() != 16) return std::nullopt;
  std::array<double, 16> m{};
  for (std::size_t i = 0; i < 16; ++i) m[i] = all[i];
  return m;
}

// A matrix the drawing's transforms can follow: in the plane, a turn by a
// uniform scale (with a mirror when its determinant is negative), z kept
// apart and scaled alike, then a move.
std::optional<Transform> transformOf(const std::array<double, 16>& m) {
  auto at = [&](int row, int column) { return m[static_cast<std::size_t>(row * 4 + column)]; };
  double det = at(0, 0) * at(1, 1) - at(0, 1) * at(1, 0);
  double scale = std::sqrt(std::fabs(det));
  double tolerance = 1e-9 * std::max(1.0, scale);
  bool mirrored = det < 0;
  bool conforms = scale > 0 && std::isfinite(scale) &&
                  std::fabs(at(0, 0) - (mirrored ? -at(1, 1) : at(1, 1))) <= tolerance &&
                  std::fabs(at(0, 1) - (mirrored ? at(1, 0) : -at(1, 0))) <= tolerance &&
                  std::fabs(at(0, 2)) <= tolerance && std::fabs(at(1, 2)) <= tolerance &&
                  std::fabs(at(2, 0)) <= tolerance && std::fabs(at(2, 1)) <= tolerance &&
                  std::fabs(at(2, 2) - scale) <= tolerance && at(3, 0) == 0 && at(3, 1) == 0 &&
                  at(3, 2) == 0 && at(3, 3) == 1;
  if (!conforms) return std::nullopt;
  Transform t;
  t.to = {at(0, 3), at(1, 3), at(2, 3)};
  t.xScale = scale;
  t.yScale = mirrored ? -scale : scale;
  t.rotation = std::atan2(at(1, 0), at(0, 0));
  return t;
}

std::vector<std::wstring> names(bool methods) {
  if (!methods) return {};
  return {L"ArrayPolar", L"ArrayRectangular", L"TransformBy"};
}
std::vector<std::wstring> noProperties(const VlaObject&) { return {}; }
std::vector<std::wstring> methods(const VlaObject& o) {
  return applies(o) ? names(true) : std::vector<std::wstring>{};
}
bool noGet(Interpreter&, const VlaObject&, const std::wstring&, ValuePtr&) { return false; }
bool noPut(Interpreter&, const VlaObject&, const std::wstring&, const ValuePtr&) { return false; }
bool readOnly(const VlaObject&, const std::wstring&) { return true; }

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (!applies(o)) return false;
  out = nullptr;
  if (upper == L"ARRAYPOLAR") {
    out = arrayPolar(o, args);
  } else if (upper == L"ARRAYRECTANGULAR") {
    out = arrayRectangular(lisp, o, args);
  } else if (upper == L"TRANSFORMBY") {
    std::optional<std::array<double, 16>> m = matrixOf(argument(args, 0));
    if (!m) automationError(L"Invalid argument");
    std::optional<Transform> t = transformOf(*m);
    if (!t) automationError(L"Invalid input");
    transformInPlace(o, *t);
  } else {
    return false;
  }
  return true;
}

}  // namespace

Family arrayMethods() { return {names, noProperties, methods, noGet, noPut, call, readOnly}; }

}  // namespace standin::lisp::activex
