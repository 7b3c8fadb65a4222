// Opening DXF files with dxflib. We read the file's lines ourselves and hand
// dxflib one group at a time: that keeps pairs in step whatever a line's
// length, refuses binary files, and passes on only the objects we keep, so
// that dxflib's handling of other objects (and of a malformed LWPOLYLINE)
// cannot go wrong on odd input. dxflib drops LWPOLYLINE widths; we collect
// those on the way.
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <istream>
#include <locale>
#include <new>
#include <optional>
#include <set>
#include <utility>

#include "angles.h"
#include "drawing_files.h"
#include "dxf_lines.h"
#include "dxf_open_annotations.h"
#include "host.h"
#include "text_codec.h"

namespace standin {
namespace {

constexpr std::size_t kLongestValue = 1000;  // within dxflib's line limit of 1024
constexpr std::uint32_t kMostNames = 65535;  // linetype and style slots

enum class Section { Header, Tables, Blocks, Entities, Other };

bool isEntity(std::string_view type) {
  static const char* const kKept[] = {"LINE",   "CIRCLE",   "ARC",      "POINT",  "TEXT",
                                      "INSERT", "POLYLINE", "VERTEX",   "SEQEND", "LWPOLYLINE",
                                      "MTEXT",  "ATTRIB",   "DIMENSION"};
  for (const char* k : kKept)
    if (type == k) return true;
  return false;
}

bool kept(Section section, std::string_view type) {
  switch (section) {
    case Section::Tables:
      return type == "LAYER" || type == "LTYPE" || type == "STYLE";
    case Section::Blocks:
      return type == "BLOCK" || type == "ENDBLK" || isEntity(type);
    case Section::Entities:
      return isEntity(type);
    default:
      return false;
  }
}

// Receives dxflib's objects and stores them in the drawing.
class Loader : public DL_CreationAdapter {
 public:
  Loader(Drawing& drawing, DL_Dxf& dxf) : d_(drawing), dxf_(dxf) {}

  // Told by the reader, between groups.
  void enterSection(Section section) {
    target_ = section == Section::Entities ? kModelSpace : kNowhere;
  }
  void beginBlockObject() {
    target_ = kNowhere;
    skipped_ = kOutsideBlocks;
  }
  void beginObject() {
    dashes_.clear();
    mtextChunks_.clear();
  }
  // The object dxflib is about to hand over is an LWPOLYLINE with these
  // vertex widths.
  void closingObject(bool lightweight, std::vector<std::pair<double, double>> widths) {
    closingLightweight_ = lightweight;
    lightweightWidths_ = std::move(widths);
  }
  // The object dxflib is about to hand over is a DIMENSION with these groups.
  void closingDimension(std::string groups) { dimensionGroups_ = std::move(groups); }
  void finish() { finishPolyline(); }
  void setLinetypeScale(double scale) {
    if (scale > 0) d_.linetypeScale = scale;
  }
  // An entity of a kind the drawing does not keep.
  void notKept(const std::string& type) { ++d_.notKept[type]; }

  void addLayer(const DL_LayerData& data) override {
    Layer& layer = d_.layers()[d_.layers().intern(decodeDxfText(data.name))];
    int colour = attributes.getColor();
    if (colour == 0 || colour == 256 || colour < -255 || colour > 255) colour = 7;
    if (data.off && colour > 0) colour = -colour;
    layer.colour = static_cast<std::int16_t>(colour);
    layer.flags = static_cast<std::int16_t>(data.flags & 0x7F);
    std::uint16_t linetype = linetypeOf(attributes.getLinetype());
    layer.linetype = linetype == kByLayer || linetype == kByBlock ? kContinuous : linetype;
    int lineweight = dxf_.getIntValue(370, kLineweightDefault);
    layer.lineweight =
        static_cast<std::int16_t>(lineweight >= 0 && lineweight <= 211 ? lineweight : -3);
  }

  void addLinetypeDash(double length) override { dashes_.push_back(length); }

  void addLinetype(const DL_LinetypeData& data) override {
    std::uint16_t index = linetypeOf(data.name);
    if (index == kByLayer) return;  // no room left
    Linetype& linetype = d_.linetypes()[index];
    linetype.description = decodeDxfText(data.description);
    linetype.pattern = dashes_;
  }

