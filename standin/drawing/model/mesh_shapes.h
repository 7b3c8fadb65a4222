// Polygon and polyface meshes held as POLYLINEs: which vertices are
// positions, the face records' corners, and the edges both are drawn by.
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
  return !e.lightweight && (e.flags & (kPolygonMesh | kPolyfaceMesh)) != 0;
}
inline bool isPolyface(const Polyline& e) {
  return !e.lightweight && (e.flags & kPolyfaceMesh) != 0;
}
// The vertices that are points: a polyface's first `meshM`, every other
// polyline's all. A polyface's `meshN` face records follow its positions.
inline std::uint32_t positionCount(const Polyline& e) {
  return isPolyface(e) ? e.meshM : e.vertexCount;
}

// A face record keeps its corners (groups 71 to 74: positions from 1, a
// negative one starting an invisible edge, 0 none) in its location's x, y, z
// and its bulge, exactly: they are small whole numbers.
Vertex faceRecord(const std::array<int, 4>& corners);
std::array<int, 4> faceCorners(const Vertex& record);

// The edges drawn: a polygon mesh's rows and columns (closed in M by flag 1,
// in N by flag 32), a polyface's faces' visible edges; world coordinates.
std::vector<std::pair<Point3, Point3>> meshEdges(const EntityList& list, const Polyline& e);

}  // namespace standin

#endif
