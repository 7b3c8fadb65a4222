#include "entity_transform.h"

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "more_transform.h"

namespace standin::commands {
namespace {

// An angle of the entity's plane as the transformation turns it.
double mapAngle(const Transform& t, double a) {
  return std::atan2(t.yScale * std::sin(a), t.xScale * std::cos(a)) + t.rotation;
}

bool mirrors(const Transform& t) { return t.xScale * t.yScale < 0; }

Text moved(const Text& e, const Transform& t) {
  Text copy = e;
  copy.insertion = t.apply(e.insertion);
  copy.alignment = t.apply(e.alignment);
  copy.height = e.height * std::fabs(t.yScale);
  copy.rotation = e.rotation + t.rotation;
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
      target.add(moved(e, t), value);
    } else if constexpr (std::is_same_v<T, MText>) {
      std::string value(source.text(e));
      MText copy = e;
      copy.insertion = t.apply(e.insertion);
      copy.height = e.height * std::fabs(t.yScale);
      copy.rotation = e.rotation + t.rotation;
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
            attribute.text = moved(part.text, t);
            target.add(attribute, tag, value);
          }
        });
    } else if constexpr (std::is_same_v<T, Polyline>) {
      std::vector<Vertex> vertices;
      for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
        Vertex v = source.vertex(e.firstVertex + i);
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

}  // namespace standin::commands