  void addTextStyle(const DL_StyleData& data) override {
    std::uint16_t index = styleOf(data.name);
    if (index == kStandardStyle && !sameName(data.name, "STANDARD")) return;
    TextStyle& style = d_.styles()[index];
    style.font = decodeDxfText(data.primaryFontFile);
    style.bigFont = decodeDxfText(data.bigFontFile);
    style.fixedHeight = data.fixedTextHeight;
    style.widthFactor = data.widthFactor > 0 ? data.widthFactor : 1;
    style.obliqueAngle = data.obliqueAngle;
    style.flags = static_cast<std::int16_t>(data.flags & 0x7F);
    style.generation = static_cast<std::int16_t>(data.textGenerationFlags);
  }

  void addBlock(const DL_BlockData& data) override {
    std::string upper = data.name;
    for (char& c : upper)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper.rfind("*PAPER_SPACE", 0) == 0) skipped_ = kPaperSpace;
    if (upper.rfind("*MODEL_SPACE", 0) == 0 || upper.rfind("*PAPER_SPACE", 0) == 0) return;
    std::uint32_t index = d_.blocks().intern(decodeDxfText(data.name));
    Block& block = d_.blocks()[index];
    if (block.defined) {  // a second definition of a name: the first stays
      skipped_ = kRepeatedBlocks;
      return;
    }
    block.defined = true;
    block.base = Point3{data.bpx, data.bpy, data.bpz};
    target_ = static_cast<long>(index);
  }

  void endBlock() override {
    finishPolyline();
    target_ = kNowhere;
    skipped_ = kOutsideBlocks;
  }

  void addLine(const DL_LineData& data) override {
    if (EntityList* list = take())
      list->add(Line{properties(), {data.x1, data.y1, data.z1}, {data.x2, data.y2, data.z2}});
  }

  void addCircle(const DL_CircleData& data) override {
    if (EntityList* list = take())
      list->add(Circle{properties(), {data.cx, data.cy, data.cz}, data.radius, extrusion()});
  }

  void addArc(const DL_ArcData& data) override {
    if (EntityList* list = take())
      list->add(Arc{properties(),
                    {data.cx, data.cy, data.cz},
                    data.radius,
                    radiansOf(data.angle1),
                    radiansOf(data.angle2),
                    extrusion()});
  }

  void addPoint(const DL_PointData& data) override {
    if (EntityList* list = take())
      list->add(PointEntity{properties(), {data.x, data.y, data.z}, dxf_.getRealValue(39, 0)});
  }

  void addInsert(const DL_InsertData& data) override {
    EntityList* list = take();
    if (list == nullptr) return;
    EntityProperties props = properties();  // before the block table may grow
    std::uint32_t block = d_.blocks().intern(decodeDxfText(data.name));
    list = entities();
    Insert insert{props,      block,   {data.ipx, data.ipy, data.ipz},
                  data.sx,    data.sy, radiansOf(data.angle),
                  extrusion()};
    insert.columns = static_cast<std::uint16_t>(std::clamp(data.cols, 1, 32767));
    insert.rows = static_cast<std::uint16_t>(std::clamp(data.rows, 1, 32767));
    insert.columnSpacing = std::isfinite(data.colSp) ? data.colSp : 0;
    insert.rowSpacing = std::isfinite(data.rowSp) ? data.rowSp : 0;
    list->add(insert);
  }

  void addText(const DL_TextData& data) override {
    EntityList* list = take();
    if (list == nullptr) return;
    Text text;
    text.properties = properties();
    text.style = data.style.empty() ? kStandardStyle : styleOf(data.style);
    text.generation = static_cast<std::int16_t>(data.textGenerationFlags);
    text.horizontal = static_cast<std::int16_t>(data.hJustification);
    text.vertical = static_cast<std::int16_t>(data.vJustification);
    text.insertion = Point3{data.ipx, data.ipy, data.ipz};
    text.alignment = std::isfinite(data.apx) && std::isfinite(data.apy)
                         ? Point3{data.apx, data.apy, std::isfinite(data.apz) ? data.apz : 0}
                         : text.insertion;
    text.height = data.height;
    text.widthFactor = data.xScaleFactor;
    text.rotation = radiansOf(dxf_.getRealValue(50, 0));  // dxflib's own radians differ
    text.extrusion = extrusion();
    list->add(text, toUtf8(decodeDxfText(data.text)));
  }

