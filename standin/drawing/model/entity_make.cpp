// acdbEntMake's rules: which lists make which entities, and what is refused.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "drawing.h"
#include "entity_remake.h"
#include "mesh_shapes.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace standin {
namespace {

enum class MakeType {
  Line,
  Circle,
  Arc,
  Point,
  Text,
  Insert,
  Polyline,
  Vertex,
  Seqend,
  Attribute,
  Solid,
  Trace,
  MText,
  LightweightPolyline,
  Block,
  EndBlock,
  Unknown
};

MakeType typeOf(const wchar_t* name) {
  static const struct {
    const wchar_t* name;
    MakeType type;
  } kTypes[] = {{L"LINE", MakeType::Line},         {L"CIRCLE", MakeType::Circle},
                {L"ARC", MakeType::Arc},           {L"POINT", MakeType::Point},
                {L"TEXT", MakeType::Text},         {L"INSERT", MakeType::Insert},
                {L"POLYLINE", MakeType::Polyline}, {L"VERTEX", MakeType::Vertex},
                {L"SEQEND", MakeType::Seqend},     {L"ATTRIB", MakeType::Attribute},
                {L"SOLID", MakeType::Solid},       {L"TRACE", MakeType::Trace},
                {L"MTEXT", MakeType::MText},       {L"LWPOLYLINE", MakeType::LightweightPolyline},
                {L"BLOCK", MakeType::Block},       {L"ENDBLK", MakeType::EndBlock}};
  std::wstring_view given(name);
  for (const auto& t : kTypes)
    if (namesEqual(given, t.name)) return t.type;
  return MakeType::Unknown;
}

// The groups the rules look at; a group given twice counts with its last
// value.
enum Slot {
  kText,         // 1
  kBlockName,    // 2
  kLinetype,     // 6
  kStyle,        // 7
  kLayer,        // 8
  kFirstPoint,   // 10
  kSecondPoint,  // 11
  kThirdPoint,   // 12
  kFourthPoint,  // 13
  kElevation,    // 38
  kThickness,    // 39
  kReal40,
  kReal41,
  kReal42,
  kReal43,
  kReal44,
  kReal45,
  kAngle50,
  kAngle51,
  kColour,   // 62
  kFollows,  // 66
  kFlags70,
  kFlags71,
  kFlags72,
  kFlags73,
  kFlags74,
  kCount90,
  kExtrusion,     // 210
  kTrueColour,    // 420
  kTransparency,  // 440
  kVisibility,    // 60
  kSlots
};

// The code of each slot, in the slots' order.
constexpr int kSlotCodes[kSlots] = {1,  2,  6,  7,  8,  10,  11,  12,  13, 38, 39,
                                    40, 41, 42, 43, 44, 45,  50,  51,  62, 66, 70,
                                    71, 72, 73, 74, 90, 210, 420, 440, 60};
static_assert(kSlotCodes[kSlots - 1] == 60, "a code for every slot");

// Looked up for every group of every list entmake is given: by a table
// of the codes up to the highest.
int slotOf(int code) {
  constexpr int kHighest = 440;
  static const auto kSlotOfCode = [] {
    std::array<signed char, kHighest + 1> out{};
    out.fill(-1);
    for (int s = 0; s < kSlots; ++s)
      out[static_cast<std::size_t>(kSlotCodes[s])] = static_cast<signed char>(s);
    return out;
  }();
  return code >= 0 && code <= kHighest ? kSlotOfCode[static_cast<std::size_t>(code)] : -1;
}

struct Groups {
  const resbuf* first = nullptr;  // the list after its type
  const resbuf* slot[kSlots] = {};

