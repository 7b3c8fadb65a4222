// A hatch's boundary found in the drawing: the curves cut where they cross
// make a plane graph whose faces are walked for the smallest one around a
// point; chosen objects are joined into loops end to end.
#include "hatch_boundary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <type_traits>

#include "angles.h"
#include "entity_geometry.h"

namespace standin {
namespace {

constexpr double kTurn = 2 * kPi;

double normalised(double a) {
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// A line, or an arc running counter-clockwise from `from` to `to` (to >
// from, at most a turn more).
struct Piece {
  bool arc = false;
  Point3 a, b;
  Point3 centre;
  double radius = 0, from = 0, to = 0;
  std::size_t source = 0;  // the candidate it came from
  Point3 at(double angle) const {
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), 0};
  }
  Point3 start() const { return arc ? at(from) : a; }
  Point3 end() const { return arc ? at(to) : b; }
  bool full() const { return arc && to - from >= kTurn - 1e-12; }
};

Point3 flat(const Point3& p) { return {p.x, p.y, 0}; }

void addArc(std::vector<Piece>& out, std::size_t source, const Point3& c, double r, double start,
            double sweep) {
  if (!(r > 0) || !(sweep > 0)) return;
  Piece p;
  p.arc = true;
  p.centre = flat(c);
  p.radius = r;
  p.from = normalised(start);
  p.to = p.from + std::min(sweep, kTurn);
  p.source = source;
  out.push_back(p);
}

void addLine(std::vector<Piece>& out, std::size_t source, const Point3& a, const Point3& b) {
  if (planeDistance(a, b) == 0) return;
  Piece p;
  p.a = flat(a);
  p.b = flat(b);
  p.source = source;
  out.push_back(p);
}

// The pieces of one entity; what is no line, arc, circle or polyline in
// the world's plane gives none.
void addPieces(const EntityList& list, std::size_t index, std::size_t source,
               std::vector<Piece>& out) {
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      addLine(out, source, e.start, e.end);
    } else if constexpr (std::is_same_v<T, Circle>) {
      if (e.extrusion == kWorldZ) addArc(out, source, e.centre, e.radius, 0, kTurn);
    } else if constexpr (std::is_same_v<T, Arc>) {
      double sweep = normalised(e.endAngle - e.startAngle);
      if (e.extrusion == kWorldZ) addArc(out, source, e.centre, e.radius, e.startAngle, sweep);
    } else if constexpr (std::is_same_v<T, Polyline>) {
      if (e.extrusion != kWorldZ) return;
      for (const Segment& s : segmentsOf(list, e)) {
        if (s.bulge == 0 || !std::isfinite(s.bulge)) {
          addLine(out, source, s.start, s.end);
          continue;
        }
        BulgeArc a = arcOfBulge(s);
        addArc(out, source, a.centre, a.radius, a.start, normalised(a.end - a.start));
      }
    }
  });
}

// Where a point found on a piece's circle lies along its arc: the angle
// from `from`, or nullopt when off the arc.
std::optional<double> onArc(const Piece& p, const Point3& q, double tolerance) {
  double rel = normalised(std::atan2(q.y - p.centre.y, q.x - p.centre.x) - p.from);
  double span = p.to - p.from;
  double slack = tolerance / p.radius;
  if (rel <= span + slack) return std::min(rel, span);
  if (rel >= kTurn - slack) return 0.0;
  return std::nullopt;
}

// Cuts along each piece: t from 0 to 1 on a line, the angle from `from`
// on an arc.
void cutAt(const Piece& p, const Point3& q, double tolerance, std::vector<double>& cuts) {
  if (p.arc) {
    if (std::optional<double> rel = onArc(p, q, tolerance)) cuts.push_back(*rel);
    return;
  }
  double dx = p.b.x - p.a.x, dy = p.b.y - p.a.y;
  double t = ((q.x - p.a.x) * dx + (q.y - p.a.y) * dy) / (dx * dx + dy * dy);
  cuts.push_back(std::clamp(t, 0.0, 1.0));
}

