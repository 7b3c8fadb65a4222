// B-spline basis functions and their derivatives on one knot span, summed in homogeneous
// coordinates and divided out by the quotient rule for rational splines.
#include "spline_derivatives.h"

#include <algorithm>
#include <vector>

namespace standin {
namespace {

// ders[k][j]: the k-th derivative of the j-th of the p + 1 basis functions
// that do not vanish on span `span`, for k up to 2.
void basisDerivatives(const std::vector<double>& u, std::size_t span, std::size_t p, double t,
                      std::vector<std::vector<double>>& ders) {
  std::vector<std::vector<double>> ndu(p + 1, std::vector<double>(p + 1, 0.0));
  std::vector<double> left(p + 1, 0.0), right(p + 1, 0.0);
  ndu[0][0] = 1;
  for (std::size_t j = 1; j <= p; ++j) {
    left[j] = t - u[span + 1 - j];
    right[j] = u[span + j] - t;
    double saved = 0;
    for (std::size_t r = 0; r < j; ++r) {
      ndu[j][r] = right[r + 1] + left[j - r];
      double temp = ndu[j][r] == 0 ? 0 : ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    ndu[j][j] = saved;
  }
  const std::size_t n = 2;
  ders.assign(n + 1, std::vector<double>(p + 1, 0.0));
  for (std::size_t j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  std::vector<std::vector<double>> a(2, std::vector<double>(p + 1, 0.0));
  for (std::size_t r = 0; r <= p; ++r) {
    std::size_t s1 = 0, s2 = 1;
    a[0][0] = 1;
    for (std::size_t k = 1; k <= n && k <= p; ++k) {
      double d = 0;
      auto rk = static_cast<long>(r) - static_cast<long>(k);
      auto pk = static_cast<long>(p) - static_cast<long>(k);
      if (r >= k) {
        double den = ndu[static_cast<std::size_t>(pk) + 1][static_cast<std::size_t>(rk)];
        a[s2][0] = den == 0 ? 0 : a[s1][0] / den;
        d = a[s2][0] * ndu[static_cast<std::size_t>(rk)][static_cast<std::size_t>(pk)];
      }
      long j1 = rk >= -1 ? 1 : -rk;
      long j2 = static_cast<long>(r) - 1 <= pk ? static_cast<long>(k) - 1
                                               : static_cast<long>(p) - static_cast<long>(r);
      for (long j = j1; j <= j2; ++j) {
        auto uj = static_cast<std::size_t>(j);
        double den = ndu[static_cast<std::size_t>(pk) + 1][static_cast<std::size_t>(rk + j)];
        a[s2][uj] = den == 0 ? 0 : (a[s1][uj] - a[s1][uj - 1]) / den;
        d += a[s2][uj] * ndu[static_cast<std::size_t>(rk + j)][static_cast<std::size_t>(pk)];
      }
      if (static_cast<long>(r) <= pk) {
        double den = ndu[static_cast<std::size_t>(pk) + 1][r];
        a[s2][k] = den == 0 ? 0 : -a[s1][k - 1] / den;
        d += a[s2][k] * ndu[r][static_cast<std::size_t>(pk)];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  double factor = static_cast<double>(p);
  for (std::size_t k = 1; k <= n; ++k) {
    for (std::size_t j = 0; j <= p; ++j) ders[k][j] *= factor;
    factor *= static_cast<double>(p) - static_cast<double>(k);
  }
}

}  // namespace

std::array<Point3, 3> splineDerivatives(const SplineShape& s, double t) {
  auto p = static_cast<std::size_t>(s.degree);
  std::size_t n = s.controlPoints.size();
  t = std::clamp(t, s.knots[p], s.knots[n]);
  std::size_t span = p;
  while (span + 1 < n && !(t < s.knots[span + 1])) ++span;
  std::vector<std::vector<double>> ders;
  basisDerivatives(s.knots, span, p, t, ders);
  // The homogeneous curve's derivatives: A (weighted points) and w.
  double a[3][3] = {}, w[3] = {};
  for (std::size_t k = 0; k < 3; ++k) {
    for (std::size_t j = 0; j <= p; ++j) {
      std::size_t i = span - p + j;
      double weight = s.weights.empty() ? 1.0 : s.weights[i];
      double b = ders[k][j] * weight;
      a[k][0] += b * s.controlPoints[i].x;
      a[k][1] += b * s.controlPoints[i].y;
      a[k][2] += b * s.controlPoints[i].z;
      w[k] += b;
    }
  }
  double c[3][3];
  for (int d = 0; d < 3; ++d) {
    c[0][d] = a[0][d] / w[0];
    c[1][d] = (a[1][d] - w[1] * c[0][d]) / w[0];
    c[2][d] = (a[2][d] - 2 * w[1] * c[1][d] - w[2] * c[0][d]) / w[0];
  }
  return {Point3{c[0][0], c[0][1], c[0][2]}, Point3{c[1][0], c[1][1], c[1][2]},
          Point3{c[2][0], c[2][1], c[2][2]}};
}

}  // namespace standin
