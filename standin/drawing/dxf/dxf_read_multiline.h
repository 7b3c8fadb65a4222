// The reader of MLINE, for the table of entity readers: its vertices, their
// directions and miters, and its elements' parameters; and of MLINESTYLE,
// an object, whose elements' offsets and colours the MLINEs take.
#ifndef NORVALE_STANDIN_DXF_READ_MULTILINE_H
#define NORVALE_STANDIN_DXF_READ_MULTILINE_H

#include <map>
#include <string>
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

// An MLINESTYLE's elements, by the style's name in capitals: the OBJECTS
// section that holds them comes after the MLINEs, so they are applied when
// the file is read.
struct MultiLineStyleElement {
  double offset = 0;  // 49
  int colour = 256;   // 62
};
using MultiLineStyles = std::map<std::wstring, std::vector<MultiLineStyleElement>>;

// Its groups as they come: each 49 begins an element, whose 62 follows it
// (a 62 before the first is the style's fill colour).
void multiLineStyleGroup(Loader& l, const Group& g);
void readMultiLineStyle(Loader& l, const ObjectGroups& g);
// Each MLINE whose style the file holds takes its elements' offsets (where
// it gives its elements no parameters) and colours.
void applyMultiLineStyles(Loader& l);

}  // namespace standin::dxf

#endif
