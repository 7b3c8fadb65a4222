// A MULTILEADER's parts as a LEADER for each of its lines, an MTEXT and an
// INSERT, so that they are drawn and bounded as those are.
#include "multileader_shapes.h"

namespace standin {

EntityProperties multiLeaderPart(const EntityProperties& entity, std::int32_t colour) {
  EntityProperties p = entity;
  auto raw = static_cast<std::uint32_t>(colour);
  switch (raw >> 24) {
    case 0xC0:
      p.colour = kColourByLayer;
      p.trueColour = 0;
      break;
    case 0xC2:
      p.trueColour = kTrueColourSet | (raw & 0xFFFFFF);
      break;
    case 0xC3:
      if ((raw & 0xFF) >= 1 && (raw & 0xFF) <= 255) {
        p.colour = static_cast<std::int16_t>(raw & 0xFF);
        p.trueColour = 0;
      }
      break;
    default:  // by block, and what no file writes: the entity's own
      break;
  }
  return p;
}

std::vector<Leader> multiLeaderLines(const EntityList& list, const MultiLeader& e) {
  std::vector<Leader> out;
  if (e.leaderType == 0) return out;
  EntityProperties lines = multiLeaderPart(e.properties, e.lineColour);
  for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
    double kind = list.vertex(e.firstVertex + i).bulge;
    if (kind != kMultiLeaderArrowLine && kind != kMultiLeaderLanding) {
      if (!out.empty()) ++out.back().vertexCount;
      continue;
    }
    Leader line;
    line.properties = lines;
    line.arrowhead = kind == kMultiLeaderArrowLine;
    line.arrowBlock = e.arrowBlock;
    line.spline = e.leaderType == 2 && kind == kMultiLeaderArrowLine;
    line.arrowSize = e.arrowSize;
    line.firstVertex = e.firstVertex + i;
    line.vertexCount = 1;
    out.push_back(line);
  }
  return out;
}

bool multiLeaderText(const MultiLeader& e, MText& text) {
  if (e.content != MultiLeader::Content::Text) return false;
  text = MText{};
  text.properties = multiLeaderPart(e.properties, e.textColour);
  text.attachment = e.attachment;
  text.insertion = e.location;
  text.height = e.textHeight;
  text.referenceWidth = e.textWidth;
  text.rotation = e.rotation;
  text.lineSpacing = e.lineSpacing;
  text.textOffset = e.textOffset;
  text.textLength = e.textLength;
  return true;
}

bool multiLeaderBlock(const MultiLeader& e, Insert& block) {
  if (e.content != MultiLeader::Content::Block || e.block == kNoBlock) return false;
  block = Insert{};
  block.properties = multiLeaderPart(e.properties, e.blockColour);
  block.block = e.block;
  block.insertion = e.location;
  block.xScale = e.scale.x;
  block.yScale = e.scale.y;
  block.rotation = e.rotation;
  return true;
}

}  // namespace standin
