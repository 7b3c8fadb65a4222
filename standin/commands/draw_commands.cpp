// The drawing commands: LINE, CIRCLE, ARC, POINT, PLINE, RECTANG, TEXT,
// INSERT.
#include <cmath>
#include <optional>

#include "command_table.h"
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

// The circle through three points; nullopt when they lie on a line.
struct CircleFit {
  Point3 centre;
  double radius;
};
std::optional<CircleFit> circleThrough(const Point3& a, const Point3& b, const Point3& c) {
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::fabs(d) < 1e-12) return std::nullopt;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  // + 0.0: a centre on an axis is 0, not -0.
  Point3 centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d + 0.0,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d + 0.0, a.z};
  return CircleFit{centre, planeDistance(centre, a)};
}

void line(CommandContext& c) {
  Reply first = c.point(L"Specify first point: ");
  if (first.kind != Kind::Point) return;
  std::vector<Point3> points{first.point};
  for (;;) {
    Reply next =
        points.size() >= 3
            ? c.point(L"Specify next point or [Close/Undo]: ", L"Close Undo", &points.back())
            : c.point(L"Specify next point or [Undo]: ", L"Undo", &points.back());
    if (next.kind == Kind::None) return;
    if (isKeyword(next, L"Undo")) {
      if (points.size() > 1) {
        Drawing::current().modelSpace().setErased(Drawing::current().modelSpace().size() - 1, true);
        points.pop_back();
        lisp::setLastPoint(points.back());  // @ goes on from the point before
      } else {
        c.say(L"All segments already undone.");
      }
      continue;
    }
    Point3 to = isKeyword(next, L"Close") ? points.front() : next.point;
    if (next.kind != Kind::Point && !isKeyword(next, L"Close")) continue;
    makeEntity(L"LINE", {pointGroup(10, points.back()), pointGroup(11, to)});
    if (isKeyword(next, L"Close")) return;
    points.push_back(to);
  }
}

void makeCircle(const Point3& centre, double radius) {
  makeEntity(L"CIRCLE", {pointGroup(10, centre), realGroup(40, radius)});
}

void circle(CommandContext& c) {
  Reply first =
      c.point(L"Specify center point for circle or [3P/2P/Ttr (tan tan radius)]: ", L"3P 2P Ttr");
  if (isKeyword(first, L"3P")) {
    Reply a = c.point(L"Specify first point on circle: ");
    Reply b = c.point(L"Specify second point on circle: ");
    Reply d = c.point(L"Specify third point on circle: ");
    if (a.kind != Kind::Point || b.kind != Kind::Point || d.kind != Kind::Point) return;
    if (std::optional<CircleFit> fit = circleThrough(a.point, b.point, d.point))
      makeCircle(fit->centre, fit->radius);
    else
      c.refuse(L"Circle does not exist.");
    return;
  }
  if (isKeyword(first, L"2P")) {
    Reply a = c.point(L"Specify first end point of circle's diameter: ");
    Reply b = c.point(L"Specify second end point of circle's diameter: ");
    if (a.kind != Kind::Point || b.kind != Kind::Point) return;
    Point3 centre{(a.point.x + b.point.x) / 2, (a.point.y + b.point.y) / 2, a.point.z};
    if (planeDistance(a.point, b.point) > 0)
      makeCircle(centre, planeDistance(a.point, b.point) / 2);
    return;
  }
  if (isKeyword(first, L"Ttr")) {
    c.refuse(L"The console draws no circles tangent to objects.");
    return;
  }
  if (first.kind != Kind::Point) return;
  Reply radius = c.distance(L"Specify radius of circle or [Diameter]: ", L"Diameter", &first.point,
                            lisp::kNoZero | lisp::kNoNegative);
  double r = radius.number;
  if (isKeyword(radius, L"Diameter")) {
    Reply diameter = c.distance(L"Specify diameter of circle: ", nullptr, &first.point,
                                lisp::kNoZero | lisp::kNoNegative);
    if (diameter.kind != Kind::Number) return;
    r = diameter.number / 2;
  } else if (radius.kind != Kind::Number) {
    return;
  }
  makeCircle(first.point, r);
}