// The points where two pieces meet, on both within `tolerance`.
std::vector<Point3> meetings(const Piece& p, const Piece& q, double tolerance) {
  std::vector<Point3> out;
  if (!p.arc && !q.arc) {
    double d1x = p.b.x - p.a.x, d1y = p.b.y - p.a.y, d2x = q.b.x - q.a.x, d2y = q.b.y - q.a.y;
    double den = cross(d1x, d1y, d2x, d2y);
    double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
    if (std::fabs(den) <= 1e-12 * l1 * l2) {  // parallel: where an end lies on the other
      for (const Point3& e : {p.a, p.b})
        if (std::fabs(cross(e.x - q.a.x, e.y - q.a.y, d2x, d2y)) / l2 <= tolerance)
          out.push_back(e);
      for (const Point3& e : {q.a, q.b})
        if (std::fabs(cross(e.x - p.a.x, e.y - p.a.y, d1x, d1y)) / l1 <= tolerance)
          out.push_back(e);
      auto within = [&](const Piece& s, const Point3& e) {
        double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
        double t = ((e.x - s.a.x) * dx + (e.y - s.a.y) * dy) / (dx * dx + dy * dy);
        double slack = tolerance / std::hypot(dx, dy);
        return t >= -slack && t <= 1 + slack;
      };
      out.erase(std::remove_if(out.begin(), out.end(),
                               [&](const Point3& e) { return !within(p, e) || !within(q, e); }),
                out.end());
      return out;
    }
    double t = cross(q.a.x - p.a.x, q.a.y - p.a.y, d2x, d2y) / den;
    double u = cross(q.a.x - p.a.x, q.a.y - p.a.y, d1x, d1y) / den;
    double s1 = tolerance / l1, s2 = tolerance / l2;
    if (t >= -s1 && t <= 1 + s1 && u >= -s2 && u <= 1 + s2)
      out.push_back({p.a.x + t * d1x, p.a.y + t * d1y, 0});
    return out;
  }
  if (!p.arc) return meetings(q, p, tolerance);
  std::vector<Point3> onCircles;
  if (!q.arc) {
    double dx = q.b.x - q.a.x, dy = q.b.y - q.a.y;
    double fx = q.a.x - p.centre.x, fy = q.a.y - p.centre.y;
    double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy),
           c = fx * fx + fy * fy - p.radius * p.radius;
    double disc = b * b - 4 * a * c;
    double slack = 2 * tolerance * p.radius * 4 * a;
    if (disc < -slack) return out;
    double root = std::sqrt(std::max(0.0, disc));
    double s = tolerance / std::sqrt(a);
    for (double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)})
      if (t >= -s && t <= 1 + s) onCircles.push_back({q.a.x + t * dx, q.a.y + t * dy, 0});
    if (root == 0 && onCircles.size() == 2) onCircles.pop_back();
  } else {
    double dx = q.centre.x - p.centre.x, dy = q.centre.y - p.centre.y;
    double d = std::hypot(dx, dy);
    if (d == 0 || d > p.radius + q.radius + tolerance ||
        d < std::fabs(p.radius - q.radius) - tolerance)
      return out;
    double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2 * d);
    double h = std::sqrt(std::max(0.0, p.radius * p.radius - a * a));
    double mx = p.centre.x + a * dx / d, my = p.centre.y + a * dy / d;
    onCircles.push_back({mx - h * dy / d, my + h * dx / d, 0});
    if (h > tolerance) onCircles.push_back({mx + h * dy / d, my - h * dx / d, 0});
  }
  for (const Point3& m : onCircles)
    if (onArc(p, m, tolerance) && (!q.arc || onArc(q, m, tolerance))) out.push_back(m);
  return out;
}

