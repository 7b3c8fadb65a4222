// A HATCH's groups sorted by stage as they come: paths and their edges, pattern lines, seed
// points and gradient colours; the header's own groups are read once the hatch ends.
#include "dxf_read_hatch.h"

#include <string>
#include <utility>

#include "angles.h"
#include "dxf_loader.h"
#include "text_codec.h"

namespace standin::dxf {

bool HatchReading::room() {
  if (parts_ >= kMostHatchParts) {
    cut_ = true;
    return false;
  }
  ++parts_;
  return true;
}

void HatchReading::group(const Group& g) {
  switch (g.code) {
    case 91:
      stage_ = Stage::Paths;
      return;
    case 75:
    case 76:
    case 78:
      stage_ = Stage::Pattern;  // the boundary ends with the hatch style
      return;
    case 98:
      stage_ = Stage::Seeds;
      return;
    default:
      break;
  }
  if (g.code >= 450 && g.code <= 470) stage_ = Stage::Rest;  // a gradient's groups
  HatchGradient& gradient = geometry_.gradient;
  if (stage_ == Stage::Rest && g.code == 421 && gradient.colourCount < 2)
    gradient.colours[gradient.colourCount++] = static_cast<std::uint32_t>(g.number) & 0xFFFFFF;
  switch (stage_) {
    case Stage::Paths:
      pathGroup(g);
      return;
    case Stage::Pattern:
      patternGroup(g);
      return;
    case Stage::Seeds: {
      std::vector<Point3>& seeds = geometry_.seeds;
      if (g.code == 10 && seeds.size() < kMostHatchSeeds) seeds.push_back(Point3{g.number, 0, 0});
      if (g.code == 20 && !seeds.empty()) seeds.back().y = g.number;
      return;
    }
    default:
      return;  // the header's groups are read once the hatch ends
  }
}

void HatchReading::pathGroup(const Group& g) {
  std::vector<HatchPath>& paths = geometry_.paths;
  if (g.code == 92) {
    if (!room()) return;
    paths.emplace_back();
    paths.back().flags = static_cast<std::int32_t>(g.number);
    return;
  }
  if (paths.empty() || g.code == 330) return;
  HatchPath& path = paths.back();
  if (path.polyline()) {
    std::vector<Vertex>& v = path.vertices;
    if (g.code == 73) path.closed = g.number != 0;
    if (g.code == 10 && room()) v.push_back(Vertex{{g.number, 0, 0}, 0, 0, 0});
    if (g.code == 20 && !v.empty()) v.back().location.y = g.number;
    if (g.code == 42 && !v.empty()) v.back().bulge = g.number;
    return;
  }
  if (g.code == 72) {
    int type = static_cast<int>(g.number);
    if (type < 1 || type > 4 || !room()) return;
    path.edges.emplace_back();
    path.edges.back().type = static_cast<HatchEdgeType>(type);
    weights_ = 0;
    fitPoints_ = false;
    return;
  }
  if (!path.edges.empty()) edgeGroup(path.edges.back(), g);
}

void HatchReading::edgeGroup(HatchEdge& e, const Group& g) {
  double v = g.number;
  if (e.type == HatchEdgeType::Spline) {
    switch (g.code) {
      case 94:
        e.degree = static_cast<std::int16_t>(v >= 0 && v <= 32767 ? v : 0);
        break;
      case 73:
        e.rational = v != 0;
        break;
      case 74:
        e.periodic = v != 0;
        break;
      case 40:
        if (room()) e.knots.push_back(v);
        break;
      case 10:
        if (room()) e.controls.push_back(Point3{v, 0, 1});
        break;
      case 20:
        if (!e.controls.empty()) e.controls.back().y = v;
        break;
      case 42:
        if (weights_ < e.controls.size()) e.controls[weights_++].z = v;
        break;
      case 97:
        fitPoints_ = true;  // its fit points follow
        break;
      case 11:
        if (fitPoints_ && room()) e.fitPoints.push_back(Point3{v, 0, 0});
        break;
      case 21:
        if (fitPoints_ && !e.fitPoints.empty()) e.fitPoints.back().y = v;
        break;
      default:
        break;
    }
    return;
  }
  switch (g.code) {
    case 10:
      e.start.x = v;
      break;
    case 20:
      e.start.y = v;
      break;
    case 11:
      e.end.x = v;
      break;
    case 21:
      e.end.y = v;
      break;
    case 40:
      e.radius = v;
      break;
    case 50:
      e.startAngle = radiansOf(v);
      break;
    case 51:
      e.endAngle = radiansOf(v);
      break;
    case 73:
      e.counterClockwise = v != 0;
      break;
    default:
      break;
  }
}

void HatchReading::patternGroup(const Group& g) {
  std::vector<HatchPatternLine>& lines = geometry_.patternLines;
  if (g.code == 53) {
    if (lines.size() >= kMostHatchPatternLines) {
      cut_ = true;
      return;
    }
    lines.emplace_back();
    lines.back().angle = radiansOf(g.number);
    return;
  }
  if (lines.empty()) return;
  HatchPatternLine& l = lines.back();
  switch (g.code) {
    case 43:
      l.base.x = g.number;
      break;
    case 44:
      l.base.y = g.number;
      break;
    case 45:
      l.offset.x = g.number;
      break;
    case 46:
      l.offset.y = g.number;
      break;
    case 49:
      if (l.dashes.size() < kMostHatchLineDashes)
        l.dashes.push_back(g.number);
      else
        cut_ = true;
      break;
    default:
      break;
  }
}

void hatchGroup(Loader& l, const Group& g) { l.hatch.group(g); }

void readHatch(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  Hatch hatch;
  hatch.properties = l.properties(g);
  hatch.elevation = g.real(30);  // of the header's point: boundaries hold no z
  hatch.solid = g.integer(70) != 0;
  hatch.associative = g.integer(71) != 0;
  hatch.style = static_cast<std::int16_t>(g.integer(75));
  hatch.patternType = static_cast<std::int16_t>(g.integer(76, 1));
  hatch.patternAngle = radiansOf(g.real(52));
  hatch.patternScale = g.real(41, 1);
  hatch.doubled = g.integer(77) != 0;
  hatch.extrusion = l.extrusion(g);
  HatchGeometry& geometry = l.hatch.geometry();
  geometry.patternName = toUtf8(decodeDxfText(g.text(2)));
  HatchGradient& gradient = geometry.gradient;
  gradient.on = hatch.solid && g.integer(450) != 0 && gradient.colourCount > 0;
  gradient.name = toUtf8(decodeDxfText(g.text(470)));
  gradient.angle = g.real(460);  // already radians
  if (l.hatch.cut()) l.notKept("hatch parts beyond the bounds of one hatch");
  list->add(hatch, std::move(geometry));
}

}  // namespace standin::dxf