void makeArc(const Point3& centre, double radius, double start, double end) {
  makeEntity(L"ARC", {pointGroup(10, centre), realGroup(40, radius), realGroup(50, start),
                      realGroup(51, end)});
}

// From the centre and start point: the end point, or an included angle.
void arcFromCentre(CommandContext& c, const Point3& centre, const Point3& start) {
  double radius = planeDistance(centre, start);
  Reply end =
      c.point(L"Specify end point of arc (hold Ctrl to switch direction) or [Angle/chord Length]: ",
              L"Angle Length", &centre);
  double a0 = angleOf(centre, start);
  if (isKeyword(end, L"Angle")) {
    Reply included = c.angle(L"Specify included angle: ", &start);
    if (included.kind != Kind::Number) return;
    makeArc(centre, radius, a0, a0 + included.number);
    return;
  }
  if (end.kind != Kind::Point) return;
  if (radius > 0) makeArc(centre, radius, a0, angleOf(centre, end.point));
}

void arc(CommandContext& c) {
  Reply start = c.point(L"Specify start point of arc or [Center]: ", L"Center");
  if (isKeyword(start, L"Center")) {
    Reply centre = c.point(L"Specify center point of arc: ");
    if (centre.kind != Kind::Point) return;
    Reply from = c.point(L"Specify start point of arc: ");
    if (from.kind == Kind::Point) arcFromCentre(c, centre.point, from.point);
    return;
  }
  if (start.kind != Kind::Point) return;
  Reply second = c.point(L"Specify second point of arc or [Center/End]: ", L"Center End");
  if (isKeyword(second, L"Center")) {
    Reply centre = c.point(L"Specify center point of arc: ");
    if (centre.kind == Kind::Point) arcFromCentre(c, centre.point, start.point);
    return;
  }
  if (second.kind != Kind::Point) return;
  Reply end = c.point(L"Specify end point of arc: ");
  if (end.kind != Kind::Point) return;
  std::optional<CircleFit> fit = circleThrough(start.point, second.point, end.point);
  if (!fit) {
    c.refuse(L"Arc does not exist.");
    return;
  }
  double cross = (second.point.x - start.point.x) * (end.point.y - start.point.y) -
                 (second.point.y - start.point.y) * (end.point.x - start.point.x);
  double a = angleOf(fit->centre, start.point);
  double b = angleOf(fit->centre, end.point);
  // Counter-clockwise from start to end when the second point is on the left.
  if (cross > 0)
    makeArc(fit->centre, fit->radius, a, b);
  else
    makeArc(fit->centre, fit->radius, b, a);
}

void point(CommandContext& c) {
  Reply at = c.point(L"Specify a point: ");
  if (at.kind == Kind::Point) makeEntity(L"POINT", {pointGroup(10, at.point)});
}

