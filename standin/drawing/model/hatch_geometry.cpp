// Edges flattened into loops (bulges, arcs, elliptic arcs, splines), loops kept by the hatch
// style, pattern lines cut into dashes by the even-odd rule, and hatches mapped in their plane.
#include "hatch_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "angles.h"

namespace standin {
namespace {

constexpr int kStepsPerTurn = 128;  // of arcs and elliptic arcs
constexpr int kStepsPerSpan = 16;   // of a spline between two knots
constexpr std::size_t kMostSplineSteps = 4096;

// Points pushed onto the loops, bounded by kMostHatchLoopPoints.
class LoopBuilder {
 public:
  explicit LoopBuilder(HatchLoops& out) : out_(out) {}

  void add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || full()) return;
    std::size_t begin = out_.ends.empty() ? 0 : out_.ends.back();
    if (out_.points.size() > begin) {
      const Point3& last = out_.points.back();
      if (last.x == x && last.y == y) return;
    }
    out_.points.push_back(Point3{x, y, 0});
  }
  void close() {
    std::size_t begin = out_.ends.empty() ? 0 : out_.ends.back();
    if (out_.points.size() > begin + 1 && out_.points.back().x == out_.points[begin].x &&
        out_.points.back().y == out_.points[begin].y)
      out_.points.pop_back();
    if (out_.points.size() >= begin + 3)
      out_.ends.push_back(out_.points.size());
    else
      out_.points.resize(begin);  // fewer than three points bound no area
  }
  bool full() const { return out_.points.size() >= kMostHatchLoopPoints; }

 private:
  HatchLoops& out_;
};

int stepsOf(double sweep) {
  return std::max(1, static_cast<int>(std::ceil(sweep / kTurn * kStepsPerTurn)));
}

void bulged(LoopBuilder& b, const Point3& from, const Point3& to, double bulge) {
  double dx = to.x - from.x, dy = to.y - from.y;
  double chord = std::hypot(dx, dy);
  b.add(from.x, from.y);
  if (bulge == 0 || !std::isfinite(bulge) || !(chord > 0)) return;
  double angle = 4 * std::atan(bulge);  // signed, counter-clockwise when positive
  double offset = chord / 2 / std::tan(angle / 2);
  double cx = (from.x + to.x) / 2 - dy / chord * offset;
  double cy = (from.y + to.y) / 2 + dx / chord * offset;
  double r = std::hypot(from.x - cx, from.y - cy);
  double a0 = std::atan2(from.y - cy, from.x - cx);
  int steps = stepsOf(std::fabs(angle));
  for (int j = 1; j < steps; ++j) {
    double a = a0 + angle * j / steps;
    b.add(cx + r * std::cos(a), cy + r * std::sin(a));
  }
}

// A point of the NURBS at parameter u (de Boor's algorithm), in span k.
Point3 splineAt(const HatchEdge& e, std::size_t k, double u, std::vector<Point3>& d) {
  const int p = e.degree;
  d.resize(static_cast<std::size_t>(p) + 1);
  for (int j = 0; j <= p; ++j) {
    const Point3& c = e.controls[k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j)];
    double w = e.rational && c.z > 0 ? c.z : 1;
    d[static_cast<std::size_t>(j)] = Point3{c.x * w, c.y * w, w};
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      std::size_t i = k - static_cast<std::size_t>(p) + static_cast<std::size_t>(j);
      double span =
          e.knots[i + static_cast<std::size_t>(p) + 1 - static_cast<std::size_t>(r)] - e.knots[i];
      double a = span > 0 ? (u - e.knots[i]) / span : 0;
      Point3& to = d[static_cast<std::size_t>(j)];
      const Point3& from = d[static_cast<std::size_t>(j) - 1];
      to = Point3{(1 - a) * from.x + a * to.x, (1 - a) * from.y + a * to.y,
                  (1 - a) * from.z + a * to.z};
    }
  const Point3& q = d[static_cast<std::size_t>(p)];
  return q.z != 0 ? Point3{q.x / q.z, q.y / q.z, 0} : Point3{q.x, q.y, 0};
}

