// The box in three dimensions: each entity's points through its plane and the block references
// it sits in, arcs by their quadrant points, texts by the corners of their boxes.
#include "extents.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "affine.h"
#include "angles.h"
#include "curve_shapes.h"
#include "dxf_save_mtext.h"
#include "hatch_geometry.h"
#include "leader_table_shapes.h"
#include "mesh_shapes.h"
#include "multileader_shapes.h"
#include "multiline_shapes.h"
#include "ocs.h"
#include "text_box.h"

namespace standin {
namespace {

// Blocks nested deeper than this (or nesting themselves) add nothing more.
constexpr int kDeepestNesting = 16;
// Entities visited at most, nested ones counted each time: a block that
// inserts itself in a grid would otherwise take minutes. The fuzz build
// divides it, as it does the pictures' (render_walk.h).
#ifndef NORVALE_WORK_DIVISOR
#define NORVALE_WORK_DIVISOR 1
#endif
constexpr long kMostExtentsWork = 2'000'000 / NORVALE_WORK_DIVISOR;

struct Box {
  long work = 0;
  bool any = false;
  Point3 low;
  Point3 high;

  void add(const Point3& p) {
    if (!any) {
      low = high = p;
      any = true;
      return;
    }
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
};

// One entity list's entities into the box, through `place` (a block
// reference's, for a block's entities).
class Bounds {
 public:
  Bounds(const Drawing& drawing, const EntityList& list, Box& box, const Affine& place = {},
         int depth = 0)
      : drawing_(drawing), list_(list), box_(box), place_(place), depth_(depth) {}

  void add(const Point3& p) { box_.add(place_(p)); }

  // The list's entities while work is left; model space's own entities
  // count whatever nested ones took.
  void visitAll() {
    if (depth_ == 0) {
      list_.visit(*this);
      return;
    }
    for (std::size_t i = 0; i < list_.size() && box_.work < kMostExtentsWork; ++i) {
      ++box_.work;
      if (!list_.erased(i)) list_.visitAt(i, *this);
    }
  }

