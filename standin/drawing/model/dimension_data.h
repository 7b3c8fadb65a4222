// What a DIMENSION holds beside its block: its kind, definition points,
// rotation and text, read from and written to the groups the drawing keeps
// for it; and the dimension variables by name and group code, as a
// dimension style and a dimension's overrides give them.
#ifndef NORVALE_STANDIN_DIMENSION_DATA_H
#define NORVALE_STANDIN_DIMENSION_DATA_H

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entities.h"
#include "entity_extras.h"

namespace standin {

// Group 70's kind, in its low bits.
enum class DimensionKind {
  Rotated = 0,
  Aligned = 1,
  Angular = 2,
  Diameter = 3,
  Radius = 4,
  Angular3Point = 5
};
constexpr int kDimensionKindMask = 7;
constexpr int kDimensionOwnBlock = 32;  // the block is this dimension's only

struct DimensionData {
  int flags = kDimensionOwnBlock;
  Point3 points[7];         // groups 10 to 16
  double leaderLength = 0;  // 40
  double measurement = 0;   // 42
  double rotation = 0;      // 50, radians: of a rotated dimension's line
  double textRotation = 0;  // 53, radians
  std::wstring text;        // 1: empty for the measurement, <> stands for it
  std::wstring style;       // 3: a dimension style, where a file names one
  DimensionKind kind() const { return static_cast<DimensionKind>(flags & kDimensionKindMask); }
  Point3& point(int code) { return points[code - 10]; }
  const Point3& point(int code) const { return points[code - 10]; }
};

// From the kept "code\nvalue\n" lines (angles in degrees there).
DimensionData readDimensionGroups(std::string_view groups);
// The groups a kind of dimension has, as the drawing keeps them.
std::string dimensionGroups(const DimensionData& d);

enum class DimensionValue { Real, Short, Text };
struct DimensionVariable {
  const wchar_t* name;
  int code;  // of the dimension style's record, and of an override
  DimensionValue kind;
};
const std::vector<DimensionVariable>& dimensionVariables();
const DimensionVariable* findDimensionVariable(std::wstring_view name);
const DimensionVariable* dimensionVariableOfCode(int code);

// A dimension's overrides, from its extended data (ACAD's DSTYLE list):
// group code and value, a number or a text.
struct DimensionOverride {
  int code = 0;
  double number = 0;
  std::wstring text;
};
std::vector<DimensionOverride> dimensionOverrides(const EntityExtras& extras, const EntityKey& key);
// Where the DSTYLE list sits in ACAD's groups: its "DSTYLE" group and its
// closing "}"; nullopt for none.
std::optional<std::pair<std::size_t, std::size_t>> dimensionStyleList(
    const std::vector<ExtendedGroup>& acad);

// The values a dimension is drawn by, by group code.
struct DimensionSizes {
  std::map<int, double> numbers;
  std::map<int, std::wstring> texts;
  double number(int code) const {
    auto it = numbers.find(code);
    return it == numbers.end() ? 0 : it->second;
  }
  std::wstring text(int code) const {
    auto it = texts.find(code);
    return it == texts.end() ? std::wstring() : it->second;
  }
};

// Group codes of the variables the blocks are drawn by.
namespace dimvar {
constexpr int kPost = 3, kScale = 40, kArrowSize = 41, kExtensionOffset = 42, kBaselineSpacing = 43,
              kExtensionExtend = 44, kRound = 45, kTextAbove = 77, kZeros = 78, kTextHeight = 140,
              kCentreMark = 141, kTickSize = 142, kLinearFactor = 144, kGap = 147,
              kSuppressFirst = 75, kSuppressSecond = 76, kAngularDecimals = 179, kDecimals = 271;
}

}  // namespace standin

#endif
