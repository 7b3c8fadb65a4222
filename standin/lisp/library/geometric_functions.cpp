// Geometry: angles, distances and points in the world's plane and space
// (angle distance inters polar), and the box a text takes (textbox).
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "builtins.h"
#include "drawing.h"
#include "drawing_values.h"
#include "point_values.h"
#include "system_variables.h"
#include "text_box.h"
#include "text_codec.h"

namespace standin::lisp {
namespace {

constexpr double kPi = 3.14159265358979323846;

// (angle FROM TO): the direction in the XY plane, in [0, 2 pi).
ValuePtr angle(Interpreter&, const Arguments& args) {
  PointValue a = pointValue(args[0]);
  PointValue b = pointValue(args[1]);
  double direction = std::atan2(b.y - a.y, b.x - a.x);
  if (direction < 0) direction += 2 * kPi;
  return makeReal(direction);
}

// (distance A B): in space, or in the plane when either point is 2D.
ValuePtr distance(Interpreter&, const Arguments& args) {
  PointValue a = pointValue(args[0]);
  PointValue b = pointValue(args[1]);
  double dz = a.dimension == 2 || b.dimension == 2 ? 0 : b.z - a.z;
  return makeReal(std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + dz * dz));
}

// (polar POINT ANGLE DISTANCE): in the XY plane, z kept.
ValuePtr polar(Interpreter&, const Arguments& args) {
  PointValue p = pointValue(args[0]);
  double direction = numberValue(args[1]);
  double length = numberValue(args[2]);
  p.x += length * std::cos(direction);
  p.y += length * std::sin(direction);
  return makePoint(p);
}

struct Vec {
  double x, y, z;
};
Vec minus(const PointValue& a, const PointValue& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// (inters A B C D [ON-SEGMENTS]): where line AB meets line CD; nil when
// they are parallel or miss each other, or, unless ON-SEGMENTS is nil,
// when the point is outside either segment. A 2D point among the four
// makes it a question of the XY plane, and the answer a 2D point.
ValuePtr inters(Interpreter&, const Arguments& args) {
  PointValue p[4];
  bool flat = false;
  double scale = 1;
  for (int i = 0; i < 4; ++i) {
    p[i] = pointValue(args[static_cast<std::size_t>(i)]);
    flat = flat || p[i].dimension == 2;
    scale = std::max({scale, std::fabs(p[i].x), std::fabs(p[i].y), std::fabs(p[i].z)});
  }
  if (flat)
    for (PointValue& q : p) q.z = 0;
  bool onSegments = args.size() < 5 || args[4] != nullptr;
  Vec r = minus(p[1], p[0]);
  Vec s = minus(p[3], p[2]);
  Vec w = minus(p[0], p[2]);
  // The closest points of the two lines: A + t r and C + u s.
  double rr = dot(r, r);
  double rs = dot(r, s);
  double ss = dot(s, s);
  double rw = dot(r, w);
  double sw = dot(s, w);
  double determinant = rr * ss - rs * rs;
  constexpr double kParallel = 1e-12;
  if (!(determinant > kParallel * rr * ss)) return nullptr;  // parallel, or a line of no length
  double t = (rs * sw - ss * rw) / determinant;
  double u = (rr * sw - rs * rw) / determinant;
  PointValue at{p[0].x + t * r.x, p[0].y + t * r.y, p[0].z + t * r.z, flat ? 2 : 3};
  PointValue other{p[2].x + u * s.x, p[2].y + u * s.y, p[2].z + u * s.z, 3};
  constexpr double kTouch = 1e-10;
  Vec gap = minus(at, other);
  if (std::sqrt(dot(gap, gap)) > kTouch * scale) return nullptr;  // skew lines
  if (onSegments && (t < -kTouch || t > 1 + kTouch || u < -kTouch || u > 1 + kTouch))
    return nullptr;
  return makePoint(at);
}

double realVariable(const wchar_t* name, double fallback) {
  resbuf node{};
  node.restype = RTNONE;
  if (getVariable(name, &node) != RTNORM) return fallback;
  if (node.restype == RTSTR) std::free(node.resval.rstring);
  return node.restype == RTREAL ? node.resval.rreal : fallback;
}

// The group `code` of an association list, or null.
ValuePtr group(const ValuePtr& list, int code) {
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& pair = as<Cons>(rest).car;
    if (is(pair, Kind::Cons) && is(as<Cons>(pair).car, Kind::Integer) &&
        as<Integer>(as<Cons>(pair).car).value == code)
      return as<Cons>(pair).cdr;
  }
  return nullptr;
}

// A group of `list`, else of the entity it names with -1.
ValuePtr groupOf(const ValuePtr& list, const ValuePtr& entity, int code) {
  ValuePtr value = group(list, code);
  return value || !entity ? value : group(entity, code);
}

// (textbox ELIST): the corners of the box around a TEXT (or an attribute's
// text or tag) as the pictures draw it, insertion point at the origin, unrotated.
// What ELIST leaves out comes from the entity its -1 group names, then
// from the style (group 7, else Standard) and TEXTSIZE.
ValuePtr textbox(Interpreter&, const Arguments& args) {
  const ValuePtr& list = args[0];
  if (list && !is(list, Kind::Cons)) badArgumentType(L"listp", list);
  const Drawing& drawing = Drawing::current();
  ValuePtr entity;
  ValuePtr name = group(list, -1);
  if (is(name, Kind::EntityName) && entityExists(drawing, as<EntityName>(name)))
    entity = entityData(drawing, as<EntityName>(name));
  ValuePtr type = groupOf(list, entity, 0);
  if (type && !(is(type, Kind::String) &&
                (as<String>(type).text == L"TEXT" || as<String>(type).text == L"ATTRIB" ||
                 as<String>(type).text == L"ATTDEF")))
    return nullptr;
  // An attribute definition shows its tag.
  bool definition = is(type, Kind::String) && as<String>(type).text == L"ATTDEF";
  ValuePtr value = groupOf(list, entity, definition ? 2 : 1);
  if (!is(value, Kind::String)) return nullptr;

  TextStyle style;
  ValuePtr styleName = groupOf(list, entity, 7);
  std::optional<std::size_t> index =
      tableFind(drawing, Table::Style,
                is(styleName, Kind::String) ? as<String>(styleName).text : L"STANDARD");
  if (index) style = drawing.styles()[*index];
  Text e;
  ValuePtr height = groupOf(list, entity, 40);
  ValuePtr width = groupOf(list, entity, 41);
  e.height = isNumber(height)        ? numberValue(height)
             : style.fixedHeight > 0 ? style.fixedHeight
                                     : realVariable(L"TEXTSIZE", 0.2);
  e.widthFactor = isNumber(width) ? numberValue(width) : style.widthFactor;
  TextBox box;
  if (!measureText(e, toUtf8(as<String>(value).text), style, box)) return nullptr;
  return makeList({makePoint(PointValue{box.left, box.bottom, 0, 3}),
                   makePoint(PointValue{box.right, box.top, 0, 3})});
}

}  // namespace

void addGeometricFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ANGLE", angle, 2, 2);
  lisp.defineBuiltin(L"DISTANCE", distance, 2, 2);
  lisp.defineBuiltin(L"POLAR", polar, 3, 3);
  lisp.defineBuiltin(L"INTERS", inters, 4, 5);
  lisp.defineBuiltin(L"TEXTBOX", textbox, 1, 1);
}

}  // namespace standin::lisp