void pline(CommandContext& c) {
  Reply start = c.point(L"Specify start point: ");
  if (start.kind != Kind::Point) return;
  static double width = 0;  // the current line width carries over, as PLINEWID does
  c.say(L"Current line-width is " + formatNumber(width));
  std::vector<Point3> points{start.point};
  std::vector<std::pair<double, double>> widths;
  double startWidth = width, endWidth = width;
  bool closed = false;
  for (;;) {
    bool canClose = points.size() >= 2;
    Reply next = c.point(
        canClose ? L"Specify next point or [Arc/Close/Halfwidth/Length/Undo/Width]: "
                 : L"Specify next point or [Arc/Halfwidth/Length/Undo/Width]: ",
        canClose ? L"Arc Close Halfwidth Length Undo Width" : L"Arc Halfwidth Length Undo Width",
        &points.back());
    if (next.kind == Kind::None) break;
    if (isKeyword(next, L"Close")) {
      closed = true;
      break;
    }
    if (isKeyword(next, L"Undo")) {
      if (points.size() > 1) {
        points.pop_back();
        widths.pop_back();
        lisp::setLastPoint(points.back());
      }
      continue;
    }
    if (isKeyword(next, L"Width") || isKeyword(next, L"Halfwidth")) {
      bool half = isKeyword(next, L"Halfwidth");
      double factor = half ? 0.5 : 1;
      Reply a = c.distance((half ? L"Specify starting half-width <" : L"Specify starting width <") +
                               formatNumber(endWidth * factor) + L">: ",
                           nullptr, &points.back(), lisp::kNoNegative);
      if (a.kind == Kind::Number) startWidth = a.number / factor;
      Reply b = c.distance((half ? L"Specify ending half-width <" : L"Specify ending width <") +
                               formatNumber(startWidth * factor) + L">: ",
                           nullptr, &points.back(), lisp::kNoNegative);
      endWidth = b.kind == Kind::Number ? b.number / factor : startWidth;
      width = endWidth;
      continue;
    }
    if (isKeyword(next, L"Arc")) {
      c.refuse(L"The console draws polylines of straight segments only.");
      continue;
    }
    Point3 to;
    if (isKeyword(next, L"Length")) {
      Reply length = c.distance(L"Specify length of line: ", nullptr, &points.back());
      if (length.kind != Kind::Number) continue;
      double direction = points.size() >= 2 ? angleOf(points[points.size() - 2], points.back()) : 0;
      to = {points.back().x + length.number * std::cos(direction),
            points.back().y + length.number * std::sin(direction), points.back().z};
    } else if (next.kind == Kind::Point) {
      to = next.point;
    } else {
      continue;
    }
    widths.push_back({startWidth, endWidth});
    startWidth = endWidth;
    points.push_back(to);
  }
  widths.push_back({startWidth, endWidth});
  if (points.size() >= 2) makePolyline(points, widths, closed);
}

// A closed polyline of four corners, its sides along the axes: from a
// corner to the opposite one, or by its length and width towards a point.
void rectang(CommandContext& c) {
  static double width = 0;  // carries over, as the host's rectangle width does
  Reply first;
  for (;;) {
    first = c.point(L"Specify first corner point or [Chamfer/Elevation/Fillet/Thickness/Width]: ",
                    L"Chamfer Elevation Fillet Thickness Width");
    if (!isKeyword(first, L"Width")) break;
    Reply w = c.distance(L"Specify line width for rectangles <" + formatNumber(width) + L">: ",
                         nullptr, nullptr, lisp::kNoNegative);
    if (w.kind == Kind::Number) width = w.number;
  }
  if (first.kind == Kind::Text) {
    c.refuse(L"The console draws rectangles with square corners, in the drawing's plane.");
    return;
  }
  if (first.kind != Kind::Point) return;
  const Point3& a = first.point;
  Reply other = c.point(L"Specify other corner point or [Area/Dimensions/Rotation]: ",
                        L"Area Dimensions Rotation", &a);
  Point3 b;
  if (isKeyword(other, L"Dimensions")) {
    Reply length = c.distance(L"Specify length for rectangles <10.0000>: ", nullptr, &a,
                              lisp::kNoZero | lisp::kNoNegative);
    Reply side = c.distance(L"Specify width for rectangles <10.0000>: ", nullptr, &a,
                            lisp::kNoZero | lisp::kNoNegative);
    double dx = length.kind == Kind::Number ? length.number : 10;
    double dy = side.kind == Kind::Number ? side.number : 10;
    // The corner opposite the first lies towards the point given.
    Reply towards =
        c.point(L"Specify other corner point or [Area/Dimensions/Rotation]: ", nullptr, &a);
    if (towards.kind == Kind::Point) {
      if (towards.point.x < a.x) dx = -dx;
      if (towards.point.y < a.y) dy = -dy;
    }
    b = {a.x + dx, a.y + dy, a.z};
  } else if (other.kind == Kind::Point) {
    b = other.point;
  } else {
    if (other.kind == Kind::Text)
      c.refuse(L"The console draws rectangles by their corners or their dimensions.");
    return;
  }
  if (b.x == a.x || b.y == a.y) return;  // no area: nothing is drawn
  std::vector<Point3> corners{a, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}};
  makePolyline(corners, std::vector<std::pair<double, double>>(4, {width, width}), true);
}

