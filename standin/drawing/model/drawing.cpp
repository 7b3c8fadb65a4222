// Name tables hashed without case, entity lists that pool their texts and replace records in
// place, and what a new drawing starts with: layer 0, three linetypes, STANDARD.
#include "drawing.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

namespace standin {

namespace {

// FNV-1a over the upper-case characters.
std::size_t hashName(std::wstring_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : name) {
    hash ^= static_cast<std::uint32_t>(upperOf(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

constexpr std::size_t kFirstSlots = 16;
constexpr std::size_t kMostEntityScales = 65535;

}  // namespace

template <class T>
std::size_t NameTable<T>::slotOf(std::wstring_view name) const {
  std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hashName(name) & mask;; i = (i + 1) & mask) {
    std::uint32_t record = slots_[i];
    if (record == 0 || namesEqual(records_[record - 1].name, name)) return i;
  }
}

template <class T>
void NameTable<T>::rehash(std::size_t slotCount) {
  slots_.assign(slotCount, 0);
  for (std::size_t i = 0; i < records_.size(); ++i)
    slots_[slotOf(records_[i].name)] = static_cast<std::uint32_t>(i + 1);
}

template <class T>
std::optional<std::uint32_t> NameTable<T>::find(std::wstring_view name) const {
  if (recent_ != 0 && namesEqual(records_[recent_ - 1].name, name)) return recent_ - 1;
  if (slots_.empty()) return std::nullopt;
  std::uint32_t record = slots_[slotOf(name)];
  if (record == 0) return std::nullopt;
  recent_ = record;
  return record - 1;
}

template <class T>
std::uint32_t NameTable<T>::intern(std::wstring_view name) {
  if (std::optional<std::uint32_t> found = find(name)) return *found;
  if ((records_.size() + 1) * 2 > slots_.size())
    rehash(slots_.empty() ? kFirstSlots : slots_.size() * 2);
  records_.emplace_back();
  records_.back().name = std::wstring(name);
  auto record = static_cast<std::uint32_t>(records_.size());
  slots_[slotOf(name)] = record;
  recent_ = record;
  return record - 1;
}

template <class T>
std::vector<T> NameTable<T>::remove(const std::vector<std::uint32_t>& indices) {
  std::vector<T> taken, kept;
  std::size_t next = 0;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (next < indices.size() && indices[next] == i) {
      taken.push_back(std::move(records_[i]));
      ++next;
    } else {
      kept.push_back(std::move(records_[i]));
    }
  }
  records_ = std::move(kept);
  recent_ = 0;
  rehash(slots_.size());
  return taken;
}

template <class T>
void NameTable<T>::restore(const std::vector<std::uint32_t>& indices, std::vector<T> records) {
  std::vector<T> all;
  std::size_t next = 0, other = 0;
  std::size_t total = records_.size() + records.size();
  for (std::size_t i = 0; i < total; ++i) {
    if (next < indices.size() && indices[next] == i)
      all.push_back(std::move(records[next++]));
    else
      all.push_back(std::move(records_[other++]));
  }
  records_ = std::move(all);
  recent_ = 0;
  if ((records_.size() + 1) * 2 > slots_.size()) {
    std::size_t slots = slots_.empty() ? 16 : slots_.size();
    while ((records_.size() + 1) * 2 > slots) slots *= 2;
    rehash(slots);
  } else {
    rehash(slots_.size());
  }
}

template class NameTable<Layer>;
template class NameTable<Linetype>;
template class NameTable<TextStyle>;
template class NameTable<Block>;

void EntityList::pool(std::string_view value, std::uint32_t& offset, std::uint32_t& length) {
  if (textPool_.size() > std::numeric_limits<std::uint32_t>::max() - value.size()) value = {};
  offset = static_cast<std::uint32_t>(textPool_.size());
  length = static_cast<std::uint32_t>(value.size());
  textPool_.append(value);
}

void EntityList::add(Text e, std::string_view value) {
  pool(value, e.textOffset, e.textLength);
  append(EntityKind::Text, texts_, e);
}

void EntityList::add(MText e, std::string_view value) {
  pool(value, e.textOffset, e.textLength);
  append(EntityKind::MText, mtexts_, e);
}

void EntityList::add(Attribute e, std::string_view tag, std::string_view value) {
  pool(tag, e.tagOffset, e.tagLength);
  pool(value, e.text.textOffset, e.text.textLength);
  append(EntityKind::Attribute, attributes_, e);
}

void EntityList::add(Dimension e, std::string_view groups) {
  pool(groups, e.groupsOffset, e.groupsLength);
  append(EntityKind::Dimension, dimensions_, e);
}

void EntityList::add(Hatch e, HatchGeometry geometry) {
  e.geometry = static_cast<std::uint32_t>(hatchGeometries_.size());
  hatchGeometries_.push_back(std::move(geometry));
  append(EntityKind::Hatch, hatches_, e);
}

template <class E>
void EntityList::keepVertices(E& e, const Vertex* vertices, std::size_t count) {
  e.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  e.vertexCount = static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) vertices_.push_back(vertices[i]);
}

void EntityList::add(Leader e, const Vertex* vertices, std::size_t count, std::string_view style) {
  keepVertices(e, vertices, count);
  pool(style, e.styleOffset, e.styleLength);
  append(EntityKind::Leader, leaders_, e);
}

void EntityList::add(AttributeDefinition e, std::string_view tag, std::string_view value,
                     std::string_view prompt) {
  pool(tag, e.attribute.tagOffset, e.attribute.tagLength);
  pool(value, e.attribute.text.textOffset, e.attribute.text.textLength);
  pool(prompt, e.promptOffset, e.promptLength);
  append(EntityKind::AttributeDefinition, definitions_, e);
}

void EntityList::add(ImageFrame e, const Vertex* boundary, std::size_t count) {
  keepVertices(e, boundary, count);
  append(EntityKind::ImageFrame, frames_, e);
}

void EntityList::add(MultiLine e, const Vertex* records, std::size_t count,
                     std::string_view style) {
  keepVertices(e, records, count);
  pool(style, e.styleOffset, e.styleLength);
  append(EntityKind::MultiLine, multiLines_, e);
}

void EntityList::add(MultiLeader e, const Vertex* vertices, std::size_t count,
                     std::string_view text, std::string_view groups) {
  keepVertices(e, vertices, count);
  pool(text, e.textOffset, e.textLength);
  pool(groups, e.groupsOffset, e.groupsLength);
  append(EntityKind::MultiLeader, multiLeaders_, e);
}

void EntityList::add(Polyline e, const Vertex* vertices, std::size_t count) {
  keepVertices(e, vertices, count);
  append(EntityKind::Polyline, polylines_, e);
}

void EntityList::add(Spline e, const SplineData& data) {
  e.firstNumber = static_cast<std::uint32_t>(splineNumbers_.size());
  e.knotCount = static_cast<std::uint32_t>(data.knots.size());
  e.weightCount = static_cast<std::uint32_t>(data.weights.size());
  for (double k : data.knots) splineNumbers_.push_back(k);
  for (double w : data.weights) splineNumbers_.push_back(w);
  e.firstPoint = static_cast<std::uint32_t>(splinePoints_.size());
  e.controlCount = static_cast<std::uint32_t>(data.controlPoints.size());
  e.fitCount = static_cast<std::uint32_t>(data.fitPoints.size());
  for (const Point3& p : data.controlPoints) splinePoints_.push_back(p);
  for (const Point3& p : data.fitPoints) splinePoints_.push_back(p);
  append(EntityKind::Spline, splines_, e);
}

std::uint64_t EntityList::Stamp::next() {
  static std::atomic<std::uint64_t> count{0};
  return ++count;
}

void EntityList::clear() {
  stamp_.renew();
  order_.clear();
  lines_.clear();
  circles_.clear();
  arcs_.clear();
  points_.clear();
  texts_.clear();
  inserts_.clear();
  polylines_.clear();
  vertices_.clear();
  mtexts_.clear();
  attributes_.clear();
  dimensions_.clear();
  solids_.clear();
  hatches_.clear();
  hatchGeometries_.clear();
  hatchGeometries_.shrink_to_fit();
  ellipses_.clear();
  splines_.clear();
  splineNumbers_.clear();
  splinePoints_.clear();
  leaders_.clear();
  tables_.clear();
  definitions_.clear();
  faces_.clear();
  constructionLines_.clear();
  multiLines_.clear();
  multiLeaders_.clear();
  frames_.clear();
  textPool_.clear();
  textPool_.shrink_to_fit();
  erased_.clear();
  erased_.shrink_to_fit();
  for (std::size_t& c : counts_) c = 0;
  journal_.to = nullptr;  // what it recorded was of the entities before
}

namespace {

// What entmake lists do not carry stays as the entity had it: its
// lineweight, linetype scale and the plane it lies in.
template <class E>
void keepUnlisted(E& e, const E& old) {
  e.properties.lineweight = old.properties.lineweight;
  e.properties.linetypeScale = old.properties.linetypeScale;
  if constexpr (std::is_same_v<E, Polyline>) {
    if (!e.lightweight) e.extrusion = old.extrusion;  // an LWPOLYLINE's list carries it
  } else if constexpr (std::is_same_v<E, Circle> || std::is_same_v<E, Arc> ||
                       std::is_same_v<E, Text> || std::is_same_v<E, Insert> ||
                       std::is_same_v<E, Ellipse> || std::is_same_v<E, Spline>) {
    e.extrusion = old.extrusion;
  }
}

template <class E>
void replaceIn(ChunkedArray<E>& to, std::uint32_t at, E e) {
  keepUnlisted(e, to[at]);
  to[at] = e;
}

}  // namespace

EntityProperties EntityList::properties(std::size_t i) const {
  EntityProperties p;
  visitAt(i, [&](const auto& e) { p = propertiesOf(e); });
  return p;
}

void EntityList::setProperties(std::size_t i, const EntityProperties& p) {
  touch(i);
  stamp_.renew();
  // The list owns its records; visitAt only lends them read-only.
  visitAt(i, [&](const auto& e) { const_cast<EntityProperties&>(propertiesOf(e)) = p; });
}

bool EntityList::replace(std::size_t i, const EntityList& source, std::size_t j) {
  std::uint32_t kind = order_[i] >> kKindShift;
  if (kind != source.order_[j] >> kKindShift) return false;
  touch(i);
  stamp_.renew();
  std::uint32_t to = order_[i] & kIndexMask;
  std::uint32_t from = source.order_[j] & kIndexMask;
  switch (static_cast<EntityKind>(kind)) {
    case EntityKind::Line:
      replaceIn(lines_, to, source.lines_[from]);
      break;
    case EntityKind::Circle:
      replaceIn(circles_, to, source.circles_[from]);
      break;
    case EntityKind::Arc:
      replaceIn(arcs_, to, source.arcs_[from]);
      break;
    case EntityKind::Point:
      replaceIn(points_, to, source.points_[from]);
      break;
    case EntityKind::Insert:
      replaceIn(inserts_, to, source.inserts_[from]);
      break;
    case EntityKind::Text: {
      Text e = source.texts_[from];
      pool(source.text(e), e.textOffset, e.textLength);
      replaceIn(texts_, to, e);
      break;
    }
    case EntityKind::MText: {
      MText e = source.mtexts_[from];
      pool(source.text(e), e.textOffset, e.textLength);
      replaceIn(mtexts_, to, e);
      break;
    }
    case EntityKind::Attribute: {
      Attribute e = source.attributes_[from];
      pool(source.tag(e), e.tagOffset, e.tagLength);
      pool(source.text(e.text), e.text.textOffset, e.text.textLength);
      keepUnlisted(e.text, attributes_[to].text);
      attributes_[to] = e;
      break;
    }
    case EntityKind::Polyline: {
      Polyline e = source.polylines_[from];
      if (e.lightweight != polylines_[to].lightweight) return false;
      if (e.lightweight) {  // its vertices come with it; the old ones are left unused
        std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
        for (std::uint32_t k = 0; k < e.vertexCount; ++k)
          vertices_.push_back(source.vertices_[e.firstVertex + k]);
        e.firstVertex = first;
      } else {  // a header alone: its VERTEX entities stay
        e.firstVertex = polylines_[to].firstVertex;
        e.vertexCount = polylines_[to].vertexCount;
      }
      replaceIn(polylines_, to, e);
      break;
    }
    case EntityKind::Solid:
      replaceIn(solids_, to, source.solids_[from]);
      break;
    case EntityKind::Dimension:
      return false;  // its groups are the file's own
    case EntityKind::Hatch: {
      Hatch e = source.hatches_[from];
      e.geometry = static_cast<std::uint32_t>(hatchGeometries_.size());
      hatchGeometries_.push_back(source.geometry(source.hatches_[from]));
      replaceIn(hatches_, to, e);
      break;
    }
    case EntityKind::Ellipse:
      replaceIn(ellipses_, to, source.ellipses_[from]);
      break;
    case EntityKind::Spline: {
      Spline e = source.splines_[from];
      const Spline& own = splines_[to];
      e.firstNumber = own.firstNumber;
      e.knotCount = own.knotCount;
      e.weightCount = own.weightCount;
      e.firstPoint = own.firstPoint;
      e.controlCount = own.controlCount;
      e.fitCount = own.fitCount;
      replaceIn(splines_, to, e);
      break;
    }
    case EntityKind::Leader:
    case EntityKind::Table:
    case EntityKind::AttributeDefinition:
    case EntityKind::Face:
    case EntityKind::ImageFrame:
    case EntityKind::ConstructionLine:
    case EntityKind::MultiLine:
    case EntityKind::MultiLeader:
      return false;  // kept as read: no list makes them
  }
  return true;
}

std::size_t EntityList::memoryUsed() const {
  return order_.capacity() * sizeof(std::uint32_t) + lines_.capacity() * sizeof(Line) +
         circles_.capacity() * sizeof(Circle) + arcs_.capacity() * sizeof(Arc) +
         points_.capacity() * sizeof(PointEntity) + texts_.capacity() * sizeof(Text) +
         inserts_.capacity() * sizeof(Insert) + polylines_.capacity() * sizeof(Polyline) +
         vertices_.capacity() * sizeof(Vertex) + mtexts_.capacity() * sizeof(MText) +
         attributes_.capacity() * sizeof(Attribute) + dimensions_.capacity() * sizeof(Dimension) +
         solids_.capacity() * sizeof(Solid) + hatches_.capacity() * sizeof(Hatch) +
         hatchGeometryBytes() + textPool_.capacity() + ellipses_.capacity() * sizeof(Ellipse) +
         splines_.capacity() * sizeof(Spline) + splineNumbers_.capacity() * sizeof(double) +
         splinePoints_.capacity() * sizeof(Point3) + leaders_.capacity() * sizeof(Leader) +
         tables_.capacity() * sizeof(TableEntity) +
         definitions_.capacity() * sizeof(AttributeDefinition) + faces_.capacity() * sizeof(Face) +
         frames_.capacity() * sizeof(ImageFrame) +
         constructionLines_.capacity() * sizeof(ConstructionLine) +
         multiLines_.capacity() * sizeof(MultiLine) +
         multiLeaders_.capacity() * sizeof(MultiLeader);
}

std::size_t EntityList::hatchGeometryBytes() const {
  std::size_t bytes = hatchGeometries_.capacity() * sizeof(HatchGeometry);
  for (const HatchGeometry& g : hatchGeometries_) {
    bytes += g.patternName.capacity() + g.paths.capacity() * sizeof(HatchPath) +
             g.patternLines.capacity() * sizeof(HatchPatternLine) +
             g.seeds.capacity() * sizeof(Point3);
    for (const HatchPath& p : g.paths) {
      bytes += p.vertices.capacity() * sizeof(Vertex) + p.edges.capacity() * sizeof(HatchEdge);
      for (const HatchEdge& e : p.edges)
        bytes += e.knots.capacity() * sizeof(double) +
                 (e.controls.capacity() + e.fitPoints.capacity()) * sizeof(Point3);
    }
    for (const HatchPatternLine& l : g.patternLines) bytes += l.dashes.capacity() * sizeof(double);
  }
  return bytes;
}

Drawing::Drawing() { clear(); }

Drawing& Drawing::current() {
  static Drawing drawing;
  return drawing;
}

void Drawing::clear() {
  layers_.clear();
  linetypes_.clear();
  styles_.clear();
  blocks_.clear();
  modelSpace_.clear();
  entityScales_.assign(1, 1.0);
  scaleIndices_.clear();
  linetypeScale = 1;
  pointMode = 0;
  pointSize = 0;
  fillMode = true;
  dropPendingPolyline();
  pendingBlock_.reset();
  anonymousBlocks_ = 0;
  notKept.clear();
  extras.clear();
  currentLayer = L"0";
  extrusions_.assign(1, Point3{0, 0, 1});
  extrusionIndex_.clear();
  layers_.intern(L"0");
  linetypes_.intern(L"BYLAYER");
  linetypes_.intern(L"BYBLOCK");
  linetypes_[linetypes_.intern(L"CONTINUOUS")].description = L"Solid line";
  TextStyle& standard = styles_[styles_.intern(L"STANDARD")];
  standard.font = L"txt";
}

std::uint16_t Drawing::entityScaleIndex(double scale) {
  if (!(scale > 0) || !std::isfinite(scale) || scale == 1) return 0;
  auto found = scaleIndices_.find(scale);
  if (found != scaleIndices_.end()) return found->second;
  if (entityScales_.size() >= kMostEntityScales) return 0;
  auto index = static_cast<std::uint16_t>(entityScales_.size());
  entityScales_.push_back(scale);
  scaleIndices_.emplace(scale, index);
  return index;
}

std::uint16_t Drawing::internExtrusion(const Point3& d) {
  if (d.x == 0 && d.y == 0 && d.z == 1) return kWorldZ;
  auto [at, added] = extrusionIndex_.try_emplace(std::array<double, 3>{d.x, d.y, d.z},
                                                 static_cast<std::uint16_t>(extrusions_.size()));
  if (!added) return at->second;
  if (extrusions_.size() > 0xFFFF) {
    extrusionIndex_.erase(at);
    ++notKept["extrusions beyond the 65536th direction"];
    return kWorldZ;
  }
  extrusions_.push_back(d);
  return at->second;
}

std::size_t Drawing::memoryUsed() const {
  std::size_t bytes = modelSpace_.memoryUsed();
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    bytes += sizeof(Block) + blocks_[i].entities.memoryUsed();
  bytes += layers_.size() * (sizeof(Layer) + 64) + linetypes_.size() * (sizeof(Linetype) + 64) +
           styles_.size() * (sizeof(TextStyle) + 64);
  return bytes;
}

}  // namespace standin
