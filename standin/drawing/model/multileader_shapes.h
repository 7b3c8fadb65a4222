// What a MULTILEADER shows, as the entities the pictures and extents know:
// each leader line and landing a LEADER, its text an MTEXT, its block an
// INSERT, each in the colour the MULTILEADER gives that part.
#ifndef NORVALE_STANDIN_MODEL_MULTILEADER_SHAPES_H
#define NORVALE_STANDIN_MODEL_MULTILEADER_SHAPES_H

#include <cstdint>
#include <vector>

#include "drawing.h"

namespace standin {

// Its lines over the list's vertices: leader lines with the arrow at their
// first vertex, landings without; none when its leader lines are invisible.
std::vector<Leader> multiLeaderLines(const EntityList& list, const MultiLeader& e);
// Its text content as an MTEXT whose value is the MULTILEADER's text;
// false when its content is no text.
bool multiLeaderText(const MultiLeader& e, MText& text);
// Its block content as a reference; false when its content is no block.
bool multiLeaderBlock(const MultiLeader& e, Insert& block);

// A part's properties from the entity's and the part's colour as files
// write it: by layer (top byte 0xC0), by block (0xC1: the entity's own),
// a colour number (0xC3, in the low byte) or a true colour (0xC2).
EntityProperties multiLeaderPart(const EntityProperties& entity, std::int32_t colour);

}  // namespace standin

#endif