  void addMTextChunk(const std::string& text) override { mtextChunks_ += text; }
  void addMText(const DL_MTextData& data) override {
    std::string value = std::move(mtextChunks_) + data.text;
    mtextChunks_.clear();
    if (EntityList* list = entities())
      list->add(
          mtextOf(data, properties(), data.style.empty() ? kStandardStyle : styleOf(data.style)),
          toUtf8(decodeDxfText(value)));
  }

  void addAttribute(const DL_AttributeData& data) override {
    if (EntityList* list = entities())
      list->add(
          attributeOf(data, properties(), data.style.empty() ? kStandardStyle : styleOf(data.style),
                      dxf_.getIntValue(70, 0)),
          toUtf8(decodeDxfText(data.tag)), toUtf8(decodeDxfText(data.text)));
  }

  // Every kind of dimension is kept alike: its block and its groups.
  void addDimension() {
    if (entities() == nullptr) return;
    EntityProperties props = properties();  // before the block table may grow
    std::wstring name = decodeDxfText(dxf_.getStringValue(2, ""));
    std::uint32_t block = name.empty() ? kNoBlock : d_.blocks().intern(name);
    entities()->add(Dimension{props, block}, dimensionGroups_);
  }
  void addDimAlign(const DL_DimensionData&, const DL_DimAlignedData&) override { addDimension(); }
  void addDimLinear(const DL_DimensionData&, const DL_DimLinearData&) override { addDimension(); }
  void addDimRadial(const DL_DimensionData&, const DL_DimRadialData&) override { addDimension(); }
  void addDimDiametric(const DL_DimensionData&, const DL_DimDiametricData&) override {
    addDimension();
  }
  void addDimAngular(const DL_DimensionData&, const DL_DimAngular2LData&) override {
    addDimension();
  }
  void addDimAngular3P(const DL_DimensionData&, const DL_DimAngular3PData&) override {
    addDimension();
  }
  void addDimOrdinate(const DL_DimensionData&, const DL_DimOrdinateData&) override {
    addDimension();
  }

  void addPolyline(const DL_PolylineData& data) override {
    finishPolyline();
    if (take() == nullptr) return;
    if ((data.flags & (16 | 64)) != 0) {
      notKept("polygon meshes");
      return;
    }
    Pending pending;
    pending.target = target_;
    Polyline& header = pending.header;
    header.properties = properties();
    header.flags = static_cast<std::int16_t>(data.flags);
    header.thickness = dxf_.getRealValue(39, 0);
    header.extrusion = extrusion();
    if (closingLightweight_) {
      header.startWidth = header.endWidth = dxf_.getRealValue(43, 0);
      header.elevation = data.elevation;
    } else {
      header.startWidth = dxf_.getRealValue(40, 0);
      header.endWidth = dxf_.getRealValue(41, 0);
      header.elevation = dxf_.getRealValue(30, 0);
    }
    pending.lightweight = closingLightweight_;
    pending_ = std::move(pending);
  }

  void addVertex(const DL_VertexData& data) override {
    if (!pending_) return;
    const Polyline& header = pending_->header;
    Vertex vertex{{data.x, data.y, data.z}, data.bulge, header.startWidth, header.endWidth};
    if (pending_->lightweight) {
      vertex.location.z = header.elevation;
      std::size_t k = pending_->vertices.size();
      if (k < lightweightWidths_.size() &&
          (lightweightWidths_[k].first != 0 || lightweightWidths_[k].second != 0)) {
        vertex.startWidth = lightweightWidths_[k].first;
        vertex.endWidth = lightweightWidths_[k].second;
      }
    } else {
      vertex.startWidth = dxf_.getRealValue(40, header.startWidth);
      vertex.endWidth = dxf_.getRealValue(41, header.endWidth);
    }
    pending_->vertices.push_back(vertex);
  }

  void endEntity() override { finishPolyline(); }
  void endSequence() override { finishPolyline(); }

 private:
  static constexpr long kNowhere = -2;
  static constexpr long kModelSpace = -1;

  struct Pending {
    Polyline header;
    std::vector<Vertex> vertices;
    long target = kNowhere;
    bool lightweight = false;
  };

