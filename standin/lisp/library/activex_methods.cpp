// Entities' methods: Delete, Copy, Move, Rotate, ScaleEntity, Mirror, Offset, GetBoundingBox,
// Explode, GetAttributes, IntersectWith, Update and Highlight. Edits go in place through the
// drawing's entity transforms, refused whole when a number would not be finite.
#include <cmath>

#include "activex.h"
#include "angles.h"
#include "builtins.h"
#include "curve_intersections.h"
#include "curve_offsets.h"
#include "curve_parameters.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "entity_transform.h"
#include "finite_entities.h"
#include "printer.h"

namespace standin::lisp::activex {
namespace {

EntityList& mutableList(const VlaObject& o) { return editableList(o.container); }

Point3 pointArgument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  std::optional<Point3> p = pointOf(args[i]);
  if (!p)
    throw LispError{L"lisp value has no coercion to VARIANT with this type:  " +
                    printed(args[i], true)};
  return *p;
}

double number(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return realArgument(args[i]);
}

}  // namespace

void transformInPlace(const VlaObject& o, const Transform& t) {
  EntityList& list = mutableList(o);
  EntityList moved;
  if (!addTransformed(moved, list, o.index, t)) automationError(L"Invalid input");
  if (!entitiesAreFinite(moved)) automationError(L"Invalid input");
  for (std::size_t j = 0; j < moved.size(); ++j) list.overwrite(o.index + j, moved, j);
}

ValuePtr addTransformedCopy(const VlaObject& o, const Transform& t) {
  EntityList& list = mutableList(o);
  EntityList copies;
  if (!addTransformed(copies, list, o.index, t) || !entitiesAreFinite(copies))
    automationError(L"Invalid input");
  auto first = static_cast<std::uint32_t>(list.size());
  for (std::size_t j = 0; j < copies.size(); ++j) list.addCopy(copies, j);
  return entityObject(o.container, first);
}

namespace {

// The objects of what was added to the entity's list from `first` on,
// attributes going with their reference.
ValuePtr addedObjects(const VlaObject& o, std::size_t first) {
  const EntityList& list = entityListOf(o);
  std::vector<ValuePtr> objects;
  for (std::size_t i = first; i < list.size(); ++i)
    if (!isAttribute(list, i))
      objects.push_back(entityObject(o.container, static_cast<std::uint32_t>(i)));
  return objectsVariant(objects);
}

// Twice the signed area a closed polyline bounds: positive when it runs
// counter-clockwise.
double turning(const EntityList& list, const Polyline& p) {
  double twice = 0;
  for (const Segment& s : segmentsOf(list, p)) {
    twice += s.start.x * s.end.y - s.end.x * s.start.y;
    if (std::fabs(s.bulge) < 1e-12 || !std::isfinite(s.bulge)) continue;
    double sweep = 4 * std::atan(std::fabs(s.bulge)), r = arcOfBulge(s).radius;
    twice += (s.bulge > 0 ? 1 : -1) * r * r * (sweep - std::sin(sweep));
  }
  return twice;
}

// Which way a closed ellipse or spline runs: positive counter-clockwise,
// by the area its points bound.
double curveTurning(const Curve& c) {
  double twice = 0;
  constexpr int kSteps = 256;
  Point3 a = curvePoint(c, c.startParam);
  for (int k = 1; k <= kSteps; ++k) {
    Point3 b = curvePoint(c, c.startParam + (c.endParam - c.startParam) * k / kSteps);
    twice += a.x * b.y - b.x * a.y;
    a = b;
  }
  return twice;
}

ValuePtr offset(const VlaObject& o, double distance) {
  EntityList& list = mutableList(o);
  std::size_t first = list.size();
  bool done = false;
  list.visitAt(o.index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      double length = planeDistance(e.start, e.end);
      if (length == 0) return;
      // To the left of the line's direction for a positive distance.
      double nx = -(e.end.y - e.start.y) / length * distance;
      double ny = (e.end.x - e.start.x) / length * distance;
      Line copy = e;
      copy.start = {e.start.x + nx, e.start.y + ny, e.start.z};
      copy.end = {e.end.x + nx, e.end.y + ny, e.end.z};
      list.add(copy);
      done = true;
    } else if constexpr (std::is_same_v<T, Circle> || std::is_same_v<T, Arc>) {
      // Outwards for a positive distance.
      if (!(e.radius + distance > 0)) return;
      T copy = e;
      copy.radius = e.radius + distance;
      list.add(copy);
      done = true;
    } else if constexpr (std::is_same_v<T, Ellipse> || std::is_same_v<T, Spline>) {
      // An ellipse grows for a positive distance, as a circle does; so does
      // a closed spline, and an open one goes to the left, as a line does.
      std::optional<Curve> c = curveOf(drawing(), list, o.index);
      if (!c) return;
      double left = distance;
      if (std::is_same_v<T, Ellipse> || c->closed)
        left = curveTurning(*c) >= 0 ? -distance : distance;
      if (std::optional<FittedSpline> s = offsetCurve(*c, left)) {
        s->record.properties = e.properties;
        EntityList made;
        made.add(s->record, s->data);
        if (!entitiesAreFinite(made)) return;
        list.addCopy(made, 0);
        done = true;
      }
    } else if constexpr (std::is_same_v<T, Polyline>) {
      // A closed one grows for a positive distance, as a circle does; an
      // open one goes to the left, as a line does.
      double left = distance;
      if ((e.flags & 1) != 0) left = turning(list, e) >= 0 ? -distance : distance;
      EntityList made;
      if (distance == 0 || !offsetPolyline(made, list, e, left) || !entitiesAreFinite(made)) return;
      list.addCopy(made, 0);
      done = true;
    }
  });
  if (!done) automationError(L"Invalid input");
  return addedObjects(o, first);
}

