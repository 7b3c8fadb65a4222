// PLINE: straight segments and arcs, each arc tangent to the segment before it unless its
// direction, centre, radius or a second point says otherwise, with widths that carry over.
#include <cmath>
#include <optional>

#include "angles.h"
#include "command_table.h"
#include "curve_entities.h"
#include "entity_geometry.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

bool isKeyword(const Reply& r, const wchar_t* keyword) {
  return r.kind == Kind::Text && r.text == keyword;
}

double angleOf(const Point3& from, const Point3& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}

// The signed angle from a to b in (-pi, pi].
double turn(double a, double b) {
  double d = std::remainder(b - a, 2 * kPi);
  return d <= -kPi ? d + 2 * kPi : d;
}

Point3 towards(const Point3& p, double angle, double length) {
  return {p.x + length * std::cos(angle), p.y + length * std::sin(angle), p.z};
}

// The polyline being drawn: vertices, the bulge and widths of the segment
// each starts, and the direction it leaves the last vertex in.
struct Path {
  std::vector<Point3> points;
  std::vector<double> bulges;
  std::vector<std::pair<double, double>> widths;
  double startWidth = 0;
  double endWidth = 0;
  double direction = 0;

  void add(const Point3& to, double bulge) {
    double chord = angleOf(points.back(), to);
    bulges.push_back(bulge);
    widths.push_back({startWidth, endWidth});
    startWidth = endWidth;
    points.push_back(to);
    direction = chord + 2 * std::atan(bulge);  // an arc leaves at chord + sweep / 2
  }
  void undo() {
    if (points.size() < 2) return;
    points.pop_back();
    bulges.pop_back();
    widths.pop_back();
    lisp::setLastPoint(points.back());
    direction = points.size() >= 2 ? angleOf(points[points.size() - 2], points.back()) +
                                         2 * std::atan(bulges.back())
                                   : 0;
  }
};

// The bulge of an arc from `from` to `to` whose sweep is `sweep`.
double bulgeOfSweep(double sweep) { return std::tan(sweep / 4); }

// An arc that leaves `from` in `direction` and ends at `to`.
double tangentBulge(const Point3& from, double direction, const Point3& to) {
  return std::tan(turn(direction, angleOf(from, to)) / 2);
}

// Widths, as the line and arc prompts both ask them.
void askWidths(CommandContext& c, Path& path, bool half) {
  double factor = half ? 0.5 : 1;
  Reply a = c.distance((half ? L"Specify starting half-width <" : L"Specify starting width <") +
                           formatNumber(path.endWidth * factor) + L">: ",
                       nullptr, &path.points.back(), lisp::kNoNegative);
  if (a.kind == Kind::Number) path.startWidth = a.number / factor;
  Reply b = c.distance((half ? L"Specify ending half-width <" : L"Specify ending width <") +
                           formatNumber(path.startWidth * factor) + L">: ",
                       nullptr, &path.points.back(), lisp::kNoNegative);
  path.endWidth = b.kind == Kind::Number ? b.number / factor : path.startWidth;
  setRealVariable(L"PLINEWID", path.endWidth);  // the next polyline starts with it
}

// An included angle in degrees, negative for clockwise.
std::optional<double> includedAngle(CommandContext& c) {
  Reply r = c.asker(nullptr, lisp::kNoZero).real(L"Specify included angle: ");
  if (r.kind != Kind::Number) return std::nullopt;
  return r.number * kPi / 180;
}

// The arc's end from an included angle: by its end point, centre or radius.
std::optional<std::pair<Point3, double>> arcByAngle(CommandContext& c, const Point3& from,
                                                    double direction) {
  std::optional<double> included = includedAngle(c);
  if (!included) return std::nullopt;
  double sweep = std::remainder(*included, 2 * kPi);
  if (std::fabs(sweep) < 1e-12) return std::nullopt;
  Reply end =
      c.point(L"Specify endpoint of arc (hold Ctrl to switch direction) or [CEnter/Radius]: ",
              L"CEnter Radius", &from);
  if (end.kind == Kind::Point) return std::pair{end.point, bulgeOfSweep(sweep)};
  if (isKeyword(end, L"CEnter")) {
    Reply centre = c.point(L"Specify center point of arc: ", nullptr, &from);
    if (centre.kind != Kind::Point) return std::nullopt;
    double r = planeDistance(centre.point, from);
    Point3 to = towards(centre.point, angleOf(centre.point, from) + sweep, r);
    return std::pair{to, bulgeOfSweep(sweep)};
  }
  if (isKeyword(end, L"Radius")) {
    Reply radius =
        c.distance(L"Specify radius of arc: ", nullptr, &from, lisp::kNoZero | lisp::kNoNegative);
    if (radius.kind != Kind::Number) return std::nullopt;
    double chordDefault = direction + sweep / 2;
    Reply chord = c.angle(
        L"Specify direction of chord for arc <" + formatNumber(chordDefault * 180 / kPi) + L">: ",
        &from);
    double along = chord.kind == Kind::Number ? chord.number : chordDefault;
    double length = 2 * radius.number * std::sin(std::fabs(sweep) / 2);
    return std::pair{towards(from, along, length), bulgeOfSweep(sweep)};
  }
  return std::nullopt;
}

