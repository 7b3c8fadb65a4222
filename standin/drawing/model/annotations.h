// The annotation entities a drawing keeps from the files it opens:
// multi-line texts, the attributes of block references and dimensions.
// Their texts live in their list's text pool.
#ifndef NORVALE_STANDIN_ANNOTATIONS_H
#define NORVALE_STANDIN_ANNOTATIONS_H

#include <cstdint>

namespace standin {

// A multi-line text; the value keeps its inline formatting codes.
struct MText {
  EntityProperties properties;
  std::uint16_t style = kStandardStyle;
  std::int16_t attachment = 1;  // 1 to 9: top, middle, bottom rows of left, centre, right
  std::int16_t drawingDirection = 1;
  std::int16_t lineSpacingStyle = 1;
  Point3 insertion;
  double height = 0;
  double referenceWidth = 0;  // 0: lines are not wrapped
  double rotation = 0;        // radians, of the first line's direction in the world's x-y plane
  double lineSpacing = 1;     // factor of the normal spacing
  std::uint32_t textOffset = 0;
  std::uint32_t textLength = 0;
  // Of the drawing's extrusions: the text's normal; (0, 0, -1) mirrors it.
  std::uint16_t extrusion = kWorldZ;
};

// The attribute of the INSERT before it, placed by its own text.
struct Attribute {
  Text text;
  std::int16_t flags = 0;  // 1: invisible
  std::uint32_t tagOffset = 0;
  std::uint32_t tagLength = 0;
};

// A dimension shows its block, whose entities are in world coordinates.
// Its own groups (points, type, text) are kept as "code\nvalue\n" lines.
constexpr std::uint32_t kNoBlock = 0xFFFFFFFF;
struct Dimension {
  EntityProperties properties;
  std::uint32_t block = kNoBlock;  // kNoBlock: the file names none
  std::uint32_t groupsOffset = 0;
  std::uint32_t groupsLength = 0;
  // The entity the file named: DIMENSION, or an arc length dimension
  // (ARC_DIMENSION) or a jogged radius one (LARGE_RADIAL_DIMENSION).
  enum class Entity : std::uint8_t {
    Dimension,
    ArcLength,
    JoggedRadius
  } entity = Entity::Dimension;
};

}  // namespace standin

#endif
