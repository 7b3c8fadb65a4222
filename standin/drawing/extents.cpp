#include "extents.h"

#include <algorithm>
#include <cmath>

#include "more_geometry.h"
#include "ocs.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;

class Bounds {
 public:
  Bounds(const Drawing& drawing, const EntityList& list) : drawing_(drawing), list_(list) {}

  void add(const Point3& p) {
    if (!any_) {
      low_ = high_ = p;
      any_ = true;
      return;
    }
    low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y), std::min(low_.z, p.z)};
    high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y), std::max(high_.z, p.z)};
  }

  void operator()(const Line& e) {
    add(e.start);
    add(e.end);
  }
  void operator()(const Circle& e) { arc(e.centre, e.radius, 0, 2 * kPi); }
  void operator()(const Arc& e) { arc(e.centre, e.radius, e.startAngle, e.endAngle); }
  void operator()(const PointEntity& e) { add(e.location); }
  void operator()(const Text& e) { add(e.insertion); }
  void operator()(const Insert& e) { add(e.insertion); }
  void operator()(const Polyline& e) {
    for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
      Point3 p = list_.vertex(e.firstVertex + i).location;
      p.z = e.elevation;
      add(p);
    }
  }
  void operator()(const MText& e) { add(e.insertion); }
  void operator()(const Attribute& e) { add(e.text.insertion); }
  void operator()(const Dimension&) {}
  void operator()(const Solid& e) {
    Ocs ocs = ocsOf(drawing_.extrusion(e.extrusion));
    for (const Point3& corner : e.corners) add(toWorld(ocs, corner));
  }
  void operator()(const Leader& e) {
    for (const Point3& p : leaderPath(list_, e)) add(p);
  }
  void operator()(const TableEntity& e) { add(e.insertion); }
  void operator()(const AttributeDefinition& e) { add(e.attribute.text.insertion); }
  void operator()(const Face& e) {
    for (const Point3& corner : e.corners) add(corner);
  }
  void operator()(const ImageFrame& e) {
    for (const Point3& p : frameOutline(list_, e)) add(p);
  }

  bool any() const { return any_; }
  const Point3& low() const { return low_; }
  const Point3& high() const { return high_; }

 private:
  // The arc's ends and the quadrant points it passes, counter-clockwise.
  void arc(const Point3& c, double r, double start, double end) {
    auto at = [&](double a) { add(Point3{c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}); };
    double sweep = std::fmod(end - start, 2 * kPi);
    if (sweep <= 0) sweep += 2 * kPi;
    at(start);
    at(start + sweep);
    for (int q = 0; q < 8; ++q) {
      double a = q * kPi / 2;
      double from = std::fmod(a - start, 2 * kPi);
      if (from < 0) from += 2 * kPi;
      if (from <= sweep) at(a);
    }
  }

  const Drawing& drawing_;
  const EntityList& list_;
  bool any_ = false;
  Point3 low_;
  Point3 high_;
};

}  // namespace

bool modelSpaceExtents(const Drawing& drawing, Point3& low, Point3& high) {
  Bounds bounds(drawing, drawing.modelSpace());
  drawing.modelSpace().visit(bounds);
  if (!bounds.any()) return false;
  low = bounds.low();
  high = bounds.high();
  return true;
}

}  // namespace standin