  void operator()(const Line& e) {
    add(e.start);
    add(e.end);
  }
  void operator()(const Circle& e) { arc(e.centre, e.radius, 0, 2 * kPi); }
  void operator()(const Arc& e) { arc(e.centre, e.radius, e.startAngle, e.endAngle); }
  void operator()(const PointEntity& e) { add(e.location); }
  void operator()(const Text& e) { text(e, list_.text(e)); }
  // Every reference of a grid counts: its corner references bound it.
  void operator()(const Insert& e) {
    if (depth_ >= kDeepestNesting || e.block >= drawing_.blocks().size()) return;
    if (box_.work >= kMostExtentsWork) {
      add(e.insertion);
      return;
    }
    const Block& block = drawing_.blocks()[e.block];
    Affine outer = place_.after(Affine::ofOcs(ocsOf(drawing_.extrusion(e.extrusion))));
    int lastRow = std::max(e.rows - 1, 0);
    int lastColumn = std::max(e.columns - 1, 0);
    for (int row = 0; row <= lastRow; row += std::max(lastRow, 1))
      for (int column = 0; column <= lastColumn; column += std::max(lastColumn, 1)) {
        Affine local = Affine::moved(e.insertion.x, e.insertion.y, e.insertion.z)
                           .after(Affine::turned(e.rotation))
                           .after(Affine::moved(column * e.columnSpacing, row * e.rowSpacing))
                           .after(Affine::scaled(e.xScale, e.yScale))
                           .after(Affine::moved(-block.base.x, -block.base.y, -block.base.z));
        Bounds inner(drawing_, block.entities, box_, outer.after(local), depth_ + 1);
        inner.visitAll();
      }
  }
  void operator()(const Polyline& e) {
    for (std::uint32_t i = 0; i < positionCount(e); ++i) {
      Point3 p = list_.vertex(e.firstVertex + i).location;
      if (!isMesh(e)) p.z = e.elevation;
      add(p);
    }
  }
  // By the boxes of its lines as a release-12 save writes them: wrapped,
  // each on its baseline, aligned as the attachment's column says.
  void operator()(const MText& e) {
    const TextStyle& style = drawing_.styles()[e.style];
    Text line;
    line.style = e.style;
    line.horizontal = static_cast<std::int16_t>((e.attachment - 1) % 3);
    line.height = e.height;
    line.widthFactor = style.widthFactor;
    line.rotation = e.rotation;
    bool any = false;
    for (const SavedMTextLine& l : savedMTextLines(e, list_.text(e), style)) {
      if (l.value.empty()) continue;
      line.insertion = line.alignment = l.at;
      text(line, l.value);
      any = true;
    }
    if (!any) add(e.insertion);
  }
  void operator()(const Attribute& e) { text(e.text, list_.text(e.text)); }
  // Its block holds its lines, arrows and text, in world coordinates.
  void operator()(const Dimension& e) {
    if (depth_ >= kDeepestNesting || e.block == kNoBlock || e.block >= drawing_.blocks().size() ||
        box_.work >= kMostExtentsWork)
      return;
    const Block& block = drawing_.blocks()[e.block];
    Bounds inner(drawing_, block.entities, box_,
                 place_.after(Affine::moved(-block.base.x, -block.base.y, -block.base.z)),
                 depth_ + 1);
    inner.visitAll();
  }
  void operator()(const Solid& e) {
    Ocs ocs = ocsOf(drawing_.extrusion(e.extrusion));
    for (const Point3& corner : e.corners) add(toWorld(ocs, corner));
  }
  void operator()(const Hatch& e) {
    Ocs ocs = ocsOf(drawing_.extrusion(e.extrusion));
    for (const Point3& p : boundaryLoops(list_.geometry(e)).points)
      add(toWorld(ocs, Point3{p.x, p.y, e.elevation}));
  }
  void operator()(const Ellipse& e) {
    EllipseArc arc = ellipseArc(e, drawing_.extrusion(e.extrusion));
    if (!(arc.sweep > 0)) return;
    Point3 low, high;
    ellipseBox(arc, low, high);
    // All corners: inside a turned block the box turns with it.
    for (double x : {low.x, high.x})
      for (double y : {low.y, high.y})
        for (double z : {low.z, high.z}) add(Point3{x, y, z});
  }
  // Within its control points' box where it runs by them; a spline
  // through fit points by the points it is drawn through.
  void operator()(const Spline& e) {
    SplineShape shape = splineShape(list_, e);
    if (splineForm(shape) != SplineForm::Fit) {
      for (const Point3& c : shape.controlPoints)
        if (std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) add(c);
      return;
    }
    std::vector<Point3> points;
    flattenSpline(shape, curveSegments(0, 0), points);
    for (const Point3& p : points) add(p);
  }
  void operator()(const Leader& e) {
    std::vector<Point3> curve = leaderCurve(list_, e);
    for (const Point3& p : curve) add(p);
    Insert arrow;
    if (leaderArrowInsert(list_, e, curve, arrow)) (*this)(arrow);
  }
  // Its cells are its block's entities, placed as a reference would.
  void operator()(const TableEntity& e) {
    if (e.block == kNoBlock || e.block >= drawing_.blocks().size()) {
      add(e.insertion);
      return;
    }
    (*this)(tableInsert(e));
  }
  // Only a visible definition outside any block shows: by its tag.
  void operator()(const AttributeDefinition& e) {
    if (depth_ > 0 || (e.attribute.flags & 1) != 0) return;
    text(e.attribute.text, list_.tag(e.attribute));
  }
  // Endless: its base point only, as the host's extents take it.
  void operator()(const ConstructionLine& e) { add(e.base); }
  void operator()(const MultiLine& e) {
    for (const std::vector<Point3>& path : multiLinePaths(list_, e))
      for (const Point3& p : path) add(p);
  }
  // Its lines, arrows, text and block as those entities are bounded.
  void operator()(const MultiLeader& e) {
    for (const Leader& line : multiLeaderLines(list_, e)) (*this)(line);
    MText text;
    if (multiLeaderText(e, text)) (*this)(text);
    Insert block;
    if (multiLeaderBlock(e, block) && block.block < drawing_.blocks().size()) (*this)(block);
  }
  void operator()(const Face& e) {
    for (const Point3& corner : e.corners) add(corner);
  }
  void operator()(const ImageFrame& e) {
    for (const Point3& p : frameOutline(list_, e)) add(p);
  }

