// Outlines of what entities draw, block contents placed as their references
// place them, and the polygon and fence tests that windows and fences make.
#include "selection_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "affine.h"
#include "entity_geometry.h"

namespace standin {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr int kDeepestNesting = 16;
constexpr int kChordsPerTurn = 96;
// Grids of references beyond this many cells are drawn by their corners.
constexpr int kMostCells = 64;

void arcChain(Chain& out, const Point3& c, double r, double start, double sweep) {
  int steps = std::max(2, static_cast<int>(std::ceil(kChordsPerTurn * sweep / kTwoPi)));
  for (int i = 0; i <= steps; ++i) {
    double a = start + sweep * i / steps;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a), c.z});
  }
}

double sweepOf(double start, double end) {
  double sweep = std::fmod(end - start, kTwoPi);
  return sweep <= 0 ? sweep + kTwoPi : sweep;
}

class Outliner {
 public:
  Outliner(const Drawing& drawing, std::vector<Chain>& out) : drawing_(drawing), out_(out) {}

  void entity(const EntityList& list, std::size_t index, const Affine& place, int depth) {
    std::size_t first = out_.size();
    bool own = false;
    list.visitAt(index, [&](const auto& e) { own = shape(list, e, place, depth); });
    if (own) return;
    // By its box where the entity has no outline of its own.
    out_.resize(first);
    Extents box = extentsOf(list, index);
    Chain corners = rectangle(box.min, box.max);
    corners.push_back(corners.front());
    for (Point3& p : corners) p = place(p);
    out_.push_back(std::move(corners));
  }

 private:
  void add(Chain chain, const Affine& place) {
    for (Point3& p : chain) p = place(p);
    out_.push_back(std::move(chain));
  }

  bool shape(const EntityList&, const Line& e, const Affine& place, int) {
    add({e.start, e.end}, place);
    return true;
  }
  bool shape(const EntityList&, const Circle& e, const Affine& place, int) {
    Chain c;
    arcChain(c, e.centre, e.radius, 0, kTwoPi);
    add(std::move(c), place);
    return true;
  }
  bool shape(const EntityList&, const Arc& e, const Affine& place, int) {
    Chain c;
    arcChain(c, e.centre, e.radius, e.startAngle, sweepOf(e.startAngle, e.endAngle));
    add(std::move(c), place);
    return true;
  }
  bool shape(const EntityList&, const PointEntity& e, const Affine& place, int) {
    add({e.location}, place);
    return true;
  }
  bool shape(const EntityList& list, const Polyline& e, const Affine& place, int) {
    if (e.vertexCount == 0) return false;
    Chain c{list.vertex(e.firstVertex).location};
    for (const Segment& s : segmentsOf(list, e)) {
      if (std::fabs(s.bulge) < 1e-12 || planeDistance(s.start, s.end) == 0) {
        c.push_back(s.end);
        continue;
      }
      BulgeArc arc = arcOfBulge(s);
      Chain piece;
      arcChain(piece, arc.centre, arc.radius, arc.start, sweepOf(arc.start, arc.end));
      // The arc runs counter-clockwise; a clockwise bulge walks it backwards.
      if (s.bulge < 0) std::reverse(piece.begin(), piece.end());
      c.insert(c.end(), piece.begin() + 1, piece.end());
    }
    add(std::move(c), place);
    return true;
  }
  bool shape(const EntityList&, const Insert& e, const Affine& place, int depth) {
    if (depth >= kDeepestNesting || e.block >= drawing_.blocks().size()) return false;
    const Block& block = drawing_.blocks()[e.block];
    std::size_t before = out_.size();
    Affine outer = place.after(Affine::ofOcs(ocsOf(drawing_.extrusion(e.extrusion))));
    int rows = std::max<int>(e.rows, 1);
    int columns = std::max<int>(e.columns, 1);
    bool corners = rows * columns > kMostCells;
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) {
        if (corners && (row != 0 && row != rows - 1) && (column != 0 && column != columns - 1))
          continue;
        Affine local = Affine::moved(e.insertion.x, e.insertion.y, e.insertion.z)
                           .after(Affine::turned(e.rotation))
                           .after(Affine::moved(column * e.columnSpacing, row * e.rowSpacing))
                           .after(Affine::scaled(e.xScale, e.yScale))
                           .after(Affine::moved(-block.base.x, -block.base.y, -block.base.z));
        blockEntities(block, outer.after(local), depth);
      }
    if (out_.size() == before) add({e.insertion}, place);
    return true;
  }
  bool shape(const EntityList&, const Dimension& e, const Affine& place, int depth) {
    if (depth >= kDeepestNesting || e.block == kNoBlock || e.block >= drawing_.blocks().size())
      return false;
    const Block& block = drawing_.blocks()[e.block];
    std::size_t before = out_.size();
    blockEntities(block, place.after(Affine::moved(-block.base.x, -block.base.y, -block.base.z)),
                  depth);
    return out_.size() > before;
  }
  template <class E>
  bool shape(const EntityList&, const E&, const Affine&, int) {
    return false;
  }

  void blockEntities(const Block& block, const Affine& place, int depth) {
    for (std::size_t i = 0; i < block.entities.size(); ++i)
      if (!block.entities.erased(i)) entity(block.entities, i, place, depth + 1);
  }

  const Drawing& drawing_;
  std::vector<Chain>& out_;
};

