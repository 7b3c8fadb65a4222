// The Loader's bookkeeping: names interned within their tables' limits, block definitions,
// common properties, pending polylines, and handles and extended data attached.
#include "dxf_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "text_codec.h"

namespace standin::dxf {
namespace {

// A name of a table that holds at most kMostNames records; `full` once it
// is full, and for an empty name.
template <class T>
std::uint16_t limitedIntern(NameTable<T>& table, std::string_view name, std::uint16_t full) {
  std::wstring wide = decodeDxfText(name);
  std::optional<std::uint32_t> found = table.find(wide);
  if (found) return static_cast<std::uint16_t>(*found);
  if (wide.empty() || table.size() >= kMostNames) return full;
  return static_cast<std::uint16_t>(table.intern(wide));
}

bool startsWith(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = name[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::uint16_t Loader::linetypeOf(std::string_view name) {
  return limitedIntern(d_.linetypes(), name, kByLayer);
}
std::uint16_t Loader::styleOf(std::string_view name) {
  return limitedIntern(d_.styles(), name, kStandardStyle);
}
std::uint32_t Loader::blockOf(std::string_view name) {
  return d_.blocks().intern(decodeDxfText(name));
}

void Loader::beginBlock(const ObjectGroups& g) {
  finishPolyline();
  target_ = kNowhere;
  skipped_ = kOutsideBlocks;
  std::string_view name = g.text(2);
  if (startsWith(name, "*PAPER_SPACE")) skipped_ = kPaperSpace;
  if (startsWith(name, "*MODEL_SPACE") || startsWith(name, "*PAPER_SPACE")) return;
  std::uint32_t index = blockOf(name);
  Block& block = d_.blocks()[index];
  if (block.defined) {  // a second definition of a name: the first stays
    skipped_ = kRepeatedBlocks;
    return;
  }
  block.defined = true;
  block.base = Point3{g.real(10), g.real(20), g.real(30)};
  target_ = static_cast<long>(index);
}

EntityProperties Loader::properties(const ObjectGroups& g) {
  EntityProperties p;
  std::wstring layer = decodeDxfText(g.text(8));
  p.layer = d_.layers().intern(layer.empty() ? std::wstring(L"0") : layer);
  p.linetype = linetypeOf(g.text(6));
  long colour = g.integer(62, kColourByLayer);
  p.colour = static_cast<std::int16_t>(colour >= 0 && colour <= 256 ? colour : kColourByLayer);
  long lineweight = g.integer(370, kLineweightByLayer);
  p.lineweight = static_cast<std::int16_t>(lineweight >= -3 && lineweight <= 211 ? lineweight : -1);
  p.linetypeScale = d_.entityScaleIndex(g.real(48, 1.0));
  p.invisible = g.integer(60) == 1;
  if (g.has(420))
    p.trueColour = kTrueColourSet | (static_cast<std::uint32_t>(g.integer(420)) & 0xFFFFFF);
  long transparency = g.integer(440);
  if (transparency == static_cast<long>(kTransparencyByBlock) ||
      (transparency & ~0xFFL) == static_cast<long>(kOwnTransparency))
    p.transparency = static_cast<std::uint32_t>(transparency);
  return p;
}

std::uint16_t Loader::extrusion(const ObjectGroups& g) {
  if (!g.has(210) && !g.has(220) && !g.has(230)) return kWorldZ;
  return d_.internExtrusion(Point3{g.real(210), g.real(220), g.real(230, 1)});
}

void Loader::finishPolyline() {
  if (!pending_) return;
  Pending pending = std::move(*pending_);
  pending_.reset();
  EntityList* list = listOf(pending.target);
  if (list == nullptr) return;
  auto index = static_cast<std::uint32_t>(list->size());
  list->add(pending.header, pending.vertices.data(), pending.vertices.size());
  std::uint32_t container =
      pending.target == kModelSpace ? 0 : static_cast<std::uint32_t>(pending.target + 1);
  for (const Extras& e : pending.extras) attach({container, index, e.part}, e);
  sequenceEnd_ =
      EntityKey{container, index, static_cast<std::uint32_t>(pending.vertices.size() + 1)};
}

void Loader::finish() {
  finishPolyline();
  applyMultiLineStyles(*this);
  if (std::optional<std::uint32_t> layer = d_.layers().find(currentLayer_))
    d_.currentLayer = d_.layers()[*layer].name;
}

// Points come as three groups (1010, 1020, 1030 and so on); codes that
// hold no extended data are passed over.
void Loader::extendedGroup(const Group& g) {
  if (g.code == 1001) {
    std::wstring name = decodeDxfText(trimmed(g.text));
    // Groups of a nameless application are dropped with it.
    std::uint32_t application = name.empty() ? kNoApplication : d_.extras.registerApplication(name);
    extended_.push_back(ExtendedData{application, {}});
    return;
  }
  if (extended_.empty()) return;  // groups before any application
  std::vector<ExtendedGroup>& groups = extended_.back().groups;
  int code = g.code;
  if (code >= 1020 && code <= 1033) {
    if (groups.empty() || groups.back().code != 1010 + code % 10) return;
    (code < 1030 ? groups.back().point.y : groups.back().point.z) = g.number;
    return;
  }
  ExtendedGroup x;
  x.code = static_cast<std::int16_t>(code);
  if (code == 1000 || (code >= 1002 && code <= 1005))
    x.text = decodeDxfText(g.text);
  else if (code >= 1010 && code <= 1013)
    x.point.x = g.number;
  else if (code >= 1040 && code <= 1042)
    x.real = g.number;
  else if (code == 1070 || code == 1071)
    x.integer = static_cast<std::int32_t>(std::clamp(g.number, -2147483648.0, 2147483647.0));
  else
    return;
  groups.push_back(std::move(x));
}

void Loader::keepExtras(const ObjectGroups& g, const Place& before) {
  Extras extras{0, std::string(trimmed(g.text(5))), std::move(extended_)};
  extended_.clear();
  const std::string& type = g.type();
  if (type == "SEQEND") {
    std::optional<EntityKey> end = sequenceEnd_ ? sequenceEnd_ : attributesEnd_;
    attributesEnd_.reset();
    if (end) attach(*end, extras);
    return;
  }
  // The SEQEND after an INSERT's attributes is the INSERT's part 1.
  if (type != "ATTRIB") attributesEnd_.reset();
  if (type == "INSERT" && before.known && g.integer(66) != 0)
    attributesEnd_ = EntityKey{before.container, static_cast<std::uint32_t>(before.size), 1};
  if (extras.handle.empty() && extras.data.empty()) return;
  if (type == "POLYLINE" || type == "VERTEX") {
    if (!pending_) return;
    extras.part = static_cast<std::uint32_t>(type == "POLYLINE" ? 0 : pending_->vertices.size());
    pending_->extras.push_back(std::move(extras));
    return;
  }
  if (!before.known) return;
  EntityList* list = listOf(target_);
  if (list == nullptr || list->size() <= before.size) return;
  attach({before.container, static_cast<std::uint32_t>(before.size), 0}, extras);
}

void Loader::attach(const EntityKey& key, const Extras& extras) {
  std::uint64_t handle = 0;
  const char* end = extras.handle.data() + extras.handle.size();
  if (std::from_chars(extras.handle.data(), end, handle, 16).ptr == end)
    d_.extras.setHandle(key, handle);
  for (const ExtendedData& data : extras.data)
    if (data.application != kNoApplication)
      d_.extras.setExtendedData(key, data.application, data.groups);
}

}  // namespace standin::dxf
