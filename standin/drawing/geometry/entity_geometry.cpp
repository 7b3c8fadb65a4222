// Plane distances to lines, arcs, bulged segments and drawn curves, each entity's box, the
// nearest entity to a pick, and the points each kind offers to each object snap.
#include "entity_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "curve_shapes.h"
#include "hatch_geometry.h"
#include "leader_table_shapes.h"
#include "leader_table_transform.h"
#include "mesh_shapes.h"
#include "multileader_shapes.h"
#include "multiline_shapes.h"
#include "selection_geometry.h"

namespace standin {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

double segmentDistance(const Point3& a, const Point3& b, const Point3& p) {
  double dx = b.x - a.x;
  double dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool angleWithin(double angle, double start, double end) {
  auto norm = [](double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
  };
  double span = norm(end - start);
  return norm(angle - start) <= span;
}

double arcDistance(const Point3& c, double r, double start, double end, const Point3& p) {
  double angle = std::atan2(p.y - c.y, p.x - c.x);
  if (angleWithin(angle, start, end)) return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
  Point3 a{c.x + r * std::cos(start), c.y + r * std::sin(start), c.z};
  Point3 b{c.x + r * std::cos(end), c.y + r * std::sin(end), c.z};
  return std::min(planeDistance(a, p), planeDistance(b, p));
}

double segmentOutlineDistance(const Segment& s, const Point3& p) {
  if (std::fabs(s.bulge) < 1e-12 || planeDistance(s.start, s.end) == 0)
    return segmentDistance(s.start, s.end, p);
  BulgeArc arc = arcOfBulge(s);
  return arcDistance(arc.centre, arc.radius, arc.start, arc.end, p);
}

// To the segments through the points a curve is drawn through.
double curveDistance(const std::vector<Point3>& points, const Point3& p) {
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < points.size(); ++i)
    d = std::min(d, segmentDistance(points[i - 1], points[i], p));
  return d;
}

Extents around(const std::vector<Point3>& points) {
  Extents e{points.front(), points.front()};
  for (const Point3& p : points) {
    e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y), std::min(e.min.z, p.z)};
    e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y), std::max(e.max.z, p.z)};
  }
  return e;
}

Extents textExtents(const Text& t, std::size_t characters) {
  double width = t.height * t.widthFactor * static_cast<double>(characters);
  double c = std::cos(t.rotation);
  double s = std::sin(t.rotation);
  const Point3& o = t.insertion;
  return around({o,
                 {o.x + width * c, o.y + width * s, o.z},
                 {o.x - t.height * s, o.y + t.height * c, o.z},
                 {o.x + width * c - t.height * s, o.y + width * s + t.height * c, o.z}});
}

// The nearest edge of an outline; its one point when it has one.
template <class E>
double outlineDistance(const EntityList& list, const E& e, const Point3& p) {
  bool closed = false;
  std::vector<Point3> points = outlineOf(list, e, closed);
  if (points.size() == 1) return planeDistance(points[0], p);
  double d = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < points.size(); ++i)
    d = std::min(d, segmentDistance(points[i], points[i + 1], p));
  if (closed && points.size() > 2) d = std::min(d, segmentDistance(points.back(), points[0], p));
  return d;
}

}  // namespace

BulgeArc arcOfBulge(const Segment& s) {
  double chord = planeDistance(s.start, s.end);
  double sweep = 4 * std::atan(s.bulge);
  double radius = chord / (2 * std::sin(std::fabs(sweep) / 2));
  double mx = (s.start.x + s.end.x) / 2;
  double my = (s.start.y + s.end.y) / 2;
  double sagittaToCentre = radius * std::cos(sweep / 2);
  double ux = (s.end.x - s.start.x) / chord;
  double uy = (s.end.y - s.start.y) / chord;
  // The centre lies left of the chord for a counter-clockwise bulge.
  double side = s.bulge > 0 ? 1 : -1;
  Point3 c{mx - uy * sagittaToCentre * side, my + ux * sagittaToCentre * side, s.start.z};
  double a0 = std::atan2(s.start.y - c.y, s.start.x - c.x);
  double a1 = std::atan2(s.end.y - c.y, s.end.x - c.x);
  return s.bulge > 0 ? BulgeArc{c, radius, a0, a1} : BulgeArc{c, radius, a1, a0};
}

