// The arbitrary axis rule worked out: the x axis from the world's y near the world's z, from its
// z elsewhere; a zero or non-finite direction leaves the world's axes.
#include "ocs.h"

#include <cmath>

namespace standin {
namespace {

Point3 cross(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool unit(Point3& v) {
  double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (!(length > 0) || !std::isfinite(length)) return false;
  v = {v.x / length, v.y / length, v.z / length};
  return true;
}

}  // namespace

bool isWorldZ(const Point3& extrusion) {
  return extrusion.x == 0 && extrusion.y == 0 && extrusion.z > 0;
}

Ocs ocsOf(const Point3& extrusion) {
  Ocs ocs;
  Point3 n = extrusion;
  if (isWorldZ(n) || !unit(n)) return ocs;
  // Near the world's z the x axis comes from the world's y, elsewhere from
  // its z.
  constexpr double kNear = 1.0 / 64;
  Point3 x = std::fabs(n.x) < kNear && std::fabs(n.y) < kNear ? cross(Point3{0, 1, 0}, n)
                                                              : cross(Point3{0, 0, 1}, n);
  unit(x);
  Point3 y = cross(n, x);
  unit(y);
  ocs.x = x;
  ocs.y = y;
  ocs.z = n;
  return ocs;
}

Point3 toWorld(const Ocs& o, const Point3& p) {
  return {o.x.x * p.x + o.y.x * p.y + o.z.x * p.z, o.x.y * p.x + o.y.y * p.y + o.z.y * p.z,
          o.x.z * p.x + o.y.z * p.y + o.z.z * p.z};
}

}  // namespace standin
