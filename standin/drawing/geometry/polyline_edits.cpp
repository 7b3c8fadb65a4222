// Corners of polylines rounded or cut in place of their vertex, and lines and arcs added at
// a polyline's ends where they touch it, reversed where they run the other way.
#include "polyline_edits.h"

#include <algorithm>
#include <cmath>

#include "angles.h"

namespace standin {
namespace {

struct Corner2 {
  Point3 before;
  Point3 at;
  Point3 after;
  double turn;  // cross product: > 0 a left turn
};

// The corner at vertex k with its neighbours, when both segments are straight.
std::optional<Corner2> cornerAt(const std::vector<Vertex>& v, bool closed, std::size_t k) {
  std::size_t n = v.size();
  if (n < 3 || (!closed && (k == 0 || k + 1 >= n))) return std::nullopt;
  std::size_t prev = (k + n - 1) % n, next = (k + 1) % n;
  if (std::fabs(v[prev].bulge) > 1e-12 || std::fabs(v[k].bulge) > 1e-12) return std::nullopt;
  Corner2 c{v[prev].location, v[k].location, v[next].location, 0};
  c.turn =
      (c.at.x - c.before.x) * (c.after.y - c.at.y) - (c.at.y - c.before.y) * (c.after.x - c.at.x);
  if (planeDistance(c.before, c.at) == 0 || planeDistance(c.at, c.after) == 0) return std::nullopt;
  return c;
}

Point3 toward(const Point3& from, const Point3& to, double d) {
  double l = planeDistance(from, to);
  return {from.x + (to.x - from.x) / l * d, from.y + (to.y - from.y) / l * d, from.z};
}

// Vertex k replaced by two: the first starts the new segment with `bulge`.
void split(std::vector<Vertex>& v, std::size_t k, const Point3& a, const Point3& b, double bulge) {
  Vertex first = v[k], second = v[k];
  first.location = a;
  first.bulge = bulge;
  second.location = b;
  second.bulge = 0;
  v[k] = first;
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(k) + 1, second);
}

bool same(const Point3& a, const Point3& b, double tolerance) {
  return planeDistance(a, b) <= tolerance;
}

// A polyline as a path: segment k runs from vertex k, and a position along
// it is k and the fraction of segment k.
struct Path {
  const std::vector<Vertex>& v;
  std::size_t segments;

  Segment segment(std::size_t k) const {
    const Vertex& a = v[k % v.size()];
    return {a.location, v[(k + 1) % v.size()].location, a.bulge};
  }
  // The fraction of segment k where its curve's position `p` lies.
  double fraction(std::size_t k, const PlaneCurve& c, double p) const {
    if (c.kind == PlaneCurve::Kind::Line) return p;
    double f = p / extentOf(c);
    return segment(k).bulge < 0 ? 1 - f : f;
  }
  Point3 at(double position) const {
    std::size_t k = std::min(static_cast<std::size_t>(std::floor(position)), segments - 1);
    double f = position - static_cast<double>(k);
    Segment s = segment(k);
    PlaneCurve c = curveOfSegment(s);
    if (c.kind == PlaneCurve::Kind::Line) return pointAt(c, f);
    return pointAt(c, extentOf(c) * (s.bulge < 0 ? 1 - f : f));
  }
  // The vertices from position a to b (b beyond the last segment goes
  // round a closed path).
  std::vector<Vertex> between(double a, double b) const {
    std::vector<Vertex> out;
    auto partial = [&](double from, double to) {
      std::size_t k = static_cast<std::size_t>(std::floor(from + 1e-12));
      double sweep = 4 * std::atan(segment(k).bulge) * (to - from);
      return std::tan(sweep / 4);
    };
    Vertex first = v[static_cast<std::size_t>(std::floor(a)) % v.size()];
    first.location = at(std::fmod(a, static_cast<double>(segments)));
    first.bulge = partial(a, std::min(b, std::floor(a) + 1));
    out.push_back(first);
    for (double j = std::floor(a) + 1; j < b - 1e-12; j += 1) {
      Vertex next = v[static_cast<std::size_t>(j) % v.size()];
      next.bulge = partial(j, std::min(b, j + 1));
      out.push_back(next);
    }
    Vertex last = v[static_cast<std::size_t>(std::floor(b)) % v.size()];
    last.location = b >= static_cast<double>(segments) && b - static_cast<double>(segments) < 1e-12
                        ? at(static_cast<double>(segments))
                        : at(std::fmod(b, static_cast<double>(segments)));
    last.bulge = 0;
    out.push_back(last);
    return out;
  }
};

}  // namespace

