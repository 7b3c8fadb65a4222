// Polygon and polyface meshes held as POLYLINEs, and MESH entities held
// alike: which vertices are positions, the face records' corners, and the
// edges they are drawn by.
#ifndef NORVALE_STANDIN_MODEL_MESH_SHAPES_H
#define NORVALE_STANDIN_MODEL_MESH_SHAPES_H

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "drawing.h"

namespace standin {

constexpr std::int16_t kPolygonMesh = 16;
constexpr std::int16_t kPolyfaceMesh = 64;

inline bool isMesh(const Polyline& e) {
  return e.subdivision || (!e.lightweight && (e.flags & (kPolygonMesh | kPolyfaceMesh)) != 0);
}
inline bool isPolyface(const Polyline& e) {
  return !e.subdivision && !e.lightweight && (e.flags & kPolyfaceMesh) != 0;
}
// The vertices that are points: a polyface's or a MESH's first `meshM`,
// every other polyline's all. Their `meshN` face records follow.
inline std::uint32_t positionCount(const Polyline& e) {
  return isPolyface(e) || e.subdivision ? e.meshM : e.vertexCount;
}

// A MESH's face list (a face's corner count, then its corners from 0, and
// so on) goes four items to a record, the last one padded with 0.
//
// A face record keeps its corners (groups 71 to 74: positions from 1, a
// negative one starting an invisible edge, 0 none) in its location's x, y, z
// and its bulge, exactly: they are small whole numbers.
Vertex faceRecord(const std::array<int, 4>& corners);
std::array<int, 4> faceCorners(const Vertex& record);

// The edges drawn: a polygon mesh's rows and columns (closed in M by flag 1,
// in N by flag 32), a polyface's faces' visible edges, a MESH's faces'
// edges at level 0; world coordinates.
std::vector<std::pair<Point3, Point3>> meshEdges(const EntityList& list, const Polyline& e);

}  // namespace standin

#endif
