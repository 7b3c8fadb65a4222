// Whether every number an entity holds is finite. An edit whose result is
// not is refused, and a drawing that holds one is not saved: no DXF reader
// takes such a number back.
#ifndef NORVALE_STANDIN_FINITE_ENTITIES_H
#define NORVALE_STANDIN_FINITE_ENTITIES_H

#include <cstddef>

#include "entities.h"

namespace standin {

bool entityIsFinite(const EntityList& list, std::size_t index);
// Every entity of the list, erased or not.
bool entitiesAreFinite(const EntityList& list);

}  // namespace standin

#endif
