// Saving drawings as release-12 ASCII DXF with dxflib's writer. dxflib
// decides the file's structure; we put right what its R12 output lacks:
// reals are written exactly and independent of the locale (its own writer
// prints them with sprintf into a fixed buffer), write errors are noticed,
// and the groups it leaves out (a linetype other than BYLAYER, widths,
// thickness) are added to the entity they belong to.
#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>

#include "angles.h"
#include "drawing_files.h"
#include "render_text.h"
#include "text_codec.h"

namespace standin {
namespace {

// dxflib's writer with every value going through our own buffered file.
class ExactWriter : public DL_WriterA {
 public:
  explicit ExactWriter(const std::filesystem::path& path)
      : DL_WriterA(path.string().c_str(), DL_Codes::AC1009) {
    DL_WriterA::close();  // the base's own stream stays unused
    file_ = openFile(path, "wb");
  }
  ~ExactWriter() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  bool opened() const { return file_ != nullptr; }

  // Writes what is left; false when anything failed.
  bool finish() {
    flush();
    bool ok = !failed_ && std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }

  // The next real of group `gc` is written as `value`, whatever dxflib
  // makes of it (it converts a text's rotation by a formula of its own).
  void replaceNext(int gc, double value) {
    replacedCode_ = gc;
    replacement_ = value;
  }

  void dxfReal(int gc, double value) const override {
    if (gc == replacedCode_) {
      value = replacement_;
      replacedCode_ = -1;
    }
    char text[kRealChars];
    formatReal(value, text);
    dxfString(gc, text);
  }
  void dxfInt(int gc, int value) const override {
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
    dxfString(gc, text);
  }
  void dxfHex(int gc, int value) const override {
    char text[16];
    *std::to_chars(text, text + sizeof text - 1, static_cast<unsigned>(value), 16).ptr = '\0';
    dxfString(gc, text);
  }
  void dxfString(int gc, const char* value) const override {
    if (gc < 100) buffer_.append(gc < 10 ? "  " : " ");
    char code[16];
    buffer_.append(code, std::to_chars(code, code + sizeof code, gc).ptr);
    buffer_.push_back('\n');
    buffer_.append(value != nullptr ? value : "");
    buffer_.push_back('\n');
    if (buffer_.size() >= (1 << 16)) flush();
  }
  void dxfString(int gc, const std::string& value) const override { dxfString(gc, value.c_str()); }

 private:
  void flush() const {
    if (file_ != nullptr && !buffer_.empty() &&
        std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      failed_ = true;
    buffer_.clear();
  }

  std::FILE* file_ = nullptr;
  mutable int replacedCode_ = -1;
  double replacement_ = 0;
  mutable std::string buffer_;
  mutable bool failed_ = false;
};

class Saver {
 public:
  Saver(const Drawing& drawing, DL_Dxf& dxf, ExactWriter& out) : d_(drawing), dxf_(dxf), w_(out) {}

  void write() {
    dxf_.writeHeader(w_);
    w_.dxfString(9, "$DWGCODEPAGE");
    w_.dxfString(3, "ANSI_1252");
    w_.dxfString(9, "$LTSCALE");
    w_.dxfReal(40, d_.linetypeScale);
    w_.sectionEnd();
    w_.sectionTables();
    dxf_.writeVPort(w_);
    writeLinetypes();
    writeLayers();
    writeStyles();
    dxf_.writeView(w_);
    dxf_.writeUcs(w_);
    w_.tableAppid(1);
    dxf_.writeAppid(w_, "ACAD");
    w_.tableEnd();
    w_.sectionEnd();
    w_.sectionBlocks();
    for (std::size_t i = 0; i < d_.blocks().size(); ++i) {
      const Block& block = d_.blocks()[i];
      std::string name = encodeDxfText(block.name);
      dxf_.writeBlock(w_, DL_BlockData(name, 0, block.base.x, block.base.y, block.base.z));
      writeEntities(block.entities);
      dxf_.writeEndBlock(w_, name);
    }
    w_.sectionEnd();
    w_.sectionEntities();
    writeEntities(d_.modelSpace());
    w_.sectionEnd();
    w_.dxfEOF();
  }