double textHeight = 2.5;  // TEXTSIZE: the height last used

void text(CommandContext& c) {
  const TextStyle& style = Drawing::current().styles()[kStandardStyle];
  c.say(L"Current text style:  \"" + style.name + L"\"  Text height:  " + formatNumber(textHeight) +
        L"  Annotative:  No  Justify:  Left");
  Reply start = c.point(L"Specify start point of text or [Justify/Style]: ", L"Justify Style");
  if (start.kind == Kind::Text) {
    c.refuse(L"The console places texts by their start point only.");
    return;
  }
  if (start.kind != Kind::Point) return;
  double height = style.fixedHeight;
  if (height <= 0) {
    Reply h = c.distance(L"Specify height <" + formatNumber(textHeight) + L">: ", nullptr,
                         &start.point, lisp::kNoZero | lisp::kNoNegative);
    if (h.kind == Kind::Number) textHeight = h.number;
    height = textHeight;
  }
  Reply rotation = c.angle(L"Specify rotation angle of text <0>: ", &start.point);
  double angle = rotation.kind == Kind::Number ? rotation.number : 0;
  Reply value = c.text(L"Enter text: ", true);
  std::wstring content = value.kind == Kind::Text ? value.text : L"";
  if (content.empty()) return;
  makeEntity(L"TEXT", {pointGroup(10, start.point), realGroup(40, height), realGroup(50, angle),
                       textGroup(1, content)});
}

void insert(CommandContext& c) {
  Reply name = c.text(L"Enter block name or [?]: ");
  if (name.kind != Kind::Text || name.text.empty()) return;
  std::optional<std::uint32_t> block = Drawing::current().blocks().find(name.text);
  if (!block || !Drawing::current().blocks()[*block].defined) {
    c.refuse(L"Block \"" + name.text + L"\" not found.");
    return;
  }
  Reply at = c.point(L"Specify insertion point or [Basepoint/Scale/X/Y/Z/Rotate]: ");
  if (at.kind != Kind::Point) return;
  Reply x = c.distance(L"Enter X scale factor, specify opposite corner, or [Corner/XYZ] <1>: ",
                       nullptr, nullptr, lisp::kNoZero);
  double xScale = x.kind == Kind::Number ? x.number : 1;
  Reply y =
      c.distance(L"Enter Y scale factor <use X scale factor>: ", nullptr, nullptr, lisp::kNoZero);
  double yScale = y.kind == Kind::Number ? y.number : xScale;
  Reply rotation = c.angle(L"Specify rotation angle <0>: ", &at.point);
  double angle = rotation.kind == Kind::Number ? rotation.number : 0;
  makeEntity(L"INSERT",
             {textGroup(2, Drawing::current().blocks()[*block].name), pointGroup(10, at.point),
              realGroup(41, xScale), realGroup(42, yScale), realGroup(50, angle)});
}

}  // namespace

void addDrawCommands(CommandTable& table) {
  table.add(L"LINE", line, {L"L"});
  table.add(L"CIRCLE", circle, {L"C"});
  table.add(L"ARC", arc, {L"A"});
  table.add(L"POINT", point, {L"PO"});
  table.add(L"PLINE", pline, {L"PL"});
  table.add(L"RECTANG", rectang, {L"REC", L"RECTANGLE"});
  table.add(L"TEXT", text, {L"-TEXT", L"DTEXT", L"DT"});
  table.add(L"INSERT", insert, {L"-INSERT", L"I"});
}

}  // namespace standin::commands