  // Why entities go nowhere when they do.
  static constexpr const char* kOutsideBlocks = "outside any block";
  static constexpr const char* kPaperSpace = "in paper space";
  static constexpr const char* kRepeatedBlocks = "in repeated block definitions";

  std::uint16_t extrusion() {
    Point3 e{dxf_.getRealValue(210, 0), dxf_.getRealValue(220, 0), dxf_.getRealValue(230, 1)};
    if (!std::isfinite(e.x) || !std::isfinite(e.y) || !std::isfinite(e.z)) return kWorldZ;
    return d_.internExtrusion(e);
  }

  static bool sameName(const std::string& a, const char* b) {
    return upperName(decodeDxfText(a)) == upperName(decodeDxfText(b));
  }

  EntityList* listOf(long target) {
    if (target == kModelSpace) return &d_.modelSpace();
    if (target >= 0) return &d_.blocks()[static_cast<std::size_t>(target)].entities;
    return nullptr;
  }

  // Where the entity dxflib hands over goes; null: nowhere (paper space,
  // outside a named block).
  EntityList* entities() {
    if (attributes.isInPaperSpace()) return nullptr;
    return listOf(target_);
  }

  // entities(), once for each entity, counting it when it goes nowhere.
  EntityList* take() {
    EntityList* list = entities();
    if (list == nullptr) notKept(attributes.isInPaperSpace() ? kPaperSpace : skipped_);
    return list;
  }

  void finishPolyline() {
    if (!pending_) return;
    Pending pending = std::move(*pending_);
    pending_.reset();
    if (EntityList* list = listOf(pending.target))
      list->add(pending.header, pending.vertices.data(), pending.vertices.size());
  }

  // A name of a table that holds at most kMostNames records; kByLayer (or
  // STANDARD) once it is full.
  template <class T>
  std::uint16_t limitedIntern(NameTable<T>& table, const std::string& name, std::uint16_t full) {
    std::wstring wide = decodeDxfText(name);
    std::optional<std::uint32_t> found = table.find(wide);
    if (found) return static_cast<std::uint16_t>(*found);
    if (wide.empty() || table.size() >= kMostNames) return full;
    return static_cast<std::uint16_t>(table.intern(wide));
  }
  std::uint16_t linetypeOf(const std::string& name) {
    return limitedIntern(d_.linetypes(), name, kByLayer);
  }
  std::uint16_t styleOf(const std::string& name) {
    return limitedIntern(d_.styles(), name, kStandardStyle);
  }

  EntityProperties properties() {
    EntityProperties p;
    std::wstring layer = decodeDxfText(attributes.getLayer());
    p.layer = d_.layers().intern(layer.empty() ? std::wstring(L"0") : layer);
    p.linetype = linetypeOf(attributes.getLinetype());
    int colour = attributes.getColor();
    p.colour = static_cast<std::int16_t>(colour >= 0 && colour <= 256 ? colour : kColourByLayer);
    int lineweight = dxf_.getIntValue(370, kLineweightByLayer);
    p.lineweight =
        static_cast<std::int16_t>(lineweight >= -3 && lineweight <= 211 ? lineweight : -1);
    p.linetypeScale = d_.entityScaleIndex(dxf_.getRealValue(48, 1.0));
    return p;
  }

  Drawing& d_;
  DL_Dxf& dxf_;
  long target_ = kModelSpace;
  const char* skipped_ = kOutsideBlocks;
  std::vector<double> dashes_;
  bool closingLightweight_ = false;
  std::vector<std::pair<double, double>> lightweightWidths_;
  std::optional<Pending> pending_;
  std::string mtextChunks_;
  std::string dimensionGroups_;
};

// The file's groups as dxflib reads them, one pair at a time: only the
// objects we keep, values cut to dxflib's line length. dxflib asks for the
// next pair only once it has dealt with the last one, so the loader's state
// can follow the file exactly.
class PairStream : public std::streambuf {
 public:
  PairStream(LineReader& lines, Loader& loader, std::uintmax_t fileSize)
      : lines_(lines), loader_(loader), fileSize_(fileSize) {}