bool validSpline(const HatchEdge& e) {
  std::size_t n = e.controls.size();
  if (e.degree < 1 || e.degree > 32 || n <= static_cast<std::size_t>(e.degree) ||
      e.knots.size() != n + static_cast<std::size_t>(e.degree) + 1)
    return false;
  for (std::size_t i = 0; i < e.knots.size(); ++i)
    if (!std::isfinite(e.knots[i]) || (i > 0 && e.knots[i] < e.knots[i - 1])) return false;
  return e.knots[n] > e.knots[static_cast<std::size_t>(e.degree)];
}

void spline(LoopBuilder& b, const HatchEdge& e) {
  if (!validSpline(e)) {  // its fit points, or its control polygon
    for (const Point3& p : e.fitPoints.empty() ? e.controls : e.fitPoints) b.add(p.x, p.y);
    return;
  }
  std::size_t n = e.controls.size();
  auto p = static_cast<std::size_t>(e.degree);
  std::size_t steps = std::min(kMostSplineSteps, (n - p) * kStepsPerSpan);
  double u0 = e.knots[p], u1 = e.knots[n];
  std::vector<Point3> scratch;
  std::size_t k = p;
  for (std::size_t j = 0; j <= steps && !b.full(); ++j) {
    double u = j == steps ? u1 : u0 + (u1 - u0) * static_cast<double>(j) / steps;
    while (k + 1 < n && e.knots[k + 1] <= u) ++k;
    Point3 q = splineAt(e, k, u, scratch);
    b.add(q.x, q.y);
  }
}

void edge(LoopBuilder& b, const HatchEdge& e) {
  switch (e.type) {
    case HatchEdgeType::Line:
      b.add(e.start.x, e.start.y);
      b.add(e.end.x, e.end.y);
      return;
    case HatchEdgeType::Arc:
    case HatchEdgeType::Ellipse: {
      double sweep = sweepOf(e.startAngle, e.endAngle);
      double from = e.counterClockwise ? e.startAngle : -e.startAngle;
      double turn = e.counterClockwise ? sweep : -sweep;
      if (!std::isfinite(from) || sweep == 0) return;
      // Major and minor axes; an arc's are its radius along x and y.
      double mx = e.radius, my = 0, nx = 0, ny = e.radius;
      if (e.type == HatchEdgeType::Ellipse) {
        mx = e.end.x, my = e.end.y;
        nx = -my * e.radius, ny = mx * e.radius;
      }
      int steps = stepsOf(sweep);
      for (int j = 0; j <= steps && !b.full(); ++j) {
        double a = from + turn * j / steps;
        double c = std::cos(a), s = std::sin(a);
        b.add(e.start.x + mx * c + nx * s, e.start.y + my * c + ny * s);
      }
      return;
    }
    case HatchEdgeType::Spline:
      spline(b, e);
      return;
  }
}

