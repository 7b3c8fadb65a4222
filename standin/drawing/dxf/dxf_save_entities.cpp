// The entities of a release-12 DXF file: each kind's groups, an INSERT's
// attributes after it, an MTEXT as the TEXT lines it shows, and what
// release 12 has no entity for counted.
#include "dxf_save_entities.h"

#include <charconv>
#include <string_view>
#include <type_traits>

#include "angles.h"
#include "dxf_save_mesh.h"
#include "dxf_save_mtext.h"
#include "mesh_shapes.h"
#include "text_codec.h"

namespace standin {

class EntitySaver::Writer {
 public:
  Writer(const Drawing& drawing, GroupWriter& out) : d_(drawing), w_(out) {}

  // What the file holds in another form, or not at all.
  std::string losses() const {
    std::string out;
    auto note = [&](std::size_t count, const std::string& what) {
      if (count == 0) return;
      if (!out.empty()) out += "; ";
      out += std::to_string(count) + " " + what;
    };
    std::size_t layerLineweights = 0;
    for (std::size_t i = 0; i < d_.layers().size(); ++i)
      if (d_.layers()[i].lineweight != kLineweightDefault) ++layerLineweights;
    note(mtexts_, "MTEXT saved as " + std::to_string(mtextLines_) + " TEXT lines");
    note(orphans_, "ATTRIB without an INSERT saved as TEXT, its tag not saved");
    note(lineweights_ + layerLineweights, "lineweights (group 370) not saved");
    note(linetypeScales_, "entity linetype scales (group 48) not saved");
    note(hatches_, "HATCH not saved");
    if (ellipses_ + splines_ > 0) {
      std::string curves;
      if (ellipses_ > 0) curves = std::to_string(ellipses_) + " ELLIPSE";
      if (splines_ > 0)
        curves += (curves.empty() ? "" : ", ") + std::to_string(splines_) + " SPLINE";
      out += (out.empty() ? "" : "; ") + curves + " not saved";
    }
    note(tables_, "ACAD_TABLE saved as INSERT of its block, its cells not saved");
    note(leaders_, "LEADER not saved");
    note(subdivisionMeshes_, "MESH not saved");
    note(multiLines_, "MLINE not saved");
    note(multiLeaders_, "MULTILEADER not saved");
    note(otherDimensions_,
         "ARC_DIMENSION or LARGE_RADIAL_DIMENSION saved as DIMENSION of its block");
    note(images_, "IMAGE not saved");
    note(wipeouts_, "WIPEOUT not saved");
    return out;
  }

 private:
  std::string linetypeName(std::uint16_t index) const {
    return encodeDxfText(d_.linetypes()[index].name);
  }
  std::string layerName(std::uint32_t index) const {
    return encodeDxfText(d_.layers()[index].name);
  }

  // The type and the groups every entity has.
  void begin(const char* type, const EntityProperties& p) {
    w_.text(0, type);
    w_.text(8, layerName(p.layer));
    if (p.colour != kColourByLayer) w_.integer(62, p.colour);
    w_.text(6, linetypeName(p.linetype));
    if (p.trueColour != 0) w_.integer(420, static_cast<long>(p.trueColour & 0xFFFFFF));
    if (p.transparency != 0) w_.integer(440, static_cast<long>(p.transparency));
    if (p.invisible) w_.integer(60, 1);
  }
  // Entity coordinates other than the world's go out with their axis.
  void writeExtrusion(std::uint16_t index) {
    if (index == kWorldZ) return;
    const Point3& e = d_.extrusion(index);
    w_.real(210, e.x);
    w_.real(220, e.y);
    w_.real(230, e.z);
  }

