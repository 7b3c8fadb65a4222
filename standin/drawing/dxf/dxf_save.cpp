// Saving drawings as release-12 ASCII DXF: reals written exactly and
// independent of the locale, every group the drawing holds, and write
// errors noticed. What release 12 cannot hold is counted for the report.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "angles.h"
#include "drawing_files.h"
#include "dxf_group_writer.h"
#include "dxf_save_mesh.h"
#include "dxf_save_mtext.h"
#include "finite_entities.h"
#include "mesh_shapes.h"
#include "names.h"
#include "text_codec.h"

namespace standin {
namespace {

// *Model_Space and *Paper_Space (and *Paper_Space0 ...): the layouts' blocks.
bool isLayoutBlock(std::wstring_view name) {
  std::wstring upper = upperName(name);
  return upper.rfind(L"*MODEL_SPACE", 0) == 0 || upper.rfind(L"*PAPER_SPACE", 0) == 0;
}

const wchar_t* const kTransparencyApplication = L"AcCmTransparency";

class Saver {
 public:
  Saver(const Drawing& drawing, GroupWriter& out) : d_(drawing), w_(out) {}

  void write() {
    w_.text(0, "SECTION");
    w_.text(2, "HEADER");
    w_.text(9, "$ACADVER");
    w_.text(1, "AC1009");
    w_.text(9, "$DWGCODEPAGE");
    w_.text(3, "ANSI_1252");
    w_.text(9, "$LTSCALE");
    w_.real(40, d_.linetypeScale);
    w_.text(9, "$PDMODE");
    w_.integer(70, d_.pointMode);
    w_.text(9, "$PDSIZE");
    w_.real(40, d_.pointSize);
    w_.text(9, "$CLAYER");
    w_.text(8, encodeDxfText(d_.layers().find(d_.currentLayer) ? d_.currentLayer : L"0"));
    w_.text(9, "$FILLMODE");
    w_.integer(70, d_.fillMode ? 1 : 0);
    w_.text(0, "ENDSEC");
    w_.text(0, "SECTION");
    w_.text(2, "TABLES");
    writeViewport();
    writeLinetypes();
    writeLayers();
    writeStyles();
    table("VIEW", 0);
    w_.text(0, "ENDTAB");
    table("UCS", 0);
    w_.text(0, "ENDTAB");
    // Layers' transparency is data of its own application.
    bool transparentLayers = false;
    for (std::size_t i = 0; i < d_.layers().size(); ++i)
      if (d_.layers()[i].transparency != 0) transparentLayers = true;
    bool registered = d_.extras.findApplication(kTransparencyApplication).has_value();
    bool addApplication = transparentLayers && !registered;
    table("APPID", d_.extras.applicationCount() + (addApplication ? 1 : 0));
    for (std::size_t i = 0; i < d_.extras.applicationCount(); ++i) {
      w_.text(0, "APPID");
      w_.text(2, encodeDxfText(d_.extras.applicationName(i)));
      w_.integer(70, 0);
    }
    if (addApplication) {
      w_.text(0, "APPID");
      w_.text(2, "AcCmTransparency");
      w_.integer(70, 0);
    }
    w_.text(0, "ENDTAB");
    w_.text(0, "ENDSEC");
    w_.text(0, "SECTION");
    w_.text(2, "BLOCKS");
    for (std::size_t i = 0; i < d_.blocks().size(); ++i) {
      const Block& block = d_.blocks()[i];
      // Only named by references: reading skips their definitions, so one
      // written here would move in the table and change the next save.
      if (isLayoutBlock(block.name)) continue;
      std::string name = encodeDxfText(block.name);
      w_.text(0, "BLOCK");
      w_.text(8, "0");
      w_.text(2, name);
      w_.integer(70, 0);
      w_.point(10, block.base);
      w_.text(3, name);
      w_.text(1, "");
      writeEntities(block.entities, static_cast<std::uint32_t>(i + 1));
      w_.text(0, "ENDBLK");
      w_.text(8, "0");
    }
    w_.text(0, "ENDSEC");
    w_.text(0, "SECTION");
    w_.text(2, "ENTITIES");
    writeEntities(d_.modelSpace(), 0);
    w_.text(0, "ENDSEC");
    w_.text(0, "EOF");
  }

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
    note(otherDimensions_,
         "ARC_DIMENSION or LARGE_RADIAL_DIMENSION saved as DIMENSION of its block");
    note(images_, "IMAGE not saved");
    note(wipeouts_, "WIPEOUT not saved");
    return out;
  }

 private:
  void table(const char* name, std::size_t count) {
    w_.text(0, "TABLE");
    w_.text(2, name);
    w_.integer(70, static_cast<long>(count));
  }

  void writeViewport() {
    table("VPORT", 1);
    w_.text(0, "VPORT");
    w_.text(2, "*ACTIVE");
    w_.integer(70, 0);
    w_.real(10, 0.0);
    w_.real(20, 0.0);
    w_.real(11, 1.0);
    w_.real(21, 1.0);
    w_.real(12, 0.0);
    w_.real(22, 0.0);
    w_.real(40, 10.0);
    w_.real(41, 1.0);
    w_.text(0, "ENDTAB");
  }

