// Curves written back into model space as the editing commands change them: in place where
// the kind stays (the entity keeps its name), otherwise the old entity erased and a new one
// made with its properties; every result checked to be finite first.
#ifndef NORVALE_STANDIN_COMMANDS_CURVE_ENTITIES_H
#define NORVALE_STANDIN_COMMANDS_CURVE_ENTITIES_H

#include <cstddef>
#include <vector>

#include "command_context.h"
#include "command_variables.h"
#include "curve_edits.h"

namespace standin::commands {

// An edit whose result would hold a number that is not finite: refused
// whole, the run fails.
void refuseOutOfRange(CommandContext& c);

EntityList& modelSpace();

// The entity at `index` becomes `pieces` (the first in its place, the
// others added after with its properties); none erases it. False, said and
// nothing changed, when a piece would not be finite.
bool replaceByCurves(CommandContext& c, std::size_t index, const std::vector<PlaneCurve>& pieces);
// A new entity of the curve with these properties.
bool addCurve(CommandContext& c, const PlaneCurve& curve, const EntityProperties& properties);
// Whether every number of the curves is finite; says so when not.
bool curvesAreFinite(CommandContext& c, const std::vector<PlaneCurve>& curves);

// A polyline's vertices and its record, to rewrite it whole in place.
struct PolylineCopy {
  Polyline record;
  std::vector<Vertex> vertices;
};
std::optional<PolylineCopy> polylineAt(std::size_t index);
// The polyline at `index` rewritten with these vertices and flags.
bool rewritePolyline(CommandContext& c, std::size_t index, const PolylineCopy& copy);

}  // namespace standin::commands

#endif
