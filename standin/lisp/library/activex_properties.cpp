// Entities' properties as data: each property's name, the kinds of entity that have it and the
// group of entget's list it reads and entmod changes, or the function that works it out.
#include <cmath>
#include <cwchar>

#include "activex_property_table.h"
#include "angles.h"
#include "builtins.h"
#include "curve_parameters.h"
#include "drawing_values.h"
#include "finite_entities.h"

namespace standin::lisp::activex {

ValuePtr entityList(Interpreter&, const VlaObject& o) {
  return entityData(drawing(), EntityName(o.container, o.index, 0));
}

const ValuePtr* groupOf(const ValuePtr& list, int code) {
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& g = as<Cons>(rest).car;
    if (is(g, Kind::Cons) && is(as<Cons>(g).car, Kind::Integer) &&
        as<Integer>(as<Cons>(g).car).value == code)
      return &as<Cons>(g).cdr;
  }
  return nullptr;
}

ValuePtr withGroup(const ValuePtr& list, int code, const ValuePtr& value) {
  Arguments items;
  bool done = false;
  ValuePtr group = cons(makeInteger(code), value);
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
    const ValuePtr& g = as<Cons>(rest).car;
    bool match = is(g, Kind::Cons) && is(as<Cons>(g).car, Kind::Integer) &&
                 as<Integer>(as<Cons>(g).car).value == code;
    if (match && done) continue;
    items.push_back(match ? group : g);
    done = done || match;
  }
  if (!done) items.push_back(group);
  return makeList(items);
}

bool changeEntity(Interpreter& lisp, const ValuePtr& list) {
  return lisp.call(lisp.value(L"ENTMOD"), {list}) != nullptr;
}

ValuePtr makeEntity(Interpreter& lisp, const ValuePtr& list) {
  ValuePtr name = lisp.call(lisp.value(L"ENTMAKEX"), {list});
  if (!is(name, Kind::EntityName)) automationError(L"Invalid input");
  return entityObject(as<EntityName>(name).container, as<EntityName>(name).index);
}

