// The entities a drawing stores, kept small: plain records whose names are
// indices into the drawing's tables, held in chunked arrays so that a list of
// a million entities costs little more than the records themselves.
#ifndef NORVALE_STANDIN_ENTITIES_H
#define NORVALE_STANDIN_ENTITIES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chunked_array.h"

namespace standin {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// Fixed linetype and text style slots of every drawing.
constexpr std::uint16_t kByLayer = 0;
constexpr std::uint16_t kByBlock = 1;
constexpr std::uint16_t kContinuous = 2;
constexpr std::uint16_t kStandardStyle = 0;
constexpr std::int16_t kColourByBlock = 0;
constexpr std::int16_t kColourByLayer = 256;
// The z axis of an entity's own coordinates, an index into the drawing's
// extrusions: most entities lie in the world's plane, slot 0.
constexpr std::uint16_t kWorldZ = 0;

// Lineweights (group 370): hundredths of a millimetre, or one of these.
constexpr std::int16_t kLineweightByLayer = -1;
constexpr std::int16_t kLineweightByBlock = -2;
constexpr std::int16_t kLineweightDefault = -3;

// True colours (group 420) are kept with this bit above the red, green and
// blue; 0 is none.
constexpr std::uint32_t kTrueColourSet = 1u << 24;
// Transparency (group 440) as files write it: 0 (no group) by layer, this
// by block, or kOwnTransparency plus the alpha from 0 (clear) to 255.
constexpr std::uint32_t kTransparencyByBlock = 0x01000000;
constexpr std::uint32_t kOwnTransparency = 0x02000000;

// What every entity has: its layer, linetype, colour number, lineweight and
// linetype scale (an index into the drawing's scales; 0 is 1), its true
// colour and transparency where it has them, and whether it is invisible
// (group 60 of 1: kept, listed and saved, never drawn).
struct EntityProperties {
  std::uint32_t layer = 0;
  std::uint16_t linetype = kByLayer;
  std::int16_t colour = kColourByLayer;
  std::int16_t lineweight = kLineweightByLayer;
  std::uint16_t linetypeScale = 0;
  std::uint32_t trueColour = 0;
  std::uint32_t transparency = 0;
  bool invisible = false;
};

struct Line {
  EntityProperties properties;
  Point3 start;
  Point3 end;
};

struct Circle {
  EntityProperties properties;
  Point3 centre;
  double radius = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

// Angles in radians, counter-clockwise from start to end.
struct Arc {
  EntityProperties properties;
  Point3 centre;
  double radius = 0;
  double startAngle = 0;
  double endAngle = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

struct PointEntity {
  EntityProperties properties;
  Point3 location;
  double thickness = 0;
};

struct Insert {
  EntityProperties properties;
  std::uint32_t block = 0;
  Point3 insertion;
  double xScale = 1;
  double yScale = 1;
  double rotation = 0;                // radians
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
  // A grid of references (MINSERT): spacing along the rotated axes.
  std::uint16_t columns = 1;
  std::uint16_t rows = 1;
  double columnSpacing = 0;
  double rowSpacing = 0;
};

// The text value lives in its list's text pool.
struct Text {
  EntityProperties properties;
  std::uint16_t style = kStandardStyle;
  std::int16_t generation = 0;
  std::int16_t horizontal = 0;  // 0 left, 1 centre, 2 right, 3 aligned, 4 middle, 5 fit
  std::int16_t vertical = 0;    // 0 baseline, 1 bottom, 2 middle, 3 top
  Point3 insertion;
  Point3 alignment;
  double height = 0;
  double widthFactor = 1;
  double rotation = 0;  // radians
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

// Its vertices are `vertexCount` consecutive entries of the list's vertices.
struct Polyline {
  EntityProperties properties;
  std::int16_t flags = 0;  // 1: closed
  double thickness = 0;
  double startWidth = 0;  // defaults of the vertices
  double endWidth = 0;
  double elevation = 0;
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
  // An LWPOLYLINE: its vertices are groups of its own list, not VERTEX
  // entities after it (a release-12 save still writes them so).
  bool lightweight = false;
  // A MESH (a subdivision mesh, of no flags): its level-0 positions, then
  // its face list packed in records (see mesh_shapes.h).
  bool subdivision = false;
  // A polygon mesh (flag 16): its M and N vertex counts (groups 71, 72). A
  // polyface mesh (flag 64) or a MESH: its positions, then its face records.
  std::uint16_t meshM = 0;
  std::uint16_t meshN = 0;
};

// A SOLID or a TRACE: a filled quadrilateral whose corners lie in the plane
// of its extrusion, drawn in the order 1-2-4-3; three corners repeat the
// third as the fourth.
struct Solid {
  EntityProperties properties;
  Point3 corners[4];
  double thickness = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
  bool trace = false;                 // written as TRACE
};

struct Vertex {
  Point3 location;
  double bulge = 0;
  double startWidth = 0;
  double endWidth = 0;
};

}  // namespace standin

#include "annotations.h"
#include "curves.h"
#include "hatch.h"
#include "leaders_tables.h"

namespace standin {

// An entity's layer, linetype, colour, lineweight and linetype scale: an
// attribute's and a definition's are their text's.
template <class E>
const EntityProperties& propertiesOf(const E& e) {
  return e.properties;
}
inline const EntityProperties& propertiesOf(const Attribute& e) { return e.text.properties; }
inline const EntityProperties& propertiesOf(const AttributeDefinition& e) {
  return e.attribute.text.properties;
}

}  // namespace standin

namespace standin {

enum class EntityKind : std::uint8_t {
  Line,
  Circle,
  Arc,
  Point,
  Text,
  Insert,
  Polyline,
  MText,
  Attribute,
  Dimension,
  Solid,
  Hatch,
  Ellipse,
  Spline,
  Leader,
  Table,
  AttributeDefinition,
  Face,
  ImageFrame,
  ConstructionLine,
  MultiLine,
  MultiLeader
};
constexpr int kEntityKinds = 22;  // at most 32: the drawing order holds the kind in five bits

// What UNDO's journal is told of the changes to a list: an entity changes
// in place, keeping its position in the drawing order (and so its name and
// handle), but its record is never overwritten while a journal wants it
// kept: the position is pointed at a changed copy and the record before the
// change stays where it was, for the journal to point back to.
class EntityJournal {
 public:
  virtual ~EntityJournal() = default;
  // Entity `i` is about to change: whether its record now must stay.
  virtual bool keeps(std::size_t i) = 0;
  // It stayed at `slot` (see EntityList::slot).
  virtual void kept(std::size_t i, std::uint32_t slot) = 0;
  // Entity `i` is about to be erased or brought back; `was` is its state.
  virtual void erasing(std::size_t i, bool was) = 0;
};

// The entities of model space or of one block definition, in the order they
// were added.
class EntityList {
 public:
  void add(const Line& e) { append(EntityKind::Line, lines_, e); }
  void add(const Circle& e) { append(EntityKind::Circle, circles_, e); }
  void add(const Arc& e) { append(EntityKind::Arc, arcs_, e); }
  void add(const PointEntity& e) { append(EntityKind::Point, points_, e); }
  void add(const Insert& e) { append(EntityKind::Insert, inserts_, e); }
  void add(const Solid& e) { append(EntityKind::Solid, solids_, e); }
  // The text value is copied into the list's pool (as UTF-8).
  void add(Text e, std::string_view value);
  // The vertices are copied.
  void add(Polyline e, const Vertex* vertices, std::size_t count);
  void add(MText e, std::string_view value);
  // Follows the INSERT it belongs to.
  void add(Attribute e, std::string_view tag, std::string_view value);
  void add(Dimension e, std::string_view groups);
  // The boundary and pattern go beside the record.
  void add(Hatch e, HatchGeometry geometry);
  void add(const Ellipse& e) { append(EntityKind::Ellipse, ellipses_, e); }
  // The knots, weights and points are copied.
  void add(Spline e, const SplineData& data);
  // The vertices are copied.
  void add(Leader e, const Vertex* vertices, std::size_t count, std::string_view style);
  void add(const TableEntity& e) { append(EntityKind::Table, tables_, e); }
  void add(AttributeDefinition e, std::string_view tag, std::string_view value,
           std::string_view prompt);
  void add(const Face& e) { append(EntityKind::Face, faces_, e); }
  void add(const ConstructionLine& e) {
    append(EntityKind::ConstructionLine, constructionLines_, e);
  }
  // The records are copied.
  void add(MultiLine e, const Vertex* records, std::size_t count, std::string_view style);
  // The leader lines' vertices, the text and the file's groups are copied.
  void add(MultiLeader e, const Vertex* vertices, std::size_t count, std::string_view text,
           std::string_view groups);
  // The clip boundary's vertices are copied.
  void add(ImageFrame e, const Vertex* boundary, std::size_t count);

