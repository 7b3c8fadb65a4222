// Cutting, extending, breaking, rounding and chamfering lines, arcs and circles: positions
// along a curve, where two curves meet, and the tangent circle of a fillet or of CIRCLE Ttr.
#include "curve_edits.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "angles.h"

namespace standin {
namespace {

constexpr double kTiny = 1e-9;

double wrapped(double a) {
  a = std::fmod(a, kTurn);
  if (a < 0) a += kTurn;
  return a;
}

double angleTo(const Point3& from, const Point3& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

double sweepOf(const PlaneCurve& c) {
  double s = wrapped(c.endAngle - c.startAngle);
  return s < kTiny ? kTurn : s;
}

bool isLine(const PlaneCurve& c) { return c.kind == PlaneCurve::Kind::Line; }

// The point `t` of the way from a to b.
Point3 between(const Point3& a, const Point3& b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Circles and lines meeting, as points.
std::vector<Point3> lineLine(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  double cross = rx * sy - ry * sx;
  double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
  if (scale == 0 || std::fabs(cross) < 1e-12 * scale) return {};
  double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / cross;
  return {between(a, b, t)};
}

std::vector<Point3> lineCircle(const Point3& a, const Point3& b, const Point3& centre, double r) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  if (len2 == 0) return {};
  double t = ((centre.x - a.x) * dx + (centre.y - a.y) * dy) / len2;
  Point3 foot = between(a, b, t);
  double h = planeDistance(foot, centre);
  if (h > r * (1 + 1e-12)) return {};
  double half = std::sqrt(std::max(0.0, r * r - h * h)) / std::sqrt(len2);
  if (half < 1e-12) return {foot};
  return {between(a, b, t - half), between(a, b, t + half)};
}

std::vector<Point3> circleCircle(const Point3& c1, double r1, const Point3& c2, double r2) {
  double d = planeDistance(c1, c2);
  if (d == 0 || d > r1 + r2 + 1e-12 * (r1 + r2) || d < std::fabs(r1 - r2) - 1e-12 * (r1 + r2))
    return {};
  double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  Point3 m = between(c1, c2, a / d);
  double ux = (c2.x - c1.x) / d, uy = (c2.y - c1.y) / d;
  if (h < 1e-12 * (r1 + r2)) return {m};
  return {{m.x - uy * h, m.y + ux * h, c1.z}, {m.x + uy * h, m.y - ux * h, c1.z}};
}

// The line through a and b moved `by` to its left.
PlaneCurve shiftedLine(const PlaneCurve& l, double by) {
  double len = planeDistance(l.start, l.end);
  double nx = -(l.end.y - l.start.y) / len, ny = (l.end.x - l.start.x) / len;
  return lineCurve({l.start.x + nx * by, l.start.y + ny * by, l.start.z},
                   {l.end.x + nx * by, l.end.y + ny * by, l.end.z});
}

// The curves whose points lie `r` from the curve: a line's two parallels,
// a circle's larger and smaller one.
std::vector<PlaneCurve> offsetsOf(const PlaneCurve& c, double r) {
  if (isLine(c)) return {shiftedLine(c, r), shiftedLine(c, -r)};
  std::vector<PlaneCurve> out{circleCurve(c.centre, c.radius + r)};
  if (std::fabs(c.radius - r) > kTiny)
    out.push_back(circleCurve(c.centre, std::fabs(c.radius - r)));
  return out;
}

// The foot of `p` on the full shape of the curve.
Point3 footOn(const PlaneCurve& c, const Point3& p) {
  if (isLine(c)) return pointAt(c, positionOf(c, p));
  double a = angleTo(c.centre, p);
  return {c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a), c.centre.z};
}

// The curve cut at `at`, keeping the part on the side of `keep`: for a
// line `keep` tells the side of the corner point `corner`.
std::optional<PlaneCurve> cutKeeping(const PlaneCurve& c, const Point3& at, const Point3& keep,
                                     const Point3* corner) {
  if (c.kind == PlaneCurve::Kind::Circle) return c;
  if (isLine(c)) {
    double t = positionOf(c, at);
    double reference = corner != nullptr ? positionOf(c, *corner) : t;
    PlaneCurve out = c;
    if (positionOf(c, keep) > reference) {
      if (t >= 1 - kTiny) return std::nullopt;
      out.start = at;
    } else {
      if (t <= kTiny) return std::nullopt;
      out.end = at;
    }
    return out;
  }
  double sweep = sweepOf(c);
  double t = positionOf(c, at), p = positionOf(c, keep);
  double a = c.startAngle + t;
  PlaneCurve out = c;
  if (t <= sweep + kTiny) {
    if (p > t)
      out.startAngle = a;
    else
      out.endAngle = a;
  } else if (t - sweep < kTurn - t) {
    out.endAngle = a;
  } else {
    out.startAngle = a;
  }
  if (wrapped(out.endAngle - out.startAngle) < kTiny) return std::nullopt;
  return out;
}

// The arc around `centre` from one point to the other the short way.
PlaneCurve shortArc(const Point3& centre, double radius, const Point3& a, const Point3& b) {
  double from = angleTo(centre, a), to = angleTo(centre, b);
  if (wrapped(to - from) <= kPi) return arcCurve(centre, radius, from, to);
  return arcCurve(centre, radius, to, from);
}

// Parallel lines: a half circle from the end of the first nearer its pick
// across to the second, whose end nearer the pick moves level with it;
// nullopt for lines on one line.
std::optional<Corner> parallelFillet(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                                     const Point3& pickB) {
  bool startEnd = planeDistance(a.start, pickA) < planeDistance(a.end, pickA);
  Point3 end = startEnd ? a.start : a.end;
  Point3 across = footOn(b, end);
  double gap = planeDistance(end, across);
  if (gap < 1e-12 * std::max(1.0, lengthOf(a))) return std::nullopt;
  PlaneCurve second = b;
  bool bStart = planeDistance(b.start, pickB) < planeDistance(b.end, pickB);
  (bStart ? second.start : second.end) = across;
  Point3 centre = between(end, across, 0.5);
  // The half circle bulges away from the first line's body.
  Point3 body = startEnd ? a.end : a.start;
  double from = angleTo(centre, end);
  double middle = from + kPi / 2;
  double outX = end.x - body.x, outY = end.y - body.y;
  if (std::cos(middle) * outX + std::sin(middle) * outY < 0) from += kPi;
  return Corner{a, second, arcCurve(centre, gap / 2, from, from + kPi)};
}

}  // namespace

PlaneCurve lineCurve(const Point3& a, const Point3& b) {
  PlaneCurve c;
  c.start = a;
  c.end = b;
  return c;
}

PlaneCurve arcCurve(const Point3& centre, double radius, double start, double end) {
  PlaneCurve c;
  c.kind = PlaneCurve::Kind::Arc;
  c.centre = centre;
  c.radius = radius;
  c.startAngle = wrapped(start);
  c.endAngle = wrapped(end);
  return c;
}

PlaneCurve circleCurve(const Point3& centre, double radius) {
  PlaneCurve c;
  c.kind = PlaneCurve::Kind::Circle;
  c.centre = centre;
  c.radius = radius;
  c.endAngle = kTurn;
  return c;
}

PlaneCurve curveOfSegment(const Segment& s) {
  if (std::fabs(s.bulge) < 1e-12) return lineCurve(s.start, s.end);
  BulgeArc a = arcOfBulge(s);
  return arcCurve(a.centre, a.radius, a.start, a.end);
}

std::optional<PlaneCurve> planeCurveOf(const EntityList& list, std::size_t index) {
  std::optional<PlaneCurve> out;
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      if (planeDistance(e.start, e.end) > 0) out = lineCurve(e.start, e.end);
    } else if constexpr (std::is_same_v<T, Arc>) {
      if (e.extrusion == kWorldZ) out = arcCurve(e.centre, e.radius, e.startAngle, e.endAngle);
    } else if constexpr (std::is_same_v<T, Circle>) {
      if (e.extrusion == kWorldZ) out = circleCurve(e.centre, e.radius);
    }
  });
  return out;
}