namespace {

Curve curveOfObject(const VlaObject& o) { return *curveOf(drawing(), entityListOf(o), o.index); }

ValuePtr getObjectName(Interpreter&, const VlaObject& o) { return makeString(objectNameOf(o)); }
ValuePtr getObjectId(Interpreter&, const VlaObject& o) {
  std::wstring handle = handleText(drawing(), EntityName(o.container, o.index, 0));
  return makeInteger(static_cast<std::int32_t>(std::wcstol(handle.c_str(), nullptr, 16)) + 0x10000);
}
ValuePtr getOwnerId(Interpreter&, const VlaObject& o) {
  return makeInteger(0x1000 + static_cast<std::int32_t>(o.container));
}
ValuePtr getVisible(Interpreter&, const VlaObject& o) {
  return vlaBoolean(!entityListOf(o).properties(o.index).invisible);
}
void putVisible(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  EntityProperties p = entityListOf(o).properties(o.index);
  p.invisible = !truth(v);
  mutableList(o).setProperties(o.index, p);
}
ValuePtr getLineweight(Interpreter&, const VlaObject& o) {
  return makeInteger(entityListOf(o).properties(o.index).lineweight);
}
void putLineweight(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  int weight = static_cast<int>(realArgument(v));
  if (weight < -3 || weight > 211) automationError(L"Invalid input");
  EntityProperties p = entityListOf(o).properties(o.index);
  p.lineweight = static_cast<std::int16_t>(weight);
  mutableList(o).setProperties(o.index, p);
}
ValuePtr getLinetypeScale(Interpreter&, const VlaObject& o) {
  return makeReal(drawing().entityScale(entityListOf(o).properties(o.index).linetypeScale));
}
void putLinetypeScale(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  double scale = realArgument(v);
  if (!(scale > 0) || !std::isfinite(scale)) automationError(L"Invalid input");
  EntityProperties p = entityListOf(o).properties(o.index);
  p.linetypeScale = drawing().entityScaleIndex(scale);
  mutableList(o).setProperties(o.index, p);
}
// Layer, colour and linetype read from the entity's record: building its
// whole list for one name would cost more than the rest of the lookup.
ValuePtr getLayer(Interpreter&, const VlaObject& o) {
  return makeString(drawing().layers()[entityListOf(o).properties(o.index).layer].name);
}
ValuePtr getColour(Interpreter&, const VlaObject& o) {
  return makeInteger(entityListOf(o).properties(o.index).colour);
}
ValuePtr getLinetype(Interpreter&, const VlaObject& o) {
  std::uint16_t linetype = entityListOf(o).properties(o.index).linetype;
  if (linetype == kByLayer) return makeString(L"ByLayer");
  if (linetype == kByBlock) return makeString(L"ByBlock");
  return makeString(drawing().linetypes()[linetype].name);
}
// Layer, colour and linetype change in place for every kind of entity,
// those entmod refuses too; a layer or linetype must be the drawing's.
void putLayer(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  std::optional<std::uint32_t> layer = drawing().layers().find(stringValue(plain(v)));
  if (!layer) automationError(L"Key not found");
  EntityProperties p = entityListOf(o).properties(o.index);
  p.layer = *layer;
  mutableList(o).setProperties(o.index, p);
}
void putColour(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  double colour = realArgument(v);
  if (!(colour >= 0 && colour <= 256)) automationError(L"Invalid input");
  EntityProperties p = entityListOf(o).properties(o.index);
  p.colour = static_cast<std::int16_t>(colour);
  p.trueColour = 0;  // a colour number replaces an RGB colour
  mutableList(o).setProperties(o.index, p);
}
void putLinetype(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  std::optional<std::uint32_t> linetype = drawing().linetypes().find(stringValue(plain(v)));
  if (!linetype) automationError(L"Key not found");
  EntityProperties p = entityListOf(o).properties(o.index);
  p.linetype = static_cast<std::uint16_t>(*linetype);
  mutableList(o).setProperties(o.index, p);
}
ValuePtr getTrueColor(Interpreter&, const VlaObject& o) { return trueColourObject(o); }
void putTrueColor(Interpreter&, const VlaObject& o, const ValuePtr& v) { putTrueColour(o, v); }

ValuePtr getLength(Interpreter&, const VlaObject& o) {
  return makeReal(curveLength(curveOfObject(o)));
}
ValuePtr getArea(Interpreter&, const VlaObject& o) { return makeReal(curveArea(curveOfObject(o))); }
ValuePtr getStart(Interpreter&, const VlaObject& o) {
  Curve c = curveOfObject(o);
  return pointVariant(curvePoint(c, c.startParam));
}
ValuePtr getEnd(Interpreter&, const VlaObject& o) {
  Curve c = curveOfObject(o);
  return pointVariant(curvePoint(c, c.endParam));
}
ValuePtr getAngle(Interpreter&, const VlaObject& o) {
  Curve c = curveOfObject(o);
  double a = std::atan2(c.end.y - c.start.y, c.end.x - c.start.x);
  return makeReal(a < 0 ? a + 2 * kPi : a);
}
ValuePtr getDelta(Interpreter&, const VlaObject& o) {
  Curve c = curveOfObject(o);
  return pointVariant({c.end.x - c.start.x, c.end.y - c.start.y, c.end.z - c.start.z});
}
double radiusOf(const VlaObject& o) {
  return std::hypot(curveOfObject(o).major.x, curveOfObject(o).major.y);
}
void setRadius(Interpreter& lisp, const VlaObject& o, double r) {
  if (!(r > 0) || !std::isfinite(r)) automationError(L"Invalid input");
  if (!changeEntity(lisp, withGroup(entityList(lisp, o), 40, makeReal(r))))
    automationError(L"Invalid input");
}
ValuePtr getDiameter(Interpreter&, const VlaObject& o) { return makeReal(2 * radiusOf(o)); }
void putDiameter(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  setRadius(lisp, o, realArgument(v) / 2);
}
ValuePtr getCircumference(Interpreter&, const VlaObject& o) {
  return makeReal(2 * kPi * radiusOf(o));
}
void putCircumference(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  setRadius(lisp, o, realArgument(v) / (2 * kPi));
}
void putCircleArea(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  setRadius(lisp, o, std::sqrt(realArgument(v) / kPi));
}
ValuePtr getArcLength(Interpreter&, const VlaObject& o) {
  return makeReal(curveLength(curveOfObject(o)));
}
ValuePtr getTotalAngle(Interpreter&, const VlaObject& o) {
  Curve c = curveOfObject(o);
  return makeReal(c.endParam - c.startParam);
}
ValuePtr getMajorRadius(Interpreter&, const VlaObject& o) {
  Point3 m = curveOfObject(o).major;
  return makeReal(std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z));
}
ValuePtr getMinorRadius(Interpreter&, const VlaObject& o) {
  Point3 m = curveOfObject(o).minor;
  return makeReal(std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z));
}