  std::size_t size() const { return order_.size(); }
  // Room for more: the drawing order holds an index of 27 bits per kind.
  bool full() const { return order_.size() >= kIndexMask; }
  std::size_t count(EntityKind kind) const { return counts_[static_cast<int>(kind)]; }
  const Vertex& vertex(std::size_t i) const { return vertices_[i]; }
  std::string_view text(const Text& e) const { return pooled(e.textOffset, e.textLength); }
  std::string_view text(const MText& e) const { return pooled(e.textOffset, e.textLength); }
  std::string_view tag(const Attribute& e) const { return pooled(e.tagOffset, e.tagLength); }
  std::string_view groups(const Dimension& e) const {
    return pooled(e.groupsOffset, e.groupsLength);
  }
  const HatchGeometry& geometry(const Hatch& e) const { return hatchGeometries_[e.geometry]; }
  double knot(const Spline& e, std::size_t k) const { return splineNumbers_[e.firstNumber + k]; }
  double weight(const Spline& e, std::size_t k) const {
    return k < e.weightCount ? splineNumbers_[e.firstNumber + e.knotCount + k] : 1.0;
  }
  const Point3& controlPoint(const Spline& e, std::size_t k) const {
    return splinePoints_[e.firstPoint + k];
  }
  const Point3& fitPoint(const Spline& e, std::size_t k) const {
    return splinePoints_[e.firstPoint + e.controlCount + k];
  }
  std::string_view style(const Leader& e) const { return pooled(e.styleOffset, e.styleLength); }
  std::string_view style(const MultiLine& e) const { return pooled(e.styleOffset, e.styleLength); }
  std::string_view text(const MultiLeader& e) const { return pooled(e.textOffset, e.textLength); }
  std::string_view groups(const MultiLeader& e) const {
    return pooled(e.groupsOffset, e.groupsLength);
  }
  std::string_view prompt(const AttributeDefinition& e) const {
    return pooled(e.promptOffset, e.promptLength);
  }

