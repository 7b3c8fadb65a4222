// An MLINE's records and a MULTILEADER's kept groups as the pairs of
// their association lists.
#include "multiline_lists.h"

#include <charconv>
#include <string>
#include <string_view>

#include "dxf_groups.h"
#include "multiline_shapes.h"
#include "text_codec.h"

namespace standin::lisp {
namespace {

struct Line {
  int code = 0;
  std::string_view value;
};

std::vector<Line> linesOf(std::string_view groups) {
  std::vector<Line> out;
  while (!groups.empty()) {
    std::size_t codeEnd = groups.find('\n');
    std::size_t valueEnd = groups.find('\n', codeEnd + 1);
    if (codeEnd == std::string_view::npos || valueEnd == std::string_view::npos) break;
    Line line;
    std::from_chars(groups.data(), groups.data() + codeEnd, line.code);
    line.value = groups.substr(codeEnd + 1, valueEnd - codeEnd - 1);
    out.push_back(line);
    groups.remove_prefix(valueEnd + 1);
  }
  return out;
}

double realOf(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

bool startsPoint(int code) { return (code >= 10 && code <= 18) || (code >= 110 && code <= 112); }

ValuePtr pointValue(const Point3& p) {
  return makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

}  // namespace

GroupPairs multiLineGroups(const EntityList& list, const MultiLine& e) {
  GroupPairs out{{2, makeString(fromUtf8(list.style(e)))},
                 {40, makeReal(e.scale)},
                 {70, makeInteger(e.justification)},
                 {71, makeInteger(e.flags)},
                 {72, makeInteger(e.vertices)},
                 {73, makeInteger(e.elements)}};
  std::uint32_t stride = multiLineStride(e);
  out.emplace_back(10, pointValue(e.vertices > 0 ? list.vertex(e.firstVertex).location : Point3{}));
  for (std::uint32_t k = 0; k < e.vertices; ++k) {
    std::uint32_t at = e.firstVertex + k * stride;
    for (int part = 0; part < 3; ++part)
      out.emplace_back(11 + part, pointValue(list.vertex(at + part).location));
    for (std::uint32_t i = 0; i < e.elements; ++i) {
      const Vertex& element = list.vertex(at + 3 + i);
      int count = static_cast<int>(element.bulge);
      out.emplace_back(74, makeInteger(count));
      const double values[3] = {element.location.x, element.location.y, element.location.z};
      for (int c = 0; c < count && c < 3; ++c) out.emplace_back(41, makeReal(values[c]));
      out.emplace_back(75, makeInteger(0));
    }
  }
  return out;
}

GroupPairs multiLeaderGroups(const EntityList& list, const MultiLeader& e) {
  GroupPairs out;
  std::vector<Line> lines = linesOf(list.groups(e));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    if (startsPoint(l.code) && i + 2 < lines.size() && lines[i + 1].code == l.code + 10 &&
        lines[i + 2].code == l.code + 20) {
      out.emplace_back(l.code,
                       makeList({makeReal(realOf(l.value)), makeReal(realOf(lines[i + 1].value)),
                                 makeReal(realOf(lines[i + 2].value))}));
      i += 2;
      continue;
    }
    dxf::ValueKind kind = dxf::valueKind(l.code);
    if (kind == dxf::ValueKind::Real) {
      out.emplace_back(l.code, makeReal(realOf(l.value)));
    } else if (dxf::isNumber(kind)) {
      long long value = 0;
      std::from_chars(l.value.data(), l.value.data() + l.value.size(), value);
      out.emplace_back(l.code, makeInteger(static_cast<std::int32_t>(value)));
    } else {
      out.emplace_back(l.code, makeString(fromUtf8(l.value)));
    }
  }
  return out;
}

}  // namespace standin::lisp
