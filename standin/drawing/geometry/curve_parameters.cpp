// Curves by their parameters: closed forms for lines, circles, arcs and polylines, Gauss
// quadrature and Newton's steps where none exists (ellipses' lengths, splines).
#include "curve_parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "angles.h"
#include "entity_geometry.h"
#include "ocs.h"
#include "spline_derivatives.h"

namespace standin {
namespace {

Point3 plus(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 times(const Point3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double norm(const Point3& a) { return std::sqrt(dot(a, a)); }
Point3 cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A bulged piece as the arc it runs: centre, radius, the angle of its start
// and its signed sweep (positive counter-clockwise).
struct PieceArc {
  Point3 centre;
  double radius;
  double from;
  double sweep;
};
bool straight(const PolylinePiece& s) { return std::fabs(s.bulge) < 1e-12; }
PieceArc pieceArc(const PolylinePiece& s) {
  double sweep = 4 * std::atan(s.bulge);
  double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
  double chord = std::hypot(dx, dy);
  double offset = chord / 2 / std::tan(sweep / 2);  // from the chord's middle, to its left
  Point3 c{(s.start.x + s.end.x) / 2 - dy / chord * offset,
           (s.start.y + s.end.y) / 2 + dx / chord * offset, s.start.z};
  return {c, chord / 2 / std::fabs(std::sin(sweep / 2)),
          std::atan2(s.start.y - c.y, s.start.x - c.x), sweep};
}
double pieceLength(const PolylinePiece& s) {
  if (straight(s)) return norm(minus(s.end, s.start));
  PieceArc a = pieceArc(s);
  return a.radius * std::fabs(a.sweep);
}

// The piece a polyline parameter falls in, and the fraction along it.
std::size_t pieceAt(const Curve& c, double t, double& fraction) {
  double whole = std::floor(t);
  auto last = static_cast<double>(c.pieces.size() - 1);
  whole = std::clamp(whole, 0.0, last);
  fraction = t - whole;
  return static_cast<std::size_t>(whole);
}

Point3 piecePoint(const PolylinePiece& s, double f, int order) {
  Point3 d = minus(s.end, s.start);
  if (straight(s)) {
    if (order == 1) return d;
    if (order == 2) return {};
    return plus(s.start, times(d, f));
  }
  PieceArc a = pieceArc(s);
  double angle = a.from + f * a.sweep;
  double cosine = std::cos(angle), sine = std::sin(angle), r = a.radius, w = a.sweep;
  if (order == 0) return {a.centre.x + r * cosine, a.centre.y + r * sine, s.start.z + f * d.z};
  if (order == 1) return {-r * w * sine, r * w * cosine, d.z};
  return {-r * w * w * cosine, -r * w * w * sine, 0};
}

bool circular(const Curve& c) {
  double a = norm(c.major), b = norm(c.minor);
  return std::fabs(a - b) <= 1e-12 * a && std::fabs(dot(c.major, c.minor)) <= 1e-12 * a * b;
}

// Gauss-Legendre on eight nodes, over `pieces` equal parts of [a, b].
template <class F>
double integrate(F f, double a, double b, int pieces) {
  static constexpr double kNodes[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                       0.9602898564975363};
  static constexpr double kWeights[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                         0.1012285362903763};
  double h = (b - a) / pieces, total = 0;
  for (int i = 0; i < pieces; ++i) {
    double mid = a + (i + 0.5) * h, half = h / 2;
    for (int k = 0; k < 4; ++k)
      total += kWeights[k] * half * (f(mid - half * kNodes[k]) + f(mid + half * kNodes[k]));
  }
  return total;
}

double speed(const Curve& c, double t) { return norm(curveDerivative(c, t, 1)); }

// The numeric length from `a` to `b`: by knot spans for a spline.
double numericLength(const Curve& c, double a, double b) {
  auto f = [&](double t) { return speed(c, t); };
  if (c.form != CurveForm::Spline) return integrate(f, a, b, 64);
  double total = 0;
  const std::vector<double>& knots = c.spline.knots;
  double from = a;
  for (double k : knots) {
    if (k <= from) continue;
    if (k >= b) break;
    total += integrate(f, from, k, 8);
    from = k;
  }
  return total + integrate(f, from, b, 8);
}

bool coplanar(const std::vector<Point3>& points) {
  if (points.size() < 4) return true;
  Point3 normal{};
  for (std::size_t i = 1; i + 1 < points.size() && norm(normal) == 0; ++i)
    normal = cross(minus(points[i], points[0]), minus(points[i + 1], points[0]));
  double size = 0;
  for (const Point3& q : points) size = std::max(size, norm(minus(q, points[0])));
  if (norm(normal) <= 1e-12 * size * size) return true;  // on one line
  normal = times(normal, 1 / norm(normal));
  for (const Point3& q : points)
    if (std::fabs(dot(minus(q, points[0]), normal)) > 1e-10 * std::max(1.0, size)) return false;
  return true;
}

// A vector seen along `normal` (none: as it is).
Point3 flatten(const Point3& v, const Point3& normal) {
  double n = dot(normal, normal);
  return n == 0 ? v : minus(v, times(normal, dot(v, normal) / n));
}

// Newton's steps from `t` towards a parameter of [lo, hi] where the curve
// comes nearest to `p` seen along `normal`.
double refine(const Curve& c, const Point3& p, const Point3& normal, double t, double lo,
              double hi) {
  for (int step = 0; step < 50; ++step) {
    Point3 d = flatten(minus(curvePoint(c, t), p), normal);
    Point3 d1 = flatten(curveDerivative(c, t, 1), normal);
    Point3 d2 = flatten(curveDerivative(c, t, 2), normal);
    double g = dot(d1, d), slope = dot(d2, d) + dot(d1, d1);
    if (!(slope > 0)) break;
    double next = std::clamp(t - g / slope, lo, hi);
    if (std::fabs(next - t) <= 1e-15 * std::max(1.0, std::fabs(t))) {
      t = next;
      break;
    }
    t = next;
  }
  return t;
}

double gap(const Curve& c, const Point3& p, const Point3& normal, double t) {
  return norm(flatten(minus(curvePoint(c, t), p), normal));
}

// The nearest parameter by samples over [lo, hi] each refined.
double nearestBySamples(const Curve& c, const Point3& p, const Point3& normal, double lo, double hi,
                        int samples) {
  double best = lo, bestGap = gap(c, p, normal, lo);
  for (int i = 0; i <= samples; ++i) {
    double t = refine(c, p, normal, lo + (hi - lo) * i / samples, lo, hi);
    double g = gap(c, p, normal, t);
    if (g < bestGap) {
      best = t;
      bestGap = g;
    }
  }
  return best;
}

// Where a polyline piece comes nearest to `p`, as a fraction; `free`: the
// piece runs on past its ends.
double pieceNearest(const PolylinePiece& s, const Point3& p, bool free) {
  if (straight(s)) {
    Point3 d = minus(s.end, s.start);
    double l = dot(d, d);
    double f = l == 0 ? 0 : dot(minus(p, s.start), d) / l;
    return free ? f : std::clamp(f, 0.0, 1.0);
  }
  PieceArc a = pieceArc(s);
  double angle = std::atan2(p.y - a.centre.y, p.x - a.centre.x);
  double turn = a.sweep > 0 ? angle - a.from : a.from - angle;
  turn = std::fmod(std::fmod(turn, 2 * kPi) + 2 * kPi, 2 * kPi);
  double f = turn / std::fabs(a.sweep);
  if (f <= 1) return f;
  double toStart = norm(minus(p, s.start)), toEnd = norm(minus(p, s.end));
  return toStart <= toEnd ? 0 : 1;
}

}  // namespace

std::optional<Curve> curveOf(const Drawing& drawing, const EntityList& list, std::size_t index) {
  std::optional<Curve> out;
  auto conic = [&](const Point3& centre, double radius, double from, double to,
                   std::uint16_t extrusion) {
    Curve c;
    c.form = CurveForm::Conic;
    Ocs ocs = ocsOf(drawing.extrusion(extrusion));
    c.centre = toWorld(ocs, centre);
    c.major = times(ocs.x, radius);
    c.minor = times(ocs.y, radius);
    c.startParam = from;
    c.endParam = to;
    out = c;
  };
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      Curve c;
      c.start = e.start;
      c.end = e.end;
      c.endParam = norm(minus(e.end, e.start));
      out = c;
    } else if constexpr (std::is_same_v<T, Circle>) {
      conic(e.centre, e.radius, 0, 2 * kPi, e.extrusion);
      out->closed = out->periodic = true;
    } else if constexpr (std::is_same_v<T, Arc>) {
      double to = e.endAngle;
      while (to <= e.startAngle) to += 2 * kPi;
      conic(e.centre, e.radius, e.startAngle, to, e.extrusion);
    } else if constexpr (std::is_same_v<T, Ellipse>) {
      EllipseArc a = ellipseArc(e, drawing.extrusion(e.extrusion));
      Curve c;
      c.form = CurveForm::Conic;
      c.centre = a.centre;
      c.major = a.major;
      c.minor = a.minor;
      c.startParam = e.startParameter;
      c.endParam = e.endParameter;
      while (c.endParam <= c.startParam) c.endParam += 2 * kPi;
      c.closed = c.periodic = c.endParam - c.startParam >= 2 * kPi - 1e-12;
      out = c;
    } else if constexpr (std::is_same_v<T, Polyline>) {
      if (e.vertexCount == 0) return;
      Curve c;
      c.form = CurveForm::Polyline;
      Ocs ocs = ocsOf(drawing.extrusion(e.extrusion));
      bool threeD = (e.flags & 8) != 0;
      std::vector<Point3> corners;
      for (const Segment& s : segmentsOf(list, e)) {
        Point3 a = s.start, b = s.end;
        if (!threeD) a.z = b.z = e.elevation;
        c.pieces.push_back({toWorld(ocs, a), toWorld(ocs, b), s.bulge});
        corners.push_back(c.pieces.back().start);
      }
      if (c.pieces.empty()) {
        Point3 only = list.vertex(e.firstVertex).location;
        c.pieces.push_back({only, only, 0});
      }
      corners.push_back(c.pieces.back().end);
      c.endParam = static_cast<double>(c.pieces.size());
      if (e.vertexCount == 1) c.endParam = 0;
      c.closed = (e.flags & 1) != 0;
      c.planar = !threeD || coplanar(corners);
      out = c;
    } else if constexpr (std::is_same_v<T, Spline>) {
      Curve c;
      c.form = CurveForm::Spline;
      c.spline = splineShape(list, e);
      if (splineForm(c.spline) != SplineForm::Control) return;
      auto p = static_cast<std::size_t>(c.spline.degree);
      c.startParam = c.spline.knots[p];
      c.endParam = c.spline.knots[c.spline.controlPoints.size()];
      c.periodic = (e.flags & kSplinePeriodic) != 0;
      c.planar = (e.flags & kSplinePlanar) != 0 || coplanar(c.spline.controlPoints);
      out = c;
    }
  });
  if (out && !out->closed && out->form != CurveForm::Line) {
    Point3 a = curvePoint(*out, out->startParam), b = curvePoint(*out, out->endParam);
    out->closed = out->endParam > out->startParam && norm(minus(a, b)) <= 1e-10;
  }
  return out;
}

