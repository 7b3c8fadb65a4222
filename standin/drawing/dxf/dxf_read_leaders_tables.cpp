// Leaders, tables, 3D faces, image and wipeout frames built from their groups, and the arrow
// sizes of dimension styles kept for the leaders that name them.
#include "dxf_read_leaders_tables.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "angles.h"
#include "dxf_loader.h"
#include "leader_table_shapes.h"

namespace standin::dxf {
namespace {

// Handles are hexadecimal in either case.
std::string upperHandle(std::string_view handle) {
  std::string out(handle);
  for (char& c : out)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

Point3 pointOf(const ObjectGroups& g, int xCode) {
  return Point3{g.real(xCode), g.real(xCode + 10), g.real(xCode + 20)};
}

// Vertices that come as repeated groups: `xCode` begins one, the codes 10
// and 20 above it give its y and z. Past the bound they are dropped.
void vertexGroup(Loader& l, const Group& g, int xCode) {
  std::vector<Vertex>& v = l.lightweight;
  if (g.code == xCode) {
    l.leadersTables.full = v.size() >= kMostPathVertices;
    if (!l.leadersTables.full) v.push_back(Vertex{{g.number, 0, 0}, 0, 0, 0});
    return;
  }
  if (v.empty() || l.leadersTables.full) return;
  if (g.code == xCode + 10) v.back().location.y = g.number;
  if (g.code == xCode + 20) v.back().location.z = g.number;
}

void readFrame(Loader& l, const ObjectGroups& g, bool wipeout) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  ImageFrame frame;
  frame.properties = l.properties(g);
  frame.insertion = pointOf(g, 10);
  frame.u = pointOf(g, 11);
  frame.v = pointOf(g, 12);
  frame.width = g.real(13);
  frame.height = g.real(23);
  frame.flags = static_cast<std::int16_t>(g.integer(70));
  frame.clipping = g.integer(280) != 0;
  frame.clipType = static_cast<std::int16_t>(g.integer(71));
  frame.wipeout = wipeout;
  // Its count says how many of the vertices belong to it.
  std::vector<Vertex>& boundary = l.lightweight;
  long count = std::max(0L, g.integer(91, static_cast<long>(boundary.size())));
  if (boundary.size() > static_cast<std::size_t>(count))
    boundary.resize(static_cast<std::size_t>(count));
  list->add(frame, boundary.data(), boundary.size());
}

}  // namespace

std::uint32_t blockOfRecord(Loader& l, std::string_view handle) {
  auto record = l.blockRecords.find(upperHandle(handle));
  if (record == l.blockRecords.end()) return kNoBlock;
  return l.drawing().blocks().find(record->second).value_or(kNoBlock);
}

void readDimensionStyle(Loader& l, const ObjectGroups& g) {
  std::wstring name = upperName(decodeDxfText(g.text(2)));
  if (name.empty()) return;
  double size = g.real(41, kDefaultArrowSize);
  double scale = g.real(40, 1);
  if (!(scale > 0)) scale = 1;  // 0 scales to a layout's viewport: none here
  double arrow = size * scale;
  l.styleArrows[name] = StyleArrow{std::isfinite(arrow) && arrow >= 0 ? arrow : kDefaultArrowSize,
                                   std::string(g.text(341))};
}

void readBlockRecord(Loader& l, const ObjectGroups& g) {
  if (!g.text(5).empty() && !g.text(2).empty())
    l.blockRecords[upperHandle(g.text(5))] = decodeDxfText(g.text(2));
}

void leaderGroup(Loader& l, const Group& g) { vertexGroup(l, g, 10); }

void readLeader(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  Leader leader;
  leader.properties = l.properties(g);
  leader.arrowhead = g.integer(71, 1) != 0;
  leader.spline = g.integer(72) == 1;
  leader.extrusion = l.extrusion(g);
  std::string_view style = g.text(3).empty() ? std::string_view("STANDARD") : g.text(3);
  auto found = l.styleArrows.find(upperName(decodeDxfText(style)));
  if (found != l.styleArrows.end()) {
    leader.arrowSize = found->second.size;
    // Its style's arrow where the file has its block; else the filled one.
    leader.arrowBlock = blockOfRecord(l, found->second.block);
  }
  // Its count says how many of the vertices belong to it.
  std::vector<Vertex>& path = l.lightweight;
  long count = std::max(0L, g.integer(76, static_cast<long>(path.size())));
  if (path.size() > static_cast<std::size_t>(count)) path.resize(static_cast<std::size_t>(count));
  list->add(leader, path.data(), path.size(), toUtf8(decodeDxfText(style)));
}

// Cells repeat codes 2, 10 and 11 after the table's own: the first of
// each is the table's.
void tableGroup(Loader& l, const Group& g) {
  LeaderTableGroups& m = l.leadersTables;
  int open = m.open;
  m.open = 0;
  if (g.code == 2 && (m.seen & 1) == 0) {
    m.block.assign(g.text);
    m.seen |= 1;
  }
  for (auto [xCode, bit, point] :
       {std::tuple{10, 2, &m.insertion}, std::tuple{11, 4, &m.direction}}) {
    if (g.code == xCode && (m.seen & bit) == 0) {
      *point = Point3{g.number, 0, 0};
      m.seen |= bit;
      m.open = bit;
    } else if (open == bit && g.code == xCode + 10) {
      point->y = g.number;
      m.open = bit;
    } else if (open == bit && g.code == xCode + 20) {
      point->z = g.number;
    }
  }
}

void readTable(Loader& l, const ObjectGroups& g) {
  if (l.take(g) == nullptr) return;
  TableEntity table;
  table.properties = l.properties(g);  // before the block table may grow
  table.block = l.leadersTables.block.empty() ? kNoBlock : l.blockOf(l.leadersTables.block);
  table.insertion = l.leadersTables.insertion;
  const Point3& d = l.leadersTables.direction;
  table.rotation = std::hypot(d.x, d.y) > 0 ? std::atan2(d.y, d.x) : 0;
  table.extrusion = l.extrusion(g);
  l.entities(g)->add(table);
}

void readFace(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  Face face;
  face.properties = l.properties(g);
  for (int i = 0; i < 3; ++i) face.corners[i] = pointOf(g, 10 + i);
  face.corners[3] = g.has(13) || g.has(23) ? pointOf(g, 13) : face.corners[2];
  face.flags = static_cast<std::int16_t>(g.integer(70) & 15);
  list->add(face);
}

void frameGroup(Loader& l, const Group& g) { vertexGroup(l, g, 14); }
void readImage(Loader& l, const ObjectGroups& g) { readFrame(l, g, false); }
void readWipeout(Loader& l, const ObjectGroups& g) { readFrame(l, g, true); }

}  // namespace standin::dxf
