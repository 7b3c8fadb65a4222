// Global interpolation of a cubic: chord-length parameters, knots at the
// inner points' parameters, one linear equation per inner point.
#include "spline_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace standin {
namespace {

// Every cubic basis function's value at `t` (four at most are not zero),
// by de Boor's recurrence over the knot span holding it.
std::vector<double> basisAt(const std::vector<double>& knots, std::size_t count, double t) {
  std::size_t k = 3;
  while (k + 1 < count && knots[k + 1] <= t) ++k;
  double n[4] = {1, 0, 0, 0}, left[4] = {}, right[4] = {};
  for (std::size_t j = 1; j <= 3; ++j) {
    left[j] = t - knots[k + 1 - j];
    right[j] = knots[k + j] - t;
    double saved = 0;
    for (std::size_t r = 0; r < j; ++r) {
      double denominator = right[r + 1] + left[j - r];
      double share = denominator == 0 ? 0 : n[r] / denominator;
      n[r] = saved + right[r + 1] * share;
      saved = left[j - r] * share;
    }
    n[j] = saved;
  }
  std::vector<double> out(count, 0.0);
  for (std::size_t j = 0; j <= 3; ++j) out[k - 3 + j] = n[j];
  return out;
}

}  // namespace

std::optional<FittedSpline> fitCubic(const std::vector<Point3>& q, Point3 startTangent,
                                     Point3 endTangent) {
  if (q.size() < 2) return std::nullopt;
  std::size_t last = q.size() - 1;
  std::vector<double> u(q.size(), 0.0);
  for (std::size_t k = 1; k <= last; ++k)
    u[k] =
        u[k - 1] + std::sqrt(std::pow(q[k].x - q[k - 1].x, 2) + std::pow(q[k].y - q[k - 1].y, 2) +
                             std::pow(q[k].z - q[k - 1].z, 2));
  double total = u[last];
  if (!(total > 0) || !std::isfinite(total)) return std::nullopt;
  for (double& v : u) v /= total;
  // A tangent of no length: the chord's direction at that end.
  auto chord = [&](std::size_t a, std::size_t b, double du) {
    return Point3{(q[b].x - q[a].x) / du, (q[b].y - q[a].y) / du, (q[b].z - q[a].z) / du};
  };
  auto zero = [](const Point3& p) { return p.x == 0 && p.y == 0 && p.z == 0; };
  // The tangents given are directions; scaled to the whole length.
  auto scaled = [&](Point3 d) {
    double l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return Point3{d.x / l * total, d.y / l * total, d.z / l * total};
  };
  Point3 d0 = zero(startTangent) ? chord(0, 1, u[1]) : scaled(startTangent);
  Point3 dn = zero(endTangent) ? chord(last - 1, last, 1 - u[last - 1]) : scaled(endTangent);
  std::vector<double> knots = {0, 0, 0, 0};
  for (std::size_t k = 1; k < last; ++k) knots.push_back(u[k]);
  knots.insert(knots.end(), {1, 1, 1, 1});
  std::size_t count = last + 3;
  std::vector<Point3> p(count);
  p[0] = q[0];
  p[1] = {q[0].x + u[1] / 3 * d0.x, q[0].y + u[1] / 3 * d0.y, q[0].z + u[1] / 3 * d0.z};
  double back = (1 - u[last - 1]) / 3;
  p[count - 2] = {q[last].x - back * dn.x, q[last].y - back * dn.y, q[last].z - back * dn.z};
  p[count - 1] = q[last];
  std::size_t unknowns = count - 4;  // P2 ... P(n)
  if (unknowns > 0) {
    std::vector<std::vector<double>> a(unknowns, std::vector<double>(unknowns + 3, 0.0));
    for (std::size_t r = 0; r < unknowns; ++r) {
      std::vector<double> basis = basisAt(knots, count, u[r + 1]);
      Point3 rhs = q[r + 1];
      for (std::size_t i : {std::size_t{0}, std::size_t{1}, count - 2, count - 1}) {
        double b = basis[i];
        rhs = {rhs.x - b * p[i].x, rhs.y - b * p[i].y, rhs.z - b * p[i].z};
      }
      for (std::size_t c = 0; c < unknowns; ++c) a[r][c] = basis[c + 2];
      a[r][unknowns] = rhs.x;
      a[r][unknowns + 1] = rhs.y;
      a[r][unknowns + 2] = rhs.z;
    }
    // Each row holds a few basis functions about its own column: elimination
    // with row swaps stays within the band, the fill reaching no further
    // right than both its sides together.
    std::size_t below = 0, above = 0;
    for (std::size_t r = 0; r < unknowns; ++r)
      for (std::size_t c = 0; c < unknowns; ++c)
        if (a[r][c] != 0) {
          if (c < r) below = std::max(below, r - c);
          if (c > r) above = std::max(above, c - r);
        }
    std::size_t reach = below + above;
    for (std::size_t c = 0; c < unknowns; ++c) {
      std::size_t rows = std::min(unknowns, c + below + 1);
      std::size_t columns = std::min(unknowns, c + reach + 1);
      std::size_t pivot = c;
      for (std::size_t r = c + 1; r < rows; ++r)
        if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
      std::swap(a[c], a[pivot]);
      if (std::fabs(a[c][c]) < 1e-14) return std::nullopt;
      for (std::size_t r = c + 1; r < rows; ++r) {
        double f = a[r][c] / a[c][c];
        if (f == 0) continue;
        for (std::size_t k = c; k < columns; ++k) a[r][k] -= f * a[c][k];
        for (std::size_t k = unknowns; k < unknowns + 3; ++k) a[r][k] -= f * a[c][k];
      }
    }
    for (std::size_t c = unknowns; c-- > 0;) {
      double x = a[c][unknowns], y = a[c][unknowns + 1], z = a[c][unknowns + 2];
      for (std::size_t k = c + 1; k < std::min(unknowns, c + reach + 1); ++k) {
        x -= a[c][k] * p[k + 2].x;
        y -= a[c][k] * p[k + 2].y;
        z -= a[c][k] * p[k + 2].z;
      }
      p[c + 2] = {x / a[c][c], y / a[c][c], z / a[c][c]};
    }
  }
  FittedSpline out;
  out.record.degree = 3;
  out.record.knotCount = static_cast<std::uint32_t>(knots.size());
  out.record.controlCount = static_cast<std::uint32_t>(count);
  out.record.fitCount = static_cast<std::uint32_t>(q.size());
  out.record.startTangent = d0;
  out.record.endTangent = dn;
  out.data.knots = knots;
  out.data.controlPoints = p;
  out.data.fitPoints = q;
  return out;
}

}  // namespace standin