constexpr double kTouch = 1e-9;

double cross(const Point3& o, const Point3& a, const Point3& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool onSegment(const Point3& p, const Point3& a, const Point3& b) {
  return std::min(a.x, b.x) - kTouch <= p.x && p.x <= std::max(a.x, b.x) + kTouch &&
         std::min(a.y, b.y) - kTouch <= p.y && p.y <= std::max(a.y, b.y) + kTouch;
}

// Whether the segments meet, their ends touching included.
bool segmentsMeet(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  double d1 = cross(c, d, a);
  double d2 = cross(c, d, b);
  double d3 = cross(a, b, c);
  double d4 = cross(a, b, d);
  if (((d1 > kTouch && d2 < -kTouch) || (d1 < -kTouch && d2 > kTouch)) &&
      ((d3 > kTouch && d4 < -kTouch) || (d3 < -kTouch && d4 > kTouch)))
    return true;
  return (std::fabs(d1) <= kTouch && onSegment(a, c, d)) ||
         (std::fabs(d2) <= kTouch && onSegment(b, c, d)) ||
         (std::fabs(d3) <= kTouch && onSegment(c, a, b)) ||
         (std::fabs(d4) <= kTouch && onSegment(d, a, b));
}

// Whether the segments cross, one passing from one side of the other to
// its other side; touching does not count.
bool segmentsCross(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
  double d1 = cross(c, d, a);
  double d2 = cross(c, d, b);
  double d3 = cross(a, b, c);
  double d4 = cross(a, b, d);
  return ((d1 > kTouch && d2 < -kTouch) || (d1 < -kTouch && d2 > kTouch)) &&
         ((d3 > kTouch && d4 < -kTouch) || (d3 < -kTouch && d4 > kTouch));
}

// Inside the closed polygon or on its edge.
bool inside(const Point3& p, const std::vector<Point3>& polygon) {
  bool in = false;
  for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const Point3& a = polygon[i];
    const Point3& b = polygon[j];
    if (std::fabs(cross(a, b, p)) <= kTouch * (1 + planeDistance(a, b)) && onSegment(p, a, b))
      return true;
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

template <class F>
bool anyEdge(const std::vector<Point3>& shape, bool closed, F&& f) {
  std::size_t n = shape.size();
  for (std::size_t i = 0; i + 1 < n || (closed && i < n && n > 2); ++i) {
    if (f(shape[i], shape[(i + 1) % n])) return true;
    if (i + 1 == n) break;
  }
  return false;
}

}  // namespace

std::vector<Chain> drawnOutline(const Drawing& drawing, const EntityList& list, std::size_t index) {
  std::vector<Chain> out;
  Outliner(drawing, out).entity(list, index, Affine{}, 0);
  return out;
}

std::vector<Point3> rectangle(const Point3& a, const Point3& b) {
  double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
  double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
}

bool enclosedBy(const std::vector<Chain>& outline, const std::vector<Point3>& shape,
                Enclosure how) {
  if (outline.empty() || shape.empty()) return false;
  if (how == Enclosure::Fence) {
    for (const Chain& chain : outline) {
      if (chain.size() == 1) {
        if (anyEdge(shape, false, [&](const Point3& a, const Point3& b) {
              return std::fabs(cross(a, b, chain[0])) <= kTouch * (1 + planeDistance(a, b)) &&
                     onSegment(chain[0], a, b);
            }))
          return true;
        continue;
      }
      for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (anyEdge(shape, false, [&](const Point3& a, const Point3& b) {
              return segmentsMeet(chain[i], chain[i + 1], a, b);
            }))
          return true;
    }
    return false;
  }
  if (shape.size() < 3) return false;
  bool window = how == Enclosure::Window;
  for (const Chain& chain : outline) {
    for (const Point3& p : chain) {
      bool in = inside(p, shape);
      if (window && !in) return false;
      if (!window && in) return true;
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      bool crossing = anyEdge(shape, true, [&](const Point3& a, const Point3& b) {
        return window ? segmentsCross(chain[i], chain[i + 1], a, b)
                      : segmentsMeet(chain[i], chain[i + 1], a, b);
      });
      // A window's concave corner that an edge passes out and back in.
      if (window && crossing) return false;
      if (!window && crossing) return true;
    }
  }
  return window;
}

double drawnDistance(const Drawing& drawing, const EntityList& list, std::size_t index,
                     const Point3& p) {
  double d = std::numeric_limits<double>::infinity();
  for (const Chain& chain : drawnOutline(drawing, list, index)) {
    if (chain.size() == 1) d = std::min(d, planeDistance(chain[0], p));
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
      const Point3& a = chain[i];
      const Point3& b = chain[i + 1];
      double dx = b.x - a.x, dy = b.y - a.y;
      double length2 = dx * dx + dy * dy;
      double t =
          length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0;
      d = std::min(d, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
  }
  return d;
}

}  // namespace standin
