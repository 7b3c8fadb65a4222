// The drawing commands: LINE, CIRCLE, ARC, POINT, PLINE, RECTANG, TEXT,
// INSERT.
#include <cmath>
#include <optional>

#include "command_table.h"
#include "curve_entities.h"
#include "entity_geometry.h"
#include "entity_transform.h"
#include "text_codec.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

bool isKeyword(const Reply& r, const wchar_t* keyword) {
  return r.kind == Kind::Text && r.text == keyword;
}

double angleOf(const Point3& from, const Point3& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// The circle through three points; nullopt when they lie on a line.
struct CircleFit {
  Point3 centre;
  double radius;
};
std::optional<CircleFit> circleThrough(const Point3& a, const Point3& b, const Point3& c) {
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return std::nullopt;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  // + 0.0: a centre on an axis is 0, not -0.
  Point3 centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d + 0.0,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d + 0.0, a.z};
  return CircleFit{centre, planeDistance(centre, a)};
}

void line(CommandContext& c) {
  Reply first = c.point(L"Specify first point: ");
  if (first.kind != Kind::Point) return;
  std::vector<Point3> points{first.point};
  for (;;) {
    Reply next =
        points.size() >= 3
            ? c.point(L"Specify next point or [Close/Undo]: ", L"Close Undo", &points.back())
            : c.point(L"Specify next point or [Undo]: ", L"Undo", &points.back());
    if (next.kind == Kind::None) return;
    if (isKeyword(next, L"Undo")) {
      if (points.size() > 1) {
        Drawing::current().modelSpace().setErased(Drawing::current().modelSpace().size() - 1, true);
        points.pop_back();
        lisp::setLastPoint(points.back());  // @ goes on from the point before
      } else {
        c.say(L"All segments already undone.");
      }
      continue;
    }
    Point3 to = isKeyword(next, L"Close") ? points.front() : next.point;
    if (next.kind != Kind::Point && !isKeyword(next, L"Close")) continue;
    makeEntity(L"LINE", {pointGroup(10, points.back()), pointGroup(11, to)});
    if (isKeyword(next, L"Close")) return;
    points.push_back(to);
  }
}

void makeCircle(const Point3& centre, double radius) {
  makeEntity(L"CIRCLE", {pointGroup(10, centre), realGroup(40, radius)});
}

// The circle of a radius touching two objects near the points picked on them.
void circleTangentTangentRadius(CommandContext& c) {
  lisp::Asker::Pick a = c.asker().pick(L"Specify point on object for first tangent of circle: ");
  if (!a.index) return;
  lisp::Asker::Pick b = c.asker().pick(L"Specify point on object for second tangent of circle: ");
  if (!b.index) return;
  double last = realVariable(L"CIRCLERAD", 0);
  Reply r = c.distance(L"Specify radius of circle <" + formatNumber(last) + L">: ", nullptr,
                       nullptr, lisp::kNoZero | lisp::kNoNegative);
  double radius = r.kind == Kind::Number ? r.number : last;
  const EntityList& list = Drawing::current().modelSpace();
  std::optional<NearCurve> first = curveNear(list, *a.index, a.point);
  std::optional<NearCurve> second = curveNear(list, *b.index, b.point);
  std::optional<Tangency> touch;
  if (first && second && radius > 0)
    touch = tangentCircle(first->curve, a.point, second->curve, b.point, radius);
  if (!touch) {
    c.refuse(L"Circle does not exist.");
    return;
  }
  setRealVariable(L"CIRCLERAD", radius);
  makeCircle(touch->centre, radius);
}

void circle(CommandContext& c) {
  Reply first =
      c.point(L"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", L"3P 2P Ttr");
  if (isKeyword(first, L"3P")) {
    Reply a = c.point(L"Specify first point on circle: ");
    Reply b = c.point(L"Specify second point on circle: ");
    Reply d = c.point(L"Specify third point on circle: ");
    if (a.kind != Kind::Point || b.kind != Kind::Point || d.kind != Kind::Point) return;
    if (std::optional<CircleFit> fit = circleThrough(a.point, b.point, d.point))
      makeCircle(fit->centre, fit->radius);
    else
      c.refuse(L"Circle does not exist.");
    return;
  }
  if (isKeyword(first, L"2P")) {
    Reply a = c.point(L"Specify first end point of circle's diameter: ");
    Reply b = c.point(L"Specify second end point of circle's diameter: ");
    if (a.kind != Kind::Point || b.kind != Kind::Point) return;
    Point3 centre{(a.point.x + b.point.x) / 2, (a.point.y + b.point.y) / 2, a.point.z};
    if (planeDistance(a.point, b.point) > 0)
      makeCircle(centre, planeDistance(a.point, b.point) / 2);
    return;
  }
  if (isKeyword(first, L"Ttr")) {
    circleTangentTangentRadius(c);
    return;
  }
  if (first.kind != Kind::Point) return;
  Reply radius = c.distance(L"Specify radius of circle or [Diameter]: ", L"Diameter", &first.point,
                            lisp::kNoZero | lisp::kNoNegative);
  double r = radius.number;
  if (isKeyword(radius, L"Diameter")) {
    Reply diameter = c.distance(L"Specify diameter of circle: ", nullptr, &first.point,
                                lisp::kNoZero | lisp::kNoNegative);
    if (diameter.kind != Kind::Number) return;
    r = diameter.number / 2;
  } else if (radius.kind != Kind::Number) {
    return;
  }
  makeCircle(first.point, r);
}

