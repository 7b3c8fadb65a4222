// A placement in three dimensions: where a block reference, a text or an
// entity's own plane puts the points it is given.
#ifndef NORVALE_STANDIN_AFFINE_H
#define NORVALE_STANDIN_AFFINE_H

#include <cmath>

#include "ocs.h"

namespace standin {

// x' = m[i][0] x + m[i][1] y + m[i][2] z + m[i][3]
struct Affine {
  double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  Point3 operator()(const Point3& p) const {
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
    return {v[0], v[1], v[2]};
  }
  // This after `inner`: inner's result is this one's input.
  Affine after(const Affine& inner) const {
    Affine out;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 4; ++j) {
        double sum = j == 3 ? m[i][3] : 0;
        for (int k = 0; k < 3; ++k) sum += m[i][k] * inner.m[k][j];
        out.m[i][j] = sum;
      }
    return out;
  }
  static Affine moved(double x, double y, double z = 0) {
    Affine a;
    a.m[0][3] = x;
    a.m[1][3] = y;
    a.m[2][3] = z;
    return a;
  }
  static Affine turned(double angle) {
    Affine a;
    a.m[0][0] = a.m[1][1] = std::cos(angle);
    a.m[1][0] = std::sin(angle);
    a.m[0][1] = -a.m[1][0];
    return a;
  }
  static Affine scaled(double x, double y) {
    Affine a;
    a.m[0][0] = x;
    a.m[1][1] = y;
    return a;
  }
  // Entity coordinates to the world's.
  static Affine ofOcs(const Ocs& o) {
    Affine a;
    const Point3* axes[3] = {&o.x, &o.y, &o.z};
    for (int j = 0; j < 3; ++j) {
      a.m[0][j] = axes[j]->x;
      a.m[1][j] = axes[j]->y;
      a.m[2][j] = axes[j]->z;
    }
    return a;
  }
};

}  // namespace standin

#endif