  bool has(Slot s) const { return slot[s] != nullptr; }
  const wchar_t* text(Slot s) const { return slot[s]->resval.rstring; }
  double real(Slot s, double fallback) const { return has(s) ? slot[s]->resval.rreal : fallback; }
  Point3 point(Slot s) const {
    const double* p = slot[s]->resval.rpoint;
    return Point3{p[0], p[1], p[2]};
  }
  int integer(Slot s, int fallback) const {
    if (!has(s)) return fallback;
    return valueKindOf(slot[s]->restype) == ValueKind::Long ? slot[s]->resval.rlong
                                                            : slot[s]->resval.rint;
  }
};

// Reads the list's groups; false when a value is unusable (a missing text,
// a real or coordinate that is not finite).
bool collect(const resbuf* first, Groups& groups) {
  groups.first = first;
  for (const resbuf* n = first; n != nullptr; n = n->rbnext) {
    switch (valueKindOf(n->restype)) {
      case ValueKind::Text:
        if (n->resval.rstring == nullptr) return false;
        break;
      case ValueKind::Real:
        if (!std::isfinite(n->resval.rreal)) return false;
        break;
      case ValueKind::Point:
        for (double c : n->resval.rpoint)
          if (!std::isfinite(c)) return false;
        break;
      default:
        break;
    }
    int s = slotOf(n->restype);
    if (s >= 0) groups.slot[s] = n;
  }
  return true;
}

}  // namespace

// Checks one list against the drawing and, when it passes, stores it at the
// end of `out` (model space, or a scratch list for entmod).
class EntityMaker {
 public:
  EntityMaker(Drawing& drawing, const Groups& groups, EntityList& out)
      : d_(drawing), g_(groups), out_(out) {}

  // The list's layer, linetype and colours, for a record made elsewhere;
  // the layer is only made by layerMade, once the record is.
  bool resolveProperties(EntityProperties& p) {
    if (!resolveCommon()) return false;
    p = properties_;
    return true;
  }
  std::uint32_t layerMade() {
    commitLayer();
    return properties_.layer;
  }

  int make(MakeType type) {
    if (!resolveCommon() || out_.full()) return RTERROR;
    switch (type) {
      case MakeType::Line:
        if (!g_.has(kFirstPoint) || !g_.has(kSecondPoint)) return RTERROR;
        commitLayer();
        out_.add(Line{properties_, g_.point(kFirstPoint), g_.point(kSecondPoint)});
        return RTNORM;
      case MakeType::Circle: {
        double radius = g_.real(kReal40, 0);
        if (!g_.has(kFirstPoint) || !(radius > 0)) return RTERROR;
        commitLayer();
        out_.add(Circle{properties_, g_.point(kFirstPoint), radius});
        return RTNORM;
      }
      case MakeType::Arc: {
        double radius = g_.real(kReal40, 0);
        if (!g_.has(kFirstPoint) || !(radius > 0) || !g_.has(kAngle50) || !g_.has(kAngle51))
          return RTERROR;
        commitLayer();
        out_.add(Arc{properties_, g_.point(kFirstPoint), radius, g_.real(kAngle50, 0),
                     g_.real(kAngle51, 0)});
        return RTNORM;
      }
      case MakeType::Point:
        if (!g_.has(kFirstPoint)) return RTERROR;
        commitLayer();
        out_.add(PointEntity{properties_, g_.point(kFirstPoint), g_.real(kThickness, 0)});
        return RTNORM;
      case MakeType::Text:
        return makeText();
      case MakeType::Insert:
        return makeInsert();
      case MakeType::Polyline:
        return openPolyline();
      case MakeType::Vertex:
        return addVertex();
      case MakeType::Seqend:
        return closePolyline();
      case MakeType::Solid:
      case MakeType::Trace:
        return makeSolid(type == MakeType::Trace);
      case MakeType::MText:
        return makeMText();
      case MakeType::LightweightPolyline:
        return makeLightweightPolyline();
      case MakeType::Attribute:  // only ever changed, never made alone
      case MakeType::Block:      // the drawing opens and closes definitions itself
      case MakeType::EndBlock:
      case MakeType::Unknown:
        break;
    }
    return RTERROR;
  }

