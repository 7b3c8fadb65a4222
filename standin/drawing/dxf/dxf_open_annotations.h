// What the DXF reader makes of the annotation entities: MTEXT and DIMENSION
// (an ATTRIB is read as a TEXT is).
#ifndef NORVALE_STANDIN_DXF_OPEN_ANNOTATIONS_H
#define NORVALE_STANDIN_DXF_OPEN_ANNOTATIONS_H

#include <string>
#include <string_view>

#include "entities.h"

namespace standin::dxf {
class ObjectGroups;
}

namespace standin {

// `extrusion` is the index of its normal among the drawing's extrusions.
MText mtextOf(const dxf::ObjectGroups& g, const EntityProperties& properties, std::uint16_t style,
              std::uint16_t extrusion);

// A DIMENSION's own groups, collected as the file is read: those that a
// release-12 file holds, except the block name, which the entity keeps as
// an index.
class DimensionGroups {
 public:
  void clear() {
    groups_.clear();
    typed_ = false;
  }
  void add(long code, std::string_view value);
  // "code\nvalue\n" lines, values in UTF-8.
  std::string take() { return std::move(groups_); }

 private:
  std::string groups_;
  // The first 70 is the dimension's type: an arc length dimension's
  // subclass has another.
  bool typed_ = false;
};

}  // namespace standin

#endif