// One arc segment's end and bulge from the arc prompt's answer; nullopt
// when the answer made none.
std::optional<std::pair<Point3, double>> arcSegment(CommandContext& c, const Reply& answer,
                                                    const Path& path) {
  const Point3& from = path.points.back();
  if (answer.kind == Kind::Point)
    return std::pair{answer.point, tangentBulge(from, path.direction, answer.point)};
  if (isKeyword(answer, L"Angle")) return arcByAngle(c, from, path.direction);
  if (isKeyword(answer, L"CEnter")) {
    Reply centre = c.point(L"Specify center point of arc: ", nullptr, &from);
    if (centre.kind != Kind::Point) return std::nullopt;
    double r = planeDistance(centre.point, from);
    double a0 = angleOf(centre.point, from);
    Reply end =
        c.point(L"Specify endpoint of arc (hold Ctrl to switch direction) or [Angle/Length]: ",
                L"Angle Length", &centre.point);
    double sweep = 0;
    if (end.kind == Kind::Point) {
      sweep = std::fmod(angleOf(centre.point, end.point) - a0 + 4 * kPi, 2 * kPi);
    } else if (isKeyword(end, L"Angle")) {
      std::optional<double> included = includedAngle(c);
      if (!included) return std::nullopt;
      sweep = *included;
    } else if (isKeyword(end, L"Length")) {
      Reply chord = c.distance(L"Specify length of chord: ", nullptr, &from);
      if (chord.kind != Kind::Number || std::fabs(chord.number) > 2 * r) return std::nullopt;
      sweep = 2 * std::asin(chord.number / (2 * r));
    } else {
      return std::nullopt;
    }
    if (std::fabs(std::remainder(sweep, 2 * kPi)) < 1e-12) return std::nullopt;
    return std::pair{towards(centre.point, a0 + sweep, r), bulgeOfSweep(sweep)};
  }
  if (isKeyword(answer, L"Direction")) {
    Reply direction = c.angle(L"Specify the tangent direction for the start point of arc: ", &from);
    if (direction.kind != Kind::Number) return std::nullopt;
    Reply end =
        c.point(L"Specify endpoint of the arc (hold Ctrl to switch direction): ", nullptr, &from);
    if (end.kind != Kind::Point) return std::nullopt;
    return std::pair{end.point, tangentBulge(from, direction.number, end.point)};
  }
  if (isKeyword(answer, L"Radius")) {
    Reply radius =
        c.distance(L"Specify radius of arc: ", nullptr, &from, lisp::kNoZero | lisp::kNoNegative);
    if (radius.kind != Kind::Number) return std::nullopt;
    Reply end = c.point(L"Specify endpoint of arc (hold Ctrl to switch direction) or [Angle]: ",
                        L"Angle", &from);
    if (end.kind == Kind::Point) {
      double chord = planeDistance(from, end.point);
      if (chord > 2 * radius.number || chord == 0) return std::nullopt;
      // The minor arc, turning the way the previous segment leads.
      double sweep = 2 * std::asin(chord / (2 * radius.number));
      if (turn(path.direction, angleOf(from, end.point)) < 0) sweep = -sweep;
      return std::pair{end.point, bulgeOfSweep(sweep)};
    }
    if (!isKeyword(end, L"Angle")) return std::nullopt;
    std::optional<double> included = includedAngle(c);
    if (!included) return std::nullopt;
    double sweep = *included;
    double chordDefault = path.direction + sweep / 2;
    Reply chord = c.angle(
        L"Specify direction of chord for arc <" + formatNumber(chordDefault * 180 / kPi) + L">: ",
        &from);
    double along = chord.kind == Kind::Number ? chord.number : chordDefault;
    double length = 2 * radius.number * std::sin(std::fabs(sweep) / 2);
    return std::pair{towards(from, along, length), bulgeOfSweep(sweep)};
  }
  if (isKeyword(answer, L"Second")) {
    Reply second = c.point(L"Specify second point on arc: ", nullptr, &from);
    if (second.kind != Kind::Point) return std::nullopt;
    Reply end = c.point(L"Specify end point of arc: ", nullptr, &second.point);
    if (end.kind != Kind::Point) return std::nullopt;
    // The inscribed angle at the second point is half of what the arc leaves out.
    double a = angleOf(second.point, from), b = angleOf(second.point, end.point);
    double inscribed = turn(b, a);
    if (std::fabs(std::sin(inscribed)) < 1e-12) return std::nullopt;
    double sweep = (inscribed > 0 ? 1 : -1) * (2 * kPi - 2 * std::fabs(inscribed));
    return std::pair{end.point, bulgeOfSweep(sweep)};
  }
  return std::nullopt;
}

