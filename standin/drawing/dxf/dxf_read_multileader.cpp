// A MULTILEADER built from its groups: its context data's text or block and
// each LEADER{ node's lines to its landing, and its groups kept as read.
#include "dxf_read_multileader.h"

#include <charconv>
#include <cmath>

#include "dxf_loader.h"
#include "leader_table_shapes.h"
#include "text_codec.h"

namespace standin::dxf {
namespace {

using Stage = MultiLeaderGroups::Stage;

Point3 pointOf(const ObjectGroups& g, int xCode, Point3 otherwise = {}) {
  if (!g.has(xCode)) return otherwise;
  return Point3{g.real(xCode), g.real(xCode + 10), g.real(xCode + 20)};
}

// The group as a kept line: numbers as the shortest text that reads back
// the same (a binary file's and an ASCII file's alike), texts in UTF-8.
void keep(MultiLeaderGroups& m, const Group& g) {
  m.groups += std::to_string(g.code);
  m.groups += '\n';
  ValueKind kind = valueKind(g.code);
  if (kind == ValueKind::Real) {
    char digits[32];
    m.groups.append(digits, std::to_chars(digits, digits + sizeof digits, g.number).ptr);
  } else if (isNumber(kind)) {
    m.groups += std::to_string(static_cast<long long>(g.number));
  } else {
    std::string text = toUtf8(decodeDxfText(g.text));
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';  // the lines hold one value each
    m.groups += text;
  }
  m.groups += '\n';
}

bool isMarker(const Group& g, std::string_view marker) { return trimmed(g.text) == marker; }

// A LEADER{ node ends: each of its lines runs on to the node's end point,
// and its dogleg goes from there as far as its length says.
void endNode(MultiLeaderGroups& m) {
  for (const std::vector<Point3>& line : m.nodeLines) {
    if (line.empty()) continue;
    // Room for the line's vertices and its end, the landings kept for the
    // end; what is past it is cut.
    std::size_t used = m.vertices.size() + m.landings.size() + 2;
    std::size_t room = kMostPathVertices - std::min(kMostPathVertices, used);
    std::size_t kept = std::min(line.size(), room > 0 ? room - 1 : 0);
    if (kept < line.size()) m.full = true;
    if (kept == 0) break;
    for (std::size_t k = 0; k < kept; ++k)
      m.vertices.push_back(Vertex{line[k], k == 0 ? kMultiLeaderArrowLine : 0, 0, 0});
    if (m.nodeEndSet) m.vertices.push_back(Vertex{m.nodeEnd});
  }
  const Point3& d = m.dogleg;
  double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  if (m.nodeEndSet && length > 0 && m.doglegLength != 0 && std::isfinite(m.doglegLength) &&
      m.landings.size() + 2 <= kMostPathVertices) {
    double f = m.doglegLength / length;
    const Point3& p = m.nodeEnd;
    m.landings.push_back(Vertex{p, kMultiLeaderLanding, 0, 0});
    m.landings.push_back(Vertex{{p.x + d.x * f, p.y + d.y * f, p.z + d.z * f}});
  }
  m.nodeLines.clear();
  m.nodeVertices = 0;
  m.nodeEnd = {};
  m.dogleg = {1, 0, 0};
  m.doglegLength = 0;
  m.nodeEndSet = false;
}

// The node's own groups: the end point of its lines and its dogleg, whose
// y and z come after their x.
void nodeGroup(MultiLeaderGroups& m, const Group& g) {
  switch (g.code) {
    case 10:
      m.nodeEnd.x = g.number;
      m.nodeEndSet = true;
      break;
    case 20:
      m.nodeEnd.y = g.number;
      break;
    case 30:
      m.nodeEnd.z = g.number;
      break;
    case 11:
      m.dogleg.x = g.number;
      break;
    case 21:
      m.dogleg.y = g.number;
      break;
    case 31:
      m.dogleg.z = g.number;
      break;
    case 40:
      m.doglegLength = g.number;
      break;
    default:
      break;
  }
}

void lineGroup(MultiLeaderGroups& m, const Group& g) {
  if (m.nodeLines.empty()) return;
  std::vector<Point3>& line = m.nodeLines.back();
  if (g.code == 10) {
    if (m.vertices.size() + m.nodeVertices < kMostPathVertices) {
      line.push_back(Point3{g.number, 0, 0});
      ++m.nodeVertices;
    } else {
      m.full = true;
    }
  } else if (g.code == 20 && !line.empty()) {
    line.back().y = g.number;
  } else if (g.code == 30 && !line.empty()) {
    line.back().z = g.number;
  }
}

}  // namespace

void MultiLeaderGroups::clear() {
  stage = Stage::Entity;
  groups.clear();
  groupCount = 0;
  vertices.clear();
  landings.clear();
  nodeLines.clear();
  nodeVertices = 0;
  nodeEnd = {};
  dogleg = {1, 0, 0};
  doglegLength = 0;
  nodeEndSet = false;
  context.begin("", 0);
  after.begin("", 0);
  text.clear();
  full = false;
}

void multiLeaderGroup(Loader& l, const Group& g) {
  MultiLeaderGroups& m = l.multiLeader;
  if (m.stage == Stage::Entity) {
    if (g.code == 100 && trimmed(g.text) == "AcDbMLeader") {
      m.stage = Stage::Own;
      return;
    }
    // A file without subclass markers: its own groups begin with its
    // context data.
    if (g.code != 300 || !isMarker(g, "CONTEXT_DATA{")) return;
    m.stage = Stage::Own;
  }
  if (m.groupCount < kMostMultiLeaderGroups && m.groups.size() < kMostMultiLeaderBytes) {
    keep(m, g);
    ++m.groupCount;
  } else {
    m.full = true;
  }
  switch (m.stage) {
    case Stage::Entity:
      break;
    case Stage::Own:
      if (g.code == 300 && isMarker(g, "CONTEXT_DATA{")) m.stage = Stage::Context;
      break;
    case Stage::Context:
      if (g.code == 302 && isMarker(g, "LEADER{")) {
        m.stage = Stage::Node;
      } else if (g.code == 301 && isMarker(g, "}")) {
        m.stage = Stage::After;
      } else {
        if (g.code == 304) m.text = toUtf8(decodeDxfText(g.text));
        m.context.add(g);
      }
      break;
    case Stage::Node:
      if (g.code == 304 && isMarker(g, "LEADER_LINE{")) {
        m.stage = Stage::Line;
        if (m.nodeLines.size() < kMostPathVertices)
          m.nodeLines.emplace_back();
        else
          m.full = true;
      } else if (g.code == 303 && isMarker(g, "}")) {
        endNode(m);
        m.stage = Stage::Context;
      } else {
        nodeGroup(m, g);
      }
      break;
    case Stage::Line:
      if (g.code == 305 && isMarker(g, "}"))
        m.stage = Stage::Node;
      else
        lineGroup(m, g);
      break;
    case Stage::After:
      m.after.add(g);
      break;
  }
}

void readMultiLeader(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  MultiLeaderGroups& m = l.multiLeader;
  if (m.stage == Stage::Node || m.stage == Stage::Line) endNode(m);  // cut short: what it has
  const ObjectGroups& c = m.context;
  const ObjectGroups& a = m.after;
  MultiLeader e;
  e.properties = l.properties(g);
  e.leaderType = static_cast<std::int16_t>(a.integer(170, 1));
  e.lineColour = static_cast<std::int32_t>(a.integer(91));
  e.textColour = static_cast<std::int32_t>(c.integer(90));
  e.blockColour = static_cast<std::int32_t>(c.integer(93));
  double arrow = c.real(140, a.real(42, kDefaultArrowSize));
  e.arrowSize = std::isfinite(arrow) && arrow >= 0 ? arrow : kDefaultArrowSize;
  if (a.has(342)) e.arrowBlock = blockOfRecord(l, a.text(342));
  if (c.integer(290) != 0) {
    e.content = MultiLeader::Content::Text;
    e.location = pointOf(c, 12);
    Point3 direction = pointOf(c, 13, {1, 0, 0});
    e.rotation =
        direction.x != 0 || direction.y != 0 ? std::atan2(direction.y, direction.x) : c.real(42);
    e.textHeight = c.real(41) > 0 ? c.real(41) : c.real(44);
    e.textWidth = c.real(43) > 0 ? c.real(43) : 0;
    e.lineSpacing = c.real(45, 1) > 0 ? c.real(45, 1) : 1;
    long attachment = c.integer(171, 1);
    e.attachment = static_cast<std::int16_t>(attachment >= 1 && attachment <= 9 ? attachment : 1);
  } else if (c.integer(296) != 0) {
    e.content = MultiLeader::Content::Block;
    e.block = blockOfRecord(l, c.text(341));
    e.location = pointOf(c, 15);
    e.scale = pointOf(c, 16, {1, 1, 1});
    e.rotation = c.real(46);
  }
  // Landings go without an arrow, after the leader lines, where doglegs
  // are on.
  if (a.integer(291, 1) != 0) {
    if (m.vertices.size() + m.landings.size() <= kMostPathVertices)
      m.vertices.insert(m.vertices.end(), m.landings.begin(), m.landings.end());
    else
      m.full = true;
  }
  if (m.full) l.notKept("MULTILEADER groups or vertices past the bounds");
  list->add(e, m.vertices.data(), m.vertices.size(),
            e.content == MultiLeader::Content::Text ? m.text : std::string(), m.groups);
}

}  // namespace standin::dxf
