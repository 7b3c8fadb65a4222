// The readers of leaders, tables, 3D faces, image and wipeout frames and
// dimension styles, rows of the reader tables in dxf_read_objects.cpp.
#ifndef NORVALE_STANDIN_DXF_READ_LEADERS_TABLES_H
#define NORVALE_STANDIN_DXF_READ_LEADERS_TABLES_H

#include <map>
#include <string>
#include <string_view>

#include "entities.h"

namespace standin::dxf {

class Loader;
class ObjectGroups;
struct Group;

// What those readers gather while an object's groups come: the first of
// codes that repeat later in the object, and vertices that come as
// repeated groups.
struct LeaderTableGroups {
  std::string block;          // a table's first group 2
  Point3 insertion;           // its first 10/20/30
  Point3 direction{1, 0, 0};  // its first 11/21/31
  int seen = 0;               // of those, as bits: 1 block, 2 insertion, 4 direction
  int open = 0;               // the point whose y or z may come next
  bool full = false;          // vertices past the bound are dropped
  void clear() { *this = LeaderTableGroups(); }
};

// A dimension style's arrow, by its name in capitals, for the leaders that
// name it: its size (DIMASZ times DIMSCALE) and the handle of the block
// record of its leaders' arrow (DIMLDRBLK, group 341), empty for the filled
// arrow.
struct StyleArrow {
  double size;
  std::string block;
};
using StyleArrows = std::map<std::wstring, StyleArrow>;
// Block records' names by their handles, for the styles' arrows.
using BlockRecords = std::map<std::string, std::wstring>;

// The block whose block record has this handle, where the file defines it.
std::uint32_t blockOfRecord(Loader& l, std::string_view handle);

void readDimensionStyle(Loader& l, const ObjectGroups& g);
void readBlockRecord(Loader& l, const ObjectGroups& g);

void leaderGroup(Loader& l, const Group& g);
void readLeader(Loader& l, const ObjectGroups& g);
void tableGroup(Loader& l, const Group& g);
void readTable(Loader& l, const ObjectGroups& g);
void readFace(Loader& l, const ObjectGroups& g);
void frameGroup(Loader& l, const Group& g);
void readImage(Loader& l, const ObjectGroups& g);
void readWipeout(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
