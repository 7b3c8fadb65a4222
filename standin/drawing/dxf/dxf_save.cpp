// Saving drawings as release-12 ASCII DXF: the header, the tables, the
// blocks and model space (their entities in dxf_save_entities.cpp), write
// errors noticed, and the report of what the file does not hold as read.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "drawing_files.h"
#include "dxf_group_writer.h"
#include "dxf_save_entities.h"
#include "finite_entities.h"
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
  Saver(const Drawing& drawing, GroupWriter& out) : d_(drawing), w_(out), entities_(drawing, out) {}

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
      entities_.write(block.entities, static_cast<std::uint32_t>(i + 1));
      w_.text(0, "ENDBLK");
      w_.text(8, "0");
    }
    w_.text(0, "ENDSEC");
    w_.text(0, "SECTION");
    w_.text(2, "ENTITIES");
    entities_.write(d_.modelSpace(), 0);
    w_.text(0, "ENDSEC");
    w_.text(0, "EOF");
  }

  std::string losses() const { return entities_.losses(); }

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
  const Drawing& d_;
  GroupWriter& w_;
  EntitySaver entities_;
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
