// The edges of polygon and polyface meshes, and their face records.
#include "mesh_shapes.h"

#include <cstdlib>

namespace standin {

Vertex faceRecord(const std::array<int, 4>& corners) {
  Vertex v;
  v.location = {double(corners[0]), double(corners[1]), double(corners[2])};
  v.bulge = corners[3];
  return v;
}

std::array<int, 4> faceCorners(const Vertex& record) {
  return {int(record.location.x), int(record.location.y), int(record.location.z),
          int(record.bulge)};
}

std::vector<std::pair<Point3, Point3>> meshEdges(const EntityList& list, const Polyline& e) {
  std::vector<std::pair<Point3, Point3>> out;
  auto at = [&](std::uint32_t i) { return list.vertex(e.firstVertex + i).location; };
  if (e.subdivision) {
    std::vector<int> items;
    for (std::uint32_t r = positionCount(e); r < e.vertexCount; ++r)
      for (int item : faceCorners(list.vertex(e.firstVertex + r))) items.push_back(item);
    std::uint32_t positions = positionCount(e);
    for (std::size_t i = 0; i < items.size() && items[i] > 0;) {
      std::size_t n = std::size_t(items[i]), first = i + 1;
      if (first + n > items.size()) break;
      for (std::size_t k = 0; k < n; ++k) {
        int a = items[first + k], b = items[first + (k + 1) % n];
        if (a >= 0 && b >= 0 && std::uint32_t(a) < positions && std::uint32_t(b) < positions)
          out.emplace_back(at(std::uint32_t(a)), at(std::uint32_t(b)));
      }
      i = first + n;
    }
    return out;
  }
  if (isPolyface(e)) {
    std::uint32_t positions = positionCount(e);
    for (std::uint32_t f = positions; f < e.vertexCount; ++f) {
      std::array<int, 4> c = faceCorners(list.vertex(e.firstVertex + f));
      int n = 0;
      while (n < 4 && c[n] != 0) ++n;
      for (int k = 0; k < n; ++k) {
        int from = c[k], to = std::abs(c[(k + 1) % n]);
        if (from <= 0 || std::uint32_t(from) > positions || std::uint32_t(to) > positions) continue;
        if (n > 1) out.emplace_back(at(from - 1), at(to - 1));
      }
    }
    return out;
  }
  std::uint32_t m = e.meshM, n = e.meshN;
  if (m == 0 || n == 0 || std::uint64_t(m) * n > e.vertexCount) return out;
  bool closedM = (e.flags & 1) != 0, closedN = (e.flags & 32) != 0;
  for (std::uint32_t i = 0; i < m; ++i)
    for (std::uint32_t j = 0; j < n; ++j) {
      if (j + 1 < n || (closedN && n > 2)) out.emplace_back(at(i * n + j), at(i * n + (j + 1) % n));
      if (i + 1 < m || (closedM && m > 2))
        out.emplace_back(at(i * n + j), at(((i + 1) % m) * n + j));
    }
  return out;
}

}  // namespace standin