 private:
  // Layer, linetype and colour; the layer is only made once the entity is.
  bool resolveCommon() {
    if (g_.has(kColour)) {
      int colour = g_.integer(kColour, kColourByLayer);
      if (colour < 0 || colour > 256) return false;
      properties_.colour = static_cast<std::int16_t>(colour);
    }
    if (g_.has(kTrueColour)) {
      auto rgb = static_cast<std::uint32_t>(g_.integer(kTrueColour, 0));
      if (rgb > 0xFFFFFF) return false;
      properties_.trueColour = kTrueColourSet | rgb;
    }
    if (g_.has(kTransparency)) {
      auto value = static_cast<std::uint32_t>(g_.integer(kTransparency, 0));
      if (value != kTransparencyByBlock && (value & ~0xFFu) != kOwnTransparency) return false;
      properties_.transparency = value;
    }
    if (g_.has(kVisibility)) {
      int visibility = g_.integer(kVisibility, 0);
      if (visibility != 0 && visibility != 1) return false;
      properties_.invisible = visibility == 1;
    }
    if (g_.has(kLayer)) {
      layerName_ = g_.text(kLayer);
      if (layerName_.empty()) return false;
    } else {
      layerName_ = d_.currentLayer;  // CLAYER, as the host's entmake
    }
    if (g_.has(kLinetype)) {
      std::optional<std::uint32_t> linetype = d_.linetypes_.find(g_.text(kLinetype));
      if (!linetype) return false;
      properties_.linetype = static_cast<std::uint16_t>(*linetype);
    }
    return true;
  }

  void commitLayer() { properties_.layer = d_.layers_.intern(layerName_); }

  // The 210 group into `index` where given; false for one of no length.
  bool readExtrusion(std::uint16_t& index) {
    if (!g_.has(kExtrusion)) return true;
    Point3 z = g_.point(kExtrusion);
    if (!(std::hypot(z.x, z.y, z.z) > 0)) return false;
    index = d_.internExtrusion(z);
    return true;
  }

  // A TEXT, or the text of an ATTRIB whose alignment is group 74.
  bool readText(Text& text, bool attribute) {
    if (g_.has(kStyle)) {
      std::optional<std::uint32_t> style = d_.styles_.find(g_.text(kStyle));
      if (!style) return false;
      text.style = static_cast<std::uint16_t>(*style);
    }
    text.horizontal = static_cast<std::int16_t>(g_.integer(kFlags72, 0));
    text.vertical = static_cast<std::int16_t>(g_.integer(attribute ? kFlags74 : kFlags73, 0));
    bool justified = text.horizontal != 0 || text.vertical != 0;
    if (!g_.has(kFirstPoint) || !g_.has(kReal40) || !g_.has(kText)) return false;
    if (justified && !g_.has(kSecondPoint)) return false;
    text.insertion = g_.point(kFirstPoint);
    text.alignment = g_.has(kSecondPoint) ? g_.point(kSecondPoint) : text.insertion;
    text.height = g_.real(kReal40, 0);
    text.widthFactor = g_.real(kReal41, 1);
    text.rotation = g_.real(kAngle50, 0);
    text.generation = static_cast<std::int16_t>(g_.integer(kFlags71, 0));
    return true;
  }

  int makeText() {
    Text text;
    if (!readText(text, false)) return RTERROR;
    commitLayer();
    text.properties = properties_;
    out_.add(text, toUtf8(g_.text(kText)));
    return RTNORM;
  }

 public:
  int makeAttribute() {
    Attribute attribute;
    if (!resolveCommon() || !readText(attribute.text, true) || !g_.has(kBlockName)) return RTERROR;
    if (*g_.text(kBlockName) == L'\0') return RTERROR;
    attribute.flags = static_cast<std::int16_t>(g_.integer(kFlags70, 0));
    commitLayer();
    attribute.text.properties = properties_;
    out_.add(attribute, toUtf8(g_.text(kBlockName)), toUtf8(g_.text(kText)));
    return RTNORM;
  }

  // A vertex as the list gives it, for one already in a polyline.
  bool readVertex(Vertex& vertex) {
    if (!resolveCommon() || !g_.has(kFirstPoint)) return false;
    vertex = Vertex{g_.point(kFirstPoint), g_.real(kReal42, 0), g_.real(kReal40, 0),
                    g_.real(kReal41, 0)};
    return true;
  }

