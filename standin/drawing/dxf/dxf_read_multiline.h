// The reader of MLINE, for the table of entity readers: its vertices, their
// directions and miters, and its elements' parameters.
#ifndef NORVALE_STANDIN_DXF_READ_MULTILINE_H
#define NORVALE_STANDIN_DXF_READ_MULTILINE_H

#include <vector>

#include "drawing.h"
#include "dxf_groups.h"
#include "dxf_object.h"

namespace standin::dxf {

class Loader;

// The repeated groups as they come: each 11 begins a vertex's records, each
// 74 the next element's parameters (41); area fill parameters are not kept.
struct MultiLineGroups {
  std::vector<Vertex> records;
  long elements = -1;  // from group 73, which comes before the vertices
  std::size_t vertex = 0;
  long element = -1;
  long parameters = 0;
  long parametersLeft = 0;
  void clear() {
    records.clear();
    elements = -1;
    vertex = 0;
    element = -1;
    parameters = parametersLeft = 0;
  }
};

void multiLineGroup(Loader& l, const Group& g);
void readMultiLine(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