// A polyline's vertices: an LWPOLYLINE's 10 groups (x y each), an old
// one's VERTEX entities (x y z each).
bool lightweight(const VlaObject& o) {
  bool out = false;
  entityListOf(o).visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Polyline>) out = e.lightweight;
  });
  return out;
}
std::uint32_t vertexCount(const VlaObject& o) { return partsOf(entityListOf(o), o.index) - 1; }
ValuePtr getCoordinates(Interpreter& lisp, const VlaObject& o) {
  std::vector<double> out;
  if (lightweight(o)) {
    for (ValuePtr rest = entityList(lisp, o); is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const ValuePtr& g = as<Cons>(rest).car;
      if (!is(g, Kind::Cons) || !is(as<Cons>(g).car, Kind::Integer) ||
          as<Integer>(as<Cons>(g).car).value != 10)
        continue;
      std::optional<Point3> p = pointOf(as<Cons>(g).cdr);
      out.push_back(p->x);
      out.push_back(p->y);
    }
  } else {
    std::uint32_t n = vertexCount(o);
    for (std::uint32_t k = 1; k <= n; ++k) {
      ValuePtr data = entityData(drawing(), EntityName(o.container, o.index, k));
      std::optional<Point3> p = pointOf(*groupOf(data, 10));
      out.insert(out.end(), {p->x, p->y, p->z});
    }
  }
  return doublesVariant(out);
}
void putCoordinates(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  std::optional<std::vector<double>> n = numbersOf(v);
  bool lw = lightweight(o);
  std::size_t step = lw ? 2 : 3;
  if (!n || n->empty() || n->size() % step != 0) automationError(L"Invalid input");
  if (lw) {
    Arguments items;
    for (ValuePtr rest = entityList(lisp, o); is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const ValuePtr& g = as<Cons>(rest).car;
      int code = is(g, Kind::Cons) && is(as<Cons>(g).car, Kind::Integer)
                     ? as<Integer>(as<Cons>(g).car).value
                     : 0;
      if (code == 10 || code == 40 || code == 41 || code == 42 || code == 90 || code == 91)
        continue;
      items.push_back(g);
    }
    items.push_back(cons(makeInteger(90), makeInteger(static_cast<std::int32_t>(n->size() / 2))));
    for (std::size_t i = 0; i < n->size(); i += 2)
      items.push_back(makeList({makeInteger(10), makeReal((*n)[i]), makeReal((*n)[i + 1])}));
    if (!changeEntity(lisp, makeList(items))) automationError(L"Invalid input");
    return;
  }
  if (n->size() / 3 != vertexCount(o)) automationError(L"Invalid input");
  for (std::uint32_t k = 1; k <= vertexCount(o); ++k) {
    ValuePtr data = entityData(drawing(), EntityName(o.container, o.index, k));
    std::size_t at = (k - 1) * 3;
    ValuePtr p = makeList({makeReal((*n)[at]), makeReal((*n)[at + 1]), makeReal((*n)[at + 2])});
    if (!changeEntity(lisp, withGroup(data, 10, p))) automationError(L"Invalid input");
  }
}
ValuePtr getClosed(Interpreter& lisp, const VlaObject& o) {
  ValuePtr list = entityList(lisp, o);
  const ValuePtr* flags = groupOf(list, 70);
  return vlaBoolean(flags != nullptr && (integerValue(*flags) & 1) != 0);
}
void putClosed(Interpreter& lisp, const VlaObject& o, const ValuePtr& v) {
  ValuePtr list = entityList(lisp, o);
  const ValuePtr* flags = groupOf(list, 70);
  int f = flags ? integerValue(*flags) : 0;
  f = truth(v) ? f | 1 : f & ~1;
  if (!changeEntity(lisp, withGroup(list, 70, makeInteger(f)))) automationError(L"Invalid input");
}
// An ellipse changed in place (entmod takes none): its record copied,
// changed and put back, refused when a number would not be finite.
template <class Change>
void editEllipse(const VlaObject& o, Change change) {
  EntityList& list = mutableList(o);
  EntityList edited;
  list.visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Ellipse>) {
      Ellipse copy = e;
      change(copy);
      edited.add(copy);
    }
  });
  if (edited.size() != 1 || !entitiesAreFinite(edited)) automationError(L"Invalid input");
  list.overwrite(o.index, edited, 0);
}
void putEllipseCentre(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  std::optional<Point3> p = pointOf(v);
  if (!p) automationError(L"Invalid input");
  editEllipse(o, [&](Ellipse& e) { e.centre = *p; });
}
void putMajorAxis(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  std::optional<Point3> p = pointOf(v);
  if (!p || (p->x == 0 && p->y == 0 && p->z == 0)) automationError(L"Invalid input");
  editEllipse(o, [&](Ellipse& e) { e.majorAxis = *p; });
}
void putRadiusRatio(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  double ratio = realArgument(v);
  if (!(ratio > 0 && ratio <= 1)) automationError(L"Invalid input");
  editEllipse(o, [&](Ellipse& e) { e.ratio = ratio; });
}
void putStartParameter(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  double t = realArgument(v);
  editEllipse(o, [&](Ellipse& e) { e.startParameter = t; });
}
void putEndParameter(Interpreter&, const VlaObject& o, const ValuePtr& v) {
  double t = realArgument(v);
  editEllipse(o, [&](Ellipse& e) { e.endParameter = t; });
}