 private:
  // The corners of the text's box where it stands: justified, turned and
  // mirrored as it shows. Without a measure, its insertion point.
  void text(const Text& e, std::string_view value) {
    TextBox own;
    if (!measureText(e, value, drawing_.styles()[e.style], own)) {
      add(e.insertion);
      return;
    }
    double width = own.right - own.left;
    double cap = own.top;
    Point3 origin = e.insertion;
    double rotation = e.rotation;
    double stretchX = 1;
    double stretchY = 1;
    double anchorX = 0;
    double anchorY = 0;
    if (e.horizontal == 3 || e.horizontal == 5) {  // aligned or fit between the two points
      double length = std::hypot(e.alignment.x - e.insertion.x, e.alignment.y - e.insertion.y);
      if (length > 0 && width > 0) {
        rotation = std::atan2(e.alignment.y - e.insertion.y, e.alignment.x - e.insertion.x);
        stretchX = length / width;
        if (e.horizontal == 3) stretchY = stretchX;
      }
    } else {
      if (e.horizontal != 0 || e.vertical != 0) origin = e.alignment;
      if (e.horizontal == 1 || e.horizontal == 4) anchorX = width / 2;
      if (e.horizontal == 2) anchorX = width;
      if (e.horizontal == 4 || e.vertical == 2) anchorY = cap / 2;
      if (e.vertical == 1) anchorY = own.bottom;
      if (e.vertical == 3) anchorY = cap;
    }
    double mirrorX = (e.generation & 2) != 0 ? -1 : 1;  // backwards
    double mirrorY = (e.generation & 4) != 0 ? -1 : 1;  // upside down
    Affine inText = Affine::ofOcs(ocsOf(drawing_.extrusion(e.extrusion)))
                        .after(Affine::moved(origin.x, origin.y, e.insertion.z))
                        .after(Affine::turned(rotation))
                        .after(Affine::scaled(stretchX * mirrorX, stretchY * mirrorY))
                        .after(Affine::moved(-anchorX, -anchorY));
    for (double x : {own.left, own.right})
      for (double y : {own.bottom, own.top}) add(inText(Point3{x, y, 0}));
  }

  // The arc's ends and the quadrant points it passes, counter-clockwise;
  // inside a block, where the quadrants turn, points every 5.625 degrees too.
  void arc(const Point3& c, double r, double start, double end) {
    auto at = [&](double a) { add(Point3{c.x + r * std::cos(a), c.y + r * std::sin(a), c.z}); };
    double sweep = sweepOf(start, end);
    at(start);
    at(start + sweep);
    int steps = depth_ > 0 ? 64 : 4;
    for (int q = 0; q < 2 * steps; ++q) {
      double a = q * 2 * kPi / steps;
      double from = std::fmod(a - start, 2 * kPi);
      if (from < 0) from += 2 * kPi;
      if (from <= sweep) at(a);
    }
  }

  const Drawing& drawing_;
  const EntityList& list_;
  Box& box_;
  Affine place_;
  int depth_;
};

}  // namespace

namespace {

// What the box depends on beyond the entity lists' stamps: the block table's
// size and base points and the text styles, which edits change in place.
std::uint64_t tablesPrint(const Drawing& drawing) {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  mix(static_cast<double>(drawing.blocks().size()));
  for (std::size_t i = 0; i < drawing.blocks().size(); ++i) {
    const Block& b = drawing.blocks()[i];
    mix(b.base.x);
    mix(b.base.y);
    mix(b.base.z);
  }
  for (std::size_t i = 0; i < drawing.styles().size(); ++i) {
    const TextStyle& s = drawing.styles()[i];
    mix(s.fixedHeight);
    mix(s.widthFactor);
    mix(s.obliqueAngle);
    mix(s.flags + 65536.0 * s.generation);
    for (wchar_t c : s.font) mix(c);
    for (wchar_t c : s.bigFont) mix(-1.0 - c);
  }
  return h;
}

std::uint64_t newestStamp(const Drawing& drawing) {
  std::uint64_t newest = drawing.modelSpace().stamp();
  for (std::size_t i = 0; i < drawing.blocks().size(); ++i)
    newest = std::max(newest, drawing.blocks()[i].entities.stamp());
  return newest;
}

}  // namespace

bool modelSpaceExtents(const Drawing& drawing, Point3& low, Point3& high) {
  // Worked out once per change of the drawing: getvar asks for EXTMIN and
  // EXTMAX one at a time, and often.
  struct Kept {
    const Drawing* drawing = nullptr;
    std::uint64_t stamp = 0;
    std::uint64_t tables = 0;
    Box box;
  };
  static Kept kept;
  std::uint64_t stamp = newestStamp(drawing);
  std::uint64_t tables = tablesPrint(drawing);
  if (kept.drawing != &drawing || kept.stamp != stamp || kept.tables != tables) {
    Box box;
    Bounds bounds(drawing, drawing.modelSpace(), box);
    bounds.visitAll();
    kept = {&drawing, stamp, tables, box};
  }
  if (!kept.box.any) return false;
  low = kept.box.low;
  high = kept.box.high;
  return true;
}

}  // namespace standin