// The piece between two cuts of it.
Piece between(const Piece& p, double t0, double t1) {
  Piece s = p;
  if (p.arc) {
    s.from = p.from + t0;
    s.to = p.from + t1;
  } else {
    s.a = {p.a.x + (p.b.x - p.a.x) * t0, p.a.y + (p.b.y - p.a.y) * t0, 0};
    s.b = {p.a.x + (p.b.x - p.a.x) * t1, p.a.y + (p.b.y - p.a.y) * t1, 0};
  }
  return s;
}

// The box round a piece (an arc's whole circle), grown by `tolerance`.
struct Box {
  double lowX, lowY, highX, highY;
  bool meets(const Box& o) const {
    return lowX <= o.highX && o.lowX <= highX && lowY <= o.highY && o.lowY <= highY;
  }
};
Box boxOf(const Piece& p, double tolerance) {
  if (p.arc)
    return {p.centre.x - p.radius - tolerance, p.centre.y - p.radius - tolerance,
            p.centre.x + p.radius + tolerance, p.centre.y + p.radius + tolerance};
  return {std::min(p.a.x, p.b.x) - tolerance, std::min(p.a.y, p.b.y) - tolerance,
          std::max(p.a.x, p.b.x) + tolerance, std::max(p.a.y, p.b.y) + tolerance};
}

// Every piece cut at every point where it meets another; pairs are taken
// in order of their boxes' left sides, so that far ones are not tried.
std::vector<Piece> cutPieces(const std::vector<Piece>& pieces, double tolerance) {
  std::vector<std::vector<double>> cuts(pieces.size());
  std::vector<Box> boxes;
  for (const Piece& p : pieces) boxes.push_back(boxOf(p, tolerance));
  std::vector<std::size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return boxes[a].lowX < boxes[b].lowX; });
  for (std::size_t oi = 0; oi < order.size(); ++oi)
    for (std::size_t oj = oi + 1; oj < order.size(); ++oj) {
      std::size_t i = order[oi], j = order[oj];
      if (boxes[j].lowX > boxes[i].highX) break;
      if (!boxes[i].meets(boxes[j])) continue;
      for (const Point3& m : meetings(pieces[i], pieces[j], tolerance)) {
        cutAt(pieces[i], m, tolerance, cuts[i]);
        cutAt(pieces[j], m, tolerance, cuts[j]);
      }
    }
  std::vector<Piece> out;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Piece& p = pieces[i];
    double span = p.arc ? p.to - p.from : 1.0;
    double slack = p.arc ? tolerance / p.radius : tolerance / planeDistance(p.a, p.b);
    std::vector<double>& c = cuts[i];
    std::sort(c.begin(), c.end());
    std::vector<double> kept;
    for (double t : c) {
      if (p.full() && t >= span - slack) t = 0;
      if (!p.full() && (t <= slack || t >= span - slack)) continue;
      if (kept.empty() || t - kept.back() > slack) kept.push_back(t);
    }
    if (p.full()) {
      std::sort(kept.begin(), kept.end());
      if (kept.empty()) {
        out.push_back(p);
        continue;
      }
      for (std::size_t k = 0; k < kept.size(); ++k)
        out.push_back(between(p, kept[k], k + 1 < kept.size() ? kept[k + 1] : kept[0] + span));
      continue;
    }
    double last = 0;
    for (double t : kept) {
      out.push_back(between(p, last, t));
      last = t;
    }
    out.push_back(between(p, last, span));
  }
  return out;
}

// The plane graph of pieces: nodes where ends meet, each piece an edge
// walked either way (half-edge 2k forward, 2k + 1 backward).
struct Graph {
  std::vector<Point3> nodes;
  std::vector<Piece> edges;
  std::vector<std::pair<std::size_t, std::size_t>> ends;  // node at start, at end
  std::vector<std::vector<std::size_t>> outgoing;         // half-edges by angle
  std::vector<std::size_t> position;                      // of each half-edge there