// Joins a path's edges as files may store them, out of order and some
// reversed: each next edge is the one that starts (or, reversed, ends)
// where the last one ended, within a millionth of the path's size; where
// none does and the loop has closed, the rest make a loop of their own.
void chained(LoopBuilder& b, const std::vector<HatchEdge>& edges) {
  std::vector<std::vector<Point3>> pieces;
  std::size_t total = 0;
  double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
  for (const HatchEdge& e : edges) {
    if (total >= kMostHatchLoopPoints) break;
    HatchLoops piece;
    LoopBuilder own(piece);
    edge(own, e);
    if (piece.points.empty()) continue;
    total += piece.points.size();
    for (const Point3& q : piece.points) {
      x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    pieces.push_back(std::move(piece.points));
  }
  auto distance = [](const Point3& a, const Point3& c) { return std::hypot(a.x - c.x, a.y - c.y); };
  const double near = 1e-6 * std::max(x1 - x0, y1 - y0);
  const std::size_t n = pieces.size();
  // Beyond this many edges the search would cost too much: file order.
  constexpr std::size_t kMostSearched = 4096;
  std::vector<bool> used(n, false);
  std::size_t next = 0;
  bool reversed = false;
  Point3 loopStart{};
  bool inLoop = false;
  for (std::size_t taken = 0; taken < n && !b.full(); ++taken) {
    const std::vector<Point3>& piece = pieces[next];
    used[next] = true;
    if (!inLoop) loopStart = reversed ? piece.back() : piece.front();
    inLoop = true;
    if (reversed)
      for (auto q = piece.rbegin(); q != piece.rend(); ++q) b.add(q->x, q->y);
    else
      for (const Point3& q : piece) b.add(q.x, q.y);
    Point3 end = reversed ? piece.front() : piece.back();
    std::size_t current = next;
    if (current + 1 < n && !used[current + 1] &&
        (n > kMostSearched || distance(end, pieces[current + 1].front()) <= near)) {
      next = current + 1;
      reversed = false;
      continue;
    }
    double best = HUGE_VAL;
    for (std::size_t j = 0; j < n && n <= kMostSearched; ++j) {
      if (used[j]) continue;
      double forward = distance(end, pieces[j].front()), backward = distance(end, pieces[j].back());
      if (std::min(forward, backward) < best) {
        best = std::min(forward, backward);
        next = j;
        reversed = backward < forward;
      }
    }
    if (best == HUGE_VAL) {
      for (std::size_t j = 0; j < n && best == HUGE_VAL; ++j)
        if (!used[j]) next = j, best = 0, reversed = false;
      if (best == HUGE_VAL) break;
    }
    if (best > near && distance(end, loopStart) <= near) {
      b.close();
      inLoop = false;
      reversed = false;
      for (next = 0; used[next];) ++next;
    }
  }
}

}  // namespace

HatchLoops boundaryLoops(const HatchGeometry& g) {
  HatchLoops out;
  LoopBuilder b(out);
  for (const HatchPath& path : g.paths) {
    if (b.full()) break;
    if (path.polyline()) {
      std::size_t n = path.vertices.size();
      for (std::size_t i = 0; i < n && !b.full(); ++i) {
        const Vertex& v = path.vertices[i];
        bulged(b, v.location, path.vertices[(i + 1) % n].location, v.bulge);
      }
    } else {
      chained(b, path.edges);
    }
    b.close();
  }
  return out;
}

namespace {

// Whether `p` lies inside the loop of points [begin, end), by the even-odd
// rule; `work` counts the edges looked at.
bool insideLoop(const std::vector<Point3>& points, std::size_t begin, std::size_t end,
                const Point3& p, long& work) {
  bool in = false;
  for (std::size_t i = begin, j = end - 1; i < end; j = i++) {
    const Point3& a = points[i];
    const Point3& b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  work += static_cast<long>(end - begin);
  return in;
}

}  // namespace

HatchLoops filledLoops(HatchLoops loops, int style) {
  if (style != 1 && style != 2) return loops;
  const int deepest = style == 1 ? 1 : 0;
  std::size_t n = loops.ends.size();
  struct Box {
    double x0, y0, x1, y1;
  };
  std::vector<Box> boxes(n);
  std::vector<std::size_t> begins(n);
  for (std::size_t i = 0, begin = 0; i < n; begin = loops.ends[i++]) {
    begins[i] = begin;
    Box& b = boxes[i];
    b = {loops.points[begin].x, loops.points[begin].y, loops.points[begin].x,
         loops.points[begin].y};
    for (std::size_t k = begin; k < loops.ends[i]; ++k) {
      b.x0 = std::min(b.x0, loops.points[k].x);
      b.y0 = std::min(b.y0, loops.points[k].y);
      b.x1 = std::max(b.x1, loops.points[k].x);
      b.y1 = std::max(b.y1, loops.points[k].y);
    }
  }
  std::vector<bool> keep(n, false);
  long work = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Point3& p = loops.points[begins[i]];
    int depth = 0;
    for (std::size_t j = 0; j < n && depth <= deepest; ++j) {
      if (++work > kMostNestingWork) return loops;
      const Box& b = boxes[j];
      if (j == i || p.x < b.x0 || p.x > b.x1 || p.y < b.y0 || p.y > b.y1) continue;
      if (insideLoop(loops.points, begins[j], loops.ends[j], p, work)) ++depth;
    }
    keep[i] = depth <= deepest;
  }
  HatchLoops out;
  for (std::size_t i = 0; i < n; ++i) {
    if (!keep[i]) continue;
    out.points.insert(out.points.end(), loops.points.begin() + static_cast<long>(begins[i]),
                      loops.points.begin() + static_cast<long>(loops.ends[i]));
    out.ends.push_back(out.points.size());
  }
  return out;
}