 private:
  int makeInsert() {
    if (!g_.has(kBlockName) || !g_.has(kFirstPoint)) return RTERROR;
    std::optional<std::uint32_t> block = d_.blocks_.find(g_.text(kBlockName));
    if (!block || !d_.blocks_[*block].defined) return RTERROR;
    commitLayer();
    Insert insert{properties_,           *block,
                  g_.point(kFirstPoint), g_.real(kReal41, 1),
                  g_.real(kReal42, 1),   g_.real(kAngle50, 0)};
    // A grid of references (MINSERT): at least one column and one row.
    int columns = g_.integer(kFlags70, 1);
    int rows = g_.integer(kFlags71, 1);
    if (columns < 0 || rows < 0) return RTERROR;
    insert.columns = static_cast<std::uint16_t>(columns < 1 ? 1 : columns);
    insert.rows = static_cast<std::uint16_t>(rows < 1 ? 1 : rows);
    insert.columnSpacing = g_.real(kReal44, 0);
    insert.rowSpacing = g_.real(kReal45, 0);
    out_.add(insert);
    return RTNORM;
  }

  // Its text is the 3 groups in order, then the 1 group; its direction the
  // 11 vector where given, else the 50 angle (radians).
  int makeMText() {
    double height = g_.real(kReal40, 0);
    int attachment = g_.integer(kFlags71, 1);
    double spacing = g_.real(kReal44, 1);
    if (!g_.has(kFirstPoint) || !g_.has(kText) || !(height > 0) || attachment < 1 ||
        attachment > 9 || !(spacing > 0))
      return RTERROR;
    MText m;
    if (g_.has(kStyle)) {
      std::optional<std::uint32_t> style = d_.styles_.find(g_.text(kStyle));
      if (!style) return RTERROR;
      m.style = static_cast<std::uint16_t>(*style);
    }
    if (!readExtrusion(m.extrusion)) return RTERROR;
    m.insertion = g_.point(kFirstPoint);
    m.height = height;
    m.referenceWidth = std::max(g_.real(kReal41, 0), 0.0);
    m.attachment = static_cast<std::int16_t>(attachment);
    m.drawingDirection = static_cast<std::int16_t>(g_.integer(kFlags72, 1));
    m.lineSpacingStyle = static_cast<std::int16_t>(g_.integer(kFlags73, 1));
    m.lineSpacing = spacing;
    Point3 direction = g_.has(kSecondPoint) ? g_.point(kSecondPoint) : Point3{};
    m.rotation = direction.x != 0 || direction.y != 0 ? std::atan2(direction.y, direction.x)
                                                      : g_.real(kAngle50, 0);
    std::wstring value;
    for (const resbuf* n = g_.first; n != nullptr; n = n->rbnext)
      if (n->restype == 3) value += n->resval.rstring;
    value += g_.text(kText);
    commitLayer();
    m.properties = properties_;
    out_.add(m, toUtf8(value));
    return RTNORM;
  }

  // Its vertices are its 10 groups in order, each with the 40, 41 and 42
  // after it (widths from 43 where not given); a 90 must count them.
  int makeLightweightPolyline() {
    Polyline header;
    header.lightweight = true;
    header.flags = static_cast<std::int16_t>(g_.integer(kFlags70, 0));
    header.thickness = g_.real(kThickness, 0);
    header.startWidth = header.endWidth = g_.real(kReal43, 0);
    header.elevation = g_.real(kElevation, 0);
    std::vector<Vertex> vertices;
    for (const resbuf* n = g_.first; n != nullptr; n = n->rbnext) {
      if (n->restype == 10) {
        const double* p = n->resval.rpoint;
        vertices.push_back(
            Vertex{Point3{p[0], p[1], header.elevation}, 0, header.startWidth, header.endWidth});
      } else if (!vertices.empty() && n->restype >= 40 && n->restype <= 42) {
        double value = n->resval.rreal;
        Vertex& v = vertices.back();
        (n->restype == 40 ? v.startWidth : n->restype == 41 ? v.endWidth : v.bulge) = value;
      }
    }
    if (vertices.empty() ||
        (g_.has(kCount90) && g_.integer(kCount90, 0) != static_cast<long>(vertices.size())) ||
        !readExtrusion(header.extrusion))
      return RTERROR;
    commitLayer();
    header.properties = properties_;
    out_.add(header, vertices.data(), vertices.size());
    return RTNORM;
  }