  void clear();

  // Calls `visitor` with each entity in order, erased ones left out:
  // visitor(const Line&), ...
  template <class Visitor>
  void visit(Visitor&& visitor) const {
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (erased(i)) continue;
      std::uint32_t index = order_[i] & kIndexMask;
      switch (static_cast<EntityKind>(order_[i] >> kKindShift)) {
        case EntityKind::Line:
          visitor(lines_[index]);
          break;
        case EntityKind::Circle:
          visitor(circles_[index]);
          break;
        case EntityKind::Arc:
          visitor(arcs_[index]);
          break;
        case EntityKind::Point:
          visitor(points_[index]);
          break;
        case EntityKind::Text:
          visitor(texts_[index]);
          break;
        case EntityKind::Insert:
          visitor(inserts_[index]);
          break;
        case EntityKind::Polyline:
          visitor(polylines_[index]);
          break;
        case EntityKind::MText:
          visitor(mtexts_[index]);
          break;
        case EntityKind::Attribute:
          visitor(attributes_[index]);
          break;
        case EntityKind::Dimension:
          visitor(dimensions_[index]);
          break;
        case EntityKind::Solid:
          visitor(solids_[index]);
          break;
        case EntityKind::Hatch:
          visitor(hatches_[index]);
          break;
        case EntityKind::Ellipse:
          visitor(ellipses_[index]);
          break;
        case EntityKind::Spline:
          visitor(splines_[index]);
          break;
        case EntityKind::Leader:
          visitor(leaders_[index]);
          break;
        case EntityKind::Table:
          visitor(tables_[index]);
          break;
        case EntityKind::AttributeDefinition:
          visitor(definitions_[index]);
          break;
        case EntityKind::Face:
          visitor(faces_[index]);
          break;
        case EntityKind::ImageFrame:
          visitor(frames_[index]);
          break;
        case EntityKind::ConstructionLine:
          visitor(constructionLines_[index]);
          break;
        case EntityKind::MultiLine:
          visitor(multiLines_[index]);
          break;
        case EntityKind::MultiLeader:
          visitor(multiLeaders_[index]);
          break;
      }
    }
  }