ValuePtr boundingBox(Interpreter& lisp, const VlaObject& o, const Arguments& args) {
  if (args.size() < 2) throw LispError{L"too few arguments"};
  Extents box = extentsOf(entityListOf(o), o.index);
  for (int k = 0; k < 2; ++k) {
    if (!is(args[static_cast<std::size_t>(k)], Kind::Symbol))
      badArgumentType(L"symbolp", args[static_cast<std::size_t>(k)]);
    const Point3& p = k == 0 ? box.min : box.max;
    lisp.setValue(as<Symbol>(args[static_cast<std::size_t>(k)]),
                  as<Variant>(pointVariant(p)).value);
  }
  return nullptr;
}

ValuePtr explode(const VlaObject& o) {
  Drawing& d = drawing();
  EntityList& list = mutableList(o);
  std::size_t first = list.size();
  bool done = false;
  list.visitAt(o.index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Insert>) {
      done = explodeInsert(list, d, e);
    } else if constexpr (std::is_same_v<T, Polyline>) {
      explodePolyline(list, e);
      done = true;
    }
  });
  if (!done) automationError(L"Invalid input");
  return addedObjects(o, first);
}

ValuePtr attributes(const VlaObject& o) {
  const EntityList& list = entityListOf(o);
  std::vector<ValuePtr> objects;
  for (std::size_t i = o.index + 1; i < list.size() && isAttribute(list, i); ++i)
    objects.push_back(entityObject(o.container, static_cast<std::uint32_t>(i)));
  return objectsVariant(objects);
}

// Lines and circular arcs a curve is made of, for intersections.
struct Piece {
  bool arc = false;
  Point3 a, b;                             // a segment's ends
  Point3 centre;                           // an arc's
  double radius = 0, from = 0, sweep = 0;  // counter-clockwise from `from`
};

