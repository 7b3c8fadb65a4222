// MLINE read as its vertices' records: point, direction, miter and each
// element's first parameters.
#include "dxf_read_multiline.h"

#include <algorithm>

#include "dxf_loader.h"
#include "multiline_shapes.h"
#include "text_codec.h"

namespace standin::dxf {

namespace {

constexpr long kMostElements = 16;  // as many as a style holds
constexpr std::size_t kMostVertices = 65535;

double& axis(Point3& p, int code) { return code / 10 == 1 ? p.x : code / 10 == 2 ? p.y : p.z; }

}  // namespace

void multiLineGroup(Loader& l, const Group& g) {
  MultiLineGroups& m = l.multiLine;
  std::size_t stride = 3 + static_cast<std::size_t>(std::max(0L, m.elements));
  switch (g.code) {
    case 73:
      if (m.records.empty())
        m.elements = std::clamp(static_cast<long>(g.number), 0L, kMostElements);
      return;
    case 11:
      if (m.elements < 0 || m.records.size() / stride >= kMostVertices) {
        m.element = kMostElements;  // nothing more goes to a vertex
        return;
      }
      m.vertex = m.records.size();
      m.records.resize(m.records.size() + stride);
      m.element = -1;
      m.records[m.vertex].location.x = g.number;
      return;
    default:
      break;
  }
  if (m.records.empty() || m.element >= kMostElements) return;
  switch (g.code) {
    case 21:
    case 31:
      axis(m.records[m.vertex].location, g.code) = g.number;
      break;
    case 12:
    case 22:
    case 32:
      axis(m.records[m.vertex + 1].location, g.code) = g.number;
      break;
    case 13:
    case 23:
    case 33:
      axis(m.records[m.vertex + 2].location, g.code) = g.number;
      break;
    case 74:
      ++m.element;
      m.parameters = m.parametersLeft = std::max(0L, static_cast<long>(g.number));
      if (m.element < m.elements)
        m.records[m.vertex + 3 + static_cast<std::size_t>(m.element)].bulge =
            static_cast<double>(std::min(m.parameters, 3L));
      break;
    case 41:
      if (m.parametersLeft > 0 && m.element >= 0 && m.element < m.elements) {
        long k = m.parameters - m.parametersLeft--;
        Point3& p = m.records[m.vertex + 3 + static_cast<std::size_t>(m.element)].location;
        if (k < 3) (k == 0 ? p.x : k == 1 ? p.y : p.z) = g.number;
      }
      break;
    default:
      break;
  }
}

void readMultiLine(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  MultiLineGroups& m = l.multiLine;
  MultiLine e;
  e.properties = l.properties(g);
  e.scale = g.real(40, 1);
  e.justification = static_cast<std::int16_t>(g.integer(70));
  e.flags = static_cast<std::int16_t>(g.integer(71));
  e.extrusion = l.extrusion(g);
  e.elements = static_cast<std::uint16_t>(std::max(0L, m.elements));
  std::size_t stride = multiLineStride(e);
  e.vertices = static_cast<std::uint16_t>(m.records.size() / stride);
  list->add(e, m.records.data(), m.records.size(), toUtf8(decodeDxfText(g.text(2))));
}

}  // namespace standin::dxf