  void writeLinetypes() {
    const NameTable<Linetype>& linetypes = d_.linetypes();
    table("LTYPE", linetypes.size() - 2);  // release 12 lists no BYLAYER, BYBLOCK
    for (std::size_t i = 0; i < linetypes.size(); ++i) {
      if (i == kByLayer || i == kByBlock) continue;
      const Linetype& linetype = linetypes[i];
      double length = 0;
      for (double element : linetype.pattern) length += std::fabs(element);
      w_.text(0, "LTYPE");
      w_.text(2, encodeDxfText(linetype.name));
      w_.integer(70, 0);
      w_.text(3, encodeDxfText(linetype.description));
      w_.integer(72, 65);
      w_.integer(73, static_cast<long>(linetype.pattern.size()));
      w_.real(40, length);
      for (double element : linetype.pattern) w_.real(49, element);
    }
    w_.text(0, "ENDTAB");
  }

  void writeLayers() {
    const NameTable<Layer>& layers = d_.layers();
    table("LAYER", layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& layer = layers[i];
      w_.text(0, "LAYER");
      w_.text(2, encodeDxfText(layer.name));
      w_.integer(70, layer.flags);
      w_.integer(62, layer.colour);
      if (layer.trueColour != 0) w_.integer(420, static_cast<long>(layer.trueColour & 0xFFFFFF));
      w_.text(6, linetypeName(layer.linetype));
      if (layer.transparency != 0) {
        w_.text(1001, "AcCmTransparency");
        w_.integer(1071, static_cast<long>(layer.transparency));
      }
    }
    w_.text(0, "ENDTAB");
  }

  void writeStyles() {
    const NameTable<TextStyle>& styles = d_.styles();
    table("STYLE", styles.size());
    for (std::size_t i = 0; i < styles.size(); ++i) {
      const TextStyle& s = styles[i];
      w_.text(0, "STYLE");
      w_.text(2, encodeDxfText(s.name));
      w_.integer(70, s.flags);
      w_.real(40, s.fixedHeight);
      w_.real(41, s.widthFactor);
      w_.real(50, s.obliqueAngle);
      w_.integer(71, s.generation);
      w_.real(42, 2.5);
      w_.text(3, encodeDxfText(s.font));
      w_.text(4, encodeDxfText(s.bigFont));
    }
    w_.text(0, "ENDTAB");
  }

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

  void write(const EntityList&, const MultiLine&) { ++multiLines_; }  // release 12 has none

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
                  std::is_same_v<T, MultiLine>)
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
  std::size_t otherDimensions_ = 0;
  std::size_t splines_ = 0;
  std::size_t tables_ = 0;
  std::size_t leaders_ = 0;
  std::size_t images_ = 0;
  std::size_t wipeouts_ = 0;
};

}  // namespace

namespace {

// A number that is not finite would be written as no reader takes back, so
// such a drawing is refused before its file is touched.
bool findNonFinite(const Drawing& drawing, std::string& error) {
  auto check = [&](const EntityList& list, std::uint32_t container) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list.erased(i) || entityIsFinite(list, i)) continue;
      char handle[24];
      std::snprintf(handle, sizeof handle, "%llX",
                    static_cast<unsigned long long>(
                        drawing.extras.handleOf({container, static_cast<std::uint32_t>(i), 0})));
      error = std::string("not saved: the entity with handle ") + handle +
              (container == 0 ? "" : " in block " + toUtf8(drawing.blocks()[container - 1].name)) +
              " holds a number that is not finite";
      return true;
    }
    return false;
  };
  if (check(drawing.modelSpace(), 0)) return true;
  for (std::uint32_t b = 0; b < drawing.blocks().size(); ++b)
    if (check(drawing.blocks()[b].entities, b + 1)) return true;
  return false;
}

}  // namespace

namespace {

// A kind as the file named it, its control bytes escaped: the report goes to
// a terminal.
std::string printable(const std::string& kind) {
  std::string out;
  for (char c : kind) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F && c != '\\') {
      out += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
  }
  return out;
}

}  // namespace

bool saveDrawing(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
                 std::string* notSaved) {
  if (findNonFinite(drawing, error)) return false;
  GroupWriter out(path);
  if (!out.opened()) {
    error = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  Saver saver(drawing, out);
  saver.write();
  if (!out.finish()) {
    error = "writing " + path.string() + " failed: " + std::strerror(errno);
    return false;
  }
  if (notSaved != nullptr) {
    notSaved->clear();
    for (const auto& [kind, count] : drawing.notKept)
      *notSaved += (notSaved->empty() ? "" : ", ") + std::to_string(count) + " " + printable(kind);
    std::string lost = saver.losses();
    if (!lost.empty()) *notSaved += (notSaved->empty() ? "" : ", ") + lost;
  }
  return true;
}

bool saveDrawingText(const Drawing& drawing, std::string& text, std::string& error) {
  text.clear();
  if (findNonFinite(drawing, error)) return false;
  GroupWriter out(text);
  Saver saver(drawing, out);
  saver.write();
  return out.finish();
}

}  // namespace standin
