// The walk over a DXF file: the first section's header, then every value
// tested as an entity type name.
#ifndef NORVALE_MODULE_DXF_SCANNER_H
#define NORVALE_MODULE_DXF_SCANNER_H

#include "group_reader.h"

namespace norvale {

// Accepts the first section header and moves to its first code-0 pair,
// whose value is left in `value`; 0 when the header is not accepted.
int findEntitiesSection(DxfStream& stream, GroupValue& value);

// Scans dxfStream, handing each recognised entity to its reader; 1 when the
// scan ran to its end, 0 when the section check failed.
int scanEntities();

}  // namespace norvale

#endif
