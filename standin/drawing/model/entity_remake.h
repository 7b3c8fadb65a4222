// entmod's rules for the kinds entmake does not make (SPLINE, HATCH,
// DIMENSION, LEADER): a changed list of the groups the drawing keeps for
// them makes a changed copy of the record, and what the list cannot say (a
// hatch's boundary, a dimension's block, a leader's arrow) is the old one's.
#ifndef NORVALE_STANDIN_ENTITY_REMAKE_H
#define NORVALE_STANDIN_ENTITY_REMAKE_H

#include <cstddef>

#include "drawing.h"

struct resbuf;

namespace standin {

// Whether entmod takes the entity type `name` through remakeKept.
bool isKeptType(const wchar_t* name);

// Entity `index` of `list` as `groups` (the list after its type) change it,
// with `properties` for its own, added to `out`; false when the list is
// refused or names another kind.
bool remakeKept(Drawing& drawing, const EntityList& list, std::size_t index, const wchar_t* type,
                const resbuf* groups, const EntityProperties& properties, EntityList& out);

}  // namespace standin

#endif
