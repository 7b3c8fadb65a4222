// MLINE read as its vertices' records: point, direction, miter and each
// element's first parameters.
#include "dxf_read_multiline.h"

#include <algorithm>
#include <type_traits>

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

void multiLineStyleGroup(Loader& l, const Group& g) {
  std::vector<Vertex>& elements = l.multiLine.records;
  if (g.code == 49 && elements.size() < static_cast<std::size_t>(kMostElements))
    elements.push_back(Vertex{{g.number, 0, 0}, 0, 256, 0});
  else if (g.code == 62 && !elements.empty())
    elements.back().startWidth = g.number;
}

void readMultiLineStyle(Loader& l, const ObjectGroups& g) {
  std::wstring name = upperName(decodeDxfText(g.text(2)));
  if (name.empty()) return;
  std::vector<MultiLineStyleElement>& style = l.multiLineStyles[name];
  style.clear();
  for (const Vertex& v : l.multiLine.records)
    style.push_back({v.location.x, static_cast<int>(v.startWidth)});
}

void applyMultiLineStyles(Loader& l) {
  if (l.multiLineStyles.empty()) return;
  Drawing& d = l.drawing();
  auto apply = [&](EntityList& list) {
    if (list.count(EntityKind::MultiLine) == 0) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
      EntityList styled;
      list.visitAt(i, [&](const auto& e) {
        if constexpr (std::is_same_v<std::decay_t<decltype(e)>, MultiLine>) {
          auto found = l.multiLineStyles.find(upperName(fromUtf8(list.style(e))));
          if (found == l.multiLineStyles.end() || e.vertexCount < multiLineStride(e)) return;
          const std::vector<MultiLineStyleElement>& elements = found->second;
          // Offsets from the style's middle; its top or bottom element lies
          // on the line where the justification says so.
          double top = 0, bottom = 0;
          for (const MultiLineStyleElement& s : elements) {
            top = std::max(top, s.offset);
            bottom = std::min(bottom, s.offset);
          }
          double shift = e.justification == 0 ? -top : e.justification == 2 ? -bottom : 0;
          std::vector<Vertex> records;
          for (std::uint32_t k = 0; k < e.vertexCount; ++k)
            records.push_back(list.vertex(e.firstVertex + k));
          for (std::uint32_t k = 0; k < e.elements; ++k) {
            Vertex& v = records[3 + k];
            v.startWidth = k < elements.size() ? elements[k].colour : 256;
            v.endWidth = k < elements.size() ? (elements[k].offset + shift) * e.scale : 0;
          }
          MultiLine copy = e;
          copy.styled = true;
          styled.add(copy, records.data(), records.size(), std::string(list.style(e)));
        }
      });
      if (styled.size() == 1) list.overwrite(i, styled, 0);
    }
  };
  apply(d.modelSpace());
  for (std::size_t b = 0; b < d.blocks().size(); ++b) apply(d.blocks()[b].entities);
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
