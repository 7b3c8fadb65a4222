// The predefined patterns, a table of their families, and their lines
// turned and scaled for a hatch.
#include "hatch_patterns.h"

#include <cmath>

#include "angles.h"
#include "names.h"

namespace standin {

const std::vector<PredefinedPattern>& predefinedPatterns() {
  // Imperial sizes: an eighth of an inch between lines.
  static const std::vector<PredefinedPattern> patterns{
      {L"ANSI31", L"ANSI Iron, Brick, Stone masonry", {{45, 0, 0, 0, 0.125, {}}}},
      {L"ANSI37",
       L"ANSI Lead, Zinc, Magnesium, Sound/Heat/Elec Insulation",
       {{45, 0, 0, 0, 0.125, {}}, {135, 0, 0, 0, 0.125, {}}}},
      {L"LINE", L"Parallel horizontal lines", {{0, 0, 0, 0, 0.125, {}}}},
      {L"NET", L"Horizontal / vertical grid", {{0, 0, 0, 0, 0.125, {}}, {90, 0, 0, 0, 0.125, {}}}},
      {L"DASH", L"Dashed lines", {{0, 0, 0, 0.125, 0.125, {0.125, -0.125}}}},
  };
  return patterns;
}

const PredefinedPattern* findPattern(std::wstring_view name) {
  for (const PredefinedPattern& p : predefinedPatterns())
    if (namesEqual(p.name, name)) return &p;
  return nullptr;
}

std::vector<HatchPatternLine> patternLines(const std::vector<PatternFamily>& families, double angle,
                                           double scale) {
  std::vector<HatchPatternLine> out;
  double c = std::cos(angle), s = std::sin(angle);
  for (const PatternFamily& f : families) {
    HatchPatternLine l;
    l.angle = radiansOf(f.angle) + angle;
    l.base = {scale * (f.x * c - f.y * s), scale * (f.x * s + f.y * c), 0};
    // The offset is given along and across the family's own direction.
    double lc = std::cos(l.angle), ls = std::sin(l.angle);
    l.offset = {scale * (f.along * lc - f.across * ls), scale * (f.along * ls + f.across * lc), 0};
    for (double d : f.dashes) l.dashes.push_back(d * scale);
    out.push_back(std::move(l));
  }
  return out;
}

std::vector<HatchPatternLine> userPatternLines(double angle, double spacing, bool doubled) {
  std::vector<PatternFamily> families{{0, 0, 0, 0, spacing, {}}};
  if (doubled) families.push_back({90, 0, 0, 0, spacing, {}});
  return patternLines(families, angle, 1);
}

}  // namespace standin
