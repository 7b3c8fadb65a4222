// Offset polylines: each segment offset on its own, then neighbours joined
// at the point where their offsets meet (the shifted vertex itself where
// they run on tangentially), arcs' bulges worked out anew for their ends.
#include "curve_offsets.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "angles.h"
#include "curve_intersections.h"
#include "entity_geometry.h"

namespace standin {
namespace {

// A line from a to b, or an arc about `centre` from a to b.
struct Piece {
  bool arc = false;
  bool counterClockwise = true;
  Point3 a, b;
  Point3 centre;
  double radius = 0;
};

Carrier carrierOf(const Piece& p) { return {p.arc, p.a, p.b, p.centre, p.radius}; }

// Where `before` ends and `after` starts once joined: their shared end when
// they run on, else the crossing nearest to where they were apart.
std::optional<Point3> joint(const Piece& before, const Piece& after, double tolerance) {
  if (planeDistance(before.b, after.a) <= tolerance) return before.b;
  Crossings found = carrierCrossings(carrierOf(before), carrierOf(after));
  // Parallel lines (a vertex where the path turns back) stay apart: the
  // first one's end.
  if (found.count == 0) {
    if (!before.arc && !after.arc) return before.b;
    return std::nullopt;
  }
  Point3 middle{(before.b.x + after.a.x) / 2, (before.b.y + after.a.y) / 2, before.b.z};
  Point3 best = found.at[0];
  if (found.count == 2 && planeDistance(found.at[1], middle) < planeDistance(best, middle))
    best = found.at[1];
  return best;
}

// The bulge of the arc piece run from `from` to `to` in its own direction.
double bulgeOf(const Piece& piece, const Point3& from, const Point3& to) {
  if (!piece.arc) return 0;
  double start = std::atan2(from.y - piece.centre.y, from.x - piece.centre.x);
  double end = std::atan2(to.y - piece.centre.y, to.x - piece.centre.x);
  double sweep = std::fmod(piece.counterClockwise ? end - start : start - end, 2 * kPi);
  if (sweep <= 0) sweep += 2 * kPi;
  return std::tan(sweep / 4) * (piece.counterClockwise ? 1 : -1);
}

Point3 shifted(const Point3& p, double nx, double ny, double d) {
  return {p.x + nx * d, p.y + ny * d, p.z};
}

}  // namespace

bool offsetPolyline(EntityList& target, const EntityList& source, const Polyline& p,
                    double signedDistance) {
  if ((p.flags & (8 | 16 | 64)) != 0 || p.subdivision) return false;
  std::vector<Piece> pieces;
  double size = std::fabs(signedDistance);
  for (const Segment& s : segmentsOf(source, p)) {
    double length = planeDistance(s.start, s.end);
    if (length == 0) continue;
    size = std::max({size, std::fabs(s.start.x), std::fabs(s.start.y), length});
    Piece piece;
    if (std::fabs(s.bulge) < 1e-12 || !std::isfinite(s.bulge)) {
      double nx = -(s.end.y - s.start.y) / length, ny = (s.end.x - s.start.x) / length;
      piece.a = shifted(s.start, nx, ny, signedDistance);
      piece.b = shifted(s.end, nx, ny, signedDistance);
    } else {
      // The left of a counter-clockwise arc is towards its centre.
      BulgeArc arc = arcOfBulge(s);
      piece.arc = true;
      piece.counterClockwise = s.bulge > 0;
      piece.centre = arc.centre;
      piece.radius = arc.radius + (piece.counterClockwise ? -signedDistance : signedDistance);
      if (!(piece.radius > 1e-12 * arc.radius)) return false;
      double k = piece.radius / arc.radius;
      piece.a = {arc.centre.x + (s.start.x - arc.centre.x) * k,
                 arc.centre.y + (s.start.y - arc.centre.y) * k, s.start.z};
      piece.b = {arc.centre.x + (s.end.x - arc.centre.x) * k,
                 arc.centre.y + (s.end.y - arc.centre.y) * k, s.end.z};
    }
    pieces.push_back(piece);
  }
  if (pieces.empty()) return false;
  double tolerance = size * 1e-9;
  bool closed = (p.flags & 1) != 0;
  std::size_t n = pieces.size();
  std::vector<Point3> starts(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (i == 0 && !closed) {
      starts[0] = pieces[0].a;
      continue;
    }
    std::optional<Point3> at = joint(pieces[(i + n - 1) % n], pieces[i], tolerance);
    if (!at) return false;
    starts[i] = *at;
  }
  std::vector<Vertex> vertices;
  for (std::size_t i = 0; i < n; ++i) {
    Vertex v;
    v.location = starts[i];
    Point3 to = i + 1 < n ? starts[i + 1] : closed ? starts[0] : pieces[i].b;
    v.bulge = bulgeOf(pieces[i], starts[i], to);
    vertices.push_back(v);
  }
  if (!closed) {
    Vertex last;
    last.location = pieces.back().b;
    vertices.push_back(last);
  }
  target.add(p, vertices.data(), vertices.size());
  return true;
}

std::optional<FittedSpline> offsetCurve(const Curve& c, double signedDistance) {
  if (!c.planar || signedDistance == 0 || !std::isfinite(signedDistance)) return std::nullopt;
  std::vector<double> params;
  auto span = [&](double from, double to, int n) {
    for (int k = 0; k < n; ++k) params.push_back(from + (to - from) * k / n);
  };
  if (c.form == CurveForm::Conic) {
    span(c.startParam, c.endParam,
         std::max(8, static_cast<int>(std::ceil((c.endParam - c.startParam) / (2 * kPi) * 192))));
  } else if (c.form == CurveForm::Spline) {
    std::vector<double> knots = c.spline.knots;
    knots.erase(std::unique(knots.begin(), knots.end()), knots.end());
    // Up to 96 points a span, a thousand in all: the fit's equations are
    // held whole.
    int spans = std::max<int>(1, static_cast<int>(knots.size()) - 1);
    if (spans * 8 > 1024) {
      span(c.startParam, c.endParam, 1024);
    } else {
      for (std::size_t i = 0; i + 1 < knots.size(); ++i)
        if (knots[i] >= c.startParam && knots[i + 1] <= c.endParam)
          span(knots[i], knots[i + 1], std::min(96, 1024 / spans));
    }
  } else {
    return std::nullopt;
  }
  params.push_back(c.endParam);
  std::vector<Point3> points;
  for (double t : params) {
    Point3 p = curvePoint(c, t), d = curveDerivative(c, t, 1), dd = curveDerivative(c, t, 2);
    double l = std::hypot(d.x, d.y);
    if (!(l > 0) || std::fabs(d.z) > 1e-9 * l) return std::nullopt;  // out of the plane
    // The bend to the left, one over its radius: the offset folds where it
    // reaches the centre of a bend on its side.
    double bend = (d.x * dd.y - d.y * dd.x) / (l * l * l);
    if (signedDistance * bend >= 1 - 1e-9) return std::nullopt;
    points.push_back({p.x - signedDistance * d.y / l, p.y + signedDistance * d.x / l, p.z});
  }
  return fitCubic(points, curveDerivative(c, params.front(), 1),
                  curveDerivative(c, params.back(), 1));
}

}  // namespace standin
