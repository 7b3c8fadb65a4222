// Each wide segment's two edges, sampled along arcs, mitred with its neighbour where both are
// wide and bevelled where the mitre would reach too far; a hairline segment adds no ring.
#include "render_wide.h"

#include <algorithm>
#include <cmath>

#include "render_walk.h"

namespace standin {
namespace {

// A mitre reaches at most this many half widths from its vertex; sharper
// corners are bevelled, as a long spike would not be what a plot shows.
constexpr double kMitreLimit = 10;
constexpr int kMostArcSamples = 256;

// One segment's edges, from its start to its end.
struct Edges {
  std::vector<PlanePoint> left, right;
  Point3 at;  // the vertex it ends at
};

bool segmentEdges(const Vertex& a, const Vertex& b, double arcStep, Edges& edges) {
  edges.left.clear();
  edges.right.clear();
  edges.at = b.location;
  double w0 = a.startWidth / 2, w1 = a.endWidth / 2;
  BulgeSweep arc;
  if (bulgeSweep(a, b, a.bulge, arc)) {
    double sweep = arc.end - arc.start;
    int steps = static_cast<int>(std::ceil(std::fabs(sweep) / std::max(arcStep, 1e-3)));
    steps = std::clamp(steps, 2, kMostArcSamples);
    for (int i = 0; i <= steps; ++i) {
      double t = static_cast<double>(i) / steps;
      double angle = arc.start + sweep * t;
      double c = std::cos(angle), s = std::sin(angle);
      double px = arc.cx + arc.radius * c, py = arc.cy + arc.radius * s;
      // The left of the way round: towards the centre when counter-clockwise.
      double lx = arc.counterClockwise ? -c : c, ly = arc.counterClockwise ? -s : s;
      double w = w0 + (w1 - w0) * t;
      edges.left.push_back({px + lx * w, py + ly * w});
      edges.right.push_back({px - lx * w, py - ly * w});
    }
    return true;
  }
  double dx = b.location.x - a.location.x, dy = b.location.y - a.location.y;
  double length = std::hypot(dx, dy);
  if (!(length > 0) || !std::isfinite(length)) return false;
  double lx = -dy / length, ly = dx / length;
  edges.left = {{a.location.x + lx * w0, a.location.y + ly * w0},
                {b.location.x + lx * w1, b.location.y + ly * w1}};
  edges.right = {{a.location.x - lx * w0, a.location.y - ly * w0},
                 {b.location.x - lx * w1, b.location.y - ly * w1}};
  return true;
}

// Where the line through p0, p1 meets the line through q0, q1.
bool meet(PlanePoint p0, PlanePoint p1, PlanePoint q0, PlanePoint q1, PlanePoint& at) {
  double rx = p1.x - p0.x, ry = p1.y - p0.y, sx = q1.x - q0.x, sy = q1.y - q0.y;
  double cross = rx * sy - ry * sx;
  double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
  if (!(std::fabs(cross) > 1e-9 * scale)) return false;
  double t = ((q0.x - p0.x) * sy - (q0.y - p0.y) * sx) / cross;
  at = {p0.x + rx * t, p0.y + ry * t};
  return std::isfinite(at.x) && std::isfinite(at.y);
}

void ring(WideOutline& out, const std::vector<PlanePoint>& left,
          const std::vector<PlanePoint>& right) {
  out.points.insert(out.points.end(), left.begin(), left.end());
  out.points.insert(out.points.end(), right.rbegin(), right.rend());
  out.ends.push_back(out.points.size());
}

// Mitres one side of the join from `from`'s end to `to`'s start; a bevel
// ring where the mitre would reach too far.
void join(std::vector<PlanePoint>& from, std::vector<PlanePoint>& to, const Point3& vertex,
          double halfWidth, WideOutline& bevels) {
  std::size_t n = from.size();
  PlanePoint at;
  if (meet(from[n - 2], from[n - 1], to[0], to[1], at) &&
      std::hypot(at.x - vertex.x, at.y - vertex.y) <= kMitreLimit * halfWidth) {
    from[n - 1] = at;
    to[0] = at;
    return;
  }
  bevels.points.push_back({vertex.x, vertex.y});
  bevels.points.push_back(from[n - 1]);
  bevels.points.push_back(to[0]);
  bevels.ends.push_back(bevels.points.size());
}

}  // namespace

bool hasWidth(const EntityList& list, const Polyline& e) {
  for (std::uint32_t k = 0; k < e.vertexCount; ++k) {
    const Vertex& v = list.vertex(e.firstVertex + k);
    if (v.startWidth > 0 || v.endWidth > 0) return true;
  }
  return false;
}

void wideOutline(const EntityList& list, const Polyline& e, double arcStep, WideOutline& out) {
  out.points.clear();
  out.ends.clear();
  std::uint32_t n = e.vertexCount;
  if (n < 2) return;
  bool closed = (e.flags & 1) != 0;
  std::uint32_t segments = closed ? n : n - 1;
  std::vector<Edges> all;
  std::vector<double> halfEnd;  // each kept segment's end width, halved
  std::vector<double> halfStart;
  all.reserve(segments);
  WideOutline bevels;
  for (std::uint32_t k = 0; k < segments; ++k) {
    const Vertex& a = list.vertex(e.firstVertex + k);
    const Vertex& b = list.vertex(e.firstVertex + (k + 1) % n);
    Edges edges;
    bool wide = a.startWidth > 0 || a.endWidth > 0;
    if (!segmentEdges(a, b, arcStep, edges)) continue;  // no length: no ring
    if (!wide) edges.left.clear();                      // a hairline: no ring either
    all.push_back(std::move(edges));
    halfStart.push_back(a.startWidth / 2);
    halfEnd.push_back(a.endWidth / 2);
  }
  // Joins between segments that are wide where they meet.
  std::size_t count = all.size();
  std::size_t joins = closed ? count : (count > 0 ? count - 1 : 0);
  for (std::size_t k = 0; k < joins && count > 1; ++k) {
    std::size_t next = (k + 1) % count;
    Edges& a = all[k];
    Edges& b = all[next];
    if (a.left.empty() || b.left.empty() || !(halfEnd[k] > 0) || !(halfStart[next] > 0)) continue;
    double half = std::max(halfEnd[k], halfStart[next]);
    join(a.left, b.left, a.at, half, bevels);
    join(a.right, b.right, a.at, half, bevels);
  }
  for (const Edges& edges : all)
    if (!edges.left.empty()) ring(out, edges.left, edges.right);
  std::size_t base = out.points.size();
  out.points.insert(out.points.end(), bevels.points.begin(), bevels.points.end());
  for (std::size_t end : bevels.ends) out.ends.push_back(base + end);
}

}  // namespace standin