  const std::string& error() const { return error_; }
  long pairs() const { return pairs_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!nextPair()) return traits_type::eof();
    setg(out_.data(), out_.data(), out_.data() + out_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  void serve(long code, std::string_view value) {
    out_ = std::to_string(code);
    out_.push_back('\n');
    out_.append(value);
    out_.push_back('\n');
  }

  bool nextPair() {
    if (objectBegun_) {  // dxflib has handed over the object before it
      objectBegun_ = false;
      loader_.beginObject();
      if (objectType_ == "BLOCK" && section_ == Section::Blocks) loader_.beginBlockObject();
      if (keep_ && objectType_ == "LWPOLYLINE") {
        // A vertex count first, so that dxflib never uses the last one's.
        lightweightCount_ = 0;
        serve(90, "0");
        return true;
      }
    }
    if (finished_) return false;
    for (;;) {
      long code = 0;
      if (!lines_.next(codeLine_)) {
        value_ = "EOF";
        code = 0;
      } else if (!parseInteger(codeLine_, code)) {
        error_ = "line " + std::to_string(lines_.number()) + ": a group code was expected";
        return false;
      } else if (!lines_.next(value_)) {
        error_ = "the file ends after a group code";
        return false;
      } else {
        ++pairs_;
      }
      if (code == 0) return beginObject(std::string(trim(value_)));
      if (objectType_ == "SECTION" && code == 2) {
        std::string_view name = trim(value_);
        section_ = name == "HEADER"     ? Section::Header
                   : name == "TABLES"   ? Section::Tables
                   : name == "BLOCKS"   ? Section::Blocks
                   : name == "ENTITIES" ? Section::Entities
                                        : Section::Other;
        loader_.enterSection(section_);
        continue;
      }
      if (section_ == Section::Header) {
        headerGroup(code, value_);
        continue;
      }
      // An embedded object (group 101 on) repeats the entity's codes.
      if (code == 101) embedded_ = true;
      if (keep_ && !embedded_) noteDropped(code, value_);
      if (!keep_ || code < 1 || code >= 1000 || embedded_) continue;
      if (value_.size() > kLongestValue) value_.resize(kLongestValue);
      if (objectType_ == "LWPOLYLINE" && !lightweightGroup(code, value_)) continue;
      if (objectType_ == "DIMENSION") dimension_.add(code, value_);
      serve(code, value_);
      return true;
    }
  }

  // Groups of a kept entity that the drawing does not hold, counted once an
  // entity.
  void noteDropped(long code, std::string_view value) {
    const char* what = nullptr;
    if (code == 39 &&
        (objectType_ == "LINE" || objectType_ == "CIRCLE" || objectType_ == "ARC" ||
         objectType_ == "TEXT") &&
        parseReal(value) != 0)
      what = "thicknesses of lines, circles, arcs and texts";
    else if (code >= 420 && code <= 439)
      what = "true colours";
    else if (code >= 1000 && code <= 1071)
      what = "entities' extended data";
    if (what == nullptr || noted_.count(what) != 0) return;
    noted_.insert(what);
    loader_.notKept(what);
  }

  bool beginObject(std::string type) {
    noted_.clear();
    loader_.closingObject(keep_ && objectType_ == "LWPOLYLINE", std::move(widths_));
    widths_.clear();
    loader_.closingDimension(dimension_.take());
    dimension_.clear();
    if (type == "EOF") finished_ = true;
    objectType_ = std::move(type);
    keep_ = kept(section_, objectType_);
    embedded_ = false;
    if (!keep_ && (section_ == Section::Entities || section_ == Section::Blocks) &&
        !objectType_.empty() && objectType_ != "SECTION" && objectType_ != "ENDSEC" &&
        objectType_ != "EOF")
      loader_.notKept(objectType_);
    objectBegun_ = true;
    serve(0, keep_ || finished_ ? objectType_ : std::string());
    return true;
  }

  // The header variables the drawing keeps.
  void headerGroup(long code, const std::string& value) {
    if (code == 9)
      variable_ = std::string(trim(value));
    else if (code == 40 && variable_ == "$LTSCALE")
      loader_.setLinetypeScale(parseReal(value));
  }

  // Keeps dxflib's LWPOLYLINE vertex array in bounds, and notes the widths.
  bool lightweightGroup(long code, std::string& value) {
    switch (code) {
      case 90: {
        long count = 0;
        if (!parseInteger(value, count) || count < 0) count = 0;
        // Each vertex takes some bytes of the file; more cannot be there.
        auto most = static_cast<long>(std::min<std::uintmax_t>(fileSize_ / 8 + 1, 1 << 24));
        lightweightCount_ = std::min(count, most);
        value = std::to_string(lightweightCount_);
        return true;
      }
      case 10:
        widths_.emplace_back(0.0, 0.0);
        return true;
      case 40:
        if (!widths_.empty()) widths_.back().first = parseReal(value);
        return true;
      case 41:
        if (!widths_.empty()) widths_.back().second = parseReal(value);
        return true;
      case 42:  // a bulge before any vertex would land before dxflib's array
        return lightweightCount_ > 0 && !widths_.empty();
      default:
        return true;
    }
  }

  LineReader& lines_;
  Loader& loader_;
  std::uintmax_t fileSize_;
  std::string codeLine_;
  std::string value_;
  std::string out_;
  std::string error_;
  long pairs_ = 0;
  bool finished_ = false;
  Section section_ = Section::Entities;  // files without sections hold entities
  std::string objectType_;
  bool keep_ = false;
  bool embedded_ = false;
  bool objectBegun_ = false;
  long lightweightCount_ = 0;
  std::vector<std::pair<double, double>> widths_;
  DimensionGroups dimension_;
  std::string variable_;
  std::set<std::string_view> noted_;
};

// dxflib reads reals through streams of the global C++ locale. Where that
// reads them as the classic locale does (the console never sets it),
// nothing is touched; otherwise the classic one stands in while reading,
// and then the C++ and the C locale both go back exactly as they were:
// setting the C++ locale also sets every C category.
class ClassicLocale {
 public:
  ClassicLocale() {
    const auto& numbers = std::use_facet<std::numpunct<char>>(std::locale());
    if (numbers.decimal_point() == '.' && numbers.grouping().empty()) return;
    const char* c = std::setlocale(LC_ALL, nullptr);
    cLocale_ = c != nullptr ? c : "C";
    previous_ = std::locale::global(std::locale::classic());
  }
  ~ClassicLocale() {
    if (!previous_) return;
    std::locale::global(*previous_);
    std::setlocale(LC_ALL, cLocale_.c_str());
  }
  ClassicLocale(const ClassicLocale&) = delete;
  ClassicLocale& operator=(const ClassicLocale&) = delete;