std::vector<PlaneCurve> curvesOf(const EntityList& list, std::size_t index) {
  std::vector<PlaneCurve> out;
  if (std::optional<PlaneCurve> c = planeCurveOf(list, index)) {
    out.push_back(*c);
    return out;
  }
  list.visitAt(index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Polyline>) {
      if (e.extrusion != kWorldZ) return;
      // Segment k runs from vertex k: a repeated vertex is a segment of no length.
      for (const Segment& s : segmentsOf(list, e)) out.push_back(curveOfSegment(s));
    }
  });
  return out;
}

double distanceToCurve(const PlaneCurve& c, const Point3& p) {
  double t = positionOf(c, p);
  if (onCurve(c, t)) return planeDistance(footOn(c, p), p);
  return std::min(planeDistance(pointAt(c, 0), p), planeDistance(pointAt(c, extentOf(c)), p));
}

std::optional<NearCurve> curveNear(const EntityList& list, std::size_t index, const Point3& p) {
  std::vector<PlaneCurve> curves = curvesOf(list, index);
  std::optional<NearCurve> out;
  double best = 0;
  for (std::size_t k = 0; k < curves.size(); ++k) {
    double d = distanceToCurve(curves[k], p);
    if (!out || d < best) {
      out = NearCurve{curves[k], k};
      best = d;
    }
  }
  return out;
}

