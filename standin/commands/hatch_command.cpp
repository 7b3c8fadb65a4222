// -HATCH (HATCH and BHATCH at the command line): boundaries by internal
// points or selected objects, the pattern by name, scale and angle, user
// defined or solid, kept in HPNAME, HPSCALE, HPANG, HPSPACE and HPDOUBLE.
#include <cmath>
#include <string>
#include <vector>

#include "angles.h"
#include "command_table.h"
#include "command_variables.h"
#include "hatch_boundary.h"
#include "hatch_patterns.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

bool isKeyword(const Reply& r, const wchar_t* keyword) {
  return r.kind == Kind::Text && r.text == keyword;
}

// The pattern the next hatch takes, from the variables and the answers.
struct PatternChoice {
  std::wstring name;
  double scale = 1;
  double angle = 0;  // radians
  double spacing = 1;
  bool doubled = false;
  bool solid() const { return namesEqual(name, L"SOLID"); }
  bool user() const { return namesEqual(name, L"_USER") || namesEqual(name, L"U"); }
};

PatternChoice currentPattern() {
  PatternChoice p;
  p.name = textVariable(L"HPNAME");
  if (p.name.empty() ||
      (!findPattern(p.name) && !namesEqual(p.name, L"SOLID") && !namesEqual(p.name, L"_USER")))
    p.name = L"ANSI31";
  p.scale = realVariable(L"HPSCALE", 1);
  p.angle = realVariable(L"HPANG", 0);
  p.spacing = realVariable(L"HPSPACE", 1);
  p.doubled = shortVariable(L"HPDOUBLE", 0) != 0;
  return p;
}

void keepPattern(const PatternChoice& p) {
  setTextVariable(L"HPNAME", p.user() ? L"_USER" : upperName(p.name));
  setRealVariable(L"HPSCALE", p.scale);
  setRealVariable(L"HPANG", p.angle);
  setRealVariable(L"HPSPACE", p.spacing);
  setShortVariable(L"HPDOUBLE", p.doubled ? 1 : 0);
}

std::wstring degreesText(double radians) {
  std::wstring text = formatNumber(degreesOf(radians));
  while (!text.empty() && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

// Properties: the pattern's name (?, Solid, User defined), then its scale
// and angle, or the user-defined lines' angle, spacing and doubling.
void askPattern(CommandContext& c, PatternChoice& p) {
  for (;;) {
    std::wstring shown = p.user() ? L"_USER" : upperName(p.name);
    Reply r = c.text(L"Enter a pattern name or [?/Solid/User defined/Gradient] <" + shown + L">: ");
    if (r.kind == Kind::None || (r.kind == Kind::Text && r.text.empty())) break;
    std::wstring name = r.text;
    while (!name.empty() && (name[0] == L'_' || name[0] == L'*')) name.erase(0, 1);
    if (name == L"?") {
      for (const PredefinedPattern& known : predefinedPatterns())
        c.say(std::wstring(known.name) + L"  " + known.description);
      continue;
    }
    std::wstring upper = upperName(name);
    if (upper == L"S" || upper == L"SOLID") {
      p.name = L"SOLID";
      break;
    }
    if (upper == L"U" || upper == L"USER") {
      p.name = L"_USER";
      break;
    }
    if (upper == L"G" || upper == L"GRADIENT") {
      c.refuse(L"The console draws no gradient fills.");
      continue;
    }
    if (!findPattern(name)) {
      c.refuse(L"Pattern \"" + upper + L"\" not found.");
      continue;
    }
    p.name = upper;
    break;
  }
  if (p.solid()) return;
  if (p.user()) {
    Reply a = c.angle(L"Specify angle for crosshatch lines <" + degreesText(p.angle) + L">: ");
    if (a.kind == Kind::Number) p.angle = a.number;
    Reply s = c.distance(L"Specify spacing between the lines <" + formatNumber(p.spacing) + L">: ",
                         nullptr, nullptr, lisp::kNoZero | lisp::kNoNegative);
    if (s.kind == Kind::Number) p.spacing = s.number;
    Reply d =
        c.keyword(L"Double hatch area? [Yes/No] <" + std::wstring(p.doubled ? L"Y" : L"N") + L">: ",
                  L"Yes No");
    if (d.kind == Kind::Text) p.doubled = d.text == L"Yes";
    return;
  }
  Reply s = c.distance(L"Specify a scale for the pattern <" + formatNumber(p.scale) + L">: ",
                       nullptr, nullptr, lisp::kNoZero | lisp::kNoNegative);
  if (s.kind == Kind::Number) p.scale = s.number;
  Reply a = c.angle(L"Specify an angle for the pattern <" + degreesText(p.angle) + L">: ");
  if (a.kind == Kind::Number) p.angle = a.number;
}

// What a pick point's boundary is found among: the shown entities.
std::vector<std::uint32_t> visibleEntities() {
  const Drawing& d = Drawing::current();
  const EntityList& list = d.modelSpace();
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.erased(i)) continue;
    const Layer& layer = d.layers()[list.properties(i).layer];
    if (layer.colour < 0 || (layer.flags & 1) != 0) continue;
    out.push_back(static_cast<std::uint32_t>(i));
  }
  return out;
}