std::vector<Piece> piecesOf(const VlaObject& o, bool extend) {
  std::optional<Curve> c = curveOf(drawing(), entityListOf(o), o.index);
  if (!c) automationError(L"Invalid input");
  std::vector<Piece> out;
  if (c->form == CurveForm::Line) {
    Piece p;
    p.a = c->start;
    p.b = c->end;
    out.push_back(p);
  } else if (c->form == CurveForm::Conic) {
    double r = std::hypot(c->major.x, c->major.y), r2 = std::hypot(c->minor.x, c->minor.y);
    if (std::fabs(r - r2) > 1e-12 * r) automationError(L"Invalid input");
    double sweep = extend ? 2 * kPi : c->endParam - c->startParam;
    Piece p;
    p.arc = true;
    p.centre = c->centre;
    p.radius = r;
    p.from = c->startParam + std::atan2(c->major.y, c->major.x);
    p.sweep = sweep;
    out.push_back(p);
  } else if (c->form == CurveForm::Polyline) {
    for (const PolylinePiece& s : c->pieces) {
      if (std::fabs(s.bulge) < 1e-12) {
        Piece p;
        p.a = s.start;
        p.b = s.end;
        out.push_back(p);
        continue;
      }
      BulgeArc b = arcOfBulge({s.start, s.end, s.bulge});
      Piece p;
      p.arc = true;
      p.centre = b.centre;
      p.radius = b.radius;
      p.from = b.start;
      p.sweep = std::fmod(b.end - b.start + 4 * kPi, 2 * kPi);
      out.push_back(p);
    }
  } else {
    automationError(L"Invalid input");
  }
  return out;
}

