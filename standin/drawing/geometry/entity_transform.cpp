// A copy per entity kind through a Transform: arcs and bulges flipped under a mirror, an
// ellipse's axes found again, an INSERT's attributes carried with it.
#include "entity_transform.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "angles.h"
#include "curve_shapes.h"
#include "finite_entities.h"
#include "hatch_geometry.h"
#include "leader_table_transform.h"
#include "mesh_shapes.h"
#include "multiline_shapes.h"
#include "text_box.h"

namespace standin {
namespace {

// An angle of the entity's plane as the transformation turns it.
double mapAngle(const Transform& t, double a) {
  return std::atan2(t.yScale * std::sin(a), t.xScale * std::cos(a)) + t.rotation;
}

bool mirrors(const Transform& t) { return t.xScale * t.yScale < 0; }

// The transformation in the plane, as a hatch's geometry takes it.
PlaneMap planeMapOf(const Transform& t) {
  double c = std::cos(t.rotation), s = std::sin(t.rotation);
  PlaneMap m;
  m.xx = c * t.xScale, m.xy = -s * t.yScale;
  m.yx = s * t.xScale, m.yy = c * t.yScale;
  m.x0 = t.to.x - (m.xx * t.from.x + m.xy * t.from.y);
  m.y0 = t.to.y - (m.yx * t.from.x + m.yy * t.from.y);
  return m;
}

// The transformation without its move: for directions.
Point3 turned(const Transform& t, const Point3& v) {
  Point3 moved = t.apply({t.from.x + v.x, t.from.y + v.y, t.from.z + v.z});
  return {moved.x - t.to.x, moved.y - t.to.y, moved.z - t.to.z};
}

// A text mirrored but kept readable takes the mirrored place of its box:
// where the mirror turns its baseline or its height round, the start
// moves to the box's other side.
Point3 readableStart(const Text& e, std::string_view value, const Transform& t, Point3 start) {
  if (e.horizontal != 0 || e.vertical != 0) return start;
  double c = std::cos(e.rotation), s = std::sin(e.rotation);
  Point3 u = turned(t, {c, s, 0}), v = turned(t, {-s, c, 0});
  TextBox box;
  const Drawing& d = Drawing::current();
  double width = e.style < d.styles().size() && measureText(e, value, d.styles()[e.style], box)
                     ? box.right * std::fabs(t.xScale)
                     : 0;
  double height = e.height * std::fabs(t.yScale);
  if (u.x * c + u.y * s < -1e-9) start = {start.x - width * c, start.y - width * s, start.z};
  if (-v.x * s + v.y * c < -1e-9) start = {start.x + height * s, start.y - height * c, start.z};
  return start;
}

Text moved(const Text& e, std::string_view value, const Transform& t) {
  Text copy = e;
  copy.insertion = t.apply(e.insertion);
  copy.alignment = t.apply(e.alignment);
  copy.height = e.height * std::fabs(t.yScale);
  copy.rotation = e.rotation + t.rotation;
  if (mirrors(t) && t.readableText) {
    copy.rotation = e.rotation;
    copy.insertion = readableStart(e, value, t, copy.insertion);
    if (e.horizontal == 0 && e.vertical == 0) copy.alignment = copy.insertion;
  } else if (mirrors(t)) {
    // Mirrored: along the mirrored baseline, drawn backwards.
    copy.rotation = std::fmod(mapAngle(t, e.rotation) + kPi, 2 * kPi);
    if (copy.rotation < 0) copy.rotation += 2 * kPi;
    copy.generation = static_cast<std::int16_t>(e.generation ^ 2);
  }
  return copy;
}

// An ellipse's axes are conjugate diameters once transformed: its new
// major and minor axes lie a parameter `shift` on from them, where the two
// stand at right angles.
Ellipse moved(const Ellipse& e, const Transform& t) {
  Ellipse copy = e;
  copy.centre = t.apply(e.centre);
  if (t.xScale == 1 && t.yScale == 1 && t.rotation == 0) return copy;
  Drawing& d = Drawing::current();
  EllipseArc arc = ellipseArc(e, d.extrusion(e.extrusion));
  Point3 u = turned(t, arc.major), v = turned(t, arc.minor);
  auto dot = [](const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  double shift = std::atan2(2 * dot(u, v), dot(u, u) - dot(v, v)) / 2;
  auto along = [&](double s) {
    double c = std::cos(s), n = std::sin(s);
    return Point3{c * u.x + n * v.x, c * u.y + n * v.y, c * u.z + n * v.z};
  };
  Point3 major = along(shift), minor = along(shift + kPi / 2);
  double a = std::sqrt(dot(major, major)), b = std::sqrt(dot(minor, minor));
  if (!(a > 0) || !std::isfinite(a) || !std::isfinite(b)) return copy;
  Point3 normal{major.y * minor.z - major.z * minor.y, major.z * minor.x - major.x * minor.z,
                major.x * minor.y - major.y * minor.x};
  double n = std::sqrt(dot(normal, normal));
  normal = {normal.x / n, normal.y / n, normal.z / n};
  const Point3& old = d.extrusion(e.extrusion);
  if (!(dot(normal, old) / std::sqrt(dot(old, old)) > 1 - 1e-12))
    copy.extrusion = d.internExtrusion(normal);
  copy.majorAxis = major;
  copy.ratio = b / a;
  copy.startParameter = e.startParameter - shift;
  copy.endParameter = e.endParameter - shift;
  return copy;
}

}  // namespace

Point3 Transform::apply(const Point3& p) const {
  double x = xScale * (p.x - from.x);
  double y = yScale * (p.y - from.y);
  double c = std::cos(rotation);
  double s = std::sin(rotation);
  return {to.x + c * x - s * y, to.y + s * x + c * y, to.z + (p.z - from.z)};
}

bool isAttribute(const EntityList& list, std::size_t index) {
  if (index >= list.size()) return false;
  bool attribute = false;
  list.visitAt(index, [&](const auto& e) {
    attribute = std::is_same_v<std::decay_t<decltype(e)>, Attribute>;
  });
  return attribute;
}

bool addTransformed(EntityList& target, const EntityList& source, std::size_t index,
                    const Transform& t) {
  bool copied = true;
  source.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      Line copy = e;
      copy.start = t.apply(e.start);
      copy.end = t.apply(e.end);
      target.add(copy);
    } else if constexpr (std::is_same_v<T, Circle>) {
      Circle copy = e;
      copy.centre = t.apply(e.centre);
      copy.radius = e.radius * std::fabs(t.xScale);
      target.add(copy);
    } else if constexpr (std::is_same_v<T, Arc>) {
      Arc copy = e;
      copy.centre = t.apply(e.centre);
      copy.radius = e.radius * std::fabs(t.xScale);
      double start = mapAngle(t, e.startAngle);
      double end = mapAngle(t, e.endAngle);
      copy.startAngle = mirrors(t) ? end : start;
      copy.endAngle = mirrors(t) ? start : end;
      target.add(copy);
    } else if constexpr (std::is_same_v<T, PointEntity>) {
      PointEntity copy = e;
      copy.location = t.apply(e.location);
      target.add(copy);
    } else if constexpr (std::is_same_v<T, Text>) {
      // The pool may grow while the copy is added: the value is copied first.
      std::string value(source.text(e));
      target.add(moved(e, value, t), value);
    } else if constexpr (std::is_same_v<T, MText>) {
      std::string value(source.text(e));
      MText copy = e;
      copy.insertion = t.apply(e.insertion);
      copy.height = e.height * std::fabs(t.yScale);
      // A paragraph text is never drawn mirrored.
      copy.rotation = mirrors(t) ? e.rotation : e.rotation + t.rotation;
      target.add(copy, value);
    } else if constexpr (std::is_same_v<T, Insert>) {
      Insert copy = e;
      copy.insertion = t.apply(e.insertion);
      copy.xScale = e.xScale * t.xScale;
      copy.yScale = e.yScale * t.yScale;
      copy.rotation = e.rotation + t.rotation;
      target.add(copy);
      for (std::size_t i = index + 1; i < source.size() && isAttribute(source, i); ++i)
        source.visitAt(i, [&](const auto& part) {
          if constexpr (std::is_same_v<std::decay_t<decltype(part)>, Attribute>) {
            std::string tag(source.tag(part));
            std::string value(source.text(part.text));
            Attribute attribute = part;
            attribute.text = moved(part.text, value, t);
            target.add(attribute, tag, value);
          }
        });
    } else if constexpr (std::is_same_v<T, Polyline>) {
      std::vector<Vertex> vertices;
      for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
        Vertex v = source.vertex(e.firstVertex + i);
        if (i >= positionCount(e)) {  // a polyface's face record
          vertices.push_back(v);
          continue;
        }
        v.location = t.apply(v.location);
        if (mirrors(t)) v.bulge = -v.bulge;
        vertices.push_back(v);
      }
      Polyline copy = e;
      copy.elevation = e.elevation + (t.to.z - t.from.z);
      target.add(copy, vertices.data(), vertices.size());
    } else if constexpr (std::is_same_v<T, Solid>) {
      Solid copy = e;
      for (Point3& corner : copy.corners) corner = t.apply(corner);
      target.add(copy);
    } else if constexpr (std::is_same_v<T, Hatch>) {
      HatchGeometry geometry = source.geometry(e);
      mapHatch(geometry, planeMapOf(t));
      Hatch copy = e;
      copy.elevation = e.elevation + (t.to.z - t.from.z);
      copy.patternAngle = mapAngle(t, e.patternAngle);
      copy.patternScale = e.patternScale * std::fabs(t.xScale);
      target.add(copy, std::move(geometry));
    } else if constexpr (std::is_same_v<T, Ellipse>) {
      target.add(moved(e, t));
    } else if constexpr (std::is_same_v<T, Spline>) {
      SplineShape shape = splineShape(source, e);
      SplineData data{shape.knots, shape.weights, {}, {}};
      for (const Point3& p : shape.controlPoints) data.controlPoints.push_back(t.apply(p));
      for (const Point3& p : shape.fitPoints) data.fitPoints.push_back(t.apply(p));
      Spline copy = e;
      copy.startTangent = turned(t, e.startTangent);
      copy.endTangent = turned(t, e.endTangent);
      target.add(copy, data);
    } else if constexpr (std::is_same_v<T, ConstructionLine>) {
      ConstructionLine copy = e;
      copy.base = t.apply(e.base);
      Point3 d = turned(t, e.direction);
      double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      if (length > 0) copy.direction = {d.x / length, d.y / length, d.z / length};
      target.add(copy);
    } else if constexpr (std::is_same_v<T, MultiLine>) {
      // Points moved, directions and miters turned, offsets scaled.
      std::vector<Vertex> records;
      std::uint32_t stride = multiLineStride(e);
      auto unit = [](Point3 d) {
        double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return length > 0 ? Point3{d.x / length, d.y / length, d.z / length} : d;
      };
      for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
        Vertex v = source.vertex(e.firstVertex + i);
        std::uint32_t part = i % stride;
        if (part == 0)
          v.location = t.apply(v.location);
        else if (part < 3)
          v.location = unit(turned(t, v.location));
        else
          v.location = {v.location.x * std::fabs(t.xScale), v.location.y * std::fabs(t.xScale),
                        v.location.z * std::fabs(t.xScale)};
        if (part >= 3) v.endWidth *= std::fabs(t.xScale);  // a styled element's offset
        records.push_back(v);
      }
      MultiLine copy = e;
      copy.scale = e.scale * std::fabs(t.xScale);
      target.add(copy, records.data(), records.size(), source.style(e));
    } else if constexpr (std::is_same_v<T, Leader> || std::is_same_v<T, TableEntity> ||
                         std::is_same_v<T, AttributeDefinition> || std::is_same_v<T, Face> ||
                         std::is_same_v<T, ImageFrame>) {
      addMoved(target, source, e, t);
    } else {
      copied = false;
    }
  });
  return copied;
}

bool explodeInsert(EntityList& list, const Drawing& drawing, const Insert& e) {
  if (e.columns != 1 || e.rows != 1) return false;
  const Block& block = drawing.blocks()[e.block];
  Transform t{block.base, e.insertion, e.xScale, e.yScale, e.rotation};
  EntityList parts;
  for (std::size_t j = 0; j < block.entities.size(); ++j)
    if (!block.entities.erased(j) && !isAttribute(block.entities, j))
      addTransformed(parts, block.entities, j, t);
  if (!entitiesAreFinite(parts)) return false;
  for (std::size_t j = 0; j < parts.size(); ++j) list.addCopy(parts, j);
  return true;
}

}  // namespace standin
