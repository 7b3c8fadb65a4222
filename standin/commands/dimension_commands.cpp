// The dimensioning commands that measure: DIMLINEAR, DIMALIGNED,
// DIMRADIUS, DIMDIAMETER and DIMANGULAR, each ending at the location of its
// line or arc with the Mtext, Text and Angle options.
#include <cmath>
#include <optional>
#include <type_traits>

#include "angles.h"
#include "command_table.h"
#include "dimension_blocks.h"
#include "dimension_making.h"
#include "entity_geometry.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

bool isKeyword(const Reply& r, const wchar_t* keyword) {
  return r.kind == Kind::Text && r.text == keyword;
}

// A picked entity as the dimensions see it.
struct Picked {
  enum class What { Nothing, Line, Arc, Circle, Other } what = What::Nothing;
  Point3 a, b;  // a line's ends, an arc's start and end points
  Point3 centre;
  double radius = 0;
  double start = 0, end = 0;  // an arc's angles
  Point3 at;                  // where it was picked
};

Picked pickFor(CommandContext& c, const std::wstring& prompt) {
  Picked out;
  lisp::Asker::Pick p = c.asker().pick(prompt);
  if (!p.index) return out;
  out.at = p.point;
  out.what = Picked::What::Other;
  modelSpace().visitAt(*p.index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      out.what = Picked::What::Line;
      out.a = e.start;
      out.b = e.end;
    } else if constexpr (std::is_same_v<T, Arc> || std::is_same_v<T, Circle>) {
      if (e.extrusion != kWorldZ) return;
      out.centre = e.centre;
      out.radius = e.radius;
      if constexpr (std::is_same_v<T, Arc>) {
        out.what = Picked::What::Arc;
        out.start = e.startAngle;
        out.end = e.endAngle;
        out.a = {e.centre.x + e.radius * std::cos(e.startAngle),
                 e.centre.y + e.radius * std::sin(e.startAngle), e.centre.z};
        out.b = {e.centre.x + e.radius * std::cos(e.endAngle),
                 e.centre.y + e.radius * std::sin(e.endAngle), e.centre.z};
      } else {
        out.what = Picked::What::Circle;
      }
    }
  });
  return out;
}

// The last prompt of a dimension, after any of the text options: the
// location, one of the command's own keywords, or Enter.
Reply askLocation(CommandContext& c, DimensionData& d, const wchar_t* prompt,
                  const wchar_t* keywords, const DimensionSizes& sizes, double measurement) {
  for (;;) {
    Reply r = c.point(prompt, keywords);
    if (isKeyword(r, L"Mtext") || isKeyword(r, L"Text")) {
      DimensionData plain = d;
      plain.text.clear();
      Reply t = c.text(L"Enter dimension text <" +
                           withoutSymbols(dimensionText(plain, sizes, measurement)) + L">: ",
                       true);
      if (t.kind == Kind::Text && !t.text.empty()) d.text = t.text;
      continue;
    }
    if (isKeyword(r, L"Angle")) {
      Reply a = c.angle(L"Specify angle of dimension text: ");
      if (a.kind == Kind::Number) d.textRotation = a.number;
      continue;
    }
    return r;
  }
}