  // Calls `visitor` with the entity at position `i` of the drawing order,
  // erased or not.
  template <class Visitor>
  void visitAt(std::size_t i, Visitor&& visitor) const {
    std::uint32_t index = order_[i] & kIndexMask;
    switch (static_cast<EntityKind>(order_[i] >> kKindShift)) {
      case EntityKind::Line:
        return visitor(lines_[index]);
      case EntityKind::Circle:
        return visitor(circles_[index]);
      case EntityKind::Arc:
        return visitor(arcs_[index]);
      case EntityKind::Point:
        return visitor(points_[index]);
      case EntityKind::Text:
        return visitor(texts_[index]);
      case EntityKind::Insert:
        return visitor(inserts_[index]);
      case EntityKind::Polyline:
        return visitor(polylines_[index]);
      case EntityKind::MText:
        return visitor(mtexts_[index]);
      case EntityKind::Attribute:
        return visitor(attributes_[index]);
      case EntityKind::Dimension:
        return visitor(dimensions_[index]);
      case EntityKind::Solid:
        return visitor(solids_[index]);
      case EntityKind::Hatch:
        return visitor(hatches_[index]);
      case EntityKind::Ellipse:
        return visitor(ellipses_[index]);
      case EntityKind::Spline:
        return visitor(splines_[index]);
      case EntityKind::Leader:
        return visitor(leaders_[index]);
      case EntityKind::Table:
        return visitor(tables_[index]);
      case EntityKind::AttributeDefinition:
        return visitor(definitions_[index]);
      case EntityKind::Face:
        return visitor(faces_[index]);
      case EntityKind::ImageFrame:
        return visitor(frames_[index]);
      case EntityKind::ConstructionLine:
        return visitor(constructionLines_[index]);
      case EntityKind::MultiLine:
        return visitor(multiLines_[index]);
      case EntityKind::MultiLeader:
        return visitor(multiLeaders_[index]);
    }
  }

  // Erased entities keep their place (an erasure can be undone) but are
  // left out of visits, pictures and saved files.
  bool erased(std::size_t i) const { return i < erased_.size() && erased_[i]; }
  void setErased(std::size_t i, bool on) {
    if (erased(i) == on) return;
    stamp_.renew();
    if (journal_.to != nullptr) journal_.to->erasing(i, !on);
    if (erased_.size() <= i) erased_.resize(i + 1, false);
    erased_[i] = on;
  }

  // Heap bytes held, for reports.
  std::size_t memoryUsed() const;

  // Puts entity `j` of `source` in the place of entity `i`, in the drawing
  // order as it was; false (nothing changed) when their kinds differ. A
  // polyline and a spline keep their own vertices and points.
  bool replace(std::size_t i, const EntityList& source, std::size_t j);
  // Entity `i` becomes a whole copy of entity `j` of `source`, with its
  // vertices, texts and points, in its own place; false (nothing changed)
  // when their kinds differ.
  bool overwrite(std::size_t i, const EntityList& source, std::size_t j);
  // Adds a whole copy of entity `j` of `source` at the end.
  void addCopy(const EntityList& source, std::size_t j);
  // Vertex `part` (from 1) of the polyline at `i`.
  void setVertex(std::size_t i, std::uint32_t part, const Vertex& v);
  // The entity's layer, linetype, colour, lineweight and linetype scale.
  EntityProperties properties(std::size_t i) const;
  void setProperties(std::size_t i, const EntityProperties& p);

  // Every record's index into one of the drawing's tables mapped anew,
  // erased records and those a journal keeps too: the table lost records
  // or got them back. Block indices of kNoBlock stay.
  enum class Reference { Layer, Linetype, Style, Block };
  void renumber(Reference which, const std::function<std::uint32_t(std::uint32_t)>& to);

