// The inquiry commands: AREA, DIST and ID. They change nothing in the
// drawing; they print what they measure and keep it in AREA, PERIMETER,
// DISTANCE and LASTPOINT, where applications read it.
#include <cmath>
#include <type_traits>
#include <vector>

#include "angles.h"
#include "answers.h"
#include "command_table.h"
#include "entity_geometry.h"
#include "host_api.h"
#include "system_variables.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

void keepReal(const wchar_t* name, double value) {
  resbuf node{};
  node.restype = RTREAL;
  node.resval.rreal = value;
  setHostVariable(name, node);
}

void report(CommandContext& c, double area, const wchar_t* around, double length) {
  keepReal(L"AREA", area);
  keepReal(L"PERIMETER", length);
  c.say(L"Area = " + formatNumber(area) + L", " + around + L" = " + formatNumber(length));
}

// The area a closed outline of segments bounds (bulges as their arcs), by
// the shoelace sum and each arc's segment beyond its chord; and its length.
void outlineMeasure(const std::vector<Segment>& segments, double& area, double& length) {
  double twice = 0;
  length = 0;
  for (const Segment& s : segments) {
    twice += s.start.x * s.end.y - s.end.x * s.start.y;
    double chord = planeDistance(s.start, s.end);
    if (s.bulge == 0 || chord == 0) {
      length += chord;
      continue;
    }
    double sweep = 4 * std::atan(s.bulge);  // signed, counter-clockwise positive
    double radius = arcOfBulge(s).radius;
    twice += radius * radius * (sweep - std::sin(sweep));
    length += radius * std::fabs(sweep);
  }
  area = std::fabs(twice) / 2;
}

// The entity's area and what goes round it; false for one without an area.
bool entityArea(const EntityList& list, std::uint32_t index, double& area, const wchar_t*& around,
                double& length) {
  bool found = false;
  list.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Circle>) {
      area = kPi * e.radius * e.radius;
      length = 2 * kPi * e.radius;
      around = L"Circumference";
      found = true;
    } else if constexpr (std::is_same_v<T, Polyline>) {
      std::vector<Segment> segments = segmentsOf(list, e);
      if (segments.empty()) return;
      bool closed = (e.flags & 1) != 0;
      double open = 0;
      if (!closed) {  // measured as if closed, its length without the closing side
        Segment back{segments.back().end, segments.front().start, 0};
        open = planeDistance(back.start, back.end);
        segments.push_back(back);
      }
      outlineMeasure(segments, area, length);
      length -= open;
      around = closed ? L"Perimeter" : L"Length";
      found = true;
    }
  });
  return found;
}

void area(CommandContext& c) {
  Reply first = c.point(L"Specify first corner point or [Object/Add area/Subtract area] <Object>: ",
                        L"Object Add Subtract");
  if (first.kind == Kind::None || (first.kind == Kind::Text && first.text == L"Object")) {
    // One object: picked, named, or the last one drawn.
    const EntityList& list = Drawing::current().modelSpace();
    lisp::Asker::Pick pick = c.asker(L"Last").pick(L"Select objects: ");
    if (pick.reply.kind == Kind::Text && pick.reply.text == L"Last")
      for (std::size_t i = list.size(); i-- > 0 && !pick.index;)
        if (!list.erased(i)) pick.index = static_cast<std::uint32_t>(i);
    if (!pick.index) return;
    double value = 0, length = 0;
    const wchar_t* around = L"Perimeter";
    if (!entityArea(list, *pick.index, value, around, length)) {
      c.refuse(L"Selected object does not have an area.");
      return;
    }
    report(c, value, around, length);
    return;
  }
  if (first.kind == Kind::Text) {
    c.refuse(L"The console measures one area at a time.");
    return;
  }
  if (first.kind != Kind::Point) return;
  std::vector<Point3> points{first.point};
  for (;;) {
    Reply next = c.point(points.size() >= 3 ? L"Specify next point or [Undo/Total] <Total>: "
                                            : L"Specify next point or [Undo]: ",
                         points.size() >= 3 ? L"Undo Total" : L"Undo", &points.back());
    if (next.kind == Kind::Point) {
      points.push_back(next.point);
    } else if (next.kind == Kind::Text && next.text == L"Undo") {
      if (points.size() > 1) points.pop_back();
    } else if (points.size() >= 3) {
      break;  // Enter or Total
    } else if (next.kind == Kind::None) {
      return;
    }
  }
  std::vector<Segment> sides;
  for (std::size_t i = 0; i < points.size(); ++i)
    sides.push_back({points[i], points[(i + 1) % points.size()], 0});
  double value = 0, length = 0;
  outlineMeasure(sides, value, length);
  report(c, value, L"Perimeter", length);
}

void dist(CommandContext& c) {
  Reply a = c.point(L"Specify first point: ");
  if (a.kind != Kind::Point) return;
  Reply b = c.point(L"Specify second point: ", nullptr, &a.point);
  if (b.kind != Kind::Point) return;
  double dx = b.point.x - a.point.x, dy = b.point.y - a.point.y, dz = b.point.z - a.point.z;
  double d = std::sqrt(dx * dx + dy * dy + dz * dz);
  keepReal(L"DISTANCE", d);
  double inPlane = std::atan2(dy, dx) * 180 / kPi;
  if (inPlane < 0) inPlane += 360;
  double fromPlane = std::atan2(dz, std::hypot(dx, dy)) * 180 / kPi;
  c.say(L"Distance = " + formatNumber(d) + L",  Angle in XY Plane = " + formatNumber(inPlane) +
        L",  Angle from XY Plane = " + formatNumber(fromPlane));
  c.say(L"Delta X = " + formatNumber(dx) + L",  Delta Y = " + formatNumber(dy) + L",  Delta Z = " +
        formatNumber(dz));
}

void id(CommandContext& c) {
  Reply at = c.point(L"Specify point: ");
  if (at.kind != Kind::Point) return;
  lisp::setLastPoint(at.point);
  c.say(L"X = " + formatNumber(at.point.x) + L"     Y = " + formatNumber(at.point.y) +
        L"     Z = " + formatNumber(at.point.z));
}

}  // namespace

void addInquiryCommands(CommandTable& table) {
  table.add(L"AREA", area, {L"AA"});
  table.add(L"DIST", dist, {L"DI"});
  table.add(L"ID", id, {});
}

}  // namespace standin::commands
