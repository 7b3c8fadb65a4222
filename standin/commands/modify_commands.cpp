// MIRROR (the source kept or erased, texts by MIRRTEXT), -ARRAY (rectangular and polar) and
// STRETCH (what a crossing window holds moves, what it crosses is stretched).
#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "angles.h"
#include "answer_parsing.h"
#include "command_table.h"
#include "curve_entities.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "selection_transforms.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

void mirror(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply a = c.point(L"Specify first point of mirror line: ");
  if (a.kind != Kind::Point) return;
  Reply b = c.point(L"Specify second point of mirror line: ", nullptr, &a.point);
  if (b.kind != Kind::Point) return;
  if (planeDistance(a.point, b.point) == 0) {
    c.refuse(L"Mirror line points must be different.");
    return;
  }
  Reply erase = c.keyword(L"Erase source objects? [Yes/No] <No>: ", L"Yes No");
  // A reflection: flipped about the x axis through the first point, then
  // turned twice the line's angle.
  Transform t;
  t.from = t.to = a.point;
  t.yScale = -1;
  t.rotation = 2 * std::atan2(b.point.y - a.point.y, b.point.x - a.point.x);
  t.readableText = shortVariable(L"MIRRTEXT", 0) == 0;
  if (erase.kind == Kind::Text && erase.text == L"Yes")
    transformInPlace(c, chosen, t);
  else
    addTransformedCopies(c, chosen, t);
}

// Where a polar array turns an item that does not rotate from: the middle
// of the last chosen entity's box.
Point3 referenceOf(std::uint32_t index) {
  Extents e = extentsOf(modelSpace(), index);
  return {(e.min.x + e.max.x) / 2, (e.min.y + e.max.y) / 2, (e.min.z + e.max.z) / 2};
}

void rectangularArray(CommandContext& c, const std::vector<std::uint32_t>& chosen) {
  lisp::Asker counts = c.asker(nullptr, lisp::kNoZero | lisp::kNoNegative);
  Reply rows = counts.integer(L"Enter the number of rows (---) <1>: ");
  Reply columns = c.asker(nullptr, lisp::kNoZero | lisp::kNoNegative)
                      .integer(L"Enter the number of columns (|||) <1>: ");
  long nr = rows.kind == Kind::Number ? static_cast<long>(rows.number) : 1;
  long nc = columns.kind == Kind::Number ? static_cast<long>(columns.number) : 1;
  if (nr == 1 && nc == 1) {
    c.say(L"One-element array, nothing to do.");
    return;
  }
  if (nr * nc > 100000) {
    c.refuse(L"Array would have too many elements.");
    return;
  }
  double dy = 0, dx = 0;
  if (nr > 1) {
    Reply d = c.distance(L"Enter the distance between rows or specify unit cell (---): ", nullptr,
                         nullptr, lisp::kNoNull | lisp::kNoZero);
    if (d.kind != Kind::Number) return;
    dy = d.number;
  }
  if (nc > 1) {
    Reply d = c.distance(L"Specify the distance between columns (|||): ", nullptr, nullptr,
                         lisp::kNoNull | lisp::kNoZero);
    if (d.kind != Kind::Number) return;
    dx = d.number;
  }
  std::vector<Transform> placements;
  for (long r = 0; r < nr; ++r)
    for (long k = 0; k < nc; ++k) {
      if (r == 0 && k == 0) continue;
      Transform t;
      t.to = {dx * static_cast<double>(k), dy * static_cast<double>(r), 0};
      placements.push_back(t);
    }
  addTransformedCopies(c, chosen, placements);
}

