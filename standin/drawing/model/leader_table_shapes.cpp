// A leader's path (a spline through its vertices where it is one) and its arrow, a table as a
// reference to its block, and an image frame's outline from its clip or its pixels.
#include "leader_table_shapes.h"

#include <cmath>
#include <utility>

#include "curve_shapes.h"

namespace standin {

std::vector<Point3> leaderPath(const EntityList& list, const Leader& e) {
  std::vector<Point3> out;
  out.reserve(e.vertexCount);
  for (std::uint32_t i = 0; i < e.vertexCount; ++i)
    out.push_back(list.vertex(e.firstVertex + i).location);
  return out;
}

std::vector<Point3> leaderCurve(const EntityList& list, const Leader& e) {
  std::vector<Point3> vertices = leaderPath(list, e);
  if (!e.spline || vertices.size() < 3) return vertices;
  SplineShape shape;
  shape.fitPoints = std::move(vertices);
  std::vector<Point3> out;
  flattenSpline(shape, static_cast<int>(16 * (shape.fitPoints.size() - 1)), out);
  return out.size() >= 2 ? out : shape.fitPoints;
}

bool leaderArrow(const EntityList& list, const Leader& e, const std::vector<Point3>& curve,
                 Point3 (&triangle)[3]) {
  if (!e.arrowhead || e.vertexCount < 2 || !(e.arrowSize > 0)) return false;
  const Point3& tip = list.vertex(e.firstVertex).location;
  // Along the first segment that has a length in the plan.
  for (std::size_t i = 1; i < curve.size(); ++i) {
    const Point3& next = curve[i];
    double dx = next.x - tip.x;
    double dy = next.y - tip.y;
    double length = std::hypot(dx, dy);
    if (!(length > 0) || !std::isfinite(length)) continue;
    double ux = dx / length * e.arrowSize;
    double uy = dy / length * e.arrowSize;
    // A closed arrow a third as wide as it is long.
    triangle[0] = tip;
    triangle[1] = {tip.x + ux - uy / 6, tip.y + uy + ux / 6, tip.z};
    triangle[2] = {tip.x + ux + uy / 6, tip.y + uy - ux / 6, tip.z};
    return true;
  }
  return false;
}

bool leaderArrowInsert(const EntityList& list, const Leader& e, const std::vector<Point3>& curve,
                       Insert& arrow) {
  Point3 triangle[3];
  if (e.arrowBlock == kNoBlock || !leaderArrow(list, e, curve, triangle)) return false;
  const Point3& tip = triangle[0];
  Point3 base{(triangle[1].x + triangle[2].x) / 2, (triangle[1].y + triangle[2].y) / 2, tip.z};
  arrow = Insert{};
  arrow.properties = e.properties;
  arrow.block = e.arrowBlock;
  arrow.insertion = tip;
  arrow.xScale = arrow.yScale = e.arrowSize;
  arrow.rotation = std::atan2(tip.y - base.y, tip.x - base.x);
  return true;
}

Insert tableInsert(const TableEntity& e) {
  Insert insert;
  insert.properties = e.properties;
  insert.block = e.block;
  insert.insertion = e.insertion;
  insert.rotation = e.rotation;
  insert.extrusion = e.extrusion;
  return insert;
}

std::vector<Point3> frameOutline(const EntityList& list, const ImageFrame& e) {
  // Pixel (x, y) counts y down from the top row; its centre is half a
  // pixel in from the frame's corner.
  auto world = [&](double x, double y) {
    double across = x + 0.5;
    double up = e.height - (y + 0.5);
    return Point3{e.insertion.x + across * e.u.x + up * e.v.x,
                  e.insertion.y + across * e.u.y + up * e.v.y,
                  e.insertion.z + across * e.u.z + up * e.v.z};
  };
  std::vector<Point3> out;
  bool clipped = (e.flags & 4) != 0 && e.clipping;
  if (clipped && e.clipType == 1 && e.vertexCount >= 2) {
    const Point3& a = list.vertex(e.firstVertex).location;
    const Point3& b = list.vertex(e.firstVertex + 1).location;
    out = {world(a.x, a.y), world(b.x, a.y), world(b.x, b.y), world(a.x, b.y)};
  } else if (clipped && e.clipType == 2 && e.vertexCount >= 3) {
    for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
      const Point3& p = list.vertex(e.firstVertex + i).location;
      out.push_back(world(p.x, p.y));
    }
  } else {
    out = {world(-0.5, e.height - 0.5), world(e.width - 0.5, e.height - 0.5),
           world(e.width - 0.5, -0.5), world(-0.5, -0.5)};
  }
  return out;
}

}  // namespace standin