Point3 curvePoint(const Curve& c, double t) {
  switch (c.form) {
    case CurveForm::Line: {
      double l = c.endParam;
      return l == 0 ? c.start : plus(c.start, times(minus(c.end, c.start), t / l));
    }
    case CurveForm::Conic:
      return plus(c.centre, plus(times(c.major, std::cos(t)), times(c.minor, std::sin(t))));
    case CurveForm::Polyline: {
      double f = 0;
      std::size_t at = pieceAt(c, t, f);
      return piecePoint(c.pieces[at], f, 0);
    }
    case CurveForm::Spline:
      return splineDerivatives(c.spline, t)[0];
  }
  return {};
}

Point3 curveDerivative(const Curve& c, double t, int order) {
  switch (c.form) {
    case CurveForm::Line: {
      double l = c.endParam;
      return order == 2 || l == 0 ? Point3{} : times(minus(c.end, c.start), 1 / l);
    }
    case CurveForm::Conic: {
      Point3 d = order == 1 ? plus(times(c.major, -std::sin(t)), times(c.minor, std::cos(t)))
                            : plus(times(c.major, -std::cos(t)), times(c.minor, -std::sin(t)));
      return d;
    }
    case CurveForm::Polyline: {
      double f = 0;
      std::size_t at = pieceAt(c, t, f);
      return piecePoint(c.pieces[at], f, order);
    }
    case CurveForm::Spline:
      return splineDerivatives(c.spline, t)[order];
  }
  return {};
}

