// Purging a drawing's tables: which blocks, layers, linetypes and text
// styles nothing uses, taking them out with every index to the records
// after them renumbered, and putting them back exactly (UNDO).
#ifndef NORVALE_STANDIN_TABLE_PURGE_H
#define NORVALE_STANDIN_TABLE_PURGE_H

#include <cstdint>
#include <vector>

#include "drawing.h"

namespace standin {

enum class PurgedTable { Blocks, Layers, Linetypes, Styles };

// The records of the table that no entity of any list uses (an erased one
// counts: UNDO can bring it back) and that every drawing keeps otherwise:
// layer 0, Defpoints and the current layer; BYLAYER, BYBLOCK, CONTINUOUS
// and a layer's linetype; STANDARD. Ascending.
std::vector<std::uint32_t> unusedRecords(const Drawing& d, PurgedTable table);

// What a purge took out, and where from.
struct PurgedRecords {
  PurgedTable table = PurgedTable::Blocks;
  std::vector<std::uint32_t> indices;  // ascending, as they were
  std::vector<Layer> layers;
  std::vector<Linetype> linetypes;
  std::vector<TextStyle> styles;
  std::vector<Block> blocks;
};

// Takes out the records at `p.indices` into `p`.
void purgeRecords(Drawing& d, PurgedRecords& p);
// Puts them back where they were, `p`'s records moved out.
void restoreRecords(Drawing& d, PurgedRecords& p);

}  // namespace standin

#endif
