// The reader of MULTILEADER, for the table of entity readers: its leader
// lines and landings, its text or block content and its own groups as the
// file gives them, read by stage as they come, since its context data
// repeats codes its other groups use for other things.
#ifndef NORVALE_STANDIN_DXF_READ_MULTILEADER_H
#define NORVALE_STANDIN_DXF_READ_MULTILEADER_H

#include <string>
#include <vector>

#include "drawing.h"
#include "dxf_groups.h"
#include "dxf_object.h"

namespace standin::dxf {

class Loader;

// At most this many of its groups, of at most this many bytes, are kept for
// entget, and kMostPathVertices vertices of its lines; the rest is counted
// as not kept.
constexpr std::size_t kMostMultiLeaderGroups = 20000;
constexpr std::size_t kMostMultiLeaderBytes = 1 << 20;

struct MultiLeaderGroups {
  // Before AcDbMLeader, its own groups, inside CONTEXT_DATA{, inside a
  // LEADER{ of it, inside a LEADER_LINE{ of that, after the context data.
  enum class Stage : std::uint8_t { Entity, Own, Context, Node, Line, After } stage = Stage::Entity;
  std::string groups;  // "code\nvalue\n" lines
  std::size_t groupCount = 0;
  std::vector<Vertex> vertices;  // the lines, each begun by its kind's bulge
  std::vector<Vertex> landings;
  // The node being read: its lines, the point they end at, its dogleg.
  std::vector<std::vector<Point3>> nodeLines;
  std::size_t nodeVertices = 0;
  Point3 nodeEnd;
  Point3 dogleg{1, 0, 0};
  double doglegLength = 0;
  bool nodeEndSet = false;
  // Of the context data and after it: by code, the last value there.
  ObjectGroups context;
  ObjectGroups after;
  std::string text;  // the context's 304
  bool full = false;
  void clear();
};

void multiLeaderGroup(Loader& l, const Group& g);
void readMultiLeader(Loader& l, const ObjectGroups& g);

}  // namespace standin::dxf

#endif