 private:
  void writeLinetypes() {
    const NameTable<Linetype>& linetypes = d_.linetypes();
    w_.tableLinetypes(static_cast<int>(linetypes.size()) - 2);  // R12 lists no BYLAYER, BYBLOCK
    for (std::size_t i = 0; i < linetypes.size(); ++i) {
      if (i == kByLayer || i == kByBlock) continue;
      const Linetype& linetype = linetypes[i];
      std::vector<double> pattern = linetype.pattern;
      double length = 0;
      for (double element : pattern) length += std::fabs(element);
      dxf_.writeLinetype(
          w_, DL_LinetypeData(encodeDxfText(linetype.name), encodeDxfText(linetype.description), 0,
                              static_cast<int>(pattern.size()), length,
                              pattern.empty() ? nullptr : pattern.data()));
    }
    w_.tableEnd();
  }

  void writeLayers() {
    const NameTable<Layer>& layers = d_.layers();
    w_.tableLayers(static_cast<int>(layers.size()));
    for (std::size_t i = 0; i < layers.size(); ++i) {
      const Layer& layer = layers[i];
      std::string name = encodeDxfText(layer.name);
      DL_Attributes attributes(name, layer.colour, -1, linetypeName(layer.linetype), 1.0);
      dxf_.writeLayer(w_, DL_LayerData(name, layer.flags), attributes);
    }
    w_.tableEnd();
  }

  void writeStyles() {
    const NameTable<TextStyle>& styles = d_.styles();
    w_.tableStyle(static_cast<int>(styles.size()));
    for (std::size_t i = 0; i < styles.size(); ++i) {
      const TextStyle& s = styles[i];
      dxf_.writeStyle(w_, DL_StyleData(encodeDxfText(s.name), s.flags, s.fixedHeight, s.widthFactor,
                                       s.obliqueAngle, s.generation, 2.5, encodeDxfText(s.font),
                                       encodeDxfText(s.bigFont)));
    }
    w_.tableEnd();
  }

  std::string linetypeName(std::uint16_t index) const {
    return encodeDxfText(d_.linetypes()[index].name);
  }

  DL_Attributes attributes(const EntityProperties& p) const {
    return DL_Attributes(encodeDxfText(d_.layers()[p.layer].name), p.colour, -1,
                         linetypeName(p.linetype), 1.0);
  }
  // dxflib's R12 output writes the linetype only when it is BYLAYER.
  void finishEntity(const EntityProperties& p) {
    if (p.linetype != kByLayer) w_.dxfString(6, linetypeName(p.linetype));
  }
  // Entity coordinates other than the world's go out with their axis.
  void writeExtrusion(std::uint16_t index) {
    if (index == kWorldZ) return;
    const Point3& e = d_.extrusion(index);
    w_.dxfReal(210, e.x);
    w_.dxfReal(220, e.y);
    w_.dxfReal(230, e.z);
  }

  void writeEntities(const EntityList& list) {
    list.visit([&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, Attribute>) {
        if (pendingInsert_ != nullptr) writeInsert(*pendingInsert_, true);
      } else {
        endReference();
      }
      noteLosses(e);
      write(list, e);
    });
    endReference();
  }

  void write(const EntityList&, const Line& e) {
    dxf_.writeLine(w_, DL_LineData(e.start.x, e.start.y, e.start.z, e.end.x, e.end.y, e.end.z),
                   attributes(e.properties));
    finishEntity(e.properties);
  }

  void write(const EntityList&, const Circle& e) {
    dxf_.writeCircle(w_, DL_CircleData(e.centre.x, e.centre.y, e.centre.z, e.radius),
                     attributes(e.properties));
    writeExtrusion(e.extrusion);
    finishEntity(e.properties);
  }

  void write(const EntityList&, const Arc& e) {
    dxf_.writeArc(w_,
                  DL_ArcData(e.centre.x, e.centre.y, e.centre.z, e.radius, degreesOf(e.startAngle),
                             degreesOf(e.endAngle)),
                  attributes(e.properties));
    writeExtrusion(e.extrusion);
    finishEntity(e.properties);
  }

  void write(const EntityList&, const PointEntity& e) {
    dxf_.writePoint(w_, DL_PointData(e.location.x, e.location.y, e.location.z),
                    attributes(e.properties));
    if (e.thickness != 0) w_.dxfReal(39, e.thickness);
    finishEntity(e.properties);
  }

