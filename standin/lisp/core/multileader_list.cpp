// A MULTILEADER's kept groups as the pairs of its association list.
#include "multileader_list.h"

#include <charconv>
#include <string>
#include <string_view>

#include "dxf_groups.h"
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

}  // namespace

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
