// One check per kind of entity, over its points, lengths, angles and scales
// and the vertices, knots and boundaries it keeps beside its record.
#include "finite_entities.h"

#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace standin {
namespace {

bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}
bool finite(const Point3& p) { return finite({p.x, p.y, p.z}); }
bool finite(const Vertex& v) {
  return finite(v.location) && finite({v.bulge, v.startWidth, v.endWidth});
}
template <class T>
bool allFinite(const std::vector<T>& values) {
  for (const T& v : values) {
    if constexpr (std::is_same_v<T, double>) {
      if (!std::isfinite(v)) return false;
    } else if (!finite(v)) {
      return false;
    }
  }
  return true;
}
bool verticesFinite(const EntityList& list, std::uint32_t first, std::uint32_t count) {
  for (std::uint32_t k = 0; k < count; ++k)
    if (!finite(list.vertex(first + k))) return false;
  return true;
}

bool finite(const Text& e) {
  return finite(e.insertion) && finite(e.alignment) &&
         finite({e.height, e.widthFactor, e.rotation});
}

bool finite(const HatchGeometry& g) {
  for (const HatchPath& path : g.paths) {
    if (!allFinite(path.vertices)) return false;
    for (const HatchEdge& edge : path.edges)
      if (!finite(edge.start) || !finite(edge.end) ||
          !finite({edge.radius, edge.startAngle, edge.endAngle}) || !allFinite(edge.knots) ||
          !allFinite(edge.controls) || !allFinite(edge.fitPoints))
        return false;
  }
  for (const HatchPatternLine& line : g.patternLines)
    if (!std::isfinite(line.angle) || !finite(line.base) || !finite(line.offset) ||
        !allFinite(line.dashes))
      return false;
  return allFinite(g.seeds) && std::isfinite(g.gradient.angle);
}

}  // namespace

bool entityIsFinite(const EntityList& list, std::size_t index) {
  bool ok = true;
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      ok = finite(e.start) && finite(e.end);
    } else if constexpr (std::is_same_v<T, Circle>) {
      ok = finite(e.centre) && std::isfinite(e.radius);
    } else if constexpr (std::is_same_v<T, Arc>) {
      ok = finite(e.centre) && finite({e.radius, e.startAngle, e.endAngle});
    } else if constexpr (std::is_same_v<T, PointEntity>) {
      ok = finite(e.location) && std::isfinite(e.thickness);
    } else if constexpr (std::is_same_v<T, Insert>) {
      ok = finite(e.insertion) &&
           finite({e.xScale, e.yScale, e.rotation, e.columnSpacing, e.rowSpacing});
    } else if constexpr (std::is_same_v<T, Text>) {
      ok = finite(e);
    } else if constexpr (std::is_same_v<T, Attribute>) {
      ok = finite(e.text);
    } else if constexpr (std::is_same_v<T, AttributeDefinition>) {
      ok = finite(e.attribute.text);
    } else if constexpr (std::is_same_v<T, Polyline>) {
      ok = finite({e.thickness, e.startWidth, e.endWidth, e.elevation}) &&
           verticesFinite(list, e.firstVertex, e.vertexCount);
    } else if constexpr (std::is_same_v<T, MText>) {
      ok = finite(e.insertion) && finite({e.height, e.referenceWidth, e.rotation, e.lineSpacing});
    } else if constexpr (std::is_same_v<T, Solid> || std::is_same_v<T, Face>) {
      for (const Point3& corner : e.corners) ok = ok && finite(corner);
      if constexpr (std::is_same_v<T, Solid>) ok = ok && std::isfinite(e.thickness);
    } else if constexpr (std::is_same_v<T, Hatch>) {
      ok = finite({e.elevation, e.patternAngle, e.patternScale}) && finite(list.geometry(e));
    } else if constexpr (std::is_same_v<T, Ellipse>) {
      ok = finite(e.centre) && finite(e.majorAxis) &&
           finite({e.ratio, e.startParameter, e.endParameter});
    } else if constexpr (std::is_same_v<T, Spline>) {
      ok = finite(e.startTangent) && finite(e.endTangent);
      for (std::uint32_t k = 0; ok && k < e.knotCount; ++k) ok = std::isfinite(list.knot(e, k));
      for (std::uint32_t k = 0; ok && k < e.weightCount; ++k) ok = std::isfinite(list.weight(e, k));
      for (std::uint32_t k = 0; ok && k < e.controlCount; ++k) ok = finite(list.controlPoint(e, k));
      for (std::uint32_t k = 0; ok && k < e.fitCount; ++k) ok = finite(list.fitPoint(e, k));
    } else if constexpr (std::is_same_v<T, Leader>) {
      ok = std::isfinite(e.arrowSize) && verticesFinite(list, e.firstVertex, e.vertexCount);
    } else if constexpr (std::is_same_v<T, TableEntity>) {
      ok = finite(e.insertion) && std::isfinite(e.rotation);
    } else if constexpr (std::is_same_v<T, MultiLeader>) {
      ok = finite(e.location) && finite(e.scale) &&
           finite({e.arrowSize, e.rotation, e.textHeight, e.textWidth, e.lineSpacing}) &&
           verticesFinite(list, e.firstVertex, e.vertexCount);
    } else if constexpr (std::is_same_v<T, ImageFrame>) {
      ok = finite(e.insertion) && finite(e.u) && finite(e.v) && finite({e.width, e.height}) &&
           verticesFinite(list, e.firstVertex, e.vertexCount);
    }
    // A dimension keeps its groups as the file gave them, which the reader checked.
  });
  return ok;
}

bool entitiesAreFinite(const EntityList& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!entityIsFinite(list, i)) return false;
  return true;
}

}  // namespace standin
