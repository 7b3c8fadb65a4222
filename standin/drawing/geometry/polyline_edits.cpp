// Corners of polylines rounded or cut in place of their vertex, and lines and arcs added at
// a polyline's ends where they touch it, reversed where they run the other way.
#include "polyline_edits.h"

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

}  // namespace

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

std::vector<Vertex> verticesOfCurve(const Curve& c) {
  Vertex a, b;
  a.location = pointAt(c, 0);
  b.location = pointAt(c, extentOf(c));
  if (c.kind != Curve::Kind::Line) a.bulge = std::tan(extentOf(c) / 4);
  return {a, b};
}

int joinCurves(std::vector<Vertex>& v, bool& closed, std::vector<Curve>& curves,
               std::vector<bool>& used, double tolerance) {
  int added = 0;
  for (bool grew = true; grew && !closed;) {
    grew = false;
    for (std::size_t i = 0; i < curves.size() && !closed; ++i) {
      if (used[i] || curves[i].kind == Curve::Kind::Circle) continue;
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
