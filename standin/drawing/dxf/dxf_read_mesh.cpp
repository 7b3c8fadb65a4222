// MESH read as its level-0 positions and face list, kept as a polyline that
// knows it is a subdivision mesh.
#include "dxf_read_mesh.h"

#include <algorithm>

#include "dxf_loader.h"
#include "mesh_shapes.h"

namespace standin::dxf {

void meshGroup(Loader& l, const Group& g) {
  MeshGroups& m = l.mesh;
  switch (g.code) {
    case 92:
      if (m.part == MeshGroups::Part::None && m.positions.empty())
        m.part = MeshGroups::Part::Positions;
      break;
    case 93:
      m.part = MeshGroups::Part::Faces;
      m.itemsLeft = std::max(0L, static_cast<long>(g.number));
      break;
    case 94:
      m.part = MeshGroups::Part::None;  // edges and creases follow
      break;
    case 10:
      if (m.part == MeshGroups::Part::Positions) m.positions.push_back(Point3{g.number, 0, 0});
      break;
    case 20:
    case 30:
      if (m.part == MeshGroups::Part::Positions && !m.positions.empty())
        (g.code == 20 ? m.positions.back().y : m.positions.back().z) = g.number;
      break;
    case 90:
      if (m.part == MeshGroups::Part::Faces && m.itemsLeft > 0) {
        m.items.push_back(static_cast<int>(std::clamp(g.number, -1.0, 2147483647.0)));
        if (--m.itemsLeft == 0) m.part = MeshGroups::Part::None;
      }
      break;
    default:
      break;
  }
}

void readMesh(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  MeshGroups& m = l.mesh;
  std::size_t records = (m.items.size() + 3) / 4;
  if (m.positions.size() > 65535 || records > 65535)
    return l.notKept("MESH of over 65535 vertices");
  Polyline e;
  e.properties = l.properties(g);
  e.subdivision = true;
  e.meshM = static_cast<std::uint16_t>(m.positions.size());
  e.meshN = static_cast<std::uint16_t>(records);
  std::vector<Vertex> vertices;
  for (const Point3& p : m.positions) vertices.push_back(Vertex{p});
  for (std::size_t r = 0; r < records; ++r) {
    std::array<int, 4> four{};
    for (std::size_t k = 0; k < 4 && 4 * r + k < m.items.size(); ++k) four[k] = m.items[4 * r + k];
    vertices.push_back(faceRecord(four));
  }
  list->add(e, vertices.data(), vertices.size());
}

}  // namespace standin::dxf
