// The reader of MESH (a subdivision mesh), for the table of entity readers:
// its level-0 positions and face list.
#ifndef NORVALE_STANDIN_DXF_READ_MESH_H
#define NORVALE_STANDIN_DXF_READ_MESH_H

#include <vector>

#include "drawing.h"
#include "dxf_groups.h"
#include "dxf_object.h"

namespace standin::dxf {

class Loader;

// The repeated groups as they come: points after 92, face-list items (90)
// after 93, up to its size; the edges and creases after 94 are not kept.
struct MeshGroups {
  enum class Part { None, Positions, Faces } part = Part::None;
  long itemsLeft = 0;
  std::vector<Point3> positions;
  std::vector<int> items;
  void clear() {
    part = Part::None;
    itemsLeft = 0;
    positions.clear();
    items.clear();
  }
};

void meshGroup(Loader& l, const Group& g);
void readMesh(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
