// Curves cut into short chords by their parameters; wherever two chords
// come near each other, Newton's steps on both parameters find the point
// where the curves themselves meet.
#include "curve_intersections.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "entity_geometry.h"

namespace standin {

Crossings carrierCrossings(const Carrier& p, const Carrier& q) {
  Crossings out;
  auto add = [&out](double x, double y, double z) { out.at[out.count++] = {x, y, z}; };
  if (!p.circle && !q.circle) {
    double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
    double cross = rx * sy - ry * sx;
    if (!(std::fabs(cross) >= 1e-12 * std::hypot(rx, ry) * std::hypot(sx, sy)) || cross == 0)
      return out;
    double t = ((q.a.x - p.a.x) * sy - (q.a.y - p.a.y) * sx) / cross;
    add(p.a.x + t * rx, p.a.y + t * ry, p.a.z);
  } else if (p.circle != q.circle) {
    const Carrier& line = p.circle ? q : p;
    const Carrier& circle = p.circle ? p : q;
    double dx = line.b.x - line.a.x, dy = line.b.y - line.a.y;
    double fx = line.a.x - circle.centre.x, fy = line.a.y - circle.centre.y;
    double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy),
           c = fx * fx + fy * fy - circle.radius * circle.radius;
    double disc = b * b - 4 * a * c;
    // A touch that rounding puts a hair outside still counts.
    if (a == 0 || disc < -1e-12 * a) return out;
    double root = std::sqrt(std::max(0.0, disc));
    double z = p.circle ? p.centre.z : p.a.z;
    for (double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
      add(line.a.x + t * dx, line.a.y + t * dy, z);
      if (root == 0) break;
    }
  } else {
    double dx = q.centre.x - p.centre.x, dy = q.centre.y - p.centre.y, d = std::hypot(dx, dy);
    if (d == 0 || d > p.radius + q.radius || d < std::fabs(p.radius - q.radius)) return out;
    double a = (p.radius * p.radius - q.radius * q.radius + d * d) / (2 * d);
    double h = std::sqrt(std::max(0.0, p.radius * p.radius - a * a));
    double mx = p.centre.x + a * dx / d, my = p.centre.y + a * dy / d;
    add(mx + h * dy / d, my - h * dx / d, p.centre.z);
    if (h > 0) add(mx - h * dy / d, my + h * dx / d, p.centre.z);
  }
  return out;
}
namespace {

// Sample parameters: enough per knot span, turn or piece that a chord
// never strays far from its curve.
std::vector<double> samples(const Curve& c) {
  std::vector<double> out;
  auto span = [&](double from, double to, int n) {
    for (int k = 0; k < n; ++k) out.push_back(from + (to - from) * k / n);
  };
  switch (c.form) {
    case CurveForm::Line:
      span(c.startParam, c.endParam, 1);
      break;
    case CurveForm::Conic:
      span(c.startParam, c.endParam,
           std::max(8, static_cast<int>(std::ceil((c.endParam - c.startParam) / (2 * kPi) * 256))));
      break;
    case CurveForm::Polyline:
      for (std::size_t i = 0; i < c.pieces.size(); ++i)
        span(static_cast<double>(i), static_cast<double>(i + 1), c.pieces[i].bulge == 0 ? 1 : 32);
      break;
    case CurveForm::Spline: {
      std::vector<double> knots = c.spline.knots;
      knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
      for (std::size_t i = 0; i + 1 < knots.size(); ++i)
        if (knots[i] >= c.startParam && knots[i + 1] <= c.endParam)
          span(knots[i], knots[i + 1], 16 * std::max(1, c.spline.degree));
      break;
    }
  }
  out.push_back(c.endParam);
  return out;
}

// A line that runs on: long enough to cross everything near the other curve.
Curve extended(const Curve& c, bool extend, double reach) {
  Curve out = c;
  if (!extend) return out;
  double length = c.endParam;  // a line's parameter is its length along
  if (c.form == CurveForm::Line && length > 0) {
    Point3 d{(c.end.x - c.start.x) / length, (c.end.y - c.start.y) / length,
             (c.end.z - c.start.z) / length};
    out.start = {c.start.x - d.x * reach, c.start.y - d.y * reach, c.start.z - d.z * reach};
    out.end = {c.end.x + d.x * reach, c.end.y + d.y * reach, c.end.z + d.z * reach};
    out.endParam = length + 2 * reach;
  } else if (c.form == CurveForm::Conic) {
    out.endParam = out.startParam + 2 * kPi;
  }
  return out;
}

struct Chord {
  Point3 a, b;
  double s0, s1;
};

std::vector<Chord> chordsOf(const Curve& c) {
  std::vector<double> t = samples(c);
  std::vector<Chord> out;
  for (std::size_t i = 0; i + 1 < t.size(); ++i)
    out.push_back({curvePoint(c, t[i]), curvePoint(c, t[i + 1]), t[i], t[i + 1]});
  return out;
}

double boxGap(const Chord& p, const Chord& q) {
  double gx = std::max({0.0, std::min(q.a.x, q.b.x) - std::max(p.a.x, p.b.x),
                        std::min(p.a.x, p.b.x) - std::max(q.a.x, q.b.x)});
  double gy = std::max({0.0, std::min(q.a.y, q.b.y) - std::max(p.a.y, p.b.y),
                        std::min(p.a.y, p.b.y) - std::max(q.a.y, q.b.y)});
  return std::max(gx, gy);
}

// The chords' parameters where they come closest (as fractions).
void nearestOnChords(const Chord& p, const Chord& q, double& u, double& v) {
  double rx = p.b.x - p.a.x, ry = p.b.y - p.a.y, sx = q.b.x - q.a.x, sy = q.b.y - q.a.y;
  double cross = rx * sy - ry * sx;
  if (std::fabs(cross) > 1e-300) {
    u = std::clamp(((q.a.x - p.a.x) * sy - (q.a.y - p.a.y) * sx) / cross, 0.0, 1.0);
    v = std::clamp(((q.a.x - p.a.x) * ry - (q.a.y - p.a.y) * rx) / cross, 0.0, 1.0);
  } else {
    u = v = 0.5;
  }
}

double cross(const Point3& p, const Point3& q) { return p.x * q.y - p.y * q.x; }

// Where Newton's steps stall the curves may touch, their tangents one: the
// point where they meet and run alike, by Gauss-Newton's steps on both
// conditions at once (the meeting alone is found only to the square root
// of the numbers' precision there). False when they do not meet.
bool touch(const Curve& a, const Curve& b, double& s, double& t, double size) {
  double tolerance = 1e-9 * size;
  for (int step = 0; step < 40; ++step) {
    Point3 f = curvePoint(a, s), g = curvePoint(b, t);
    Point3 da = curveDerivative(a, s, 1), db = curveDerivative(b, t, 1);
    Point3 dda = curveDerivative(a, s, 2), ddb = curveDerivative(b, t, 2);
    double la = std::hypot(da.x, da.y), lb = std::hypot(db.x, db.y);
    if (la == 0 || lb == 0) return false;
    // The sine of the turn between the tangents, in units of length.
    double k = size / (la * lb);
    double r[3] = {f.x - g.x, f.y - g.y, k * cross(da, db)};
    double j[3][2] = {{da.x, -db.x}, {da.y, -db.y}, {k * cross(dda, db), k * cross(da, ddb)}};
    double n00 = 0, n01 = 0, n11 = 0, g0 = 0, g1 = 0;
    for (int i = 0; i < 3; ++i) {
      n00 += j[i][0] * j[i][0];
      n01 += j[i][0] * j[i][1];
      n11 += j[i][1] * j[i][1];
      g0 += j[i][0] * r[i];
      g1 += j[i][1] * r[i];
    }
    double det = n00 * n11 - n01 * n01;
    if (!(std::fabs(det) > 0)) break;
    s = std::clamp(s - (n11 * g0 - n01 * g1) / det, a.startParam, a.endParam);
    t = std::clamp(t - (n00 * g1 - n01 * g0) / det, b.startParam, b.endParam);
  }
  Point3 f = curvePoint(a, s), g = curvePoint(b, t);
  return std::hypot(f.x - g.x, f.y - g.y) <= tolerance;
}

}  // namespace

