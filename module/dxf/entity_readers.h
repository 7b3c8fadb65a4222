// The entity readers: each is called with the value buffer holding the type
// name that started its entity, reads the entity's groups from dxfStream
// up to the code-0 pair of the next entity (or a failed read), creates the
// entity when its required groups are complete, and returns with the last
// value read left in the buffer.
#ifndef NORVALE_MODULE_DXF_ENTITY_READERS_H
#define NORVALE_MODULE_DXF_ENTITY_READERS_H

#include <cstddef>
#include <cstdint>

#include "catalog.h"
#include "entity_props.h"
#include "group_reader.h"

namespace norvale {

void readLineEntity(GroupValue& value);
void readCircleEntity(GroupValue& value);
void readArcEntity(GroupValue& value);
void readPointEntity(GroupValue& value);
void readTextEntity(GroupValue& value);
void readInsertEntity(GroupValue& value);
void readPolylineEntity(GroupValue& value);
void readLwPolylineEntity(GroupValue& value);

// One VERTEX of a POLYLINE; 1 when the code-0 pair that ended it is SEQEND.
int readVertexEntity(GroupValue& value);
// The vertex groups of an LWPOLYLINE, starting with the pair in the buffer
// (whose code is `code`); 1 when the entity's end was reached, 0 when a
// read failed.
int emitLwVertices(GroupValue& value, std::int32_t code, const GroupValue& layer, bool closed);

// Printed when the file ends while an entity's groups are being read.
constexpr std::int32_t kFileEndedInEntity = 69;

// Applies the pair in `value` by the rule for `code`, if the table has one.
template <std::size_t N>
void applyGroup(std::int32_t code, const GroupRule (&rules)[N], EntityProps& props,
                Presence& presence, const GroupValue& value) {
  for (const GroupRule& rule : rules) {
    if (rule.code != code) continue;
    if (storeGroup(props, rule.field, value) && rule.required != 0) presence.note(rule.required);
    return;
  }
}

// Reads pairs up to the code-0 pair that ends the entity, applying each
// other pair by the reader's table. False when a read failed; the message
// is printed then.
template <std::size_t N>
bool readEntityGroups(GroupValue& value, const GroupRule (&rules)[N], EntityProps& props,
                      Presence& presence) {
  std::int32_t code = 0;
  while (readGroupPair(dxfStream, code, value)) {
    if (code == 0) return true;
    applyGroup(code, rules, props, presence, value);
  }
  printMessage(kFileEndedInEntity);
  return false;
}

// Bits of the required groups that the readers share.
constexpr unsigned kLayerGroup = 1;
constexpr unsigned kXGroup = 2;
constexpr unsigned kYGroup = 4;

}  // namespace norvale

#endif