double positionOf(const PlaneCurve& c, const Point3& p) {
  if (isLine(c)) {
    double dx = c.end.x - c.start.x, dy = c.end.y - c.start.y;
    double len2 = dx * dx + dy * dy;
    return len2 == 0 ? 0 : ((p.x - c.start.x) * dx + (p.y - c.start.y) * dy) / len2;
  }
  return wrapped(angleTo(c.centre, p) - c.startAngle);
}

Point3 pointAt(const PlaneCurve& c, double position) {
  if (isLine(c)) return between(c.start, c.end, position);
  double a = c.startAngle + position;
  return {c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a), c.centre.z};
}

double extentOf(const PlaneCurve& c) { return isLine(c) ? 1 : sweepOf(c); }

bool onCurve(const PlaneCurve& c, double position) {
  if (isLine(c)) return position >= -kTiny && position <= 1 + kTiny;
  if (c.kind == PlaneCurve::Kind::Circle) return true;
  return position <= sweepOf(c) + kTiny || position >= kTurn - kTiny;
}

double lengthOf(const PlaneCurve& c) {
  return isLine(c) ? planeDistance(c.start, c.end) : c.radius * sweepOf(c);
}

std::vector<Point3> crossings(const PlaneCurve& a, const PlaneCurve& b) {
  if (lengthOf(a) == 0 || lengthOf(b) == 0) return {};
  if (isLine(a) && isLine(b)) return lineLine(a.start, a.end, b.start, b.end);
  if (isLine(a)) return lineCircle(a.start, a.end, b.centre, b.radius);
  if (isLine(b)) return lineCircle(b.start, b.end, a.centre, a.radius);
  return circleCircle(a.centre, a.radius, b.centre, b.radius);
}

