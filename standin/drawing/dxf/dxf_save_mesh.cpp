// Polygon and polyface meshes written as release 12 has them: POLYLINE
// flags 16 or 64, their vertices flagged, a polyface's faces as records.
#include "dxf_save_mesh.h"

#include "mesh_shapes.h"

namespace standin {

void writeMeshHeader(GroupWriter& w, const Polyline& e) {
  w.integer(71, e.meshM);
  w.integer(72, e.meshN);
}

void writeMeshVertex(GroupWriter& w, const Polyline& e, std::uint32_t k, const Vertex& v) {
  if (!isPolyface(e)) {
    w.point(10, v.location);
    w.integer(70, 64);
    return;
  }
  if (k < positionCount(e)) {
    w.point(10, v.location);
    w.integer(70, 128 | 64);
    return;
  }
  w.point(10, Point3{});
  w.integer(70, 128);
  std::array<int, 4> corners = faceCorners(v);
  for (int i = 0; i < 4; ++i)
    if (corners[i] != 0 || i < 3) w.integer(71 + i, corners[i]);
}

}  // namespace standin