void makeHatch(const PatternChoice& p, std::vector<HatchPath> paths, std::vector<Point3> seeds) {
  Drawing& d = Drawing::current();
  Hatch hatch;
  hatch.properties.layer =
      d.layers().intern(d.layers().find(d.currentLayer) ? d.currentLayer : L"0");
  hatch.solid = p.solid();
  hatch.style = 0;
  HatchGeometry geometry;
  geometry.paths = std::move(paths);
  geometry.seeds = std::move(seeds);
  if (hatch.solid) {
    geometry.patternName = "SOLID";
  } else if (p.user()) {
    hatch.patternType = 0;
    hatch.patternAngle = p.angle;
    hatch.patternScale = p.spacing;
    hatch.doubled = p.doubled;
    geometry.patternName = "_USER";
    geometry.patternLines = userPatternLines(p.angle, p.spacing, p.doubled);
  } else {
    const PredefinedPattern* known = findPattern(p.name);
    hatch.patternAngle = p.angle;
    hatch.patternScale = p.scale;
    std::wstring name = known->name;
    geometry.patternName.assign(name.begin(), name.end());
    geometry.patternLines = patternLines(known->families, p.angle, p.scale);
  }
  d.modelSpace().add(hatch, std::move(geometry));
}

void hatch(CommandContext& c) {
  PatternChoice pattern = currentPattern();
  std::vector<HatchPath> paths;
  std::vector<Point3> seeds;
  for (;;) {
    Reply r = c.point(
        L"Specify internal point or [Properties/Select objects/draW boundary/remove "
        L"Boundaries/Advanced/DRaw order/Origin/ANnotative/hatch COlor/LAyer/Transparency]: ",
        L"Properties Select draW Boundaries Advanced DRaw Origin ANnotative COlor LAyer "
        L"Transparency");
    if (r.kind == Kind::None) break;
    if (r.kind == Kind::Point) {
      std::vector<HatchPath> found = boundaryAround(modelSpace(), visibleEntities(), r.point);
      if (found.empty()) {
        c.refuse(L"Valid hatch boundary not found.");
        continue;
      }
      for (HatchPath& path : found) paths.push_back(std::move(path));
      seeds.push_back({r.point.x, r.point.y, 0});
      continue;
    }
    if (isKeyword(r, L"Properties")) {
      askPattern(c, pattern);
      continue;
    }
    if (isKeyword(r, L"Select")) {
      std::size_t unused = 0;
      std::vector<std::uint32_t> chosen = c.selection();
      std::vector<HatchPath> found = boundaryOf(modelSpace(), chosen, unused);
      if (unused > 0) c.say(std::to_wstring(unused) + L" found no closed boundary.");
      for (HatchPath& path : found) paths.push_back(std::move(path));
      continue;
    }
    if (isKeyword(r, L"Boundaries")) {
      c.say(paths.empty() ? L"No boundaries to remove." : L"Boundaries removed.");
      paths.clear();
      seeds.clear();
      continue;
    }
    if (r.kind == Kind::Text)
      c.refuse(L"The console does not set the hatch's " + r.text + L" option.");
  }
  keepPattern(pattern);
  if (paths.empty()) return;
  makeHatch(pattern, std::move(paths), std::move(seeds));
}

}  // namespace

void addHatchCommands(CommandTable& table) {
  table.add(L"-HATCH", hatch, {L"HATCH", L"-BHATCH", L"BHATCH", L"-H", L"H", L"BH", L"-BH"});
}

}  // namespace standin::commands