  std::size_t origin(std::size_t h) const { return h % 2 ? ends[h / 2].second : ends[h / 2].first; }
  std::size_t target(std::size_t h) const { return origin(h ^ 1); }
  // The direction a half-edge leaves its node in, and how it bends.
  std::pair<double, double> leaving(std::size_t h) const {
    const Piece& p = edges[h / 2];
    bool forward = h % 2 == 0;
    if (!p.arc) {
      const Point3& a = forward ? p.a : p.b;
      const Point3& b = forward ? p.b : p.a;
      return {normalised(std::atan2(b.y - a.y, b.x - a.x)), 0};
    }
    return forward ? std::pair{normalised(p.from + kPi / 2), 1 / p.radius}
                   : std::pair{normalised(p.to - kPi / 2), -1 / p.radius};
  }
  // Walking with the face on the left: at the end of `h`, the half-edge
  // next clockwise from the way back.
  std::size_t next(std::size_t h) const {
    const std::vector<std::size_t>& out = outgoing[target(h)];
    std::size_t i = position[h ^ 1];
    return out[(i + out.size() - 1) % out.size()];
  }
};

// Nodes found by the cell of a grid a few tolerances wide they lie in,
// and the cells around it.
class NodeIndex {
 public:
  NodeIndex(std::vector<Point3>& nodes, double tolerance)
      : nodes_(nodes), tolerance_(tolerance), cell_(tolerance * 4) {}
  std::size_t nodeOf(const Point3& p) {
    long cx = cellOf(p.x), cy = cellOf(p.y);
    for (long dx = -1; dx <= 1; ++dx)
      for (long dy = -1; dy <= 1; ++dy) {
        auto it = cells_.find({cx + dx, cy + dy});
        if (it == cells_.end()) continue;
        for (std::size_t i : it->second)
          if (planeDistance(nodes_[i], p) <= tolerance_) return i;
      }
    nodes_.push_back(p);
    cells_[{cx, cy}].push_back(nodes_.size() - 1);
    return nodes_.size() - 1;
  }

 private:
  long cellOf(double v) const { return static_cast<long>(std::floor(v / cell_)); }
  std::vector<Point3>& nodes_;
  double tolerance_, cell_;
  std::map<std::pair<long, long>, std::vector<std::size_t>> cells_;
};

Graph graphOf(const std::vector<Piece>& pieces, double tolerance) {
  Graph g;
  NodeIndex index(g.nodes, tolerance);
  std::set<std::pair<std::size_t, std::size_t>> lines;
  for (const Piece& p : pieces) {
    std::size_t u = index.nodeOf(p.start());
    std::size_t v = index.nodeOf(p.end());
    if (u == v && !p.full()) continue;
    // A line drawn twice is one edge.
    if (!p.arc && !lines.insert({std::min(u, v), std::max(u, v)}).second) continue;
    g.edges.push_back(p);
    g.ends.emplace_back(u, v);
  }
  // Ends that lead nowhere bound nothing.
  std::vector<bool> dropped(g.edges.size(), false);
  for (bool changed = true; changed;) {
    changed = false;
    std::vector<int> degree(g.nodes.size(), 0);
    for (std::size_t k = 0; k < g.edges.size(); ++k)
      if (!dropped[k]) ++degree[g.ends[k].first], ++degree[g.ends[k].second];
    for (std::size_t k = 0; k < g.edges.size(); ++k)
      if (!dropped[k] && (degree[g.ends[k].first] < 2 || degree[g.ends[k].second] < 2))
        dropped[k] = changed = true;
  }
  Graph kept;
  kept.nodes = g.nodes;
  for (std::size_t k = 0; k < g.edges.size(); ++k)
    if (!dropped[k]) {
      kept.edges.push_back(g.edges[k]);
      kept.ends.push_back(g.ends[k]);
    }
  kept.outgoing.assign(kept.nodes.size(), {});
  kept.position.assign(2 * kept.edges.size(), 0);
  for (std::size_t h = 0; h < 2 * kept.edges.size(); ++h)
    kept.outgoing[kept.origin(h)].push_back(h);
  for (std::vector<std::size_t>& out : kept.outgoing) {
    std::sort(out.begin(), out.end(),
              [&](std::size_t a, std::size_t b) { return kept.leaving(a) < kept.leaving(b); });
    for (std::size_t i = 0; i < out.size(); ++i) kept.position[out[i]] = i;
  }
  return kept;
}