  // Three corners at least; a fourth left out is the third.
  int makeSolid(bool trace) {
    if (!g_.has(kFirstPoint) || !g_.has(kSecondPoint) || !g_.has(kThirdPoint)) return RTERROR;
    Solid solid;
    solid.corners[0] = g_.point(kFirstPoint);
    solid.corners[1] = g_.point(kSecondPoint);
    solid.corners[2] = g_.point(kThirdPoint);
    solid.corners[3] = g_.has(kFourthPoint) ? g_.point(kFourthPoint) : solid.corners[2];
    solid.thickness = g_.real(kThickness, 0);
    if (!readExtrusion(solid.extrusion)) return RTERROR;
    solid.trace = trace;
    commitLayer();
    solid.properties = properties_;
    out_.add(solid);
    return RTNORM;
  }

  int openPolyline() {
    if (g_.integer(kFollows, 0) != 1) return RTERROR;
    Polyline header;
    header.flags = static_cast<std::int16_t>(g_.integer(kFlags70, 0));
    header.thickness = g_.real(kThickness, 0);
    header.startWidth = g_.real(kReal40, 0);
    header.endWidth = g_.real(kReal41, 0);
    header.elevation = g_.has(kFirstPoint) ? g_.point(kFirstPoint).z : 0;
    // A polygon mesh's vertices are M rows of N, as a file's are.
    if ((header.flags & kPolygonMesh) != 0 && (header.flags & kPolyfaceMesh) == 0) {
      header.meshM = static_cast<std::uint16_t>(std::clamp(g_.integer(kFlags71, 0), 0, 65535));
      header.meshN = static_cast<std::uint16_t>(std::clamp(g_.integer(kFlags72, 0), 0, 65535));
    }
    commitLayer();
    header.properties = properties_;
    d_.pendingHeader_ = header;  // make() has dropped any earlier one
    return RTNORM;
  }

  int addVertex() {
    if (!d_.pendingHeader_ || !g_.has(kFirstPoint)) return RTERROR;
    const Polyline& header = *d_.pendingHeader_;
    Vertex vertex{g_.point(kFirstPoint), g_.real(kReal42, 0), g_.real(kReal40, header.startWidth),
                  g_.real(kReal41, header.endWidth)};
    commitLayer();
    d_.pendingVertices_.push_back(vertex);
    return RTNORM;
  }

  int closePolyline() {
    if (!d_.pendingHeader_) return RTERROR;
    commitLayer();
    out_.add(*d_.pendingHeader_, d_.pendingVertices_.data(), d_.pendingVertices_.size());
    d_.dropPendingPolyline();
    return RTNORM;
  }

  Drawing& d_;
  const Groups& g_;
  EntityList& out_;
  EntityProperties properties_;
  std::wstring_view layerName_;  // in the list, which outlives the maker
};

int Drawing::make(const resbuf* list, std::uint32_t container) {
  if (list == nullptr || list->restype != RTDXF0 || list->resval.rstring == nullptr) return RTERROR;
  MakeType type = typeOf(list->resval.rstring);
  if (container != 0 &&
      (container - 1 >= blocks_.size() || type == MakeType::Block || type == MakeType::EndBlock))
    return RTERROR;
  // Any entity but the polyline's own parts ends a polyline under way.
  if (type != MakeType::Vertex && type != MakeType::Seqend) dropPendingPolyline();
  if (type == MakeType::Unknown) return RTERROR;
  Groups groups;
  if (!collect(list->rbnext, groups)) return RTERROR;
  if (type == MakeType::Block) {
    // A name of its own; "*" with the anonymous bit gets one made up.
    if (!groups.has(kBlockName) || *groups.text(kBlockName) == L'\0') return RTERROR;
    std::wstring name = groups.text(kBlockName);
    if (name[0] == L'*' && (groups.integer(kFlags70, 0) & 1) != 0) {
      do name = L"*U" + std::to_wstring(++anonymousBlocks_);
      while (blocks_.find(name));
    }
    pendingBlock_ = Block{name, groups.has(kFirstPoint) ? groups.point(kFirstPoint) : Point3{},
                          EntityList{}, true};
    return RTNORM;
  }
  if (type == MakeType::EndBlock) {
    if (!pendingBlock_) return RTERROR;
    std::uint32_t index = blocks_.intern(pendingBlock_->name);
    blocks_[index].base = pendingBlock_->base;
    blocks_[index].entities = std::move(pendingBlock_->entities);
    blocks_[index].defined = true;
    lastBlockDefined_ = index;
    pendingBlock_.reset();
    return RTNORM;
  }
  EntityList& into = container != 0  ? blocks_[container - 1].entities
                     : pendingBlock_ ? pendingBlock_->entities
                                     : modelSpace_;
  return EntityMaker(*this, groups, into).make(type);
}