void polarArray(CommandContext& c, const std::vector<std::uint32_t>& chosen) {
  Reply centre = c.point(L"Specify center point of array or [Base]: ", L"Base");
  if (centre.kind == Kind::Text) {
    c.refuse(L"The console turns items about their own middle; Base is not taken.");
    return;
  }
  if (centre.kind != Kind::Point) return;
  Reply items =
      c.asker(nullptr, lisp::kNoNegative).integer(L"Enter the number of items in the array: ");
  long n = items.kind == Kind::Number ? static_cast<long>(items.number) : 0;
  Reply fill = c.asker().real(L"Specify the angle to fill (+=ccw, -=cw) <360>: ");
  double degrees = fill.kind == Kind::Number ? fill.number : 360;
  if (n < 2 || degrees == 0 || std::fabs(degrees) > 360 || n > 100000) {
    c.refuse(n < 2 ? L"Requires 2 or more items." : L"Invalid angle to fill.");
    return;
  }
  Reply turn = c.keyword(L"Rotate arrayed objects? [Yes/No] <Y>: ", L"Yes No");
  bool rotating = !(turn.kind == Kind::Text && turn.text == L"No");
  double step = std::fabs(degrees) == 360 ? degrees / static_cast<double>(n)
                                          : degrees / static_cast<double>(n - 1);
  Point3 reference = referenceOf(chosen.back());
  std::vector<Transform> placements;
  for (long k = 1; k < n; ++k) {
    double angle = radiansOf(step * static_cast<double>(k));
    Transform t;
    if (rotating) {
      t.from = t.to = centre.point;
      t.rotation = angle;
    } else {
      double x = reference.x - centre.point.x, y = reference.y - centre.point.y;
      t.from = reference;
      t.to = {centre.point.x + x * std::cos(angle) - y * std::sin(angle),
              centre.point.y + x * std::sin(angle) + y * std::cos(angle), reference.z};
    }
    placements.push_back(t);
  }
  addTransformedCopies(c, chosen, placements);
}

void array(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply type =
      c.keyword(L"Enter the type of array [Rectangular/Polar] <R>: ", L"Rectangular Polar");
  if (type.kind == Kind::Text && type.text == L"Polar")
    polarArray(c, chosen);
  else
    rectangularArray(c, chosen);
}