double planeDistance(const Point3& a, const Point3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<Segment> segmentsOf(const EntityList& list, const Polyline& polyline) {
  std::vector<Segment> out;
  if (isMesh(polyline)) {
    for (const auto& [a, b] : meshEdges(list, polyline)) out.push_back({a, b, 0});
    return out;
  }
  std::uint32_t n = polyline.vertexCount;
  bool closed = (polyline.flags & 1) != 0;
  for (std::uint32_t i = 0; i + 1 < n || (closed && i < n && n > 1); ++i) {
    const Vertex& a = list.vertex(polyline.firstVertex + i);
    const Vertex& b = list.vertex(polyline.firstVertex + (i + 1) % n);
    out.push_back({a.location, b.location, a.bulge});
    if (i + 1 == n) break;
  }
  return out;
}

Extents extentsOf(const EntityList& list, std::size_t index) {
  Extents result;
  list.visitAt(
      index,
      Overloaded{
          [&](const Line& e) {
            result = around({e.start, e.end});
          },
          [&](const Circle& e) {
            result = {{e.centre.x - e.radius, e.centre.y - e.radius, e.centre.z},
                      {e.centre.x + e.radius, e.centre.y + e.radius, e.centre.z}};
          },
          [&](const Arc& e) {
            std::vector<Point3> points;
            const Point3& c = e.centre;
            for (double a : {e.startAngle, e.endAngle})
              points.push_back({c.x + e.radius * std::cos(a), c.y + e.radius * std::sin(a), c.z});
            for (int q = 0; q < 4; ++q) {
              double a = q * kTwoPi / 4;
              if (angleWithin(a, e.startAngle, e.endAngle))
                points.push_back({c.x + e.radius * std::cos(a), c.y + e.radius * std::sin(a), c.z});
            }
            result = around(points);
          },
          [&](const PointEntity& e) {
            result = {e.location, e.location};
          },
          [&](const Text& e) { result = textExtents(e, list.text(e).size()); },
          [&](const Insert& e) {
            result = {e.insertion, e.insertion};
          },
          [&](const Polyline& e) {
            std::vector<Point3> points;
            for (std::uint32_t i = 0; i < positionCount(e); ++i)
              points.push_back(list.vertex(e.firstVertex + i).location);
            if (points.empty()) points.push_back({0, 0, e.elevation});
            result = around(points);
          },
          [&](const MText& e) {
            result = {e.insertion, e.insertion};
          },
          [&](const Attribute& e) {
            result = {e.text.insertion, e.text.insertion};
          },
          [&](const Dimension&) { result = {}; },
          [&](const Solid& e) {
            result = around(std::vector<Point3>(std::begin(e.corners), std::end(e.corners)));
          },
          [&](const Hatch& e) {
            HatchLoops loops = boundaryLoops(list.geometry(e));
            for (Point3& p : loops.points) p.z = e.elevation;
            result = loops.points.empty() ? Extents{} : around(loops.points);
          },
          [&](const Ellipse& e) {
            EllipseArc arc = ellipseArc(e, Drawing::current().extrusion(e.extrusion));
            result = {e.centre, e.centre};
            if (arc.sweep > 0) ellipseBox(arc, result.min, result.max);
          },
          [&](const Spline& e) {
            std::vector<Point3> points = curvePoints(list, e);
            result = points.empty() ? Extents{} : around(points);
          },
          [&](const Leader& e) {
            std::vector<Point3> path = leaderCurve(list, e);
            result = path.empty() ? Extents{} : around(path);
          },
          [&](const TableEntity& e) {
            result = {e.insertion, e.insertion};
          },
          [&](const AttributeDefinition& e) {
            const Text& t = e.attribute.text;
            result = textExtents(t, list.tag(e.attribute).size());
          },
          [&](const Face& e) {
            result = around(std::vector<Point3>(std::begin(e.corners), std::end(e.corners)));
          },
          [&](const ImageFrame& e) { result = around(frameOutline(list, e)); },
          [&](const ConstructionLine& e) {
            result = {e.base, e.base};
          },
          [&](const MultiLine& e) {
            std::vector<Point3> points;
            for (const std::vector<Point3>& path : multiLinePaths(list, e))
              points.insert(points.end(), path.begin(), path.end());
            if (!points.empty()) result = around(points);
          },
          [&](const MultiLeader& e) {
            std::vector<Point3> points{e.location};
            for (const Leader& line : multiLeaderLines(list, e))
              for (const Point3& q : leaderCurve(list, line)) points.push_back(q);
            result = around(points);
          },
      });
  return result;
}

double distanceTo(const EntityList& list, std::size_t index, const Point3& p) {
  double d = std::numeric_limits<double>::infinity();
  list.visitAt(
      index,
      Overloaded{
          [&](const Line& e) { d = segmentDistance(e.start, e.end, p); },
          [&](const Circle& e) { d = std::fabs(planeDistance(e.centre, p) - e.radius); },
          [&](const Arc& e) { d = arcDistance(e.centre, e.radius, e.startAngle, e.endAngle, p); },
          [&](const PointEntity& e) { d = planeDistance(e.location, p); },
          [&](const Text& e) {
            Extents box = textExtents(e, list.text(e).size());
            bool inside =
                p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
            d = inside ? 0 : planeDistance(e.insertion, p);
          },
          // By what the block draws where the reference places it.
          [&](const Insert&) { d = drawnDistance(Drawing::current(), list, index, p); },
          [&](const Polyline& e) {
            for (const Segment& s : segmentsOf(list, e))
              d = std::min(d, segmentOutlineDistance(s, p));
            if (e.vertexCount == 1) d = planeDistance(list.vertex(e.firstVertex).location, p);
          },
          [&](const MText& e) { d = planeDistance(e.insertion, p); },
          [&](const Attribute&) {},
          [&](const Dimension&) { d = drawnDistance(Drawing::current(), list, index, p); },
          [&](const Solid& e) {
            static constexpr int kOrder[4] = {0, 1, 3, 2};  // the outline's corners
            for (int k = 0; k < 4; ++k)
              d = std::min(
                  d, segmentDistance(e.corners[kOrder[k]], e.corners[kOrder[(k + 1) % 4]], p));
          },
          [&](const Hatch& e) {
            HatchLoops loops = boundaryLoops(list.geometry(e));
            std::size_t begin = 0;
            for (std::size_t end : loops.ends) {
              for (std::size_t i = begin; i < end; ++i)
                d = std::min(d, segmentDistance(loops.points[i],
                                                loops.points[i + 1 < end ? i + 1 : begin], p));
              begin = end;
            }
          },
          [&](const Ellipse& e) { d = curveDistance(curvePoints(Drawing::current(), e), p); },
          [&](const Spline& e) { d = curveDistance(curvePoints(list, e), p); },
          [&](const Leader& e) { d = outlineDistance(list, e, p); },
          [&](const TableEntity& e) { d = planeDistance(e.insertion, p); },
          [&](const AttributeDefinition& e) { d = planeDistance(e.attribute.text.insertion, p); },
          [&](const Face& e) { d = outlineDistance(list, e, p); },
          [&](const ImageFrame& e) { d = outlineDistance(list, e, p); },
          [&](const MultiLine& e) {
            for (const std::vector<Point3>& path : multiLinePaths(list, e))
              for (std::size_t k = 0; k + 1 < path.size(); ++k)
                d = std::min(d, segmentOutlineDistance({path[k], path[k + 1], 0}, p));
          },
          [&](const MultiLeader&) { d = drawnDistance(Drawing::current(), list, index, p); },
          [&](const ConstructionLine& e) {
            // In the plan: from the base along the direction, both ways
            // for an XLINE.
            double along = (p.x - e.base.x) * e.direction.x + (p.y - e.base.y) * e.direction.y;
            if (e.ray) along = std::max(along, 0.0);
            d = std::hypot(p.x - (e.base.x + along * e.direction.x),
                           p.y - (e.base.y + along * e.direction.y));
          },
      });
  return d;
}

std::optional<std::size_t> pickNearest(const EntityList& list, const Point3& p, double aperture) {
  std::optional<std::size_t> best;
  double bestDistance = aperture;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.erased(i)) continue;
    double d = distanceTo(list, i, p);
    // The latest of equally near entities is the one on top.
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::vector<Point3> snapPoints(const EntityList& list, std::size_t index, Snap snap,
                               const Point3& near) {
  std::vector<Point3> out;
  auto onCircle = [](const Point3& c, double r, double a) {
    return Point3{c.x + r * std::cos(a), c.y + r * std::sin(a), c.z};
  };
  list.visitAt(
      index,
      Overloaded{
          [&](const Line& e) {
            if (snap == Snap::End) out = {e.start, e.end};
            if (snap == Snap::Mid)
              out = {{(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2,
                      (e.start.z + e.end.z) / 2}};
            if (snap == Snap::Nearest) {
              double dx = e.end.x - e.start.x;
              double dy = e.end.y - e.start.y;
              double l2 = dx * dx + dy * dy;
              double t =
                  l2 > 0 ? std::clamp(((near.x - e.start.x) * dx + (near.y - e.start.y) * dy) / l2,
                                      0.0, 1.0)
                         : 0;
              out = {{e.start.x + t * dx, e.start.y + t * dy, e.start.z}};
            }
          },
          [&](const Circle& e) {
            if (snap == Snap::Centre) out = {e.centre};
            if (snap == Snap::Quadrant)
              for (int q = 0; q < 4; ++q)
                out.push_back(onCircle(e.centre, e.radius, q * kTwoPi / 4));
            if (snap == Snap::Nearest)
              out = {onCircle(e.centre, e.radius,
                              std::atan2(near.y - e.centre.y, near.x - e.centre.x))};
          },
          [&](const Arc& e) {
            if (snap == Snap::Centre) out = {e.centre};
            if (snap == Snap::End)
              out = {onCircle(e.centre, e.radius, e.startAngle),
                     onCircle(e.centre, e.radius, e.endAngle)};
            if (snap == Snap::Mid) {
              double sweep = std::fmod(e.endAngle - e.startAngle + 2 * kTwoPi, kTwoPi);
              out = {onCircle(e.centre, e.radius, e.startAngle + sweep / 2)};
            }
          },
          [&](const PointEntity& e) {
            if (snap == Snap::Node) out = {e.location};
          },
          [&](const Text& e) {
            if (snap == Snap::Insertion) out = {e.insertion};
          },
          [&](const Insert& e) {
            if (snap == Snap::Insertion) out = {e.insertion};
          },
          [&](const Polyline& e) {
            for (const Segment& s : segmentsOf(list, e)) {
              if (snap == Snap::End) {
                out.push_back(s.start);
                out.push_back(s.end);
              }
              if (snap == Snap::Mid && std::fabs(s.bulge) < 1e-12)
                out.push_back({(s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2, s.start.z});
            }
          },
          [&](const MText& e) {
            if (snap == Snap::Insertion) out = {e.insertion};
          },
          [&](const Attribute&) {},
          [&](const Dimension&) {},
          [&](const Solid& e) {
            if (snap == Snap::End) out.assign(std::begin(e.corners), std::end(e.corners));
          },
          [&](const Hatch&) {},
          [&](const Ellipse& e) {
            EllipseArc arc = ellipseArc(e, Drawing::current().extrusion(e.extrusion));
            if (snap == Snap::Centre) out = {e.centre};
            if (snap == Snap::End && arc.sweep > 0 && arc.sweep < kTwoPi)
              out = {pointAt(arc, arc.start), pointAt(arc, arc.start + arc.sweep)};
            if (snap == Snap::Quadrant)
              for (int q = 0; q < 4; ++q)
                if (angleWithin(q * kTwoPi / 4, arc.start, arc.start + arc.sweep) ||
                    arc.sweep >= kTwoPi)
                  out.push_back(pointAt(arc, q * kTwoPi / 4));
          },
          [&](const Spline& e) {
            std::vector<Point3> points = curvePoints(list, e);
            if (snap == Snap::End && !points.empty()) out = {points.front(), points.back()};
          },
          [&](const Leader& e) {
            if (snap == Snap::End) out = leaderPath(list, e);
          },
          [&](const TableEntity& e) {
            if (snap == Snap::Insertion) out = {e.insertion};
          },
          [&](const AttributeDefinition& e) {
            if (snap == Snap::Insertion) out = {e.attribute.text.insertion};
          },
          [&](const Face& e) {
            if (snap == Snap::End) out.assign(std::begin(e.corners), std::end(e.corners));
          },
          [&](const ImageFrame& e) {
            if (snap == Snap::End) out = frameOutline(list, e);
          },
          [&](const ConstructionLine& e) {
            if (snap == Snap::End && e.ray) out = {e.base};
          },
          [&](const MultiLine& e) {
            if (snap != Snap::End) return;
            for (const std::vector<Point3>& path : multiLinePaths(list, e))
              out.insert(out.end(), path.begin(), path.end());
          },
          [&](const MultiLeader& e) {
            if (snap == Snap::Insertion) out = {e.location};
            if (snap != Snap::End) return;
            for (const Leader& line : multiLeaderLines(list, e)) {
              std::vector<Point3> path = leaderPath(list, line);
              out.insert(out.end(), path.begin(), path.end());
            }
          },
      });
  return out;
}

void explodePolyline(EntityList& list, const Polyline& p) {
  // `p` may be a record of `list`, which the lines and arcs added go into.
  const EntityProperties properties = p.properties;
  for (const Segment& s : segmentsOf(list, p)) {
    if (planeDistance(s.start, s.end) == 0) continue;  // a repeated vertex is no segment
    if (std::fabs(s.bulge) < 1e-12) {
      Line line;
      line.properties = properties;
      line.start = s.start;
      line.end = s.end;
      list.add(line);
    } else {
      BulgeArc shape = arcOfBulge(s);
      Arc arc;
      arc.properties = properties;
      arc.centre = shape.centre;
      arc.radius = shape.radius;
      arc.startAngle = shape.start;
      arc.endAngle = shape.end;
      list.add(arc);
    }
  }
}

}  // namespace standin
