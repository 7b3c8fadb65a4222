// Leaders, tables, attribute definitions, 3D faces and the frames of
// images and wipeouts, as a drawing keeps them from the files it opens.
// Their vertices live in their list's vertices, their names in its text pool.
#ifndef NORVALE_STANDIN_LEADERS_TABLES_H
#define NORVALE_STANDIN_LEADERS_TABLES_H

#include <cstdint>

namespace standin {

// The arrowhead size of a leader whose style the file does not size.
constexpr double kDefaultArrowSize = 0.18;

// A LEADER: its vertices (world coordinates) are `vertexCount` consecutive
// entries of the list's vertices.
struct Leader {
  EntityProperties properties;
  bool arrowhead = true;                 // an arrow at the first vertex
  std::uint32_t arrowBlock = kNoBlock;   // its style's arrow (DIMLDRBLK); none: filled
  bool spline = false;                   // a spline path, drawn through its vertices
  double arrowSize = kDefaultArrowSize;  // its style's DIMASZ times DIMSCALE
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t styleOffset = 0;  // its dimension style's name
  std::uint32_t styleLength = 0;
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

// An ACAD_TABLE shows its anonymous block at its insertion point, turned
// to its horizontal direction, unscaled.
struct TableEntity {
  EntityProperties properties;
  std::uint32_t block = kNoBlock;
  Point3 insertion;
  double rotation = 0;                // radians
  std::uint16_t extrusion = kWorldZ;  // of the drawing's extrusions
};

// An ATTDEF: the attribute's text placement and flags, its tag, its default
// value as the text's value, and its prompt.
struct AttributeDefinition {
  Attribute attribute;
  std::uint32_t promptOffset = 0;
  std::uint32_t promptLength = 0;
};

// A 3DFACE: four corners in world coordinates; a three-sided face repeats
// its third corner.
struct Face {
  EntityProperties properties;
  Point3 corners[4];
  std::int16_t flags = 0;  // 1, 2, 4, 8: edge 1 (corner 1 to 2) ... 4 invisible
};

// The frame of an IMAGE or a WIPEOUT: a grid of `width` by `height` pixels
// whose lower left corner is at `insertion`, one pixel spanning `u` along
// its bottom and `v` up its left side. Its clip boundary is `vertexCount`
// consecutive entries of the list's vertices, in pixel coordinates (x
// right, y down from the top, pixel centres on whole numbers).
struct ImageFrame {
  EntityProperties properties;
  Point3 insertion;
  Point3 u{1, 0, 0};
  Point3 v{0, 1, 0};
  double width = 0;
  double height = 0;
  std::int16_t flags = 0;     // 70: 4 uses the clip boundary
  bool clipping = false;      // 280
  std::int16_t clipType = 0;  // 71: 1 rectangle (two corners), 2 polygon
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  bool wipeout = false;  // written as WIPEOUT: masks what was drawn before it
};

// A MULTILEADER: leader lines that end at its landings, and an MTEXT or a
// block reference as its content, in world coordinates. Its lines are
// `vertexCount` consecutive entries of the list's vertices, each line from
// the tip of its arrow on, begun by a vertex whose bulge says what the line
// is. Its groups from its AcDbMLeader subclass on are kept as the file gave
// them, as "code\nvalue\n" lines, for entget.
constexpr double kMultiLeaderArrowLine = 1;  // a leader line, its arrow at its start
constexpr double kMultiLeaderLanding = 2;    // a dogleg: no arrow
struct MultiLeader {
  EntityProperties properties;
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;
  std::uint32_t groupsOffset = 0;
  std::uint32_t groupsLength = 0;
  std::uint32_t textOffset = 0;  // of its MTEXT content
  std::uint32_t textLength = 0;
  double arrowSize = kDefaultArrowSize;
  std::uint32_t arrowBlock = kNoBlock;  // none: the filled arrow
  std::uint32_t block = kNoBlock;       // of its block content
  // Colours as the file writes them (the top byte says by layer, by block,
  // a colour number or a true colour): lines, text, block.
  std::int32_t lineColour = 0;
  std::int32_t textColour = 0;
  std::int32_t blockColour = 0;
  std::int16_t leaderType = 1;  // 0 invisible lines, 1 straight, 2 spline
  enum class Content : std::uint8_t { None, Text, Block } content = Content::None;
  std::int16_t attachment = 1;  // of the text, as an MTEXT's
  Point3 location;              // of the text, or the block's insertion point
  Point3 scale{1, 1, 1};        // of the block
  double rotation = 0;          // radians, of the text's direction or the block
  double textHeight = 0;
  double textWidth = 0;  // 0: not wrapped
  double lineSpacing = 1;
};

}  // namespace standin

#endif