double curveDistance(const Curve& c, double t) {
  switch (c.form) {
    case CurveForm::Line:
      return t;
    case CurveForm::Conic:
      if (circular(c)) return norm(c.major) * (t - c.startParam);
      return numericLength(c, c.startParam, t);
    case CurveForm::Polyline: {
      double f = 0;
      std::size_t at = pieceAt(c, t, f);
      double total = 0;
      for (std::size_t i = 0; i < at; ++i) total += pieceLength(c.pieces[i]);
      return total + f * pieceLength(c.pieces[at]);
    }
    case CurveForm::Spline:
      return numericLength(c, c.startParam, t);
  }
  return 0;
}

double curveLength(const Curve& c) { return curveDistance(c, c.endParam); }

std::optional<double> curveParamAtDistance(const Curve& c, double d) {
  double length = curveLength(c);
  double slack = 1e-12 * std::max(1.0, length);
  if (d < -slack || d > length + slack) return std::nullopt;
  d = std::clamp(d, 0.0, length);
  switch (c.form) {
    case CurveForm::Line:
      return d;
    case CurveForm::Polyline: {
      double before = 0;
      for (std::size_t i = 0; i < c.pieces.size(); ++i) {
        double l = pieceLength(c.pieces[i]);
        if (d <= before + l || i + 1 == c.pieces.size())
          return static_cast<double>(i) + (l == 0 ? 0 : (d - before) / l);
        before += l;
      }
      return c.endParam;
    }
    case CurveForm::Conic:
      if (circular(c)) return c.startParam + d / norm(c.major);
      break;
    case CurveForm::Spline:
      break;
  }
  // Newton's steps kept within a shrinking bracket.
  double lo = c.startParam, hi = c.endParam;
  double t = lo + (hi - lo) * (length == 0 ? 0 : d / length);
  for (int step = 0; step < 100; ++step) {
    double s = curveDistance(c, t) - d;
    if (std::fabs(s) <= 1e-14 * std::max(1.0, length)) break;
    (s > 0 ? hi : lo) = t;
    double v = speed(c, t);
    double next = v > 0 ? t - s / v : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    t = next;
  }
  return t;
}

