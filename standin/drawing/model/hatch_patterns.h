// The hatch patterns the drawing knows by name, and the pattern lines a
// hatch keeps for a pattern at a scale and an angle.
#ifndef NORVALE_STANDIN_HATCH_PATTERNS_H
#define NORVALE_STANDIN_HATCH_PATTERNS_H

#include <string>
#include <string_view>
#include <vector>

#include "entities.h"

namespace standin {

// One family of a pattern as a pattern file gives it: its angle in
// degrees, a point it runs through, the offset from one line to the next
// along and across the line, and its dashes.
struct PatternFamily {
  double angle = 0;
  double x = 0, y = 0;
  double along = 0, across = 0;
  std::vector<double> dashes;
};

struct PredefinedPattern {
  const wchar_t* name;
  const wchar_t* description;
  std::vector<PatternFamily> families;
};

const std::vector<PredefinedPattern>& predefinedPatterns();
// Found without regard to case; null when the drawing knows no such name.
const PredefinedPattern* findPattern(std::wstring_view name);

// The families turned by `angle` (radians) and scaled, as a hatch keeps
// them.
std::vector<HatchPatternLine> patternLines(const std::vector<PatternFamily>& families, double angle,
                                           double scale);
// A user-defined pattern: lines `spacing` apart at `angle`, crossed at a
// right angle when doubled.
std::vector<HatchPatternLine> userPatternLines(double angle, double spacing, bool doubled);

}  // namespace standin

#endif