bool onPiece(const Piece& p, const Point3& q, bool lineExtended) {
  constexpr double kSlack = 1e-9;
  if (!p.arc) {
    double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y, l = dx * dx + dy * dy;
    double t = l == 0 ? 0 : ((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / l;
    return lineExtended || (t >= -kSlack && t <= 1 + kSlack);
  }
  double turn =
      std::fmod(std::atan2(q.y - p.centre.y, q.x - p.centre.x) - p.from + 4 * kPi, 2 * kPi);
  return turn <= p.sweep + kSlack || turn >= 2 * kPi - kSlack;
}

void meet(const Piece& p, const Piece& q, bool pFree, bool qFree, std::vector<Point3>& out) {
  auto carrier = [](const Piece& c) { return Carrier{c.arc, c.a, c.b, c.centre, c.radius}; };
  Crossings found = carrierCrossings(carrier(p), carrier(q));
  for (int i = 0; i < found.count; ++i)
    if (onPiece(p, found.at[i], pFree) && onPiece(q, found.at[i], qFree))
      out.push_back(found.at[i]);
}

ValuePtr intersectWith(const VlaObject& o, const Arguments& args) {
  if (args.empty()) throw LispError{L"too few arguments"};
  const VlaObject& other = objectValue(args[0]);
  checkEntity(other);
  int mode = args.size() > 1 ? static_cast<int>(realArgument(args[1])) : 0;
  bool extendThis = (mode & 1) != 0, extendOther = (mode & 2) != 0;
  std::optional<Curve> a = curveOf(drawing(), entityListOf(o), o.index),
                       b = curveOf(drawing(), entityListOf(other), other.index);
  if (!a || !b) automationError(L"Invalid input");
  // Ellipses and splines have no closed form against the others: found numerically.
  auto numeric = [](const Curve& c) {
    return c.form == CurveForm::Spline ||
           (c.form == CurveForm::Conic &&
            std::fabs(std::hypot(c.major.x, c.major.y) - std::hypot(c.minor.x, c.minor.y)) >
                1e-12 * std::hypot(c.major.x, c.major.y));
  };
  if (numeric(*a) || numeric(*b)) {
    std::vector<double> numbers;
    for (const Point3& p : curveIntersections(*a, extendThis, *b, extendOther))
      numbers.insert(numbers.end(), {p.x, p.y, p.z});
    return doublesVariant(numbers);
  }
  std::vector<Piece> mine = piecesOf(o, extendThis), theirs = piecesOf(other, extendOther);
  bool thisLine = mine.size() == 1 && !mine[0].arc,
       otherLine = theirs.size() == 1 && !theirs[0].arc;
  std::vector<Point3> points;
  for (const Piece& p : mine)
    for (const Piece& q : theirs)
      meet(p, q, extendThis && thisLine, extendOther && otherLine, points);
  std::vector<double> numbers;
  for (std::size_t i = 0; i < points.size(); ++i) {
    bool again = false;
    for (std::size_t j = 0; j < i; ++j)
      again = again || (std::fabs(points[i].x - points[j].x) < 1e-9 &&
                        std::fabs(points[i].y - points[j].y) < 1e-9);
    if (!again) numbers.insert(numbers.end(), {points[i].x, points[i].y, points[i].z});
  }
  return doublesVariant(numbers);
}

const std::vector<std::wstring>& methodTable() {
  static const std::vector<std::wstring> methods = {
      L"Delete",        L"Copy",   L"Move",           L"Rotate",  L"ScaleEntity",
      L"Mirror",        L"Offset", L"GetBoundingBox", L"Explode", L"GetAttributes",
      L"IntersectWith", L"Update", L"Highlight"};
  return methods;
}

bool applies(const VlaObject& o, const std::wstring& method) {
  EntityKind kind = entityKindOf(o);
  if (method == L"Explode") return kind == EntityKind::Insert || kind == EntityKind::Polyline;
  if (method == L"GetAttributes") return kind == EntityKind::Insert;
  if (method == L"Offset")
    return kind == EntityKind::Line || kind == EntityKind::Circle || kind == EntityKind::Arc ||
           kind == EntityKind::Ellipse || kind == EntityKind::Spline ||
           (kind == EntityKind::Polyline && objectNameOf(o) != L"AcDb3dPolyline");
  return true;
}

std::vector<std::wstring> names(bool methods) {
  return methods ? methodTable() : std::vector<std::wstring>{};
}
std::vector<std::wstring> noProperties(const VlaObject&) { return {}; }
std::vector<std::wstring> methodsOfEntity(const VlaObject& o) {
  std::vector<std::wstring> out;
  if (static_cast<Of>(o.of) != Of::Entity) return out;
  for (const std::wstring& m : methodTable())
    if (applies(o, m)) out.push_back(m);
  return out;
}
bool noGet(Interpreter&, const VlaObject&, const std::wstring&, ValuePtr&) { return false; }
bool noPut(Interpreter&, const VlaObject&, const std::wstring&, const ValuePtr&) { return false; }
bool noReadOnly(const VlaObject&, const std::wstring&) { return false; }

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (static_cast<Of>(o.of) != Of::Entity) return false;
  std::wstring method;
  for (const std::wstring& m : methodTable())
    if (upperName(m) == upper) method = m;
  if (method.empty() || !applies(o, method)) return false;
  out = nullptr;
  if (method == L"Delete") {
    lisp.call(lisp.value(L"ENTDEL"), {entityName(o)});
  } else if (method == L"Copy") {
    out = addTransformedCopy(o, Transform{});
  } else if (method == L"Move") {
    transformInPlace(o, Transform{pointArgument(args, 0), pointArgument(args, 1)});
  } else if (method == L"Rotate") {
    Point3 base = pointArgument(args, 0);
    transformInPlace(o, Transform{base, base, 1, 1, number(args, 1)});
  } else if (method == L"ScaleEntity") {
    Point3 base = pointArgument(args, 0);
    double factor = number(args, 1);
    if (!(factor > 0)) automationError(L"Invalid input");
    transformInPlace(o, Transform{base, base, factor, factor, 0});
  } else if (method == L"Mirror") {
    // Flipped across the line through both points: a turn by twice its angle after y flips.
    Point3 a = pointArgument(args, 0), b = pointArgument(args, 1);
    if (a.x == b.x && a.y == b.y) automationError(L"Invalid input");
    double angle = std::atan2(b.y - a.y, b.x - a.x);
    out = addTransformedCopy(o, Transform{a, a, 1, -1, 2 * angle});
  } else if (method == L"Offset") {
    out = offset(o, number(args, 0));
  } else if (method == L"GetBoundingBox") {
    out = boundingBox(lisp, o, args);
  } else if (method == L"Explode") {
    out = explode(o);
  } else if (method == L"GetAttributes") {
    out = attributes(o);
  } else if (method == L"IntersectWith") {
    out = intersectWith(o, args);
  }
  return true;
}

}  // namespace

Family entityMethods() {
  return {names, noProperties, methodsOfEntity, noGet, noPut, call, noReadOnly};
}

}  // namespace standin::lisp::activex
