// Splines, hatches, dimensions and leaders changed by entmod: each record
// copied, changed by the groups its list gives and checked as a file's
// record of the kind would have to be.
#include "entity_remake.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "angles.h"
#include "curve_shapes.h"
#include "dimension_data.h"
#include "hatch_patterns.h"
#include "names.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace standin {
namespace {

// A list's groups by code: a single group counts with its last value, a
// repeated one (a spline's points) in order.
class Scan {
 public:
  explicit Scan(const resbuf* first) : first_(first) {}
  const resbuf* last(int code) const {
    const resbuf* found = nullptr;
    for (const resbuf* n = first_; n != nullptr; n = n->rbnext)
      if (n->restype == code) found = n;
    return found;
  }
  bool has(int code) const { return last(code) != nullptr; }
  double real(int code, double fallback) const {
    const resbuf* n = last(code);
    return n != nullptr && valueKindOf(code) == ValueKind::Real ? n->resval.rreal : fallback;
  }
  long integer(int code, long fallback) const {
    const resbuf* n = last(code);
    if (n == nullptr) return fallback;
    switch (valueKindOf(code)) {
      case ValueKind::Short:
        return n->resval.rint;
      case ValueKind::Long:
        return n->resval.rlong;
      default:
        return fallback;
    }
  }
  Point3 point(int code, const Point3& fallback) const {
    const resbuf* n = last(code);
    if (n == nullptr || valueKindOf(code) != ValueKind::Point) return fallback;
    return Point3{n->resval.rpoint[0], n->resval.rpoint[1], n->resval.rpoint[2]};
  }
  std::wstring text(int code, const std::wstring& fallback) const {
    const resbuf* n = last(code);
    return n != nullptr && valueKindOf(code) == ValueKind::Text ? n->resval.rstring : fallback;
  }
  std::vector<double> reals(int code) const {
    std::vector<double> out;
    for (const resbuf* n = first_; n != nullptr; n = n->rbnext)
      if (n->restype == code) out.push_back(n->resval.rreal);
    return out;
  }
  std::vector<Point3> points(int code) const {
    std::vector<Point3> out;
    for (const resbuf* n = first_; n != nullptr; n = n->rbnext)
      if (n->restype == code)
        out.push_back(Point3{n->resval.rpoint[0], n->resval.rpoint[1], n->resval.rpoint[2]});
    return out;
  }