// TEXT's Alignment from its horizontal (72) and vertical (73) justification.
ValuePtr getAlignment(Interpreter& lisp, const VlaObject& o) {
  ValuePtr list = entityList(lisp, o);
  int h = integerValue(*groupOf(list, 72)), v = integerValue(*groupOf(list, 73));
  if (v == 0) return makeInteger(h);
  static constexpr int kRows[4] = {0, 12, 9, 6};  // bottom, middle, top
  return makeInteger(kRows[v] + std::min(h, 2));
}
void putAlignment(Interpreter& lisp, const VlaObject& o, const ValuePtr& value) {
  int a = static_cast<int>(realArgument(value));
  if (a < 0 || a > 14) automationError(L"Invalid input");
  int h = a <= 5 ? a : (a - 6) % 3, vertical = a <= 5 ? 0 : a >= 12 ? 1 : a >= 9 ? 2 : 3;
  ValuePtr list = withGroup(entityList(lisp, o), 72, makeInteger(h));
  list = withGroup(list, 73, makeInteger(vertical));
  if (!changeEntity(lisp, list)) automationError(L"Invalid input");
}
ValuePtr getHasAttributes(Interpreter&, const VlaObject& o) {
  return vlaBoolean(followedByAttributes(entityListOf(o), o.index));
}