  // The journal told of this list's changes (model space's); null for none.
  // A copied or assigned list has none: its places are another list's.
  void setJournal(EntityJournal* journal) { journal_.to = journal; }
  EntityJournal* journal() const { return journal_.to; }
  // Where entity `i`'s record is, and pointing it at another, for the
  // journal that takes a change back.
  std::uint32_t slot(std::size_t i) const { return order_[i]; }
  void setSlot(std::size_t i, std::uint32_t slot) {
    stamp_.renew();
    order_[i] = slot;
  }

  // Renewed by every change of the list, from a count all lists share: a
  // list (or a copy) has a stamp no other list had, so a result worked out
  // from lists stays good while their stamps stay.
  std::uint64_t stamp() const { return stamp_.value; }

 private:
  struct Stamp {
    std::uint64_t value = next();
    Stamp() = default;
    Stamp(const Stamp&) noexcept {}
    Stamp& operator=(const Stamp&) noexcept {
      renew();
      return *this;
    }
    void renew() { value = next(); }
    static std::uint64_t next();
  };
  struct JournalLink {
    EntityJournal* to = nullptr;
    JournalLink() = default;
    JournalLink(const JournalLink&) noexcept {}
    JournalLink& operator=(const JournalLink&) noexcept {
      to = nullptr;
      return *this;
    }
  };
  // Before entity `i` changes in place: a copy takes its place when the
  // journal keeps its record.
  void touch(std::size_t i);
  // Points position `i` at the entity added last, which leaves the end.
  void takeLast(std::size_t i);
  static constexpr int kKindShift = 27;  // five bits of kind
  static constexpr std::uint32_t kIndexMask = (1u << kKindShift) - 1;

  std::string_view pooled(std::uint32_t offset, std::uint32_t length) const {
    return std::string_view(textPool_).substr(offset, length);
  }
  std::size_t hatchGeometryBytes() const;
  // Stores a polyline's, leader's or frame's vertices after the others and
  // points `e` at them.
  template <class E>
  void keepVertices(E& e, const Vertex* vertices, std::size_t count);
  // Copies a value into the text pool: its offset and length (empty when
  // the pool is full).
  void pool(std::string_view value, std::uint32_t& offset, std::uint32_t& length);

  template <class T>
  void append(EntityKind kind, ChunkedArray<T>& to, const T& e) {
    stamp_.renew();
    order_.push_back(static_cast<std::uint32_t>(kind) << kKindShift |
                     static_cast<std::uint32_t>(to.size()));
    to.push_back(e);
    ++counts_[static_cast<int>(kind)];
  }

  Stamp stamp_;
  ChunkedArray<std::uint32_t> order_;
  ChunkedArray<Line> lines_;
  ChunkedArray<Circle> circles_;
  ChunkedArray<Arc> arcs_;
  ChunkedArray<PointEntity> points_;
  ChunkedArray<Text> texts_;
  ChunkedArray<Insert> inserts_;
  ChunkedArray<Polyline> polylines_;
  ChunkedArray<Vertex> vertices_;
  ChunkedArray<MText> mtexts_;
  ChunkedArray<Attribute> attributes_;
  ChunkedArray<Dimension> dimensions_;
  ChunkedArray<Solid> solids_;
  ChunkedArray<Hatch> hatches_;
  std::vector<HatchGeometry> hatchGeometries_;
  ChunkedArray<Ellipse> ellipses_;
  ChunkedArray<Spline> splines_;
  ChunkedArray<double> splineNumbers_;
  ChunkedArray<Point3> splinePoints_;
  ChunkedArray<Leader> leaders_;
  ChunkedArray<TableEntity> tables_;
  ChunkedArray<AttributeDefinition> definitions_;
  ChunkedArray<Face> faces_;
  ChunkedArray<ConstructionLine> constructionLines_;
  ChunkedArray<MultiLine> multiLines_;
  ChunkedArray<MultiLeader> multiLeaders_;
  ChunkedArray<ImageFrame> frames_;
  std::string textPool_;
  std::vector<bool> erased_;  // empty until something is erased
  std::size_t counts_[kEntityKinds] = {};
  JournalLink journal_;
};

}  // namespace standin

#endif