 private:
  const resbuf* first_;
};

EntityProperties ownProperties(const EntityProperties& given, const EntityProperties& old) {
  EntityProperties p = given;
  p.lineweight = old.lineweight;  // no group of the list carries them
  p.linetypeScale = old.linetypeScale;
  return p;
}

bool readExtrusion(Drawing& d, const Scan& g, std::uint16_t& index) {
  if (!g.has(210)) return true;
  Point3 z = g.point(210, {});
  if (!(std::hypot(z.x, z.y, z.z) > 0)) return false;
  index = d.internExtrusion(z);
  return true;
}

// A count group (72, 73, 74, 76) says how many of the repeated groups are
// the entity's: entmod's list keeps the old ones after those it gives.
template <class T>
bool takeCounted(const Scan& g, int code, std::vector<T>& items) {
  if (!g.has(code)) return true;
  long count = g.integer(code, 0);
  if (count < 0 || static_cast<std::size_t>(count) > items.size()) return false;
  items.resize(static_cast<std::size_t>(count));
  return true;
}

bool remakeSpline(Drawing& d, const Spline& old, const Scan& g, const EntityProperties& given,
                  EntityList& out) {
  Spline e = old;
  e.properties = ownProperties(given, old.properties);
  e.flags = static_cast<std::int16_t>(g.integer(70, old.flags));
  e.degree = static_cast<std::int16_t>(g.integer(71, old.degree));
  SplineData data;
  data.knots = g.reals(40);
  data.weights = g.reals(41);
  data.controlPoints = g.points(10);
  data.fitPoints = g.points(11);
  if (!takeCounted(g, 72, data.knots) || !takeCounted(g, 73, data.controlPoints) ||
      !takeCounted(g, 74, data.fitPoints) || !readExtrusion(d, g, e.extrusion))
    return false;
  std::size_t controls = data.controlPoints.size(), fits = data.fitPoints.size();
  if (e.degree < 1 || e.degree > kMostSplineDegree || controls > kMostSplinePoints ||
      fits > kMostSplinePoints || (controls == 0 && fits < 2))
    return false;
  // Weights: none, or one for each control point (a rational spline's,
  // flag 4), all positive.
  if ((e.flags & 4) == 0) data.weights.clear();
  if (data.weights.size() > controls) data.weights.resize(controls);
  if (!data.weights.empty() && data.weights.size() != controls) return false;
  for (double w : data.weights)
    if (!(w > 0)) return false;
  if (controls > 0) {
    if (controls < static_cast<std::size_t>(e.degree) + 1 ||
        data.knots.size() != controls + static_cast<std::size_t>(e.degree) + 1 ||
        !std::is_sorted(data.knots.begin(), data.knots.end()) ||
        !(data.knots.back() > data.knots.front()))
      return false;
  }
  e.startTangent = g.point(12, Point3{});
  e.endTangent = g.point(13, Point3{});
  out.add(e, data);
  return true;
}

// The pattern lines turned by `turn` and scaled by `scale` about the origin,
// as patternLines turns and scales a pattern's families.
std::vector<HatchPatternLine> turned(std::vector<HatchPatternLine> lines, double turn,
                                     double scale) {
  double c = std::cos(turn), s = std::sin(turn);
  auto apply = [&](const Point3& p) {
    return Point3{scale * (p.x * c - p.y * s), scale * (p.x * s + p.y * c), 0};
  };
  for (HatchPatternLine& l : lines) {
    l.angle += turn;
    l.base = apply(l.base);
    l.offset = apply(l.offset);
    for (double& dash : l.dashes) dash *= scale;
  }
  return lines;
}

bool remakeHatch(Drawing& d, const EntityList& list, const Hatch& old, const Scan& g,
                 const EntityProperties& given, EntityList& out) {
  Hatch e = old;
  HatchGeometry geometry = list.geometry(old);
  e.properties = ownProperties(given, old.properties);
  // The first 10 is its elevation; the seeds after 98 stay the old ones.
  for (const Point3& p : g.points(10)) {
    e.elevation = p.z;
    break;
  }
  if (!readExtrusion(d, g, e.extrusion)) return false;
  std::wstring oldName = fromUtf8(geometry.patternName);
  std::wstring name = g.text(2, oldName);
  e.solid = g.integer(70, old.solid ? 1 : 0) != 0 || namesEqual(name, L"SOLID");
  e.associative = g.integer(71, old.associative ? 1 : 0) != 0;
  long style = g.integer(75, old.style), type = g.integer(76, old.patternType);
  e.patternAngle = g.real(52, old.patternAngle);
  e.patternScale = g.real(41, old.patternScale);
  e.doubled = g.integer(77, old.doubled ? 1 : 0) != 0;
  if (style < 0 || style > 2 || type < 0 || type > 2 || !(e.patternScale > 0) || name.empty())
    return false;
  e.style = static_cast<std::int16_t>(style);
  e.patternType = static_cast<std::int16_t>(type);
  bool samePattern = namesEqual(name, oldName) && type == old.patternType && !old.solid;
  bool turnedOrScaled = e.patternAngle != old.patternAngle || e.patternScale != old.patternScale;
  if (e.solid) {
    name = L"SOLID";
    geometry.patternLines.clear();
  } else if (type == 0 && (!samePattern || turnedOrScaled || e.doubled != old.doubled)) {
    // User-defined: lines 41 apart, crossed when doubled.
    geometry.patternLines = userPatternLines(e.patternAngle, e.patternScale, e.doubled);
  } else if (samePattern) {
    // The lines as kept (a file's own definition of its pattern), turned
    // and scaled anew.
    if (turnedOrScaled)
      geometry.patternLines = turned(geometry.patternLines, e.patternAngle - old.patternAngle,
                                     e.patternScale / old.patternScale);
  } else if (const PredefinedPattern* known = findPattern(name)) {
    geometry.patternLines = patternLines(known->families, e.patternAngle, e.patternScale);
  } else {
    return false;  // a pattern the drawing does not know
  }
  geometry.patternName = toUtf8(name);
  out.add(e, std::move(geometry));
  return true;
}

std::string number(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

// The kept "code\nvalue\n" lines with those of `code` set to `value`, or
// added where there were none.
void setLine(std::vector<std::pair<int, std::string>>& lines, int code, const std::string& value) {
  for (auto& [c, v] : lines)
    if (c == code) {
      v = value;
      return;
    }
  lines.emplace_back(code, value);
}

bool remakeDimension(Drawing& d, const EntityList& list, const Dimension& old, const Scan& g,
                     const EntityProperties& given, EntityList& out) {
  Dimension e = old;
  e.properties = ownProperties(given, old.properties);
  std::string_view kept = list.groups(old);
  DimensionData before = readDimensionGroups(kept);
  long flags = g.integer(70, before.flags);
  if ((flags & kDimensionKindMask) != (before.flags & kDimensionKindMask)) return false;
  if (g.has(2)) {
    std::optional<std::uint32_t> block = d.blocks().find(g.text(2, L""));
    if (!block) return false;
    e.block = *block;
  }
  std::vector<std::pair<int, std::string>> lines;
  while (!kept.empty()) {
    std::size_t codeEnd = kept.find('\n');
    std::size_t valueEnd =
        codeEnd == std::string_view::npos ? codeEnd : kept.find('\n', codeEnd + 1);
    if (valueEnd == std::string_view::npos) break;
    lines.emplace_back(std::atoi(std::string(kept.substr(0, codeEnd)).c_str()),
                       std::string(kept.substr(codeEnd + 1, valueEnd - codeEnd - 1)));
    kept.remove_prefix(valueEnd + 1);
  }
  for (int code = 10; code <= 16; ++code)
    if (g.has(code)) {
      Point3 p = g.point(code, {});
      setLine(lines, code, number(p.x));
      setLine(lines, code + 10, number(p.y));
      setLine(lines, code + 20, number(p.z));
    }
  setLine(lines, 70, std::to_string(flags));
  if (g.has(1)) setLine(lines, 1, toUtf8(g.text(1, L"")));
  if (g.has(3)) setLine(lines, 3, toUtf8(g.text(3, L"")));
  if (g.has(40)) {
    double length = g.real(40, 0);
    if (length < 0) return false;
    setLine(lines, 40, number(length));
  }
  if (g.has(42)) setLine(lines, 42, number(g.real(42, 0)));
  for (int code : {50, 53})  // radians in the list, degrees as files keep them
    if (g.has(code)) setLine(lines, code, number(degreesOf(g.real(code, 0))));
  std::string groups;
  for (const auto& [code, value] : lines) groups += std::to_string(code) + '\n' + value + '\n';
  out.add(e, groups);
  return true;
}

bool remakeLeader(Drawing& d, const EntityList& list, const Leader& old, const Scan& g,
                  const EntityProperties& given, EntityList& out) {
  Leader e = old;
  e.properties = ownProperties(given, old.properties);
  e.arrowhead = g.integer(71, old.arrowhead ? 1 : 0) != 0;
  e.spline = g.integer(72, old.spline ? 1 : 0) != 0;
  std::vector<Point3> points = g.points(10);
  if (!takeCounted(g, 76, points) || points.size() < 2 || !readExtrusion(d, g, e.extrusion))
    return false;
  std::vector<Vertex> vertices;
  for (const Point3& p : points) vertices.push_back(Vertex{p});
  std::string style = toUtf8(g.text(3, fromUtf8(list.style(old))));
  out.add(e, vertices.data(), vertices.size(), style);
  return true;
}

}  // namespace

bool isKeptType(const wchar_t* name) {
  for (const wchar_t* kept :
       {L"SPLINE", L"HATCH", L"DIMENSION", L"ARC_DIMENSION", L"LARGE_RADIAL_DIMENSION", L"LEADER"})
    if (namesEqual(name, kept)) return true;
  return false;
}

bool remakeKept(Drawing& drawing, const EntityList& list, std::size_t index, const wchar_t* type,
                const resbuf* groups, const EntityProperties& properties, EntityList& out) {
  Scan g(groups);
  std::wstring_view name(type);
  bool done = false;
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Spline>) {
      if (namesEqual(name, L"SPLINE")) done = remakeSpline(drawing, e, g, properties, out);
    } else if constexpr (std::is_same_v<T, Hatch>) {
      if (namesEqual(name, L"HATCH")) done = remakeHatch(drawing, list, e, g, properties, out);
    } else if constexpr (std::is_same_v<T, Dimension>) {
      const wchar_t* own = e.entity == Dimension::Entity::ArcLength      ? L"ARC_DIMENSION"
                           : e.entity == Dimension::Entity::JoggedRadius ? L"LARGE_RADIAL_DIMENSION"
                                                                         : L"DIMENSION";
      if (namesEqual(name, own)) done = remakeDimension(drawing, list, e, g, properties, out);
    } else if constexpr (std::is_same_v<T, Leader>) {
      if (namesEqual(name, L"LEADER")) done = remakeLeader(drawing, list, e, g, properties, out);
    }
  });
  return done;
}

}  // namespace standin