void pline(CommandContext& c) {
  Reply start = c.point(L"Specify start point: ");
  if (start.kind != Kind::Point) return;
  double width = realVariable(L"PLINEWID", 0);
  c.say(L"Current line-width is " + formatNumber(width));
  Path path;
  path.points = {start.point};
  path.startWidth = path.endWidth = width;
  bool closed = false;
  bool arcs = false;
  for (;;) {
    bool canClose = path.points.size() >= 2;
    Reply next;
    if (arcs) {
      next = c.point(
          canClose ? L"Specify endpoint of arc (hold Ctrl to switch direction) or\n"
                     L"[Angle/CEnter/CLose/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: "
                   : L"Specify endpoint of arc (hold Ctrl to switch direction) or\n"
                     L"[Angle/CEnter/Direction/Halfwidth/Line/Radius/Second pt/Undo/Width]: ",
          canClose ? L"Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width"
                   : L"Angle CEnter Direction Halfwidth Line Radius Second Undo Width",
          &path.points.back());
    } else {
      next = c.point(
          canClose ? L"Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                   : L"Specify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
          canClose ? L"Arc Close Halfwidth Length Undo Width" : L"Arc Halfwidth Length Undo Width",
          &path.points.back());
    }
    if (next.kind == Kind::None) break;
    if (isKeyword(next, L"Close") || isKeyword(next, L"CLose")) {
      // An arc closes tangent to the last segment.
      if (arcs)
        path.bulges.push_back(tangentBulge(path.points.back(), path.direction, path.points[0]));
      closed = true;
      break;
    }
    if (isKeyword(next, L"Undo")) {
      path.undo();
      continue;
    }
    if (isKeyword(next, L"Width") || isKeyword(next, L"Halfwidth")) {
      askWidths(c, path, isKeyword(next, L"Halfwidth"));
      continue;
    }
    if (isKeyword(next, L"Arc") || isKeyword(next, L"Line")) {
      arcs = isKeyword(next, L"Arc");
      continue;
    }
    if (arcs) {
      if (std::optional<std::pair<Point3, double>> segment = arcSegment(c, next, path))
        path.add(segment->first, segment->second);
      else if (next.kind == Kind::Point || next.kind == Kind::Text)
        c.refuse(L"Invalid arc.");  // nothing drawn; the prompt comes again
      continue;
    }
    Point3 to;
    if (isKeyword(next, L"Length")) {
      Reply length = c.distance(L"Specify length of line: ", nullptr, &path.points.back());
      if (length.kind != Kind::Number) continue;
      to = towards(path.points.back(), path.direction, length.number);
    } else if (next.kind == Kind::Point) {
      to = next.point;
    } else {
      continue;
    }
    path.add(to, 0);
  }
  std::vector<std::pair<double, double>> widths = path.widths;
  widths.push_back({path.startWidth, path.endWidth});
  if (path.points.size() >= 2) makePolyline(path.points, widths, closed, path.bulges);
}

}  // namespace

void addPlineCommand(CommandTable& table) { table.add(L"PLINE", pline, {L"PL"}); }

}  // namespace standin::commands