const PropertyTable& table() {
  static const PropertyTable properties({
      // What every entity has.
      {L"Layer", kAll, 0, Type::String, false, nullptr, getLayer, putLayer},
      {L"Color", kAll, 0, Type::Integer, false, nullptr, getColour, putColour},
      {L"Linetype", kAll, 0, Type::String, false, nullptr, getLinetype, putLinetype},
      {L"LinetypeScale", kAll, 0, Type::Real, false, nullptr, getLinetypeScale, putLinetypeScale},
      {L"Lineweight", kAll, 0, Type::Integer, false, nullptr, getLineweight, putLineweight},
      {L"TrueColor", kAll, 0, Type::Integer, false, nullptr, getTrueColor, putTrueColor},
      {L"Visible", kAll, 0, Type::Boolean, false, nullptr, getVisible, putVisible},
      {L"Handle", kAll, 5, Type::String, true},
      {L"ObjectName", kAll, 0, Type::String, true, nullptr, getObjectName},
      {L"ObjectID", kAll, 0, Type::Integer, true, nullptr, getObjectId},
      {L"OwnerID", kAll, 0, Type::Integer, true, nullptr, getOwnerId},
      // Points and sizes by kind.
      {L"StartPoint", kLine, 10, Type::Point, false},
      {L"EndPoint", kLine, 11, Type::Point, false},
      {L"StartPoint", kArc | kEllipse | kSpline, 0, Type::Point, true, nullptr, getStart},
      {L"EndPoint", kArc | kEllipse | kSpline, 0, Type::Point, true, nullptr, getEnd},
      {L"Length", kLine | kPolyline, 0, Type::Real, true, nullptr, getLength},
      {L"Angle", kLine, 0, Type::Real, true, nullptr, getAngle},
      {L"Delta", kLine, 0, Type::Point, true, nullptr, getDelta},
      {L"Center", kCircle | kArc, 10, Type::Point, false},
      {L"Center", kEllipse, 10, Type::Point, false, nullptr, nullptr, putEllipseCentre},
      {L"Radius", kCircle | kArc, 40, Type::Real, false},
      {L"Diameter", kCircle, 0, Type::Real, false, nullptr, getDiameter, putDiameter},
      {L"Circumference", kCircle, 0, Type::Real, false, nullptr, getCircumference,
       putCircumference},
      {L"Area", kCircle, 0, Type::Real, false, nullptr, getArea, putCircleArea},
      {L"Area", kArc | kEllipse | kPolyline | kSpline, 0, Type::Real, true, nullptr, getArea},
      {L"StartAngle", kArc, 50, Type::Real, false},
      {L"EndAngle", kArc, 51, Type::Real, false},
      {L"ArcLength", kArc, 0, Type::Real, true, nullptr, getArcLength},
      {L"TotalAngle", kArc, 0, Type::Real, true, nullptr, getTotalAngle},
      {L"MajorAxis", kEllipse, 11, Type::Point, false, nullptr, nullptr, putMajorAxis},
      {L"RadiusRatio", kEllipse, 40, Type::Real, false, nullptr, nullptr, putRadiusRatio},
      {L"StartParameter", kEllipse, 41, Type::Real, false, nullptr, nullptr, putStartParameter},
      {L"EndParameter", kEllipse, 42, Type::Real, false, nullptr, nullptr, putEndParameter},
      {L"MajorRadius", kEllipse, 0, Type::Real, true, nullptr, getMajorRadius},
      {L"MinorRadius", kEllipse, 0, Type::Real, true, nullptr, getMinorRadius},
      {L"Thickness", kLine | kCircle | kArc | kPoint | kPolyline | kSolid, 39, Type::Real, false,
       L"0.0"},
      {L"Normal", kLine | kCircle | kArc | kPoint | kPolyline | kEllipse | kText | kMText, 210,
       Type::Point, false, L"(0.0 0.0 1.0)"},
      {L"Coordinates", kPoint, 10, Type::Point, false},
      {L"Coordinates", kPolyline, 0, Type::Point, false, nullptr, getCoordinates, putCoordinates},
      {L"Closed", kPolyline, 0, Type::Boolean, false, nullptr, getClosed, putClosed},
      {L"Elevation", kPolyline, 38, Type::Real, false, L"0.0"},
      {L"ConstantWidth", kPolyline, 43, Type::Real, false, L"0.0"},
      // Texts and attributes.
      {L"TextString", kText | kMText | kAttribute, 1, Type::String, false},
      {L"InsertionPoint", kText | kMText | kAttribute | kInsert, 10, Type::Point, false},
      {L"TextAlignmentPoint", kText | kAttribute, 11, Type::Point, false},
      {L"Height", kText | kMText | kAttribute, 40, Type::Real, false},
      {L"Rotation", kText | kMText | kAttribute | kInsert, 50, Type::Real, false, L"0.0"},
      {L"ScaleFactor", kText | kAttribute, 41, Type::Real, false, L"1.0"},
      {L"ObliqueAngle", kText | kAttribute, 51, Type::Real, false, L"0.0"},
      {L"StyleName", kText | kMText | kAttribute, 7, Type::String, false, L"Standard"},
      {L"Alignment", kText, 0, Type::Integer, false, nullptr, getAlignment, putAlignment},
      {L"Width", kMText, 41, Type::Real, false, L"0.0"},
      {L"AttachmentPoint", kMText, 71, Type::Integer, false, L"1"},
      {L"LineSpacingFactor", kMText, 44, Type::Real, false, L"1.0"},
      {L"TagString", kAttribute, 2, Type::String, false},
      // Block references.
      {L"Name", kInsert, 2, Type::String, false},
      {L"EffectiveName", kInsert, 2, Type::String, true},
      {L"XScaleFactor", kInsert, 41, Type::Real, false, L"1.0"},
      {L"YScaleFactor", kInsert, 42, Type::Real, false, L"1.0"},
      {L"ZScaleFactor", kInsert, 43, Type::Real, false, L"1.0"},
      {L"HasAttributes", kInsert, 0, Type::Boolean, true, nullptr, getHasAttributes},
  });
  return properties;
}

}  // namespace

Family entityProperties() { return tableFamily<table>(); }

}  // namespace standin::lisp::activex