struct Window {
  double x0, y0, x1, y1;
  bool holds(const Point3& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// STRETCH's own selection: what a crossing window touches, and the last
// window, which says what moves.
std::vector<std::uint32_t> stretchSelection(CommandContext& c, std::optional<Window>& window) {
  EntityList& list = modelSpace();
  std::vector<std::uint32_t> chosen;
  auto add = [&](std::uint32_t i) {
    if (i >= list.size() || list.erased(i) ||
        std::find(chosen.begin(), chosen.end(), i) != chosen.end())
      return 0;
    chosen.push_back(i);
    return 1;
  };
  for (;;) {
    Reply r = c.text(L"Select objects: ");
    int found = 0;
    if (r.kind == Kind::Value) {
      if (lisp::is(r.value, lisp::Kind::EntityName)) {
        const lisp::EntityName& name = lisp::as<lisp::EntityName>(r.value);
        if (name.container == lisp::kModelSpace && name.part == 0) found = add(name.index);
      } else if (lisp::is(r.value, lisp::Kind::SelectionSet)) {
        for (std::uint32_t i : lisp::as<lisp::SelectionSet>(r.value).entities) found += add(i);
      }
    } else if (r.text.empty()) {
      break;
    } else {
      std::wstring word = lisp::upperText(r.text);
      if (!word.empty() && word[0] == L'_') word.erase(0, 1);
      if (word == L"C" || word == L"CROSSING" || word == L"W" || word == L"WINDOW") {
        Reply a = c.point(L"Specify first corner: ");
        if (a.kind != Kind::Point) continue;
        Reply b = c.point(L"Specify opposite corner: ");
        if (b.kind != Kind::Point) continue;
        Window w{std::min(a.point.x, b.point.x), std::min(a.point.y, b.point.y),
                 std::max(a.point.x, b.point.x), std::max(a.point.y, b.point.y)};
        window = w;
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (list.erased(i)) continue;
          Extents e = extentsOf(list, i);
          if (e.max.x >= w.x0 && e.min.x <= w.x1 && e.max.y >= w.y0 && e.min.y <= w.y1)
            found += add(static_cast<std::uint32_t>(i));
        }
      } else if (std::optional<Point3> p = lisp::parsePoint(r.text, lisp::lastPoint())) {
        if (std::optional<std::size_t> hit = pickNearest(list, *p, lisp::pickAperture()))
          found = add(static_cast<std::uint32_t>(*hit));
      } else {
        c.refuse(L"*Invalid selection*");
        c.say(L"Expects a point or Window/Crossing");
        continue;
      }
    }
    c.say(std::to_wstring(found) + L" found");
  }
  if (!chosen.empty()) lisp::previousSelection() = chosen;
  return chosen;
}

Point3 moved(const Point3& p, double dx, double dy, double dz) {
  return {p.x + dx, p.y + dy, p.z + dz};
}

// An arc whose ends move keeps the height of its bulge over the chord.
std::optional<PlaneCurve> stretchedArc(const PlaneCurve& arc, const Window& w, double dx,
                                       double dy) {
  Point3 a = pointAt(arc, 0), b = pointAt(arc, extentOf(arc));
  double chord = planeDistance(a, b);
  double bulge = std::tan(extentOf(arc) / 4);
  double sagitta = bulge * chord / 2;
  if (w.holds(a)) a = moved(a, dx, dy, 0);
  if (w.holds(b)) b = moved(b, dx, dy, 0);
  double after = planeDistance(a, b);
  if (after == 0) return std::nullopt;
  BulgeArc shape = arcOfBulge({a, b, 2 * sagitta / after});
  return arcCurve(shape.centre, shape.radius, shape.start, shape.end);
}

void stretch(CommandContext& c) {
  c.say(L"Select objects to stretch by crossing-window or crossing-polygon...");
  std::optional<Window> window;
  std::vector<std::uint32_t> chosen = stretchSelection(c, window);
  if (chosen.empty()) return;
  Reply base = c.point(L"Specify base point or [Displacement] <Displacement>: ", L"Displacement");
  Point3 from, to;
  if (base.kind == Kind::Point) {
    Reply second = c.point(L"Specify second point or <use first point as displacement>: ", nullptr,
                           &base.point);
    if (second.kind == Kind::Point) {
      from = base.point;
      to = second.point;
    } else {
      to = base.point;
    }
  } else {
    Reply d = c.point(L"Specify displacement <0.0000, 0.0000, 0.0000>: ");
    if (d.kind != Kind::Point) return;
    to = d.point;
  }
  double dx = to.x - from.x, dy = to.y - from.y, dz = to.z - from.z;
  Transform whole;
  whole.from = from;
  whole.to = to;
  Window all{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL};
  const Window& w = window ? *window : all;
  EntityList& list = modelSpace();
  for (std::uint32_t i : chosen) {
    std::optional<PlaneCurve> curve = planeCurveOf(list, i);
    if (curve && curve->kind == PlaneCurve::Kind::Line) {
      PlaneCurve out = *curve;
      if (w.holds(out.start)) out.start = moved(out.start, dx, dy, dz);
      if (w.holds(out.end)) out.end = moved(out.end, dx, dy, dz);
      replaceByCurves(c, i, {out});
      continue;
    }
    if (curve && curve->kind == PlaneCurve::Kind::Arc) {
      if (std::optional<PlaneCurve> out = stretchedArc(*curve, w, dx, dy))
        replaceByCurves(c, i, {*out});
      continue;
    }
    if (std::optional<PolylineCopy> p = polylineAt(i)) {
      for (Vertex& v : p->vertices)
        if (w.holds(v.location)) v.location = moved(v.location, dx, dy, dz);
      rewritePolyline(c, i, *p);
      continue;
    }
    // Anything else moves when the window holds its middle.
    if (w.holds(referenceOf(i))) transformInPlace(c, {i}, whole);
  }
  lisp::previousSelection() = chosen;
}

}  // namespace

void addModifyCommands(CommandTable& table) {
  table.add(L"MIRROR", mirror, {L"MI"});
  table.add(L"ARRAY", array, {L"-ARRAY", L"AR"});
  table.add(L"STRETCH", stretch, {L"S"});
}

}  // namespace standin::commands