int Drawing::remake(std::uint32_t container, std::size_t index, std::uint32_t part,
                    const resbuf* list) {
  if (list == nullptr || list->restype != RTDXF0 || list->resval.rstring == nullptr) return RTERROR;
  EntityList* target = container == 0                   ? &modelSpace_
                       : container - 1 < blocks_.size() ? &blocks_[container - 1].entities
                                                        : nullptr;
  if (target == nullptr || index >= target->size()) return RTERROR;
  if (isKeptType(list->resval.rstring)) return remakeKept(*target, index, list);
  MakeType type = typeOf(list->resval.rstring);
  Groups groups;
  if (type == MakeType::Unknown || !collect(list->rbnext, groups)) return RTERROR;
  const Polyline* polyline = nullptr;
  bool kindChanges = false;  // a SOLID and a TRACE share their record
  target->visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Polyline>) polyline = &e;
    if constexpr (std::is_same_v<T, Solid>) kindChanges = e.trace != (type == MakeType::Trace);
  });
  if (kindChanges) return RTERROR;
  if (part != 0) {
    Vertex vertex;
    if (type != MakeType::Vertex || polyline == nullptr || part > polyline->vertexCount ||
        !EntityMaker(*this, groups, *target).readVertex(vertex))
      return RTERROR;
    target->setVertex(index, part, vertex);
    return RTNORM;
  }
  // The new record is made aside, by entmake's rules, then put in place; a
  // polyline under construction is left as it was.
  EntityList scratch;
  std::optional<Polyline> header = pendingHeader_;
  std::vector<Vertex> vertices = pendingVertices_;
  int status = RTERROR;
  if (type == MakeType::Attribute) {
    status = EntityMaker(*this, groups, scratch).makeAttribute();
  } else if (type == MakeType::Polyline) {
    status = EntityMaker(*this, groups, scratch).make(type);
    if (status == RTNORM) scratch.add(*pendingHeader_, nullptr, 0);
  } else if (type != MakeType::Vertex && type != MakeType::Seqend) {
    status = EntityMaker(*this, groups, scratch).make(type);
  }
  pendingHeader_ = std::move(header);
  pendingVertices_ = std::move(vertices);
  if (status != RTNORM || scratch.size() != 1 || !target->replace(index, scratch, 0))
    return RTERROR;
  return RTNORM;
}

// A spline, hatch, dimension or leader: made aside from its old record and
// the list, then put in its place as a whole copy.
int Drawing::remakeKept(EntityList& target, std::size_t index, const resbuf* list) {
  Groups groups;
  if (!collect(list->rbnext, groups)) return RTERROR;
  EntityMaker maker(*this, groups, target);
  EntityProperties properties;
  EntityList scratch;
  if (!maker.resolveProperties(properties) ||
      !standin::remakeKept(*this, target, index, list->resval.rstring, list->rbnext, properties,
                           scratch))
    return RTERROR;
  properties = scratch.properties(0);
  properties.layer = maker.layerMade();
  scratch.setProperties(0, properties);
  return target.overwrite(index, scratch, 0) ? RTNORM : RTERROR;
}

}  // namespace standin