 private:
  std::optional<std::locale> previous_;
  std::string cLocale_;
};

bool readInto(std::FILE* file, std::uintmax_t size, Drawing& drawing, std::string& error) {
  char head[22] = {};
  std::size_t got = std::fread(head, 1, sizeof head, file);
  if (got >= 18 && std::memcmp(head, "AutoCAD Binary DXF", 18) == 0) {
    error = "binary DXF files are not supported";
    return false;
  }
  std::rewind(file);
  ClassicLocale classic;
  DL_Dxf dxf;
  Loader loader(drawing, dxf);
  LineReader lines(file);
  PairStream pairs(lines, loader, size);
  std::istream in(&pairs);
  dxf.in(in, &loader);
  loader.finish();
  if (!pairs.error().empty()) {
    error = pairs.error();
    return false;
  }
  if (lines.failed()) {
    error = std::string("reading failed: ") + std::strerror(errno);
    return false;
  }
  if (pairs.pairs() == 0) {
    error = "the file holds no DXF groups";
    return false;
  }
  return true;
}

}  // namespace

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
#if defined(_WIN32)
  std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(path.c_str(), mode);
#endif
}

bool openDrawing(const std::filesystem::path& path, Drawing& drawing, std::string& error) {
  std::FILE* file = openFile(path, "rb");
  if (file == nullptr) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  std::error_code sizeError;
  std::uintmax_t size = std::filesystem::file_size(path, sizeError);
  if (sizeError) size = 0;
  Drawing loaded;
  bool ok = false;
  try {
    ok = readInto(file, size, loaded, error);
  } catch (const std::exception& e) {
    error = std::string("cannot read the file: ") + e.what();
  }
  std::fclose(file);
  if (!ok) {
    error = path.string() + ": " + error;
    return false;
  }
  loaded.observer = std::move(drawing.observer);
  drawing = std::move(loaded);
  return true;
}

}  // namespace standin
