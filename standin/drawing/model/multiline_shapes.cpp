// Where an MLINE's elements run, from its vertices' miters and parameters.
#include "multiline_shapes.h"

namespace standin {

std::vector<std::vector<Point3>> multiLinePaths(const EntityList& list, const MultiLine& e) {
  std::vector<std::vector<Point3>> out;
  std::uint32_t stride = multiLineStride(e);
  if (e.vertices == 0 || std::uint64_t(stride) * e.vertices > e.vertexCount) return out;
  // The standard style's two elements, from the top (0), the middle (1) or
  // the bottom (2) of the line.
  double shift = e.justification == 0 ? -0.5 : e.justification == 2 ? 0.5 : 0;
  const double standard[2] = {0.5 + shift, -0.5 + shift};
  bool closed = (e.flags & 2) != 0 && e.vertices > 2;
  for (std::uint32_t i = 0; i < e.elements; ++i) {
    std::vector<Point3> path;
    for (std::uint32_t k = 0; k < e.vertices; ++k) {
      std::uint32_t at = e.firstVertex + k * stride;
      const Point3& v = list.vertex(at).location;
      const Point3& miter = list.vertex(at + 2).location;
      const Vertex& element = list.vertex(at + 3 + i);
      double offset = element.bulge > 0 ? element.location.x
                      : e.styled        ? list.vertex(e.firstVertex + 3 + i).endWidth
                      : i < 2           ? standard[i] * e.scale
                                        : 0;
      path.push_back({v.x + miter.x * offset, v.y + miter.y * offset, v.z + miter.z * offset});
    }
    if (closed) path.push_back(path.front());
    out.push_back(std::move(path));
  }
  return out;
}

std::int16_t multiLineElementColour(const EntityList& list, const MultiLine& e,
                                    std::uint32_t element) {
  if (!e.styled || element >= e.elements || 3u + element >= e.vertexCount) return 0;
  double colour = list.vertex(e.firstVertex + 3 + element).startWidth;
  return colour >= 1 && colour <= 255 ? static_cast<std::int16_t>(colour) : 0;
}

}  // namespace standin