struct GraphFace {
  std::vector<std::size_t> halfEdges;
  double area = 0;
  std::vector<Point3> outline;  // flattened
};

double sweepOf(const Piece& p, bool forward) { return forward ? p.to - p.from : p.from - p.to; }

GraphFace faceOf(const Graph& g, std::vector<std::size_t> halfEdges) {
  GraphFace f;
  for (std::size_t h : halfEdges) {
    const Piece& p = g.edges[h / 2];
    bool forward = h % 2 == 0;
    Point3 a = forward ? p.start() : p.end(), b = forward ? p.end() : p.start();
    f.area += cross(a.x, a.y, b.x, b.y) / 2;
    if (!p.arc) {
      f.outline.push_back(a);
      continue;
    }
    double sweep = sweepOf(p, forward);
    f.area += p.radius * p.radius * (sweep - std::sin(sweep)) / 2;
    int steps = std::max(4, static_cast<int>(std::fabs(sweep) / kTurn * 96));
    double from = forward ? p.from : p.to;
    for (int j = 0; j < steps; ++j) f.outline.push_back(p.at(from + sweep * j / steps));
  }
  f.halfEdges = std::move(halfEdges);
  return f;
}

bool inside(const std::vector<Point3>& outline, const Point3& q) {
  bool in = false;
  for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
    const Point3& a = outline[i];
    const Point3& b = outline[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

std::vector<GraphFace> facesOf(const Graph& g) {
  std::vector<GraphFace> faces;
  std::vector<bool> walked(2 * g.edges.size(), false);
  for (std::size_t h = 0; h < walked.size(); ++h) {
    if (walked[h]) continue;
    std::vector<std::size_t> loop;
    for (std::size_t at = h; !walked[at] && loop.size() <= walked.size(); at = g.next(at)) {
      walked[at] = true;
      loop.push_back(at);
    }
    faces.push_back(faceOf(g, std::move(loop)));
  }
  return faces;
}

HatchEdge edgeOf(const Piece& p, bool forward) {
  HatchEdge e;
  if (!p.arc) {
    e.type = HatchEdgeType::Line;
    e.start = forward ? p.a : p.b;
    e.end = forward ? p.b : p.a;
    return e;
  }
  e.type = HatchEdgeType::Arc;
  e.start = p.centre;
  e.radius = p.radius;
  e.counterClockwise = forward;
  // Clockwise arcs keep their angles negated.
  e.startAngle = forward ? p.from : -p.to;
  e.endAngle = forward ? p.to : -p.from;
  return e;
}

HatchPath pathOf(const Graph& g, const GraphFace& f, std::int32_t flags) {
  HatchPath path;
  path.flags = flags;
  for (std::size_t h : f.halfEdges) path.edges.push_back(edgeOf(g.edges[h / 2], h % 2 == 0));
  return path;
}

// A length below which points are one: a tiny part of the pieces' size.
double toleranceOf(const std::vector<Piece>& pieces) {
  double size = 0;
  for (const Piece& p : pieces)
    for (const Point3& q : {p.start(), p.end(), p.centre})
      size = std::max({size, std::fabs(q.x), std::fabs(q.y), p.radius});
  return std::max(size, 1.0) * 1e-9;
}

std::size_t findRoot(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

}  // namespace

std::vector<HatchPath> boundaryAround(const EntityList& list,
                                      const std::vector<std::uint32_t>& candidates,
                                      const Point3& point) {
  std::vector<Piece> pieces;
  for (std::size_t k = 0; k < candidates.size(); ++k)
    if (candidates[k] < list.size() && !list.erased(candidates[k]))
      addPieces(list, candidates[k], k, pieces);
  double tolerance = toleranceOf(pieces);
  Graph g = graphOf(cutPieces(pieces, tolerance), tolerance);
  std::vector<GraphFace> faces = facesOf(g);
  double tiny = tolerance * tolerance;
  const GraphFace* chosen = nullptr;
  for (const GraphFace& f : faces)
    if (f.area > tiny && inside(f.outline, point) && (!chosen || f.area < chosen->area))
      chosen = &f;
  if (chosen == nullptr) return {};
  std::vector<std::size_t> parent(g.nodes.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (const auto& [u, v] : g.ends) parent[findRoot(parent, u)] = findRoot(parent, v);
  std::size_t home = findRoot(parent, g.origin(chosen->halfEdges.front()));
  // Islands: the outer edges of the other parts of the graph lying inside.
  std::vector<const GraphFace*> islands;
  for (const GraphFace& f : faces)
    if (f.area < -tiny && findRoot(parent, g.origin(f.halfEdges.front())) != home &&
        inside(chosen->outline, f.outline.front()) && !inside(f.outline, point))
      islands.push_back(&f);
  std::vector<HatchPath> paths{pathOf(g, *chosen, kPathExternal | kPathDerived | kPathOutermost)};
  for (const GraphFace* f : islands) {
    bool nested = std::any_of(islands.begin(), islands.end(), [&](const GraphFace* other) {
      return other != f && inside(other->outline, f->outline.front());
    });
    if (!nested) paths.push_back(pathOf(g, *f, kPathDerived));
  }
  return paths;
}

std::vector<HatchPath> boundaryOf(const EntityList& list, const std::vector<std::uint32_t>& chosen,
                                  std::size_t& unused) {
  std::vector<HatchPath> paths;
  std::vector<Piece> open;
  std::vector<bool> used(chosen.size(), false);
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    std::uint32_t i = chosen[k];
    if (i >= list.size() || list.erased(i)) continue;
    bool whole = false;
    list.visitAt(i, [&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, Polyline>) {
        if ((e.flags & 1) == 0 || e.extrusion != kWorldZ || e.vertexCount < 2) return;
        HatchPath path;
        path.flags = kPathExternal | kPathPolyline;
        for (std::uint32_t v = 0; v < e.vertexCount; ++v) {
          Vertex vertex = list.vertex(e.firstVertex + v);
          vertex.location.z = 0;
          path.vertices.push_back(vertex);
        }
        paths.push_back(std::move(path));
        whole = true;
      }
    });
    if (whole) {
      used[k] = true;
      continue;
    }
    std::size_t before = open.size();
    addPieces(list, i, k, open);
    if (open.size() == before + 1 && open.back().full()) {
      HatchPath path;
      path.flags = kPathExternal;
      path.edges.push_back(edgeOf(open.back(), true));
      paths.push_back(std::move(path));
      open.pop_back();
      used[k] = true;
    }
  }
  // The rest joined where their ends meet, each loop walked edge by edge.
  double tolerance = toleranceOf(open);
  Graph g = graphOf(open, tolerance);
  std::vector<bool> walked(g.edges.size(), false);
  for (std::size_t k = 0; k < g.edges.size(); ++k) {
    if (walked[k]) continue;
    HatchPath path;
    path.flags = kPathExternal;
    std::size_t start = g.ends[k].first, at = start;
    std::size_t edge = k;
    bool forward = true;
    while (!walked[edge]) {
      walked[edge] = true;
      used[g.edges[edge].source] = true;
      path.edges.push_back(edgeOf(g.edges[edge], forward));
      at = forward ? g.ends[edge].second : g.ends[edge].first;
      if (at == start) break;
      std::size_t found = g.edges.size();
      for (std::size_t h : g.outgoing[at])
        if (!walked[h / 2]) {
          found = h / 2;
          forward = h % 2 == 0;
          break;
        }
      if (found == g.edges.size()) break;
      edge = found;
    }
    if (at == start) paths.push_back(std::move(path));
  }
  unused = static_cast<std::size_t>(std::count(used.begin(), used.end(), false));
  return paths;
}

}  // namespace standin