double closestParam(const Curve& c, const Point3& p, bool extend) {
  switch (c.form) {
    case CurveForm::Line: {
      Point3 d = minus(c.end, c.start);
      double l = c.endParam;
      if (l == 0) return 0;
      double t = dot(minus(p, c.start), d) / l;
      return extend ? t : std::clamp(t, 0.0, l);
    }
    case CurveForm::Conic: {
      double t;
      if (circular(c)) {
        Point3 q = minus(p, c.centre);
        t = std::atan2(dot(q, c.minor), dot(q, c.major));
      } else {
        t = nearestBySamples(c, p, {}, c.startParam, c.startParam + 2 * kPi, 64);
      }
      // Into the turn that starts where the curve does.
      t = c.startParam + std::fmod(std::fmod(t - c.startParam, 2 * kPi) + 2 * kPi, 2 * kPi);
      if (extend || t <= c.endParam) return t;
      if (c.closed) return t;
      double toStart = norm(minus(p, curvePoint(c, c.startParam)));
      double toEnd = norm(minus(p, curvePoint(c, c.endParam)));
      return toStart <= toEnd ? c.startParam : c.endParam;
    }
    case CurveForm::Polyline: {
      double best = 0, bestGap = std::numeric_limits<double>::infinity();
      std::size_t n = c.pieces.size();
      for (std::size_t i = 0; i < n; ++i) {
        bool free = extend && !c.closed && (i == 0 || i + 1 == n);
        double f = pieceNearest(c.pieces[i], p, free);
        if (free && ((i == 0 && f > 1 && n > 1) || (i + 1 == n && f < 0 && n > 1)))
          f = std::clamp(f, 0.0, 1.0);
        double g = norm(minus(piecePoint(c.pieces[i], f, 0), p));
        if (g < bestGap) {
          bestGap = g;
          best = static_cast<double>(i) + f;
        }
      }
      return c.endParam == 0 ? 0 : best;
    }
    case CurveForm::Spline: {
      double best = c.startParam, bestGap = gap(c, p, {}, best);
      const std::vector<double>& knots = c.spline.knots;
      for (std::size_t k = 0; k + 1 < knots.size(); ++k) {
        double lo = std::max(knots[k], c.startParam), hi = std::min(knots[k + 1], c.endParam);
        if (!(hi > lo)) continue;
        double t = nearestBySamples(c, p, {}, lo, hi, 16);
        double g = gap(c, p, {}, t);
        if (g < bestGap) {
          best = t;
          bestGap = g;
        }
      }
      return best;
    }
  }
  return c.startParam;
}