  void write(const EntityList& list, const Text& e) {
    std::string value = encodeDxfText(fromUtf8(list.text(e)));
    w_.replaceNext(50, degreesOf(e.rotation));
    dxf_.writeText(
        w_,
        DL_TextData(e.insertion.x, e.insertion.y, e.insertion.z, e.alignment.x, e.alignment.y,
                    e.alignment.z, e.height, e.widthFactor, e.generation, e.horizontal, e.vertical,
                    value, encodeDxfText(d_.styles()[e.style].name), e.rotation),
        attributes(e.properties));
    w_.replaceNext(-1, 0);
    writeExtrusion(e.extrusion);
    finishEntity(e.properties);
  }

  // An INSERT waits for the entity after it: attributes that follow go
  // with it.
  void write(const EntityList&, const Insert& e) { pendingInsert_ = &e; }

  void writeInsert(const Insert& e, bool withAttributes) {
    pendingInsert_ = nullptr;
    dxf_.writeInsert(
        w_,
        DL_InsertData(encodeDxfText(d_.blocks()[e.block].name), e.insertion.x, e.insertion.y,
                      e.insertion.z, e.xScale, e.yScale, 1.0, degreesOf(e.rotation), e.columns,
                      e.rows, e.columnSpacing, e.rowSpacing),
        attributes(e.properties));
    writeExtrusion(e.extrusion);
    finishEntity(e.properties);
    if (withAttributes) w_.dxfInt(66, 1);
    attributesOpen_ = withAttributes ? &e : nullptr;
  }

  // Writes the INSERT that waits, or ends its attributes.
  void endReference() {
    if (pendingInsert_ != nullptr) writeInsert(*pendingInsert_, false);
    if (attributesOpen_ != nullptr) {
      w_.dxfString(0, "SEQEND");
      w_.dxfString(8, encodeDxfText(d_.layers()[attributesOpen_->properties.layer].name));
      attributesOpen_ = nullptr;
    }
  }

  void write(const EntityList& list, const Polyline& e) {
    // The header's point holds a 2D polyline's elevation, which dxflib
    // writes as 0.
    if ((e.flags & 8) == 0) w_.replaceNext(30, e.elevation);
    dxf_.writePolyline(w_, DL_PolylineData(static_cast<int>(e.vertexCount), 0, 0, e.flags),
                       attributes(e.properties));
    w_.replaceNext(-1, 0);
    if (e.thickness != 0) w_.dxfReal(39, e.thickness);
    if (e.startWidth != 0 || e.endWidth != 0) {
      w_.dxfReal(40, e.startWidth);
      w_.dxfReal(41, e.endWidth);
    }
    writeExtrusion(e.extrusion);
    finishEntity(e.properties);
    bool threeD = (e.flags & 8) != 0;
    for (std::uint32_t k = 0; k < e.vertexCount; ++k) {
      const Vertex& v = list.vertex(e.firstVertex + k);
      dxf_.writeVertex(w_, DL_VertexData(v.location.x, v.location.y, v.location.z, v.bulge));
      if (v.startWidth != 0 || v.endWidth != 0 || e.startWidth != 0 || e.endWidth != 0) {
        w_.dxfReal(40, v.startWidth);
        w_.dxfReal(41, v.endWidth);
      }
      if (threeD) w_.dxfInt(70, 32);
    }
    dxf_.writePolylineEnd(w_);
    w_.dxfString(8, encodeDxfText(d_.layers()[e.properties.layer].name));
  }

  // An attribute after its INSERT; one without (which no file holds) is
  // saved as the text it shows.
  void write(const EntityList& list, const Attribute& e) {
    if (attributesOpen_ == nullptr) {
      write(list, e.text);
      return;
    }
    const Text& t = e.text;
    w_.entity("ATTRIB");
    w_.entityAttributes(attributes(t.properties));
    finishEntity(t.properties);
    w_.dxfReal(10, t.insertion.x);
    w_.dxfReal(20, t.insertion.y);
    w_.dxfReal(30, t.insertion.z);
    w_.dxfReal(40, t.height);
    w_.dxfString(1, encodeDxfText(fromUtf8(list.text(t))));
    w_.dxfString(2, encodeDxfText(fromUtf8(list.tag(e))));
    w_.dxfInt(70, e.flags);
    if (t.rotation != 0) w_.dxfReal(50, degreesOf(t.rotation));
    if (t.widthFactor != 1) w_.dxfReal(41, t.widthFactor);
    if (t.style != kStandardStyle) w_.dxfString(7, encodeDxfText(d_.styles()[t.style].name));
    if (t.generation != 0) w_.dxfInt(71, t.generation);
    if (t.horizontal != 0) w_.dxfInt(72, t.horizontal);
    if (t.vertical != 0) w_.dxfInt(74, t.vertical);
    if (t.horizontal != 0 || t.vertical != 0) {
      w_.dxfReal(11, t.alignment.x);
      w_.dxfReal(21, t.alignment.y);
      w_.dxfReal(31, t.alignment.z);
    }
    writeExtrusion(t.extrusion);
  }

