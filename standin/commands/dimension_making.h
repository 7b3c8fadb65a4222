// Dimensions as the commands make them: the sizes from the dimension
// variables and a dimension's overrides, the anonymous block *Dn drawn for
// it, and the DIMENSION in model space.
#ifndef NORVALE_STANDIN_COMMANDS_DIMENSION_MAKING_H
#define NORVALE_STANDIN_COMMANDS_DIMENSION_MAKING_H

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "command_context.h"
#include "dimension_data.h"

namespace standin::commands {

// The dimension variables as they are now.
DimensionSizes currentDimensionSizes();

// A model-space dimension's overrides (dimension_data.h).
std::vector<DimensionOverride> dimensionOverrides(std::size_t index);
void setDimensionOverrides(std::size_t index, const std::vector<DimensionOverride>& overrides);
DimensionSizes withOverrides(DimensionSizes sizes, const std::vector<DimensionOverride>& overrides);

// Draws the dimension's block and adds it on the current layer, telling
// its text unless the command told it before; its model-space position.
std::size_t makeDimension(CommandContext& c, DimensionData d, bool tell = true);
// A dimension's text as the command line shows it: %%d and %%c left out.
std::wstring withoutSymbols(const std::wstring& text);
// "Dimension text = ...", the measurement without its symbols.
void tellDimensionText(CommandContext& c, const std::wstring& text);
// Draws the dimension at `index` again by its own data and overrides, in
// place (a new block; the entity keeps its name).
void redrawDimension(std::size_t index);

// A model-space dimension's data; nullopt for another entity.
std::optional<DimensionData> dimensionAt(std::size_t index);

}  // namespace standin::commands

#endif
