// Copies of entities moved, turned and scaled: MOVE and COPY place copies
// of model-space entities, EXPLODE places a block's entities where its
// reference shows them.
#ifndef NORVALE_STANDIN_ENTITY_TRANSFORM_H
#define NORVALE_STANDIN_ENTITY_TRANSFORM_H

#include <cstddef>

#include "drawing.h"

namespace standin {

// p -> to + rotation(scale * (p - from)), z moved by to.z - from.z.
struct Transform {
  Point3 from;
  Point3 to;
  double xScale = 1;
  double yScale = 1;
  double rotation = 0;
  // Under a mirror, texts keep their direction (MIRRTEXT 0) rather than
  // being mirrored (drawn backwards).
  bool readableText = false;
  Point3 apply(const Point3& p) const;
};

// Adds to `target` a transformed copy of the entity at `index` of
// `source` (a block reference with its attributes); false for an entity
// that cannot be copied so (a dimension), which is left alone.
bool addTransformed(EntityList& target, const EntityList& source, std::size_t index,
                    const Transform& t);

// Whether the entity at `index` is a block reference's attribute, which
// goes with its reference rather than on its own; false past the end.
bool isAttribute(const EntityList& list, std::size_t index);

// A block reference's entities (not its attributes) added to `list` where
// the reference shows them, as EXPLODE and the Explode method make them;
// false, and nothing added, for an arrayed reference or when a result would
// not be finite.
bool explodeInsert(EntityList& list, const Drawing& drawing, const Insert& e);

}  // namespace standin

#endif