void makeArc(const Point3& centre, double radius, double start, double end) {
  makeEntity(L"ARC", {pointGroup(10, centre), realGroup(40, radius), realGroup(50, start),
                      realGroup(51, end)});
}

// From the centre and start point: the end point, or an included angle.
void arcFromCentre(CommandContext& c, const Point3& centre, const Point3& start) {
  double radius = planeDistance(centre, start);
  Reply end =
      c.point(L"Specify end point of arc (hold Ctrl to switch direction) or [Angle/chord Length]: ",
              L"Angle Length", &centre);
  double a0 = angleOf(centre, start);
  if (isKeyword(end, L"Angle")) {
    Reply included = c.angle(L"Specify included angle: ", &start);
    if (included.kind != Kind::Number) return;
    makeArc(centre, radius, a0, a0 + included.number);
    return;
  }
  if (end.kind != Kind::Point) return;
  if (radius > 0) makeArc(centre, radius, a0, angleOf(centre, end.point));
}

void arc(CommandContext& c) {
  Reply start = c.point(L"Specify start point of arc or [Center]: ", L"Center");
  if (isKeyword(start, L"Center")) {
    Reply centre = c.point(L"Specify center point of arc: ");
    if (centre.kind != Kind::Point) return;
    Reply from = c.point(L"Specify start point of arc: ");
    if (from.kind == Kind::Point) arcFromCentre(c, centre.point, from.point);
    return;
  }
  if (start.kind != Kind::Point) return;
  Reply second = c.point(L"Specify second point of arc or [Center/End]: ", L"Center End");
  if (isKeyword(second, L"Center")) {
    Reply centre = c.point(L"Specify center point of arc: ");
    if (centre.kind == Kind::Point) arcFromCentre(c, centre.point, start.point);
    return;
  }
  if (second.kind != Kind::Point) return;
  Reply end = c.point(L"Specify end point of arc: ");
  if (end.kind != Kind::Point) return;
  std::optional<CircleFit> fit = circleThrough(start.point, second.point, end.point);
  if (!fit) {
    c.refuse(L"Arc does not exist.");
    return;
  }
  double cross = (second.point.x - start.point.x) * (end.point.y - start.point.y) -
                 (second.point.y - start.point.y) * (end.point.x - start.point.x);
  double a = angleOf(fit->centre, start.point);
  double b = angleOf(fit->centre, end.point);
  // Counter-clockwise from start to end when the second point is on the left.
  if (cross > 0)
    makeArc(fit->centre, fit->radius, a, b);
  else
    makeArc(fit->centre, fit->radius, b, a);
}

void point(CommandContext& c) {
  Reply at = c.point(L"Specify a point: ");
  if (at.kind == Kind::Point) makeEntity(L"POINT", {pointGroup(10, at.point)});
}

// A closed polyline of four corners, its sides along the axes: from a
// corner to the opposite one, or by its length and width towards a point.
void rectang(CommandContext& c) {
  static double width = 0;  // carries over, as the host's rectangle width does
  Reply first;
  for (;;) {
    first = c.point(L"Specify first corner point or [Chamfer/Elevation/Fillet/Thickness/Width]: ",
                    L"Chamfer Elevation Fillet Thickness Width");
    if (!isKeyword(first, L"Width")) break;
    Reply w = c.distance(L"Specify line width for rectangles <" + formatNumber(width) + L">: ",
                         nullptr, nullptr, lisp::kNoNegative);
    if (w.kind == Kind::Number) width = w.number;
  }
  if (first.kind == Kind::Text) {
    c.refuse(L"The console draws rectangles with square corners, in the drawing's plane.");
    return;
  }
  if (first.kind != Kind::Point) return;
  const Point3& a = first.point;
  Reply other = c.point(L"Specify other corner point or [Area/Dimensions/Rotation]: ",
                        L"Area Dimensions Rotation", &a);
  Point3 b;
  if (isKeyword(other, L"Dimensions")) {
    Reply length = c.distance(L"Specify length for rectangles <10.0000>: ", nullptr, &a,
                              lisp::kNoZero | lisp::kNoNegative);
    Reply side = c.distance(L"Specify width for rectangles <10.0000>: ", nullptr, &a,
                            lisp::kNoZero | lisp::kNoNegative);
    double dx = length.kind == Kind::Number ? length.number : 10;
    double dy = side.kind == Kind::Number ? side.number : 10;
    // The corner opposite the first lies towards the point given.
    Reply towards =
        c.point(L"Specify other corner point or [Area/Dimensions/Rotation]: ", nullptr, &a);
    if (towards.kind == Kind::Point) {
      if (towards.point.x < a.x) dx = -dx;
      if (towards.point.y < a.y) dy = -dy;
    }
    b = {a.x + dx, a.y + dy, a.z};
  } else if (other.kind == Kind::Point) {
    b = other.point;
  } else {
    if (other.kind == Kind::Text)
      c.refuse(L"The console draws rectangles by their corners or their dimensions.");
    return;
  }
  if (b.x == a.x || b.y == a.y) return;  // no area: nothing is drawn
  std::vector<Point3> corners{a, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}};
  makePolyline(corners, std::vector<std::pair<double, double>>(4, {width, width}), true);
}

