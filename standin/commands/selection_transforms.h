// The chosen entities of model space moved, turned, scaled or mirrored as a whole: in place
// (each keeps its name) or as copies, refused whole when a result would not be finite.
#ifndef NORVALE_STANDIN_COMMANDS_SELECTION_TRANSFORMS_H
#define NORVALE_STANDIN_COMMANDS_SELECTION_TRANSFORMS_H

#include <cstdint>
#include <vector>

#include "command_context.h"
#include "entity_transform.h"

namespace standin::commands {

// Each chosen entity changed in place under `t`: it keeps its name, handle
// and place, and what was changed is the previous selection.
void transformInPlace(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                      const Transform& t);
// Copies of the chosen entities under `t`, added at the end; false (said)
// when one would not be finite.
bool addTransformedCopies(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                          const Transform& t);
// Copies at each placement in turn, none when one would not be finite.
bool addTransformedCopies(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                          const std::vector<Transform>& placements);

}  // namespace standin::commands

#endif