std::optional<std::vector<std::vector<Vertex>>> trimmedPolyline(
    const std::vector<Vertex>& vertices, bool closed, const std::vector<PlaneCurve>& edges,
    bool extendEdges, const Point3& pick) {
  if (vertices.size() < 2) return std::nullopt;
  Path path{vertices, closed ? vertices.size() : vertices.size() - 1};
  double total = static_cast<double>(path.segments);
  std::vector<double> cuts;
  std::optional<double> picked;
  double nearest = 0;
  for (std::size_t k = 0; k < path.segments; ++k) {
    PlaneCurve c = curveOfSegment(path.segment(k));
    if (lengthOf(c) == 0) continue;
    for (double p : cutsAlong(c, edges, extendEdges))
      if (onCurve(c, p) && (c.kind == PlaneCurve::Kind::Line || p <= extentOf(c) + 1e-9))
        cuts.push_back(static_cast<double>(k) +
                       std::min(std::max(path.fraction(k, c, p), 0.0), 1.0));
    double d = distanceToCurve(c, pick);
    if (!picked || d < nearest) {
      double p = positionOf(c, pick);
      if (c.kind == PlaneCurve::Kind::Line) p = std::min(std::max(p, 0.0), 1.0);
      picked = static_cast<double>(k) + path.fraction(k, c, std::min(p, extentOf(c)));
      nearest = d;
    }
  }
  if (!picked) return std::nullopt;
  std::sort(cuts.begin(), cuts.end());
  std::optional<double> lower, upper;
  for (double cut : cuts) {
    if (!closed && (cut <= 1e-9 || cut >= total - 1e-9)) continue;
    if (cut < *picked - 1e-12) lower = cut;
    if (cut > *picked + 1e-12 && !upper) upper = cut;
  }
  std::vector<std::vector<Vertex>> out;
  if (closed) {
    if (cuts.size() < 2) return std::nullopt;
    double from = upper ? *upper : cuts.front();
    double to = lower ? *lower : cuts.back();
    if (to <= from) to += total;
    if (to - from < 1e-9 || to - from > total - 1e-9) return std::nullopt;
    out.push_back(path.between(from, to));
    return out;
  }
  if (!lower && !upper) return std::nullopt;
  if (lower) out.push_back(path.between(0, *lower));
  if (upper) out.push_back(path.between(*upper, total));
  return out;
}

bool filletVertex(std::vector<Vertex>& v, bool closed, std::size_t k, double radius) {
  std::optional<Corner2> c = cornerAt(v, closed, k);
  if (!c || std::fabs(c->turn) < 1e-12) return false;
  double la = planeDistance(c->before, c->at), lb = planeDistance(c->at, c->after);
  double ux = (c->before.x - c->at.x) / la, uy = (c->before.y - c->at.y) / la;
  double wx = (c->after.x - c->at.x) / lb, wy = (c->after.y - c->at.y) / lb;
  double half = std::acos(std::max(-1.0, std::min(1.0, ux * wx + uy * wy))) / 2;
  double d = radius / std::tan(half);
  if (!(d > 0) || d > la + 1e-9 || d > lb + 1e-9) return false;
  double sweep = kPi - 2 * half;
  split(v, k, toward(c->at, c->before, d), toward(c->at, c->after, d),
        std::tan(sweep / 4) * (c->turn > 0 ? 1 : -1));
  return true;
}

bool chamferVertex(std::vector<Vertex>& v, bool closed, std::size_t k, double first,
                   double second) {
  std::optional<Corner2> c = cornerAt(v, closed, k);
  if (!c || std::fabs(c->turn) < 1e-12) return false;
  if (first > planeDistance(c->before, c->at) + 1e-9 ||
      second > planeDistance(c->at, c->after) + 1e-9 || (first <= 0 && second <= 0))
    return false;
  split(v, k, toward(c->at, c->before, first), toward(c->at, c->after, second), 0);
  return true;
}

int filletAll(std::vector<Vertex>& v, bool closed, double radius) {
  int count = 0;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (filletVertex(v, closed, k, radius)) {
      ++count;
      ++k;  // past the vertex the arc added
    }
  return count;
}

int chamferAll(std::vector<Vertex>& v, bool closed, double first, double second) {
  int count = 0;
  for (std::size_t k = 0; k < v.size(); ++k)
    if (chamferVertex(v, closed, k, first, second)) {
      ++count;
      ++k;
    }
  return count;
}

std::vector<Vertex> verticesOfCurve(const PlaneCurve& c) {
  Vertex a, b;
  a.location = pointAt(c, 0);
  b.location = pointAt(c, extentOf(c));
  if (c.kind != PlaneCurve::Kind::Line) a.bulge = std::tan(extentOf(c) / 4);
  return {a, b};
}

int joinCurves(std::vector<Vertex>& v, bool& closed, std::vector<PlaneCurve>& curves,
               std::vector<bool>& used, double tolerance) {
  int added = 0;
  for (bool grew = true; grew && !closed;) {
    grew = false;
    for (std::size_t i = 0; i < curves.size() && !closed; ++i) {
      if (used[i] || curves[i].kind == PlaneCurve::Kind::Circle) continue;
      std::vector<Vertex> piece = verticesOfCurve(curves[i]);
      auto reversed = [&] {
        std::swap(piece[0].location, piece[1].location);
        piece[0].bulge = -piece[0].bulge;
      };
      if (v.empty()) {
        v = piece;
      } else if (same(v.back().location, piece[0].location, tolerance)) {
        v.back().bulge = piece[0].bulge;
        v.push_back(piece[1]);
      } else if (same(v.back().location, piece[1].location, tolerance)) {
        reversed();
        v.back().bulge = piece[0].bulge;
        v.push_back(piece[1]);
      } else if (same(v.front().location, piece[1].location, tolerance)) {
        piece[1].bulge = v.front().bulge;
        v.front() = piece[1];
        v.insert(v.begin(), piece[0]);
      } else if (same(v.front().location, piece[0].location, tolerance)) {
        reversed();
        piece[1].bulge = v.front().bulge;
        v.front() = piece[1];
        v.insert(v.begin(), piece[0]);
      } else {
        continue;
      }
      used[i] = true;
      ++added;
      grew = true;
      // Ends that meet close the path.
      if (v.size() > 2 && same(v.front().location, v.back().location, tolerance)) {
        double last = v[v.size() - 2].bulge;
        v.pop_back();
        v.back().bulge = last;
        closed = true;
      }
    }
  }
  return added;
}

}  // namespace standin
