// Ellipses by their axes in the world, splines by de Boor's steps on their knots or as a cubic
// through their fit points, each flattened into as many segments as the picture needs.
#include "curve_shapes.h"

#include <algorithm>
#include <cmath>

#include "angles.h"
#include "ocs.h"

namespace standin {
namespace {

constexpr double kPixelsPerSegment = 4;
constexpr int kMeasureSegments = 256;  // per curve where the picture's scale is not known

Point3 plus(const Point3& a, const Point3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point3 minus(const Point3& a, const Point3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point3 times(const Point3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double length(const Point3& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
bool finite(const Point3& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}
Point3 cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double polygonLength(const std::vector<Point3>& points) {
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += length(minus(points[i], points[i - 1]));
  return total;
}

// --- Control points and knots ---

bool controlled(const SplineShape& s) {
  std::size_t n = s.controlPoints.size();
  auto p = static_cast<std::size_t>(s.degree);
  if (s.degree < 1 || s.degree > kMostSplineDegree || n < p + 1) return false;
  if (s.knots.size() != n + p + 1) return false;
  for (std::size_t i = 0; i < s.knots.size(); ++i)
    if (!std::isfinite(s.knots[i]) || (i > 0 && s.knots[i] < s.knots[i - 1])) return false;
  if (!(s.knots[p] < s.knots[n])) return false;
  if (!s.weights.empty() && s.weights.size() != n) return false;
  for (double w : s.weights)
    if (!(w > 0) || !std::isfinite(w)) return false;
  for (const Point3& c : s.controlPoints)
    if (!finite(c)) return false;
  return true;
}

// The point at `t` of knot span `span` (knots[span] <= t <= knots[span + 1])
// by de Boor's steps, in homogeneous coordinates where weighted.
Point3 deBoor(const SplineShape& s, std::size_t span, double t, std::vector<double>& work) {
  auto p = static_cast<std::size_t>(s.degree);
  work.resize(4 * (p + 1));
  double* d = work.data();
  for (std::size_t j = 0; j <= p; ++j) {
    std::size_t k = j + span - p;
    double w = s.weights.empty() ? 1.0 : s.weights[k];
    const Point3& c = s.controlPoints[k];
    d[4 * j] = c.x * w;
    d[4 * j + 1] = c.y * w;
    d[4 * j + 2] = c.z * w;
    d[4 * j + 3] = w;
  }
  for (std::size_t r = 1; r <= p; ++r)
    for (std::size_t j = p; j >= r; --j) {
      double low = s.knots[j + span - p];
      double alpha = (t - low) / (s.knots[j + 1 + span - r] - low);
      for (int c = 0; c < 4; ++c)
        d[4 * j + c] = (1 - alpha) * d[4 * (j - 1) + c] + alpha * d[4 * j + c];
    }
  const double* r = d + 4 * p;
  return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

// Each knot span's segments in proportion to the control polygon over it.
void flattenControlled(const SplineShape& s, int segments, std::vector<Point3>& out) {
  auto p = static_cast<std::size_t>(s.degree);
  std::size_t n = s.controlPoints.size();
  double total = 0;
  std::vector<double> weight(n, 0.0);
  for (std::size_t span = p; span < n; ++span) {
    if (!(s.knots[span] < s.knots[span + 1])) continue;
    for (std::size_t j = span - p; j < span; ++j)
      weight[span] += length(minus(s.controlPoints[j + 1], s.controlPoints[j]));
    total += weight[span];
  }
  std::vector<double> work;
  bool first = true;
  for (std::size_t span = p; span < n; ++span) {
    double a = s.knots[span], b = s.knots[span + 1];
    if (!(a < b)) continue;
    double share = total > 0 ? weight[span] / total : 0;
    if (!(share >= 0)) share = 0;  // spans of endless length: inf / inf
    int steps = std::max(1, static_cast<int>(std::ceil(segments * share)));
    for (int k = first ? 0 : 1; k <= steps; ++k)
      out.push_back(deBoor(s, span, k == steps ? b : a + (b - a) * k / steps, work));
    first = false;
  }
}

// --- Through fit points ---

// Solves the tridiagonal rows a x[i-1] + b x[i] + c x[i+1] = r[i] in place
// of r (Thomas's steps).
void solveTridiagonal(const std::vector<double>& a, std::vector<double> b,
                      const std::vector<double>& c, std::vector<Point3>& r) {
  std::size_t n = r.size();
  for (std::size_t i = 1; i < n; ++i) {
    double m = a[i] / b[i - 1];
    b[i] -= m * c[i - 1];
    r[i] = minus(r[i], times(r[i - 1], m));
  }
  r[n - 1] = times(r[n - 1], 1 / b[n - 1]);
  for (std::size_t i = n - 1; i-- > 0;) r[i] = times(minus(r[i], times(r[i + 1], c[i])), 1 / b[i]);
}

// A cubic through the points at parameters of their chord lengths, its
// second derivatives `m` at the points: on each piece between two points,
// what the cubic takes at `t` (0 to 1 along it).
Point3 pieceAt(const Point3& p0, const Point3& p1, const Point3& m0, const Point3& m1, double h,
               double t) {
  double a = 1 - t, b = t;
  double ka = (a * a * a - a) * h * h / 6, kb = (b * b * b - b) * h * h / 6;
  return plus(plus(times(p0, a), times(p1, b)), plus(times(m0, ka), times(m1, kb)));
}

// The second derivatives of the cubic through `p` (chords `h`): natural
// ends, or ends along the given tangents; a closed one runs on through its
// first point with no ends at all.
std::vector<Point3> secondDerivatives(const std::vector<Point3>& p, const std::vector<double>& h,
                                      const SplineShape& s, bool closed) {
  std::size_t n = p.size();  // rows: a closed one has no row of its own for its end
  std::vector<double> a(n, 0.0), b(n, 1.0), c(n, 0.0);
  std::vector<Point3> r(n);
  auto slope = [&](std::size_t i) { return times(minus(p[(i + 1) % p.size()], p[i]), 1 / h[i]); };
  std::size_t last = n - 1;
  for (std::size_t i = closed ? 0 : 1; i < (closed ? n : last); ++i) {
    std::size_t before = (i + n - 1) % n;
    a[i] = h[before];
    b[i] = 2 * (h[before] + h[i]);
    c[i] = h[i];
    r[i] = times(minus(slope(i), slope(before)), 6);
  }
  if (!closed) {
    double t0 = length(s.startTangent), t1 = length(s.endTangent);
    if (t0 > 0 && std::isfinite(t0)) {
      b[0] = 2 * h[0];
      c[0] = h[0];
      r[0] = times(minus(slope(0), times(s.startTangent, 1 / t0)), 6);
    }
    if (t1 > 0 && std::isfinite(t1)) {
      a[last] = h[last - 1];
      b[last] = 2 * h[last - 1];
      r[last] = times(minus(times(s.endTangent, 1 / t1), slope(last - 1)), 6);
    }
    solveTridiagonal(a, b, c, r);
    return r;
  }
  // Closed: the corners a[0] and c[last] are taken out and put back as a
  // correction of rank one.
  double corner = h[last];
  double gamma = -b[0];
  std::vector<double> bb = b;
  bb[0] -= gamma;
  bb[last] -= corner * corner / gamma;
  std::vector<double> aa = a, cc = c;
  aa[0] = 0;
  cc[last] = 0;
  std::vector<Point3> x = r;
  solveTridiagonal(aa, bb, cc, x);
  std::vector<Point3> u(n);
  u[0] = {gamma, gamma, gamma};
  u[last] = {corner, corner, corner};
  solveTridiagonal(aa, bb, cc, u);
  auto fix = [&](double Point3::*axis) {
    double z0 = u[0].*axis, zl = u[last].*axis;
    double f = (x[0].*axis + corner * x[last].*axis / gamma) / (1 + z0 + corner * zl / gamma);
    for (std::size_t i = 0; i < n; ++i) x[i].*axis -= f * (u[i].*axis);
  };
  fix(&Point3::x);
  fix(&Point3::y);
  fix(&Point3::z);
  return x;
}

void flattenFitted(const SplineShape& s, int segments, std::vector<Point3>& out) {
  std::vector<Point3> p;
  for (const Point3& q : s.fitPoints)
    if (finite(q) && (p.empty() || length(minus(q, p.back())) > 0)) p.push_back(q);
  bool closed = s.closed && p.size() >= 3;
  if (closed && length(minus(p.front(), p.back())) == 0) p.pop_back();
  if (p.size() < 2 || (closed && p.size() < 3)) {
    out = p;
    return;
  }
  std::size_t pieces = closed ? p.size() : p.size() - 1;
  std::vector<double> h(pieces);
  double total = 0;
  for (std::size_t i = 0; i < pieces; ++i)
    total += h[i] = length(minus(p[(i + 1) % p.size()], p[i]));
  if (!std::isfinite(total)) {
    out = p;
    return;
  }
  std::vector<Point3> m = secondDerivatives(p, h, s, closed);
  out.push_back(p[0]);
  for (std::size_t i = 0; i < pieces; ++i) {
    std::size_t j = (i + 1) % p.size();
    int steps = std::max(1, static_cast<int>(std::ceil(segments * h[i] / total)));
    for (int k = 1; k < steps; ++k)
      out.push_back(pieceAt(p[i], p[j], m[i], m[j], h[i], static_cast<double>(k) / steps));
    out.push_back(p[j]);
  }
}

}  // namespace

int curveSegments(double pixels, int least) {
  if (!(pixels > 0)) return kMeasureSegments;
  double wanted = std::ceil(pixels / kPixelsPerSegment);
  return static_cast<int>(
      std::clamp(wanted, static_cast<double>(least), static_cast<double>(kMostCurveSegments)));
}

EllipseArc ellipseArc(const Ellipse& e, const Point3& extrusion) {
  EllipseArc a;
  a.centre = e.centre;
  a.major = e.majorAxis;
  Point3 normal = ocsOf(extrusion).z;
  a.minor = times(cross(normal, e.majorAxis), e.ratio);
  double start = e.startParameter, end = e.endParameter;
  if (!finite(a.centre) || !finite(a.major) || !finite(a.minor) || !(length(a.major) > 0) ||
      !std::isfinite(start) || !std::isfinite(end))
    return a;
  // Within a turn: 0 to 2 pi, or to a hair beyond, stays a whole ellipse.
  a.start = std::fmod(start, 2 * kPi);
  a.sweep = sweepOf(start, end);
  return a;
}

Point3 pointAt(const EllipseArc& a, double t) {
  return plus(a.centre, plus(times(a.major, std::cos(t)), times(a.minor, std::sin(t))));
}

double lengthBound(const EllipseArc& a) { return length(a.major) * a.sweep; }

void ellipseBox(const EllipseArc& a, Point3& low, Point3& high) {
  low = high = pointAt(a, a.start);
  auto add = [&](double t) {
    Point3 p = pointAt(a, t);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  };
  add(a.start + a.sweep);
  // A coordinate u cos t + v sin t turns where tan t = v / u.
  for (double Point3::*axis : {&Point3::x, &Point3::y, &Point3::z}) {
    double turn = std::atan2(a.minor.*axis, a.major.*axis);
    for (double t : {turn, turn + kPi}) {
      double from = std::fmod(t - a.start, 2 * kPi);
      if (from < 0) from += 2 * kPi;
      if (from <= a.sweep) add(t);
    }
  }
}

void flattenEllipse(const EllipseArc& a, int segments, std::vector<Point3>& out) {
  if (!(a.sweep > 0) || segments < 1) return;
  for (int k = 0; k <= segments; ++k)
    out.push_back(pointAt(a, k == segments ? a.start + a.sweep : a.start + a.sweep * k / segments));
}

SplineShape splineShape(const EntityList& list, const Spline& e) {
  SplineShape s;
  s.degree = e.degree;
  s.closed = (e.flags & kSplineClosed) != 0;
  for (std::uint32_t k = 0; k < e.knotCount; ++k) s.knots.push_back(list.knot(e, k));
  for (std::uint32_t k = 0; k < e.weightCount; ++k) s.weights.push_back(list.weight(e, k));
  for (std::uint32_t k = 0; k < e.controlCount; ++k)
    s.controlPoints.push_back(list.controlPoint(e, k));
  for (std::uint32_t k = 0; k < e.fitCount; ++k) s.fitPoints.push_back(list.fitPoint(e, k));
  s.startTangent = e.startTangent;
  s.endTangent = e.endTangent;
  return s;
}

SplineForm splineForm(const SplineShape& s) {
  if (controlled(s)) return SplineForm::Control;
  if (s.fitPoints.size() >= 2) return SplineForm::Fit;
  if (s.controlPoints.size() >= 2) return SplineForm::Polygon;
  return SplineForm::Nothing;
}

Point3 splinePoint(const SplineShape& s, double t) {
  auto p = static_cast<std::size_t>(s.degree);
  std::size_t n = s.controlPoints.size();
  std::size_t span = p;
  while (span + 1 < n && !(t < s.knots[span + 1])) ++span;
  while (span > p && !(s.knots[span] < s.knots[span + 1])) --span;  // the last span with length
  std::vector<double> work;
  return deBoor(s, span, std::clamp(t, s.knots[p], s.knots[n]), work);
}

double lengthBound(const SplineShape& s) {
  return polygonLength(splineForm(s) == SplineForm::Fit ? s.fitPoints : s.controlPoints);
}

void flattenSpline(const SplineShape& s, int segments, std::vector<Point3>& out) {
  switch (splineForm(s)) {
    case SplineForm::Control:
      flattenControlled(s, segments, out);
      break;
    case SplineForm::Fit:
      flattenFitted(s, segments, out);
      break;
    case SplineForm::Polygon:
      for (const Point3& c : s.controlPoints)
        if (finite(c)) out.push_back(c);
      if (s.closed && !out.empty()) out.push_back(out.front());
      break;
    case SplineForm::Nothing:
      break;
  }
}

std::vector<Point3> curvePoints(const Drawing& d, const Ellipse& e) {
  std::vector<Point3> out;
  flattenEllipse(ellipseArc(e, d.extrusion(e.extrusion)), curveSegments(0, 0), out);
  return out;
}

std::vector<Point3> curvePoints(const EntityList& list, const Spline& e) {
  std::vector<Point3> out;
  flattenSpline(splineShape(list, e), curveSegments(0, 0), out);
  return out;
}

}  // namespace standin