  // A release-12 file holds no MTEXT: each of its lines becomes a TEXT
  // where a picture shows it, wrapped as there.
  void write(const EntityList& list, const MText& e) {
    const TextStyle& textStyle = d_.styles()[e.style];
    std::string style = encodeDxfText(textStyle.name);
    auto horizontal = static_cast<std::int16_t>((e.attachment - 1) % 3);
    ++mtexts_;
    for (const MTextLine& line : mtextLines(e, list.text(e), textStyle)) {
      if (line.value.empty()) continue;
      const Point3& p = line.at;
      dxf_.writeText(
          w_,
          DL_TextData(p.x, p.y, p.z, p.x, p.y, p.z, e.height, textStyle.widthFactor, 0, horizontal,
                      0, encodeDxfText(fromUtf8(line.value)), style, e.rotation),
          attributes(e.properties));
      finishEntity(e.properties);
      ++mtextLines_;
    }
  }

  void write(const EntityList& list, const Dimension& e) {
    w_.entity("DIMENSION");
    w_.entityAttributes(attributes(e.properties));
    finishEntity(e.properties);
    if (e.block != kNoBlock) w_.dxfString(2, encodeDxfText(d_.blocks()[e.block].name));
    std::string_view groups = list.groups(e);
    while (!groups.empty()) {
      std::size_t codeEnd = groups.find('\n');
      std::size_t valueEnd = groups.find('\n', codeEnd + 1);
      if (codeEnd == std::string_view::npos || valueEnd == std::string_view::npos) break;
      int code = 0;
      std::from_chars(groups.data(), groups.data() + codeEnd, code);
      std::string_view value = groups.substr(codeEnd + 1, valueEnd - codeEnd - 1);
      if (code == 1)
        w_.dxfString(code, encodeDxfText(fromUtf8(value)));
      else
        w_.dxfString(code, std::string(value));
      groups.remove_prefix(valueEnd + 1);
    }
  }

  // What release 12 holds no group for.
  template <class T>
  void noteLosses(const T& e) {
    const EntityProperties& p = properties(e);
    if (p.lineweight != kLineweightByLayer) ++lineweights_;
    if (p.linetypeScale != 0) ++linetypeScales_;
  }
  template <class T>
  static const EntityProperties& properties(const T& e) {
    return e.properties;
  }
  static const EntityProperties& properties(const Attribute& e) { return e.text.properties; }

 public:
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
    note(lineweights_ + layerLineweights, "lineweights (group 370) not saved");
    note(linetypeScales_, "entity linetype scales (group 48) not saved");
    return out;
  }

 private:
  const Drawing& d_;
  DL_Dxf& dxf_;
  ExactWriter& w_;
  const Insert* pendingInsert_ = nullptr;
  const Insert* attributesOpen_ = nullptr;
  std::size_t mtexts_ = 0;
  std::size_t mtextLines_ = 0;
  std::size_t lineweights_ = 0;
  std::size_t linetypeScales_ = 0;
};

}  // namespace

bool saveDrawing(const Drawing& drawing, const std::filesystem::path& path, std::string& error,
                 std::string* notSaved) {
  DL_Dxf dxf;
  // out() is how dxflib learns the release to write; its own writer is not
  // used.
  std::unique_ptr<DL_WriterA> probe(dxf.out(path.string().c_str(), DL_Codes::AC1009));
  if (!probe) {
    error = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  probe.reset();
  ExactWriter out(path);
  if (!out.opened()) {
    error = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  Saver saver(drawing, dxf, out);
  saver.write();
  if (!out.finish()) {
    error = "writing " + path.string() + " failed";
    return false;
  }
  if (notSaved != nullptr) {
    notSaved->clear();
    for (const auto& [kind, count] : drawing.notKept)
      *notSaved += (notSaved->empty() ? "" : ", ") + std::to_string(count) + " " + kind;
    std::string lost = saver.losses();
    if (!lost.empty()) *notSaved += (notSaved->empty() ? "" : ", ") + lost;
  }
  return true;
}

}  // namespace standin