// The block's attribute definitions, in order: their values asked with
// ATTREQ 1 (preset ones take their defaults), defaults with 0. Constant
// ones stay in the block and make no attribute.
struct AttributeValue {
  std::size_t definition;
  std::wstring value;
};
std::vector<AttributeValue> attributeValues(CommandContext& c, const Block& block) {
  std::vector<AttributeValue> out;
  const EntityList& parts = block.entities;
  bool asking = shortVariable(L"ATTREQ", 1) != 0;
  bool headed = false;
  for (std::size_t j = 0; j < parts.size(); ++j) {
    if (parts.erased(j)) continue;
    parts.visitAt(j, [&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, AttributeDefinition>) {
        if ((e.attribute.flags & 2) != 0) return;
        std::wstring value = fromUtf8(parts.text(e.attribute.text));
        if (asking && (e.attribute.flags & 8) == 0) {
          if (!headed) c.say(L"Enter attribute values");
          headed = true;
          std::wstring prompt = fromUtf8(parts.prompt(e));
          if (prompt.empty()) prompt = fromUtf8(parts.tag(e.attribute));
          Reply r = c.text(value.empty() ? prompt + L": " : prompt + L" <" + value + L">: ", true);
          if (r.kind == Kind::Text && !r.text.empty()) value = r.text;
        }
        out.push_back({j, value});
      }
    });
  }
  return out;
}

// Attributes after the reference just made, where its block's definitions
// land under the reference's placement.
void addAttributes(const Block& block, const std::vector<AttributeValue>& values,
                   const Transform& t) {
  EntityList& list = Drawing::current().modelSpace();
  for (const AttributeValue& v : values)
    block.entities.visitAt(v.definition, [&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, AttributeDefinition>) {
        Attribute a = e.attribute;
        a.text.insertion = t.apply(e.attribute.text.insertion);
        a.text.alignment = t.apply(e.attribute.text.alignment);
        a.text.height = e.attribute.text.height * std::fabs(t.yScale);
        a.text.rotation = e.attribute.text.rotation + t.rotation;
        std::string tag(block.entities.tag(e.attribute));
        list.add(a, tag, toUtf8(v.value));
      }
    });
}

void insert(CommandContext& c) {
  Reply name = c.text(L"Enter block name or [?]: ");
  if (name.kind != Kind::Text || name.text.empty()) return;
  std::optional<std::uint32_t> block = Drawing::current().blocks().find(name.text);
  if (!block || !Drawing::current().blocks()[*block].defined) {
    c.refuse(L"Block \"" + name.text + L"\" not found.");
    return;
  }
  Reply at = c.point(L"Specify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]: ");
  if (at.kind != Kind::Point) return;
  Reply x = c.distance(L"Enter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ",
                       nullptr, nullptr, lisp::kNoZero);
  double xScale = x.kind == Kind::Number ? x.number : 1;
  Reply y =
      c.distance(L"Enter Y scale factor <use X scale factor>: ", nullptr, nullptr, lisp::kNoZero);
  double yScale = y.kind == Kind::Number ? y.number : xScale;
  Reply rotation = c.angle(L"Specify rotation angle <0>: ", &at.point);
  double angle = rotation.kind == Kind::Number ? rotation.number : 0;
  const Block& definition = Drawing::current().blocks()[*block];
  std::vector<AttributeValue> values = attributeValues(c, definition);
  if (!makeEntity(L"INSERT", {textGroup(2, definition.name), pointGroup(10, at.point),
                              realGroup(41, xScale), realGroup(42, yScale), realGroup(50, angle)}))
    return;
  addAttributes(definition, values, Transform{definition.base, at.point, xScale, yScale, angle});
}

}  // namespace

void addDrawCommands(CommandTable& table) {
  table.add(L"LINE", line, {L"L"});
  table.add(L"CIRCLE", circle, {L"C"});
  table.add(L"ARC", arc, {L"A"});
  table.add(L"POINT", point, {L"PO"});
  table.add(L"RECTANG", rectang, {L"REC", L"RECTANGLE"});
  table.add(L"INSERT", insert, {L"-INSERT", L"I"});
}

}  // namespace standin::commands
