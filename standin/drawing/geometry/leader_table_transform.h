// Leaders, tables, attribute definitions, 3D faces and image frames moved,
// turned and scaled by the editing commands, and the points of their
// outlines that picking and object snaps use.
#ifndef NORVALE_STANDIN_LEADER_TABLE_TRANSFORM_H
#define NORVALE_STANDIN_LEADER_TABLE_TRANSFORM_H

#include <vector>

#include "entity_transform.h"

namespace standin {

// Adds to `target` a transformed copy of `e`, which is in `source`.
void addMoved(EntityList& target, const EntityList& source, const Leader& e, const Transform& t);
void addMoved(EntityList& target, const EntityList& source, const TableEntity& e,
              const Transform& t);
void addMoved(EntityList& target, const EntityList& source, const AttributeDefinition& e,
              const Transform& t);
void addMoved(EntityList& target, const EntityList& source, const Face& e, const Transform& t);
void addMoved(EntityList& target, const EntityList& source, const ImageFrame& e,
              const Transform& t);

// The corners of the entity's outline in order, and whether it closes.
std::vector<Point3> outlineOf(const EntityList& list, const Leader& e, bool& closed);
std::vector<Point3> outlineOf(const EntityList& list, const Face& e, bool& closed);
std::vector<Point3> outlineOf(const EntityList& list, const ImageFrame& e, bool& closed);

}  // namespace standin

#endif