namespace {

struct Crossing {
  long line;  // k - the first k
  double along;
  bool operator<(const Crossing& o) const {
    return line != o.line ? line < o.line : along < o.along;
  }
};

// The dashes of one line over [from, to] of its length, the pattern
// starting at 0; false when the hatch's dashes ran out.
bool dashesOver(const std::vector<double>& pattern, double period, double from, double to,
                long& left, const std::function<void(double, double)>& dash) {
  if (pattern.empty() || !(period > 0) || !std::isfinite(period)) {
    if (left-- <= 0) return false;
    dash(from, to);
    return true;
  }
  double at = std::floor(from / period) * period;
  while (at < to) {
    for (double element : pattern) {
      if (left-- <= 0) return false;
      double length = std::fabs(element);
      if (element >= 0) {
        double a = std::max(at, from), b = std::min(at + length, to);
        if (a <= b) dash(a, b);
      }
      at += length;
      if (at >= to) break;
    }
  }
  return true;
}

}  // namespace

bool patternDashes(const HatchLoops& loops, const std::vector<HatchPatternLine>& lines,
                   HatchBudget& budget,
                   const std::function<void(const Point3&, const Point3&)>& dash) {
  long linesLeft = std::min(budget.lines, kMostHatchLines);
  long dashesLeft = std::min(budget.dashes, kMostHatchDashes);
  long linesAtStart = linesLeft, dashesAtStart = dashesLeft;
  bool whole = true;
  std::vector<Crossing> crossings;
  for (const HatchPatternLine& l : lines) {
    if (loops.ends.empty() || linesLeft <= 0 || dashesLeft <= 0) {
      whole = whole && loops.ends.empty();
      break;
    }
    double dx = std::cos(l.angle), dy = std::sin(l.angle);
    double nx = -dy, ny = dx;
    double spacing = l.offset.x * nx + l.offset.y * ny;
    double shift = l.offset.x * dx + l.offset.y * dy;
    bool single = !(std::fabs(spacing) > 0);  // the lines all lie on one
    if (single) spacing = 1;
    if (!std::isfinite(spacing) || !std::isfinite(shift) || !std::isfinite(dx)) continue;
    double period = 0;
    for (double element : l.dashes) period += std::fabs(element);
    // Where each point lies across the lines, in lines from the base.
    auto across = [&](const Point3& p) {
      return ((p.x - l.base.x) * nx + (p.y - l.base.y) * ny) / spacing;
    };
    double low = HUGE_VAL, high = -HUGE_VAL;
    for (const Point3& p : loops.points) {
      double v = across(p);
      low = std::min(low, v), high = std::max(high, v);
    }
    if (!std::isfinite(low) || !std::isfinite(high)) continue;
    double first = std::ceil(low), last = std::floor(high);
    if (single) first = std::max(first, 0.0), last = std::min(last, 0.0);
    if (first > last || std::fabs(first) > 1e15 || std::fabs(last) > 1e15) continue;
    if (last - first + 1 > static_cast<double>(linesLeft)) {
      last = first + static_cast<double>(linesLeft) - 1;
      whole = false;
    }
    auto lineCount = static_cast<long>(last - first) + 1;
    linesLeft -= lineCount;
    crossings.clear();
    std::size_t begin = 0;
    for (std::size_t end : loops.ends) {
      for (std::size_t i = begin; i < end; ++i) {
        const Point3& p = loops.points[i];
        const Point3& q = loops.points[i + 1 < end ? i + 1 : begin];
        double vp = across(p), vq = across(q);
        if (vp == vq) continue;
        // Lines k with min <= k < max: a vertex on a line counts once.
        double k0 = std::max(first, std::ceil(std::min(vp, vq)));
        double k1 = std::min(last, std::ceil(std::max(vp, vq)) - 1);
        for (double k = k0; k <= k1; ++k) {
          if (crossings.size() >= static_cast<std::size_t>(kMostHatchCrossings)) {
            whole = false;
            break;
          }
          double t = (k - vp) / (vq - vp);
          double x = p.x + t * (q.x - p.x), y = p.y + t * (q.y - p.y);
          double along = (x - l.base.x) * dx + (y - l.base.y) * dy - k * shift;
          crossings.push_back(Crossing{static_cast<long>(k - first), along});
        }
      }
      begin = end;
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size();) {
      if (crossings[i].line != crossings[i + 1].line) {
        ++i;  // an odd crossing left over: a loop that touches the line
        continue;
      }
      double k = first + static_cast<double>(crossings[i].line);
      double ox = l.base.x + k * l.offset.x, oy = l.base.y + k * l.offset.y;
      if (single) ox = l.base.x, oy = l.base.y;
      bool more = dashesOver(
          l.dashes, period, crossings[i].along, crossings[i + 1].along, dashesLeft,
          [&](double a, double b) {
            dash(Point3{ox + a * dx, oy + a * dy, 0}, Point3{ox + b * dx, oy + b * dy, 0});
          });
      if (!more) {
        whole = false;
        break;
      }
      i += 2;
    }
    if (dashesLeft <= 0) whole = false;
  }
  budget.lines -= linesAtStart - std::max(0L, linesLeft);
  budget.dashes -= dashesAtStart - std::max(0L, dashesLeft);
  return whole;
}