 public:
  void writeEntities(const EntityList& list, std::uint32_t container) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list.erased(i)) continue;
      list.visitAt(i, [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, Attribute>) {
          if (pendingInsert_ != nullptr) writeInsert(*pendingInsert_, true);
        } else {
          endReference();
        }
        key_ = EntityKey{container, static_cast<std::uint32_t>(i), 0};
        noteLosses(e);
        write(list, e);
      });
    }
    endReference();
  }

 private:
  // The entity's extended data, after all its other groups.
  void writeExtendedData(const EntityKey& key) {
    const std::vector<ExtendedData>* all = d_.extras.extendedData(key);
    if (all == nullptr) return;
    for (const ExtendedData& data : *all) {
      w_.text(1001, encodeDxfText(d_.extras.applicationName(data.application)));
      for (const ExtendedGroup& g : data.groups) {
        if (g.code >= 1010 && g.code <= 1013)
          w_.point(g.code, g.point);
        else if (g.code >= 1040 && g.code <= 1042)
          w_.real(g.code, g.real);
        else if (g.code == 1070 || g.code == 1071)
          w_.integer(g.code, g.integer);
        else
          w_.text(g.code, encodeDxfText(g.text));
      }
    }
  }

  void write(const EntityList&, const Line& e) {
    begin("LINE", e.properties);
    w_.point(10, e.start);
    w_.point(11, e.end);
    writeExtendedData(key_);
  }

  void write(const EntityList&, const Circle& e) {
    begin("CIRCLE", e.properties);
    w_.point(10, e.centre);
    w_.real(40, e.radius);
    writeExtrusion(e.extrusion);
    writeExtendedData(key_);
  }

  void write(const EntityList&, const Arc& e) {
    begin("ARC", e.properties);
    w_.point(10, e.centre);
    w_.real(40, e.radius);
    w_.real(50, degreesOf(e.startAngle));
    w_.real(51, degreesOf(e.endAngle));
    writeExtrusion(e.extrusion);
    writeExtendedData(key_);
  }

  void write(const EntityList&, const Solid& e) {
    begin(e.trace ? "TRACE" : "SOLID", e.properties);
    for (int i = 0; i < 4; ++i) w_.point(10 + i, e.corners[i]);
    if (e.thickness != 0) w_.real(39, e.thickness);
    writeExtrusion(e.extrusion);
    writeExtendedData(key_);
  }

  void write(const EntityList&, const PointEntity& e) {
    begin("POINT", e.properties);
    w_.point(10, e.location);
    if (e.thickness != 0) w_.real(39, e.thickness);
    writeExtendedData(key_);
  }

  void writeText(const char* type, const Text& t, std::string_view value,
                 bool withExtendedData = true) {
    begin(type, t.properties);
    w_.point(10, t.insertion);
    w_.real(40, t.height);
    w_.text(1, encodeDxfText(fromUtf8(value)));
    w_.real(50, degreesOf(t.rotation));
    w_.real(41, t.widthFactor);
    w_.text(7, encodeDxfText(d_.styles()[t.style].name));
    w_.integer(71, t.generation);
    w_.integer(72, t.horizontal);
    w_.point(11, t.alignment);
    w_.integer(73, t.vertical);
    writeExtrusion(t.extrusion);
    if (withExtendedData) writeExtendedData(key_);
  }

  void write(const EntityList& list, const Text& e) { writeText("TEXT", e, list.text(e)); }

  // An INSERT waits for the entity after it: attributes that follow go
  // with it.
  void write(const EntityList&, const Insert& e) {
    pendingInsert_ = &e;
    insertKey_ = key_;
  }

  void writeInsert(const Insert& e, bool withAttributes) {
    pendingInsert_ = nullptr;
    begin("INSERT", e.properties);
    if (withAttributes) w_.integer(66, 1);
    w_.text(2, encodeDxfText(d_.blocks()[e.block].name));
    w_.point(10, e.insertion);
    if (e.xScale != 1 || e.yScale != 1) {
      w_.real(41, e.xScale);
      w_.real(42, e.yScale);
    }
    if (e.rotation != 0) w_.real(50, degreesOf(e.rotation));
    if (e.columns != 1) w_.integer(70, e.columns);
    if (e.rows != 1) w_.integer(71, e.rows);
    if (e.columnSpacing != 0) w_.real(44, e.columnSpacing);
    if (e.rowSpacing != 0) w_.real(45, e.rowSpacing);
    writeExtrusion(e.extrusion);
    writeExtendedData(insertKey_);
    attributesOpen_ = withAttributes ? &e : nullptr;
  }

  // Writes the INSERT that waits, or ends its attributes.
  void endReference() {
    if (pendingInsert_ != nullptr) writeInsert(*pendingInsert_, false);
    if (attributesOpen_ != nullptr) {
      w_.text(0, "SEQEND");
      w_.text(8, layerName(attributesOpen_->properties.layer));
      writeExtendedData({insertKey_[0], insertKey_[1], 1});
      attributesOpen_ = nullptr;
    }
  }

  void write(const EntityList& list, const Polyline& e) {
    if (e.subdivision) {  // release 12 has no MESH
      ++subdivisionMeshes_;
      return;
    }
    begin("POLYLINE", e.properties);
    w_.integer(66, 1);
    // Of an LWPOLYLINE's flags a POLYLINE means only closed (1) and linetype
    // generation (128) the same: 16 or 64 would make it a mesh.
    const int flags = e.lightweight ? e.flags & (1 | 128) : e.flags;
    w_.integer(70, flags);
    // The vertices follow the flags written, or a reopened file saves
    // differently.
    bool threeD = (flags & 8) != 0;
    // The header's point holds a 2D polyline's elevation.
    w_.point(10, Point3{0, 0, threeD ? 0 : e.elevation});
    if (e.thickness != 0) w_.real(39, e.thickness);
    if (e.startWidth != 0 || e.endWidth != 0) {
      w_.real(40, e.startWidth);
      w_.real(41, e.endWidth);
    }
    if (isMesh(e)) writeMeshHeader(w_, e);
    writeExtrusion(e.extrusion);
    writeExtendedData(key_);
    std::string layer = layerName(e.properties.layer);
    for (std::uint32_t k = 0; k < e.vertexCount; ++k) {
      const Vertex& v = list.vertex(e.firstVertex + k);
      w_.text(0, "VERTEX");
      w_.text(8, layer);
      if (isMesh(e)) {
        writeMeshVertex(w_, e, k, v);
        writeExtendedData({key_[0], key_[1], k + 1});
        continue;
      }
      w_.point(10, v.location);
      if (v.startWidth != 0 || v.endWidth != 0 || e.startWidth != 0 || e.endWidth != 0) {
        w_.real(40, v.startWidth);
        w_.real(41, v.endWidth);
      }
      if (v.bulge != 0) w_.real(42, v.bulge);
      if (threeD) w_.integer(70, 32);
      writeExtendedData({key_[0], key_[1], k + 1});
    }
    w_.text(0, "SEQEND");
    w_.text(8, layer);
    writeExtendedData({key_[0], key_[1], e.vertexCount + 1});
  }

  // An attribute after its INSERT. One without (made, or read from a file
  // that has one) can only be saved as the text it shows: the report says so.
  void write(const EntityList& list, const Attribute& e) {
    const Text& t = e.text;
    if (attributesOpen_ == nullptr) {
      ++orphans_;
      writeText("TEXT", t, list.text(t));
      return;
    }
    begin("ATTRIB", t.properties);
    w_.point(10, t.insertion);
    w_.real(40, t.height);
    w_.text(1, encodeDxfText(fromUtf8(list.text(t))));
    w_.text(2, encodeDxfText(fromUtf8(list.tag(e))));
    w_.integer(70, e.flags);
    writeAttributePlacement(t);
  }

  // A release-12 file holds no MTEXT: each of its lines becomes a TEXT
  // where a picture shows it.
  void write(const EntityList& list, const MText& e) {
    const TextStyle& textStyle = d_.styles()[e.style];
    Text line;
    line.properties = e.properties;
    line.style = e.style;
    line.horizontal = static_cast<std::int16_t>((e.attachment - 1) % 3);
    line.height = e.height;
    line.widthFactor = textStyle.widthFactor;
    line.rotation = e.rotation;
    ++mtexts_;
    std::size_t firstLine = mtextLines_;
    for (const SavedMTextLine& l : savedMTextLines(e, list.text(e), textStyle)) {
      if (l.value.empty()) continue;
      line.insertion = line.alignment = l.at;
      writeText("TEXT", line, l.value, mtextLines_ == firstLine);  // the data goes with the first
      ++mtextLines_;
    }
  }

  // Release 12 has neither.
  void write(const EntityList&, const Ellipse&) { ++ellipses_; }
  void write(const EntityList&, const Spline&) { ++splines_; }

  // Release 12 has only DIMENSION: the other kinds keep their block.
  void write(const EntityList& list, const Dimension& e) {
    if (e.entity != Dimension::Entity::Dimension) ++otherDimensions_;
    begin("DIMENSION", e.properties);
    if (e.block != kNoBlock) w_.text(2, encodeDxfText(d_.blocks()[e.block].name));
    std::string_view groups = list.groups(e);
    while (!groups.empty()) {
      std::size_t codeEnd = groups.find('\n');
      std::size_t valueEnd = groups.find('\n', codeEnd + 1);
      if (codeEnd == std::string_view::npos || valueEnd == std::string_view::npos) break;
      int code = 0;
      std::from_chars(groups.data(), groups.data() + codeEnd, code);
      std::string_view value = groups.substr(codeEnd + 1, valueEnd - codeEnd - 1);
      if (code == 1)
        w_.text(code, encodeDxfText(fromUtf8(value)));
      else
        w_.text(code, value);
      groups.remove_prefix(valueEnd + 1);
    }
    writeExtendedData(key_);
  }

  // Release 12 has no hatches.
  void write(const EntityList&, const Hatch&) { ++hatches_; }

  // Release 12 has no leaders, images or wipeouts.
  void write(const EntityList&, const Leader&) { ++leaders_; }
  void write(const EntityList&, const ImageFrame& e) { ++(e.wipeout ? wipeouts_ : images_); }

  // A table shows its block: the reference keeps its look.
  void write(const EntityList&, const TableEntity& e) {
    ++tables_;
    if (e.block == kNoBlock) return;
    begin("INSERT", e.properties);
    w_.text(2, encodeDxfText(d_.blocks()[e.block].name));
    w_.point(10, e.insertion);
    if (e.rotation != 0) w_.real(50, degreesOf(e.rotation));
    writeExtrusion(e.extrusion);
    writeExtendedData(key_);
  }

  // An attribute's or a definition's groups after its flags: what differs
  // from the defaults, then its extrusion and extended data.
  void writeAttributePlacement(const Text& t) {
    if (t.rotation != 0) w_.real(50, degreesOf(t.rotation));
    if (t.widthFactor != 1) w_.real(41, t.widthFactor);
    if (t.style != kStandardStyle) w_.text(7, encodeDxfText(d_.styles()[t.style].name));
    if (t.generation != 0) w_.integer(71, t.generation);
    if (t.horizontal != 0) w_.integer(72, t.horizontal);
    if (t.vertical != 0) w_.integer(74, t.vertical);
    if (t.horizontal != 0 || t.vertical != 0) w_.point(11, t.alignment);
    writeExtrusion(t.extrusion);
    writeExtendedData(key_);
  }

  void write(const EntityList& list, const AttributeDefinition& e) {
    const Text& t = e.attribute.text;
    begin("ATTDEF", t.properties);
    w_.point(10, t.insertion);
    w_.real(40, t.height);
    w_.text(1, encodeDxfText(fromUtf8(list.text(t))));
    w_.text(3, encodeDxfText(fromUtf8(list.prompt(e))));
    w_.text(2, encodeDxfText(fromUtf8(list.tag(e.attribute))));
    w_.integer(70, e.attribute.flags);
    writeAttributePlacement(t);
  }

  void write(const EntityList&, const ConstructionLine& e) {
    begin(e.ray ? "RAY" : "XLINE", e.properties);
    w_.point(10, e.base);
    w_.point(11, e.direction);
    writeExtendedData(key_);
  }

  void write(const EntityList&, const MultiLine&) { ++multiLines_; }      // release 12 has none
  void write(const EntityList&, const MultiLeader&) { ++multiLeaders_; }  // nor this

  void write(const EntityList&, const Face& e) {
    begin("3DFACE", e.properties);
    for (int i = 0; i < 4; ++i) w_.point(10 + i, e.corners[i]);
    if (e.flags != 0) w_.integer(70, e.flags);
    writeExtendedData(key_);
  }

  // What release 12 holds no group for.
  template <class T>
  void noteLosses(const T& e) {
    if constexpr (std::is_same_v<T, Hatch>) return;  // left out whole
    if constexpr (std::is_same_v<T, Ellipse> || std::is_same_v<T, Spline> ||
                  std::is_same_v<T, MultiLine> || std::is_same_v<T, MultiLeader>)
      return;  // not saved at all
    const EntityProperties& p = propertiesOf(e);
    if (p.lineweight != kLineweightByLayer) ++lineweights_;
    if (p.linetypeScale != 0) ++linetypeScales_;
  }

  const Drawing& d_;
  GroupWriter& w_;
  const Insert* pendingInsert_ = nullptr;
  const Insert* attributesOpen_ = nullptr;
  EntityKey key_{};        // of the entity being written
  EntityKey insertKey_{};  // of the INSERT that waits or holds attributes
  std::size_t mtexts_ = 0;
  std::size_t mtextLines_ = 0;
  std::size_t orphans_ = 0;
  std::size_t lineweights_ = 0;
  std::size_t linetypeScales_ = 0;
  std::size_t hatches_ = 0;
  std::size_t ellipses_ = 0;
  std::size_t subdivisionMeshes_ = 0;
  std::size_t multiLines_ = 0;
  std::size_t multiLeaders_ = 0;
  std::size_t otherDimensions_ = 0;
  std::size_t splines_ = 0;
  std::size_t tables_ = 0;
  std::size_t leaders_ = 0;
  std::size_t images_ = 0;
  std::size_t wipeouts_ = 0;
};

EntitySaver::EntitySaver(const Drawing& drawing, GroupWriter& out)
    : writer_(std::make_unique<Writer>(drawing, out)) {}
EntitySaver::~EntitySaver() = default;

void EntitySaver::write(const EntityList& list, std::uint32_t container) {
  writer_->writeEntities(list, container);
}

std::string EntitySaver::losses() const { return writer_->losses(); }

}  // namespace standin
