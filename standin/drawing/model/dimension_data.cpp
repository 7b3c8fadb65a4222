// A dimension's kept groups read and written, and the table of the
// dimension variables with their group codes.
#include "dimension_data.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "angles.h"
#include "names.h"
#include "text_codec.h"

namespace standin {
namespace {

std::string number(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

void line(std::string& out, int code, const std::string& value) {
  out += std::to_string(code);
  out += '\n';
  out += value;
  out += '\n';
}

void point(std::string& out, int code, const Point3& p) {
  line(out, code, number(p.x));
  line(out, code + 10, number(p.y));
  line(out, code + 20, number(p.z));
}

}  // namespace

DimensionData readDimensionGroups(std::string_view groups) {
  DimensionData d;
  d.flags = 0;
  while (!groups.empty()) {
    std::size_t codeEnd = groups.find('\n');
    if (codeEnd == std::string_view::npos) break;
    std::size_t valueEnd = groups.find('\n', codeEnd + 1);
    if (valueEnd == std::string_view::npos) break;
    int code = 0;
    std::from_chars(groups.data(), groups.data() + codeEnd, code);
    std::string value(groups.substr(codeEnd + 1, valueEnd - codeEnd - 1));
    groups.remove_prefix(valueEnd + 1);
    double v = std::strtod(value.c_str(), nullptr);
    if (code >= 10 && code <= 16) d.points[code - 10].x = v;
    if (code >= 20 && code <= 26) d.points[code - 20].y = v;
    if (code >= 30 && code <= 36) d.points[code - 30].z = v;
    if (code == 40) d.leaderLength = v;
    if (code == 42) d.measurement = v;
    if (code == 50) d.rotation = radiansOf(v);
    if (code == 53) d.textRotation = radiansOf(v);
    if (code == 70) d.flags = static_cast<int>(v);
    if (code == 1) d.text = fromUtf8(value);
    if (code == 3) d.style = fromUtf8(value);
  }
  return d;
}

std::string dimensionGroups(const DimensionData& d) {
  std::string out;
  point(out, 10, d.point(10));
  point(out, 11, d.point(11));
  line(out, 70, std::to_string(d.flags));
  line(out, 1, toUtf8(d.text));
  line(out, 42, number(d.measurement));
  // No dimension style table is kept, so none is named.
  switch (d.kind()) {
    case DimensionKind::Rotated:
    case DimensionKind::Aligned:
      point(out, 13, d.point(13));
      point(out, 14, d.point(14));
      if (d.kind() == DimensionKind::Rotated) line(out, 50, number(degreesOf(d.rotation)));
      break;
    case DimensionKind::Angular:
      point(out, 13, d.point(13));
      point(out, 14, d.point(14));
      point(out, 15, d.point(15));
      point(out, 16, d.point(16));
      break;
    case DimensionKind::Angular3Point:
      point(out, 13, d.point(13));
      point(out, 14, d.point(14));
      point(out, 15, d.point(15));
      break;
    case DimensionKind::Diameter:
    case DimensionKind::Radius:
      point(out, 15, d.point(15));
      line(out, 40, number(d.leaderLength));
      break;
  }
  if (d.textRotation != 0) line(out, 53, number(degreesOf(d.textRotation)));
  return out;
}

const std::vector<DimensionVariable>& dimensionVariables() {
  using V = DimensionValue;
  // The dimension style record's group codes.
  static const std::vector<DimensionVariable> table{
      {L"DIMPOST", 3, V::Text},     {L"DIMAPOST", 4, V::Text},    {L"DIMSCALE", 40, V::Real},
      {L"DIMASZ", 41, V::Real},     {L"DIMEXO", 42, V::Real},     {L"DIMDLI", 43, V::Real},
      {L"DIMEXE", 44, V::Real},     {L"DIMRND", 45, V::Real},     {L"DIMDLE", 46, V::Real},
      {L"DIMTP", 47, V::Real},      {L"DIMTM", 48, V::Real},      {L"DIMTOL", 71, V::Short},
      {L"DIMLIM", 72, V::Short},    {L"DIMTIH", 73, V::Short},    {L"DIMTOH", 74, V::Short},
      {L"DIMSE1", 75, V::Short},    {L"DIMSE2", 76, V::Short},    {L"DIMTAD", 77, V::Short},
      {L"DIMZIN", 78, V::Short},    {L"DIMAZIN", 79, V::Short},   {L"DIMTXT", 140, V::Real},
      {L"DIMCEN", 141, V::Real},    {L"DIMTSZ", 142, V::Real},    {L"DIMALTF", 143, V::Real},
      {L"DIMLFAC", 144, V::Real},   {L"DIMTVP", 145, V::Real},    {L"DIMTFAC", 146, V::Real},
      {L"DIMGAP", 147, V::Real},    {L"DIMALTRND", 148, V::Real}, {L"DIMALT", 170, V::Short},
      {L"DIMALTD", 171, V::Short},  {L"DIMTOFL", 172, V::Short},  {L"DIMSAH", 173, V::Short},
      {L"DIMTIX", 174, V::Short},   {L"DIMSOXD", 175, V::Short},  {L"DIMCLRD", 176, V::Short},
      {L"DIMCLRE", 177, V::Short},  {L"DIMCLRT", 178, V::Short},  {L"DIMADEC", 179, V::Short},
      {L"DIMDEC", 271, V::Short},   {L"DIMTDEC", 272, V::Short},  {L"DIMALTU", 273, V::Short},
      {L"DIMALTTD", 274, V::Short}, {L"DIMAUNIT", 275, V::Short}, {L"DIMFRAC", 276, V::Short},
      {L"DIMLUNIT", 277, V::Short}, {L"DIMDSEP", 278, V::Short},  {L"DIMTMOVE", 279, V::Short},
      {L"DIMJUST", 280, V::Short},  {L"DIMSD1", 281, V::Short},   {L"DIMSD2", 282, V::Short},
      {L"DIMTOLJ", 283, V::Short},  {L"DIMTZIN", 284, V::Short},  {L"DIMALTZ", 285, V::Short},
      {L"DIMALTTZ", 286, V::Short}, {L"DIMUPT", 288, V::Short},   {L"DIMATFIT", 289, V::Short},
  };
  return table;
}

const DimensionVariable* findDimensionVariable(std::wstring_view name) {
  for (const DimensionVariable& v : dimensionVariables())
    if (namesEqual(v.name, name)) return &v;
  return nullptr;
}

const DimensionVariable* dimensionVariableOfCode(int code) {
  for (const DimensionVariable& v : dimensionVariables())
    if (v.code == code) return &v;
  return nullptr;
}

std::vector<DimensionOverride> dimensionOverrides(const EntityExtras& extras,
                                                  const EntityKey& key) {
  std::vector<DimensionOverride> out;
  std::optional<std::uint32_t> acad = extras.findApplication(L"ACAD");
  const std::vector<ExtendedData>* data = extras.extendedData(key);
  if (!acad || data == nullptr) return out;
  for (const ExtendedData& x : *data) {
    if (x.application != *acad) continue;
    auto list = dimensionStyleList(x.groups);
    if (!list) continue;
    // Pairs of a 1070 naming the variable and its value.
    for (std::size_t k = list->first + 2; k + 1 < list->second; ++k) {
      if (x.groups[k].code != 1070) continue;
      const ExtendedGroup& value = x.groups[++k];
      DimensionOverride o;
      o.code = x.groups[k - 1].integer;
      o.number = value.code == 1040 ? value.real : value.integer;
      o.text = value.text;
      out.push_back(o);
    }
  }
  return out;
}

std::optional<std::pair<std::size_t, std::size_t>> dimensionStyleList(
    const std::vector<ExtendedGroup>& g) {
  for (std::size_t i = 0; i + 1 < g.size(); ++i) {
    if (g[i].code != 1000 || g[i].text != L"DSTYLE" || g[i + 1].code != 1002 ||
        g[i + 1].text != L"{")
      continue;
    for (std::size_t k = i + 2; k < g.size(); ++k)
      if (g[k].code == 1002 && g[k].text == L"}") return std::make_pair(i, k);
  }
  return std::nullopt;
}

}  // namespace standin