void mapHatch(HatchGeometry& g, const PlaneMap& m) {
  double det = m.xx * m.yy - m.xy * m.yx;
  bool mirrored = det < 0;
  double scale = std::sqrt(std::fabs(det));
  auto angle = [&](double a) {
    double c = std::cos(a), s = std::sin(a);
    return std::atan2(m.yx * c + m.yy * s, m.xx * c + m.xy * s);
  };
  auto vector = [&](const Point3& v) {
    return Point3{m.xx * v.x + m.xy * v.y, m.yx * v.x + m.yy * v.y, v.z};
  };
  for (HatchPath& path : g.paths) {
    for (Vertex& v : path.vertices) {
      v.location = m.apply(v.location);
      if (mirrored) v.bulge = -v.bulge;
    }
    for (HatchEdge& e : path.edges) {
      switch (e.type) {
        case HatchEdgeType::Line:
          e.start = m.apply(e.start);
          e.end = m.apply(e.end);
          break;
        case HatchEdgeType::Arc: {
          // The sweep stays; the start turns, and a mirror turns the other way.
          double sweep = sweepOf(e.startAngle, e.endAngle);
          double from = angle(e.counterClockwise ? e.startAngle : -e.startAngle);
          e.counterClockwise = e.counterClockwise != mirrored;
          e.startAngle = e.counterClockwise ? from : -from;
          e.endAngle = e.startAngle + sweep;
          e.start = m.apply(e.start);
          e.radius *= scale;
          break;
        }
        case HatchEdgeType::Ellipse:
          // Its angles are measured from its major axis, which turns with it.
          e.start = m.apply(e.start);
          e.end = vector(e.end);
          if (mirrored) e.counterClockwise = !e.counterClockwise;
          break;
        case HatchEdgeType::Spline:
          for (Point3& p : e.controls) p = m.apply(p);
          for (Point3& p : e.fitPoints) p = m.apply(p);
          break;
      }
    }
  }
  for (HatchPatternLine& l : g.patternLines) {
    l.angle = angle(l.angle);
    l.base = m.apply(l.base);
    l.offset = vector(l.offset);
    for (double& d : l.dashes) d *= scale;
  }
  for (Point3& s : g.seeds) s = m.apply(s);
}

}  // namespace standin