Point3 closestPoint(const Curve& c, const Point3& p, bool extend) {
  return curvePoint(c, closestParam(c, p, extend));
}

Point3 closestPointAlong(const Curve& c, const Point3& p, const Point3& normal, bool extend) {
  if (c.form == CurveForm::Line) {
    Point3 d = flatten(minus(c.end, c.start), normal);
    double l = dot(d, d);
    double f = l == 0 ? 0 : dot(flatten(minus(p, c.start), normal), d) / l;
    if (!extend) f = std::clamp(f, 0.0, 1.0);
    return plus(c.start, times(minus(c.end, c.start), f));
  }
  double lo = c.startParam, hi = c.endParam;
  if (c.form == CurveForm::Conic && extend) hi = lo + 2 * kPi;
  int samples = c.form == CurveForm::Polyline ? 16 * static_cast<int>(c.pieces.size()) : 256;
  return curvePoint(c, nearestBySamples(c, p, normal, lo, hi, samples));
}

std::optional<double> paramAtPoint(const Curve& c, const Point3& p) {
  double t = closestParam(c, p, false);
  double size = std::max({1.0, norm(minus(p, curvePoint(c, c.startParam))), curveLength(c)});
  if (norm(minus(curvePoint(c, t), p)) > 1e-9 * size) return std::nullopt;
  return t;
}

double curveArea(const Curve& c) {
  switch (c.form) {
    case CurveForm::Line:
      return 0;
    case CurveForm::Conic: {
      double sweep = c.endParam - c.startParam;
      return norm(c.major) * norm(c.minor) / 2 * (sweep - std::sin(sweep));
    }
    case CurveForm::Polyline: {
      double twice = 0, arcs = 0;
      for (const PolylinePiece& s : c.pieces) {
        twice += s.start.x * s.end.y - s.end.x * s.start.y;
        if (!straight(s)) {
          PieceArc a = pieceArc(s);
          double sweep = std::fabs(a.sweep);
          double segment = a.radius * a.radius / 2 * (sweep - std::sin(sweep));
          arcs += a.sweep > 0 ? segment : -segment;
        }
      }
      const Point3& first = c.pieces.front().start;
      const Point3& last = c.pieces.back().end;
      twice += last.x * first.y - first.x * last.y;
      return std::fabs(twice / 2 + arcs);
    }
    case CurveForm::Spline: {
      // Green's theorem along the curve, then back along the chord.
      auto f = [&](double t) {
        Point3 q = curvePoint(c, t), d = curveDerivative(c, t, 1);
        return (q.x * d.y - q.y * d.x) / 2;
      };
      double total = 0, from = c.startParam;
      for (double k : c.spline.knots) {
        if (k <= from) continue;
        if (k >= c.endParam) break;
        total += integrate(f, from, k, 8);
        from = k;
      }
      total += integrate(f, from, c.endParam, 8);
      Point3 a = curvePoint(c, c.endParam), b = curvePoint(c, c.startParam);
      total += (a.x * b.y - b.x * a.y) / 2;
      return std::fabs(total);
    }
  }
  return 0;
}

}  // namespace standin