double planeAngle(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The two extension line origins, typed or of a picked line or arc.
bool extensionOrigins(CommandContext& c, Point3& first, Point3& second) {
  Reply r = c.point(L"Specify first extension line origin or <select object>: ");
  if (r.kind == Kind::Point) {
    Reply s = c.point(L"Specify second extension line origin: ", nullptr, &r.point);
    if (s.kind != Kind::Point) return false;
    first = r.point;
    second = s.point;
    return true;
  }
  if (r.kind != Kind::None) return false;
  for (;;) {
    Picked p = pickFor(c, L"Select object to dimension: ");
    if (p.what == Picked::What::Nothing) return false;
    if (p.what == Picked::What::Line || p.what == Picked::What::Arc) {
      first = p.a;
      second = p.b;
      return true;
    }
    if (p.what == Picked::What::Circle) {
      double a = planeAngle(p.centre, p.at);
      first = {p.centre.x - p.radius * std::cos(a), p.centre.y - p.radius * std::sin(a), 0};
      second = {p.centre.x + p.radius * std::cos(a), p.centre.y + p.radius * std::sin(a), 0};
      return true;
    }
    c.refuse(L"Object selected is not a line, arc, or circle.");
  }
}

// A linear dimension's measurement along a direction.
double alongDirection(const Point3& p1, const Point3& p2, double angle) {
  return std::fabs((p2.x - p1.x) * std::cos(angle) + (p2.y - p1.y) * std::sin(angle));
}

void dimLinear(CommandContext& c) {
  DimensionData d;
  Point3 p1, p2;
  if (!extensionOrigins(c, p1, p2)) return;
  d.point(13) = p1;
  d.point(14) = p2;
  DimensionSizes sizes = currentDimensionSizes();
  bool chosen = false;  // Horizontal, Vertical or Rotated
  Point3 location;
  for (;;) {
    Reply r = chosen ? askLocation(c, d, L"Specify dimension line location or [Mtext/Text/Angle]: ",
                                   L"Mtext Text Angle", sizes, alongDirection(p1, p2, d.rotation))
                     : askLocation(c, d,
                                   L"Specify dimension line location or "
                                   L"[Mtext/Text/Angle/Horizontal/Vertical/Rotated]: ",
                                   L"Mtext Text Angle Horizontal Vertical Rotated", sizes,
                                   alongDirection(p1, p2, 0));
    if (r.kind == Kind::Point) {
      location = r.point;
      break;
    }
    if (isKeyword(r, L"Horizontal") || isKeyword(r, L"Vertical")) {
      d.rotation = isKeyword(r, L"Vertical") ? kPi / 2 : 0;
      chosen = true;
      continue;
    }
    if (isKeyword(r, L"Rotated")) {
      Reply a = c.angle(L"Specify angle of dimension line <0>: ");
      if (a.kind == Kind::Number) d.rotation = a.number;
      chosen = true;
      continue;
    }
    return;
  }
  if (!chosen) {
    // Beside the origins' box the line is vertical, else horizontal.
    double lowX = std::min(p1.x, p2.x), highX = std::max(p1.x, p2.x);
    double lowY = std::min(p1.y, p2.y), highY = std::max(p1.y, p2.y);
    bool beside =
        (location.x < lowX || location.x > highX) && location.y >= lowY && location.y <= highY;
    d.rotation = beside ? kPi / 2 : 0;
  }
  d.flags = static_cast<int>(DimensionKind::Rotated) | kDimensionOwnBlock;
  d.point(10) = location;
  makeDimension(c, d);
}

void dimAligned(CommandContext& c) {
  DimensionData d;
  Point3 p1, p2;
  if (!extensionOrigins(c, p1, p2)) return;
  d.flags = static_cast<int>(DimensionKind::Aligned) | kDimensionOwnBlock;
  d.point(13) = p1;
  d.point(14) = p2;
  Reply r = askLocation(c, d, L"Specify dimension line location or [Mtext/Text/Angle]: ",
                        L"Mtext Text Angle", currentDimensionSizes(), planeDistance(p1, p2));
  if (r.kind != Kind::Point) return;
  d.point(10) = r.point;
  makeDimension(c, d);
}

// DIMRADIUS and DIMDIAMETER: an arc or circle, then where the text goes.
void dimRadial(CommandContext& c, bool diameter) {
  Picked p;
  for (;;) {
    p = pickFor(c, L"Select arc or circle: ");
    if (p.what == Picked::What::Nothing) return;
    if (p.what == Picked::What::Arc || p.what == Picked::What::Circle) break;
    c.refuse(L"Object selected is not a circle or arc.");
  }
  DimensionData d;
  d.flags = static_cast<int>(diameter ? DimensionKind::Diameter : DimensionKind::Radius) |
            kDimensionOwnBlock;
  DimensionSizes sizes = currentDimensionSizes();
  double measured = diameter ? 2 * p.radius : p.radius;
  tellDimensionText(c, dimensionText(d, sizes, measured));
  Reply r = askLocation(c, d, L"Specify dimension line location or [Mtext/Text/Angle]: ",
                        L"Mtext Text Angle", sizes, measured);
  if (r.kind != Kind::Point) return;
  double a = planeAngle(p.centre, r.point);
  if (planeDistance(p.centre, r.point) == 0) a = 0;
  Point3 near{p.centre.x + p.radius * std::cos(a), p.centre.y + p.radius * std::sin(a), p.centre.z};
  d.point(15) = near;
  d.point(10) =
      diameter ? Point3{2 * p.centre.x - near.x, 2 * p.centre.y - near.y, p.centre.z} : p.centre;
  d.point(11) = r.point;
  makeDimension(c, d, false);
}

void dimRadius(CommandContext& c) { dimRadial(c, false); }
void dimDiameter(CommandContext& c) { dimRadial(c, true); }

void dimAngular(CommandContext& c) {
  DimensionData d;
  Picked first = pickFor(c, L"Select arc, circle, line, or <specify vertex>: ");
  bool twoLines = false;
  switch (first.what) {
    case Picked::What::Line: {
      Picked second;
      for (;;) {
        second = pickFor(c, L"Select second line: ");
        if (second.what == Picked::What::Nothing) return;
        if (second.what == Picked::What::Line) break;
        c.refuse(L"Object selected is not a line.");
      }
      Point3 vertex;
      if (!angleVertex(first.a, first.b, second.a, second.b, vertex)) {
        c.refuse(L"Lines are parallel.");
        return;
      }
      d.point(13) = first.a;
      d.point(14) = first.b;
      d.point(15) = second.a;
      d.point(10) = second.b;
      twoLines = true;
      break;
    }
    case Picked::What::Arc:
      d.point(15) = first.centre;
      d.point(13) = first.a;
      d.point(14) = first.b;
      break;
    case Picked::What::Circle: {
      double a = planeAngle(first.centre, first.at);
      d.point(15) = first.centre;
      d.point(13) = {first.centre.x + first.radius * std::cos(a),
                     first.centre.y + first.radius * std::sin(a), 0};
      Reply e = c.point(L"Specify second angle endpoint: ", nullptr, &first.centre);
      if (e.kind != Kind::Point) return;
      d.point(14) = e.point;
      break;
    }
    case Picked::What::Other:
      c.refuse(L"Object selected is not an arc, circle, or line.");
      return;
    case Picked::What::Nothing: {
      Reply v = c.point(L"Specify angle vertex: ");
      if (v.kind != Kind::Point) return;
      Reply a = c.point(L"Specify first angle endpoint: ", nullptr, &v.point);
      if (a.kind != Kind::Point) return;
      Reply b = c.point(L"Specify second angle endpoint: ", nullptr, &v.point);
      if (b.kind != Kind::Point) return;
      d.point(15) = v.point;
      d.point(13) = a.point;
      d.point(14) = b.point;
      break;
    }
  }
  d.flags = static_cast<int>(twoLines ? DimensionKind::Angular : DimensionKind::Angular3Point) |
            kDimensionOwnBlock;
  DimensionSizes sizes = currentDimensionSizes();
  // Before the arc's location, the angle between the sides under a half
  // turn is the one shown.
  Point3 a1 = twoLines ? d.point(13) : d.point(15), b1 = d.point(15);
  Point3 a2 = twoLines ? d.point(14) : d.point(13), b2 = twoLines ? d.point(10) : d.point(14);
  double ux = a2.x - a1.x, uy = a2.y - a1.y, vx = b2.x - b1.x, vy = b2.y - b1.y;
  double between = std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy);
  for (;;) {
    Reply r =
        askLocation(c, d, L"Specify dimension arc line location or [Mtext/Text/Angle/Quadrant]: ",
                    L"Mtext Text Angle Quadrant", sizes, between);
    if (isKeyword(r, L"Quadrant")) {
      // The sector is always the one the arc's location lies in.
      c.point(L"Specify quadrant: ");
      continue;
    }
    if (r.kind != Kind::Point) return;
    d.point(twoLines ? 16 : 10) = r.point;
    break;
  }
  makeDimension(c, d);
}

}  // namespace

void addDimensionCommands(CommandTable& table) {
  table.add(L"DIMLINEAR", dimLinear, {L"DLI", L"DIMLIN"});
  table.add(L"DIMALIGNED", dimAligned, {L"DAL", L"DIMALI"});
  table.add(L"DIMRADIUS", dimRadius, {L"DRA", L"DIMRAD"});
  table.add(L"DIMDIAMETER", dimDiameter, {L"DDI", L"DIMDIA"});
  table.add(L"DIMANGULAR", dimAngular, {L"DAN", L"DIMANG"});
}

}  // namespace standin::commands
