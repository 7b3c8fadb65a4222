// Making a dimension: its sizes from the variables and overrides, a block
// named *D with the next free number, and the DIMENSION that shows it.
#include "dimension_making.h"

#include <cmath>
#include <type_traits>

#include "command_variables.h"
#include "dimension_blocks.h"

namespace standin::commands {
namespace {

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

std::uint32_t newDimensionBlock() {
  NameTable<Block>& blocks = Drawing::current().blocks();
  for (std::size_t n = 1;; ++n) {
    std::wstring name = L"*D" + std::to_wstring(n);
    if (blocks.find(name)) continue;
    std::uint32_t index = blocks.intern(name);
    blocks[index].defined = true;
    return index;
  }
}

// The layer of definition points, made the first time, never plotted.
std::uint32_t defpointsLayer() {
  NameTable<Layer>& layers = Drawing::current().layers();
  if (std::optional<std::uint32_t> found = layers.find(L"Defpoints")) return *found;
  std::uint32_t index = layers.intern(L"Defpoints");
  layers[index].plotted = false;
  return index;
}

// A DIMENSION of the data with a new block drawn by the sizes, in a list
// of its own: the one entity there.
void drawn(DimensionData& d, const DimensionSizes& sizes, const EntityProperties& properties,
           EntityList& out) {
  Drawing& drawing = Drawing::current();
  std::uint32_t layer = defpointsLayer();
  std::uint32_t block = newDimensionBlock();
  drawDimension(drawing, d, sizes, layer, drawing.blocks()[block].entities);
  out.add(Dimension{properties, block}, dimensionGroups(d));
}

}  // namespace

DimensionSizes currentDimensionSizes() {
  DimensionSizes s;
  for (const DimensionVariable& v : dimensionVariables()) {
    if (v.kind == DimensionValue::Text)
      s.texts[v.code] = textVariable(v.name);
    else if (v.kind == DimensionValue::Real)
      s.numbers[v.code] = realVariable(v.name);
    else
      s.numbers[v.code] = shortVariable(v.name);
  }
  return s;
}

std::vector<DimensionOverride> dimensionOverrides(std::size_t index) {
  return standin::dimensionOverrides(Drawing::current().extras,
                                     {0, static_cast<std::uint32_t>(index), 0});
}

void setDimensionOverrides(std::size_t index, const std::vector<DimensionOverride>& overrides) {
  EntityExtras& extras = Drawing::current().extras;
  std::uint32_t acad = extras.registerApplication(L"ACAD");
  EntityKey key{0, static_cast<std::uint32_t>(index), 0};
  // ACAD's other groups stay; the DSTYLE list is written anew in its place.
  std::vector<ExtendedGroup> groups;
  if (const std::vector<ExtendedData>* data = extras.extendedData(key))
    for (const ExtendedData& x : *data)
      if (x.application == acad) groups = x.groups;
  std::size_t at = groups.size();  // where the list was; at the end when none
  if (auto list = dimensionStyleList(groups)) {
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(list->first),
                 groups.begin() + static_cast<std::ptrdiff_t>(list->second + 1));
    at = list->first;
  }
  std::vector<ExtendedGroup> list;
  if (!overrides.empty()) {
    auto group = [&](std::int16_t code) -> ExtendedGroup& {
      list.emplace_back();
      list.back().code = code;
      return list.back();
    };
    group(1000).text = L"DSTYLE";
    group(1002).text = L"{";
    for (const DimensionOverride& o : overrides) {
      group(1070).integer = o.code;
      const DimensionVariable* v = dimensionVariableOfCode(o.code);
      if (v != nullptr && v->kind == DimensionValue::Text)
        group(1000).text = o.text;
      else if (v != nullptr && v->kind == DimensionValue::Real)
        group(1040).real = o.number;
      else
        group(1070).integer = static_cast<std::int32_t>(o.number);
    }
    group(1002).text = L"}";
  }
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), list.begin(), list.end());
  extras.setExtendedData(key, acad, std::move(groups));
}

DimensionSizes withOverrides(DimensionSizes sizes,
                             const std::vector<DimensionOverride>& overrides) {
  for (const DimensionOverride& o : overrides) {
    const DimensionVariable* v = dimensionVariableOfCode(o.code);
    if (v != nullptr && v->kind == DimensionValue::Text)
      sizes.texts[o.code] = o.text;
    else
      sizes.numbers[o.code] = o.number;
  }
  return sizes;
}

std::wstring withoutSymbols(const std::wstring& text) {
  std::wstring shown = text;
  for (const wchar_t* symbol : {L"%%d", L"%%c", L"%%D", L"%%C"})
    for (std::size_t at; (at = shown.find(symbol)) != std::wstring::npos;) shown.erase(at, 3);
  return shown;
}

void tellDimensionText(CommandContext& c, const std::wstring& text) {
  c.say(L"Dimension text = " + withoutSymbols(text));
}

std::size_t makeDimension(CommandContext& c, DimensionData d, bool tell) {
  Drawing& drawing = Drawing::current();
  DimensionSizes sizes = currentDimensionSizes();
  EntityProperties properties;
  properties.layer = drawing.layers().intern(currentLayer());
  EntityList made;
  drawn(d, sizes, properties, made);
  if (tell) tellDimensionText(c, dimensionText(d, sizes, d.measurement));
  modelSpace().addCopy(made, 0);
  return modelSpace().size() - 1;
}

std::optional<DimensionData> dimensionAt(std::size_t index) {
  const EntityList& list = modelSpace();
  if (index >= list.size() || list.erased(index)) return std::nullopt;
  std::optional<DimensionData> out;
  list.visitAt(index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Dimension>)
      out = readDimensionGroups(list.groups(e));
  });
  return out;
}

void redrawDimension(std::size_t index) {
  std::optional<DimensionData> d = dimensionAt(index);
  if (!d) return;
  // A radius's or diameter's text went beyond its leader's end: back to
  // that end, as it was placed.
  if ((d->kind() == DimensionKind::Radius || d->kind() == DimensionKind::Diameter) &&
      d->leaderLength > 0) {
    Point3 near = d->point(15);
    Point3 centre = d->kind() == DimensionKind::Radius
                        ? d->point(10)
                        : Point3{(near.x + d->point(10).x) / 2, (near.y + d->point(10).y) / 2, 0};
    double dx = near.x - centre.x, dy = near.y - centre.y, r = std::hypot(dx, dy);
    if (r > 0)
      d->point(11) = {near.x + dx / r * d->leaderLength, near.y + dy / r * d->leaderLength, 0};
  }
  DimensionSizes sizes = withOverrides(currentDimensionSizes(), dimensionOverrides(index));
  EntityList made;
  drawn(*d, sizes, modelSpace().properties(index), made);
  modelSpace().overwrite(index, made, 0);
}

}  // namespace standin::commands