std::vector<Point3> curveIntersections(const Curve& a0, bool extendA, const Curve& b0,
                                       bool extendB) {
  std::vector<Chord> plainA = chordsOf(a0), plainB = chordsOf(b0);
  double size = 0;
  for (const std::vector<Chord>* chords : {&plainA, &plainB})
    for (const Chord& c : *chords)
      size =
          std::max({size, std::fabs(c.a.x), std::fabs(c.a.y), std::fabs(c.b.x), std::fabs(c.b.y)});
  size = std::max(size, 1.0);
  Curve a = extended(a0, extendA, 4 * size), b = extended(b0, extendB, 4 * size);
  std::vector<Chord> ca = chordsOf(a), cb = chordsOf(b);
  double tolerance = 1e-9 * size;
  // Chords a little apart may hide a touch between them.
  double near = 0;
  for (const std::vector<Chord>* chords : {&ca, &cb})
    for (const Chord& c : *chords) near = std::max(near, planeDistance(c.a, c.b));
  near *= 0.05;
  std::vector<Point3> found;
  for (const Chord& p : ca)
    for (const Chord& q : cb) {
      if (boxGap(p, q) > near) continue;
      double u = 0, v = 0;
      nearestOnChords(p, q, u, v);
      double s = p.s0 + u * (p.s1 - p.s0), t = q.s0 + v * (q.s1 - q.s0);
      bool met = false;
      for (int step = 0; step < 60 && !met; ++step) {
        Point3 f = curvePoint(a, s), g = curvePoint(b, t);
        double fx = f.x - g.x, fy = f.y - g.y;
        if (std::hypot(fx, fy) <= tolerance * 1e-3) {
          met = true;
          break;
        }
        Point3 da = curveDerivative(a, s, 1), db = curveDerivative(b, t, 1);
        double det = -da.x * db.y + da.y * db.x;
        if (std::fabs(det) < 1e-300) break;
        double ds = (-fx * -db.y - -db.x * -fy) / det;
        double dt = (da.x * -fy - -fx * da.y) / det;
        s = std::clamp(s + ds, a.startParam, a.endParam);
        t = std::clamp(t + dt, b.startParam, b.endParam);
      }
      Point3 da = curveDerivative(a, s, 1), db = curveDerivative(b, t, 1);
      double turn = std::fabs(cross(da, db)) / (std::hypot(da.x, da.y) * std::hypot(db.x, db.y));
      // Where the tangents are nearly one the curves may touch; a shallow
      // crossing that touches nowhere keeps Newton's point.
      if (!(turn > 1e-4)) {
        double s1 = s, t1 = t;
        if (touch(a, b, s1, t1, size)) {
          s = s1;
          t = t1;
          met = true;
        }
      }
      if (!met) continue;
      Point3 f = curvePoint(a, s);
      bool again = std::any_of(found.begin(), found.end(), [&](const Point3& k) {
        return std::hypot(k.x - f.x, k.y - f.y) <= 1e3 * tolerance;
      });
      if (!again) found.push_back(f);
    }
  return found;
}

}  // namespace standin