std::vector<double> cutsAlong(const PlaneCurve& c, const std::vector<PlaneCurve>& edges,
                              bool extendEdges) {
  std::vector<double> out;
  for (const PlaneCurve& edge : edges)
    for (const Point3& p : crossings(c, edge))
      if (extendEdges || onCurve(edge, positionOf(edge, p))) out.push_back(positionOf(c, p));
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::vector<PlaneCurve>> trimmed(const PlaneCurve& c, const std::vector<double>& cuts,
                                               const Point3& pick) {
  double p = positionOf(c, pick);
  if (c.kind == PlaneCurve::Kind::Circle) {
    std::vector<double> inside(cuts);
    if (inside.size() < 2) return std::nullopt;
    // The cut before the pick and the one after it, going round.
    double before = inside.back(), after = inside.front();
    for (double cut : inside) {
      if (cut <= p) before = cut;
      if (cut > p) {
        after = cut;
        break;
      }
    }
    if (std::fabs(before - after) < kTiny) return std::nullopt;
    return std::vector<PlaneCurve>{arcCurve(c.centre, c.radius, after, before)};
  }
  double extent = extentOf(c);
  std::optional<double> lower, upper;
  for (double cut : cuts) {
    if (cut <= kTiny || cut >= extent - kTiny) continue;  // at an end or beyond it
    if (cut < p) lower = cut;
    if (cut > p && !upper) upper = cut;
  }
  if (!lower && !upper) return std::nullopt;
  std::vector<PlaneCurve> out;
  auto piece = [&](double from, double to) {
    if (isLine(c)) return lineCurve(pointAt(c, from), pointAt(c, to));
    return arcCurve(c.centre, c.radius, c.startAngle + from, c.startAngle + to);
  };
  if (lower) out.push_back(piece(0, *lower));
  if (upper) out.push_back(piece(*upper, extent));
  return out;
}

std::optional<PlaneCurve> extended(const PlaneCurve& c, const std::vector<double>& cuts,
                                   const Point3& pick) {
  if (c.kind == PlaneCurve::Kind::Circle) return std::nullopt;
  double extent = extentOf(c);
  bool atEnd = positionOf(c, pick) > extent / 2;
  if (!isLine(c) && positionOf(c, pick) > extent)
    atEnd = positionOf(c, pick) - extent < kTurn - positionOf(c, pick);
  std::optional<double> best;
  for (double cut : cuts) {
    if (isLine(c)) {
      if (atEnd && cut > 1 + kTiny && (!best || cut < *best)) best = cut;
      if (!atEnd && cut < -kTiny && (!best || cut > *best)) best = cut;
    } else if (cut > extent + kTiny && cut < kTurn - kTiny) {
      // Past the end going on, or before the start going back.
      if (atEnd && (!best || cut < *best)) best = cut;
      if (!atEnd && (!best || cut > *best)) best = cut;
    }
  }
  if (!best) return std::nullopt;
  PlaneCurve out = c;
  if (isLine(c)) {
    (atEnd ? out.end : out.start) = pointAt(c, *best);
  } else if (atEnd) {
    out.endAngle = wrapped(c.startAngle + *best);
  } else {
    out.startAngle = wrapped(c.startAngle + *best);
  }
  return out;
}

std::vector<PlaneCurve> broken(const PlaneCurve& c, const Point3& first, const Point3& second) {
  double a = positionOf(c, first), b = positionOf(c, second);
  if (c.kind == PlaneCurve::Kind::Circle) {
    if (std::fabs(a - b) < kTiny) return {c};  // a circle is not broken at one point
    return {arcCurve(c.centre, c.radius, c.startAngle + b, c.startAngle + a)};
  }
  double extent = extentOf(c);
  auto clamp = [&](double t) {
    if (isLine(c)) return std::min(std::max(t, 0.0), 1.0);
    return t <= extent ? t : (t - extent < kTurn - t ? extent : 0);
  };
  a = clamp(a);
  b = clamp(b);
  if (a > b) std::swap(a, b);
  std::vector<PlaneCurve> out;
  auto piece = [&](double from, double to) {
    if (isLine(c)) return lineCurve(pointAt(c, from), pointAt(c, to));
    return arcCurve(c.centre, c.radius, c.startAngle + from, c.startAngle + to);
  };
  if (a > kTiny) out.push_back(piece(0, a));
  if (b < extent - kTiny) out.push_back(piece(b, extent));
  return out;
}

std::optional<PlaneCurve> lengthened(const PlaneCurve& c, const Point3& pick, double length) {
  if (c.kind == PlaneCurve::Kind::Circle || !(length > 0) || !std::isfinite(length))
    return std::nullopt;
  double extent = extentOf(c);
  bool atEnd = positionOf(c, pick) > extent / 2;
  PlaneCurve out = c;
  if (isLine(c)) {
    double t = length / lengthOf(c);
    if (atEnd)
      out.end = pointAt(c, t);
    else
      out.start = pointAt(c, 1 - t);
    return out;
  }
  double sweep = length / c.radius;
  if (sweep >= kTurn) return std::nullopt;
  if (atEnd)
    out.endAngle = wrapped(c.startAngle + sweep);
  else
    out.startAngle = wrapped(c.endAngle - sweep);
  return out;
}

std::optional<Tangency> tangentCircle(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                                      const Point3& pickB, double radius) {
  if (!(radius > 0)) return std::nullopt;
  std::optional<Tangency> best;
  double bestScore = 0;
  for (const PlaneCurve& oa : offsetsOf(a, radius))
    for (const PlaneCurve& ob : offsetsOf(b, radius))
      for (const Point3& centre : crossings(oa, ob)) {
        Tangency t{centre, footOn(a, centre), footOn(b, centre)};
        double score = planeDistance(t.onFirst, pickA) + planeDistance(t.onSecond, pickB);
        if (!best || score < bestScore - kTiny) {
          best = t;
          bestScore = score;
        }
      }
  return best;
}

std::optional<Corner> filleted(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                               const Point3& pickB, double radius, CornerFault& fault) {
  fault = CornerFault::None;
  std::vector<Point3> meet = crossings(a, b);
  if (isLine(a) && isLine(b) && meet.empty()) {
    std::optional<Corner> joined = parallelFillet(a, pickA, b, pickB);
    if (!joined) fault = CornerFault::Parallel;
    return joined;
  }
  const Point3* corner = isLine(a) && isLine(b) ? &meet[0] : nullptr;
  Tangency touch;
  if (radius == 0 || corner != nullptr) {
    if (meet.empty()) {
      fault = CornerFault::NoCorner;
      return std::nullopt;
    }
    // The crossing nearest the picks.
    Point3 at = meet[0];
    for (const Point3& p : meet)
      if (planeDistance(p, pickA) + planeDistance(p, pickB) <
          planeDistance(at, pickA) + planeDistance(at, pickB))
        at = p;
    touch = {at, at, at};
  }
  if (radius > 0) {
    if (corner != nullptr) {
      // Between the two lines on the sides of the picks.
      Point3 p = *corner;
      double la = planeDistance(a.start, a.end), lb = planeDistance(b.start, b.end);
      double sa = positionOf(a, pickA) > positionOf(a, p) ? 1 : -1;
      double sb = positionOf(b, pickB) > positionOf(b, p) ? 1 : -1;
      double ux = (a.end.x - a.start.x) / la * sa, uy = (a.end.y - a.start.y) / la * sa;
      double vx = (b.end.x - b.start.x) / lb * sb, vy = (b.end.y - b.start.y) / lb * sb;
      double half = std::acos(std::max(-1.0, std::min(1.0, ux * vx + uy * vy))) / 2;
      if (half < 1e-9 || kPi / 2 - half < 1e-9) {
        fault = CornerFault::Parallel;
        return std::nullopt;
      }
      double d = radius / std::tan(half);
      double bx = ux + vx, by = uy + vy, bl = std::hypot(bx, by);
      double c = radius / std::sin(half);
      touch = {{p.x + bx / bl * c, p.y + by / bl * c, p.z},
               {p.x + ux * d, p.y + uy * d, p.z},
               {p.x + vx * d, p.y + vy * d, p.z}};
    } else if (std::optional<Tangency> t = tangentCircle(a, pickA, b, pickB, radius)) {
      touch = *t;
    } else {
      fault = CornerFault::TooLarge;
      return std::nullopt;
    }
  }
  std::optional<PlaneCurve> first = cutKeeping(a, touch.onFirst, pickA, corner);
  std::optional<PlaneCurve> second = cutKeeping(b, touch.onSecond, pickB, corner);
  if (!first || !second) {
    fault = CornerFault::TooLarge;
    return std::nullopt;
  }
  // A line must not have been cut past the end away from the corner.
  for (const auto& [cut, original] : {std::pair{*first, a}, std::pair{*second, b}})
    if (isLine(cut) && positionOf(original, cut.end) < positionOf(original, cut.start)) {
      fault = CornerFault::TooLarge;
      return std::nullopt;
    }
  Corner out{*first, *second, std::nullopt};
  if (radius > 0) out.joint = shortArc(touch.centre, radius, touch.onFirst, touch.onSecond);
  return out;
}

std::optional<Corner> chamfered(const PlaneCurve& a, const Point3& pickA, const PlaneCurve& b,
                                const Point3& pickB, double d1, double d2, CornerFault& fault) {
  fault = CornerFault::None;
  if (!isLine(a) || !isLine(b)) {
    fault = CornerFault::NoCorner;
    return std::nullopt;
  }
  std::vector<Point3> meet = crossings(a, b);
  if (meet.empty()) {
    fault = CornerFault::Parallel;
    return std::nullopt;
  }
  Point3 p = meet[0];
  auto along = [&](const PlaneCurve& l, const Point3& pick, double d) {
    double len = planeDistance(l.start, l.end);
    double s = positionOf(l, pick) > positionOf(l, p) ? 1 : -1;
    return Point3{p.x + (l.end.x - l.start.x) / len * s * d,
                  p.y + (l.end.y - l.start.y) / len * s * d, p.z};
  };
  Point3 ta = along(a, pickA, d1), tb = along(b, pickB, d2);
  std::optional<PlaneCurve> first = cutKeeping(a, ta, pickA, &p);
  std::optional<PlaneCurve> second = cutKeeping(b, tb, pickB, &p);
  bool backwards = false;
  if (first && second)
    for (const auto& [cut, original] : {std::pair{*first, a}, std::pair{*second, b}})
      backwards = backwards || positionOf(original, cut.end) < positionOf(original, cut.start);
  if (!first || !second || backwards) {
    fault = CornerFault::TooLarge;
    return std::nullopt;
  }
  Corner out{*first, *second, std::nullopt};
  if (planeDistance(ta, tb) > 0) out.joint = lineCurve(ta, tb);
  return out;
}

double bulgeOf(const PlaneCurve& arc, const Point3& from) {
  double sweep = sweepOf(arc);
  bool forward = planeDistance(pointAt(arc, 0), from) < planeDistance(pointAt(arc, sweep), from);
  return std::tan(sweep / 4) * (forward ? 1 : -1);
}

}  // namespace standin
