// TRIM (lines, arcs, circles, polylines) and EXTEND (lines, arcs, polylines), edges by a
// selection or all on Enter; BREAK (between two points, or at one); LENGTHEN (delta, percentage,
// total).
#include <cmath>
#include <optional>

#include "angles.h"
#include "command_table.h"
#include "curve_entities.h"
#include "finite_entities.h"
#include "polyline_edits.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

// The edges' curves: of the selection, or of every object when it is empty.
struct Edges {
  std::vector<PlaneCurve> curves;
  std::vector<std::uint32_t> owners;
};
Edges edgesOf(std::vector<std::uint32_t> chosen) {
  const EntityList& list = modelSpace();
  if (chosen.empty())
    for (std::size_t i = 0; i < list.size(); ++i)
      if (!list.erased(i)) chosen.push_back(static_cast<std::uint32_t>(i));
  Edges out;
  for (std::uint32_t i : chosen)
    for (const PlaneCurve& curve : curvesOf(list, i)) {
      out.curves.push_back(curve);
      out.owners.push_back(i);
    }
  return out;
}

bool extendingEdges() { return shortVariable(L"EDGEMODE", 0) == 1; }

// The edges other than the object's own.
std::vector<PlaneCurve> edgesBut(std::uint32_t index, const Edges& edges) {
  std::vector<PlaneCurve> others;
  for (std::size_t k = 0; k < edges.curves.size(); ++k)
    if (edges.owners[k] != index) others.push_back(edges.curves[k]);
  return others;
}

// Where the edges other than the object's own cut its curve.
std::vector<double> cutsOf(const PlaneCurve& curve, std::uint32_t index, const Edges& edges) {
  return cutsAlong(curve, edgesBut(index, edges), extendingEdges());
}

void sayEdgeSettings(CommandContext& c) {
  c.say(std::wstring(L"Current settings: Projection=UCS, Edge=") +
        (shortVariable(L"EDGEMODE", 0) == 1 ? L"Extend" : L"None"));
}

void askEdgeMode(CommandContext& c) {
  bool extending = shortVariable(L"EDGEMODE", 0) == 1;
  Reply r = c.keyword(std::wstring(L"Enter an implied edge extension mode [Extend/No extend] <") +
                          (extending ? L"Extend" : L"No extend") + L">: ",
                      L"Extend No");
  if (r.kind == Kind::Text) setShortVariable(L"EDGEMODE", r.text == L"Extend" ? 1 : 0);
}

// What one pick of TRIM or EXTEND changed, for its Undo: the entity's
// curve before, whether it was erased, and where the pieces it added start.
struct Step {
  std::uint32_t index;
  PlaneCurve before;
  std::size_t added;
  std::optional<PolylineCopy> polyline;  // a polyline's vertices before
};

void undoStep(CommandContext& c, std::vector<Step>& steps) {
  if (steps.empty()) {
    c.say(L"All operations have been undone.");
    return;
  }
  Step s = steps.back();
  steps.pop_back();
  EntityList& list = modelSpace();
  for (std::size_t i = s.added; i < list.size(); ++i) list.setErased(i, true);
  if (list.erased(s.index))
    list.setErased(s.index, false);
  else if (s.polyline)
    rewritePolyline(c, s.index, *s.polyline);
  else
    replaceByCurves(c, s.index, {s.before});
}

// A polyline trimmed: its first piece in its place (open now), the others
// new polylines like it. False when nothing bounds the part picked.
bool trimPolyline(CommandContext& c, std::uint32_t index, const Point3& pick, const Edges& edges,
                  std::vector<Step>& steps) {
  std::optional<PolylineCopy> before = polylineAt(index);
  if (!before) return false;
  std::optional<std::vector<std::vector<Vertex>>> pieces =
      trimmedPolyline(before->vertices, (before->record.flags & 1) != 0, edgesBut(index, edges),
                      extendingEdges(), pick);
  if (!pieces) return false;
  Step step{index, {}, modelSpace().size(), before};
  EntityList aside;
  for (const std::vector<Vertex>& piece : *pieces) {
    Polyline record = before->record;
    record.flags = static_cast<std::int16_t>(record.flags & ~1);
    aside.add(record, piece.data(), piece.size());
  }
  if (!entitiesAreFinite(aside)) {
    refuseOutOfRange(c);
    return true;
  }
  modelSpace().overwrite(index, aside, 0);
  for (std::size_t j = 1; j < aside.size(); ++j) modelSpace().addCopy(aside, j);
  steps.push_back(step);
  return true;
}

// An open polyline's end segment nearer the pick extended to the nearest
// edge beyond it; false (said) when it cannot be.
bool extendPolyline(CommandContext& c, std::uint32_t index, const Point3& pick, const Edges& edges,
                    std::vector<Step>& steps) {
  std::optional<PolylineCopy> before = polylineAt(index);
  if (!before || before->vertices.size() < 2) return false;
  if ((before->record.flags & 1) != 0) {
    c.refuse(L"Cannot extend a closed polyline.");
    return true;
  }
  PolylineCopy after = *before;
  std::vector<Vertex>& v = after.vertices;
  std::size_t n = v.size();
  bool atStart = planeDistance(pick, v[0].location) < planeDistance(pick, v[n - 1].location);
  std::size_t k = atStart ? 0 : n - 2;  // the end segment starts at vertex k
  Vertex& end = atStart ? v[0] : v[n - 1];
  PlaneCurve segment = curveOfSegment({v[k].location, v[k + 1].location, v[k].bulge});
  std::optional<PlaneCurve> longer =
      extended(segment, cutsAlong(segment, edgesBut(index, edges), extendingEdges()), end.location);
  if (!longer) {
    c.refuse(L"No edge in that direction.");
    return true;
  }
  // The end that moved is the one that is no longer where it was.
  Point3 a = pointAt(*longer, 0), b = pointAt(*longer, extentOf(*longer));
  Point3 other = atStart ? v[1].location : v[n - 2].location;
  end.location = planeDistance(a, other) > planeDistance(b, other) ? a : b;
  if (longer->kind == PlaneCurve::Kind::Arc)
    v[k].bulge = std::tan(extentOf(*longer) / 4) * (v[k].bulge < 0 ? -1 : 1);
  steps.push_back({index, {}, modelSpace().size(), before});
  rewritePolyline(c, index, after);
  return true;
}

// TRIM and EXTEND share their prompts: `trim` tells which one runs.
void cutOrExtend(CommandContext& c, bool trim) {
  sayEdgeSettings(c);
  c.say(trim ? L"Select cutting edges ..." : L"Select boundary edges ...");
  Edges edges = edgesOf(c.asker().selection(L"Select objects or <select all>: "));
  std::vector<Step> steps;
  const wchar_t* prompt = trim ? L"Select object to trim or shift-select to extend or\n"
                                 L"[Fence/Crossing/Project/Edge/eRase/Undo]: "
                               : L"Select object to extend or shift-select to trim or\n"
                                 L"[Fence/Crossing/Project/Edge/Undo]: ";
  const wchar_t* keywords =
      trim ? L"Fence Crossing Project Edge eRase Undo" : L"Fence Crossing Project Edge Undo";
  for (;;) {
    lisp::Asker::Pick pick = c.asker(keywords).pick(prompt);
    if (pick.reply.kind == Kind::None) return;
    if (pick.reply.kind == Kind::Text) {
      const std::wstring& option = pick.reply.text;
      if (option == L"Undo") {
        undoStep(c, steps);
      } else if (option == L"Edge") {
        askEdgeMode(c);
      } else if (option == L"eRase") {
        for (std::uint32_t i : c.asker().selection(L"Select objects to erase or <exit>: "))
          modelSpace().setErased(i, true);
      } else {
        c.refuse(L"The console takes the objects by picks only.");
      }
      continue;
    }
    if (!pick.index) continue;
    if (trim && polylineAt(*pick.index)) {
      if (!trimPolyline(c, *pick.index, pick.point, edges, steps))
        c.refuse(L"Object does not intersect an edge.");
      continue;
    }
    if (!trim && extendPolyline(c, *pick.index, pick.point, edges, steps)) continue;
    std::optional<PlaneCurve> curve = planeCurveOf(modelSpace(), *pick.index);
    if (!curve || (!trim && curve->kind == PlaneCurve::Kind::Circle)) {
      c.refuse(trim ? L"Cannot trim this object." : L"Cannot extend this object.");
      continue;
    }
    std::vector<double> cuts = cutsOf(*curve, *pick.index, edges);
    Step step{*pick.index, *curve, modelSpace().size(), std::nullopt};
    if (trim) {
      std::optional<std::vector<PlaneCurve>> pieces = trimmed(*curve, cuts, pick.point);
      if (!pieces) {
        c.refuse(L"Object does not intersect an edge.");
        continue;
      }
      if (replaceByCurves(c, *pick.index, *pieces)) steps.push_back(step);
    } else {
      std::optional<PlaneCurve> longer = extended(*curve, cuts, pick.point);
      if (!longer) {
        c.refuse(L"No edge in that direction.");
        continue;
      }
      if (replaceByCurves(c, *pick.index, {*longer})) steps.push_back(step);
    }
  }
}

void trim(CommandContext& c) { cutOrExtend(c, true); }
void extend(CommandContext& c) { cutOrExtend(c, false); }

void breakCommand(CommandContext& c) {
  lisp::Asker::Pick pick = c.asker().pick(L"Select object: ");
  if (!pick.index) return;
  std::optional<PlaneCurve> curve = planeCurveOf(modelSpace(), *pick.index);
  if (!curve) {
    c.refuse(L"Cannot break this object.");
    return;
  }
  Point3 first = pick.point;
  lisp::setLastPoint(first);  // @ is the point picked
  Reply second = c.point(L"Specify second break point or [First point]: ", L"First", &first);
  if (second.kind == Kind::Text) {
    Reply a = c.point(L"Specify first break point: ");
    if (a.kind != Kind::Point) return;
    first = a.point;
    second = c.point(L"Specify second break point: ", nullptr, &first);
  }
  if (second.kind != Kind::Point) return;
  if (curve->kind == PlaneCurve::Kind::Circle && planeDistance(first, second.point) == 0) {
    c.refuse(L"Arc cannot be full 360 degrees.");
    return;
  }
  replaceByCurves(c, *pick.index, broken(*curve, first, second.point));
}

std::wstring degrees(double radians) { return formatNumber(radians * 180 / kPi); }

void sayLength(CommandContext& c, const PlaneCurve& curve) {
  if (curve.kind == PlaneCurve::Kind::Arc)
    c.say(L"Current length: " + formatNumber(lengthOf(curve)) + L", included angle: " +
          degrees(extentOf(curve)));
  else
    c.say(L"Current length: " + formatNumber(lengthOf(curve)));
}

// LENGTHEN's ways to the new length of a curve.
enum class By { Delta, DeltaAngle, Percent, Total, TotalAngle };

void lengthen(CommandContext& c) {
  static By by = By::Delta;
  static double amount = 0;
  for (;;) {
    lisp::Asker::Pick pick =
        c.asker(L"DElta Percent Total DYnamic")
            .pick(L"Select an object to measure or [DElta/Percent/Total/DYnamic]: ");
    if (pick.reply.kind == Kind::None) return;
    if (pick.reply.kind != Kind::Text) {
      std::optional<PlaneCurve> curve =
          pick.index ? planeCurveOf(modelSpace(), *pick.index) : std::nullopt;
      if (curve) sayLength(c, *curve);
      continue;
    }
    const std::wstring& option = pick.reply.text;
    if (option == L"DYnamic") {
      c.refuse(L"The console has no dragging: give DElta, Percent or Total.");
      continue;
    }
    if (option == L"DElta") {
      Reply d =
          c.distance(L"Enter delta length or [Angle] <" + formatNumber(amount) + L">: ", L"Angle");
      if (d.kind == Kind::Text) {
        Reply a = c.asker().real(L"Enter delta angle <0.0000>: ");
        by = By::DeltaAngle;
        amount = a.kind == Kind::Number ? radiansOf(a.number) : 0;
      } else {
        by = By::Delta;
        if (d.kind == Kind::Number) amount = d.number;
      }
    } else if (option == L"Percent") {
      Reply p = c.distance(L"Enter percentage length <100.0000>: ", nullptr, nullptr,
                           lisp::kNoZero | lisp::kNoNegative);
      by = By::Percent;
      amount = p.kind == Kind::Number ? p.number : 100;
    } else {
      Reply t = c.distance(L"Specify total length or [Angle] <1.0000>: ", L"Angle", nullptr,
                           lisp::kNoZero | lisp::kNoNegative);
      if (t.kind == Kind::Text) {
        Reply a = c.asker(nullptr, lisp::kNoZero | lisp::kNoNegative)
                      .real(L"Specify total angle <57.2958>: ");
        by = By::TotalAngle;
        amount = radiansOf(a.kind == Kind::Number ? a.number : 57.2958);
      } else {
        by = By::Total;
        amount = t.kind == Kind::Number ? t.number : 1;
      }
    }
    break;
  }
  for (;;) {
    lisp::Asker::Pick pick = c.asker(L"Undo").pick(L"Select an object to change or [Undo]: ");
    if (pick.reply.kind == Kind::None) return;
    if (pick.reply.kind == Kind::Text || !pick.index) continue;
    std::optional<PlaneCurve> curve = planeCurveOf(modelSpace(), *pick.index);
    if (!curve || curve->kind == PlaneCurve::Kind::Circle) {
      c.refuse(L"Select a line, an open polyline or an arc.");
      continue;
    }
    double length = lengthOf(*curve);
    bool arc = curve->kind == PlaneCurve::Kind::Arc;
    switch (by) {
      case By::Delta:
        length += amount;
        break;
      case By::DeltaAngle:
        length = arc ? length + amount * curve->radius : -1;
        break;
      case By::Percent:
        length *= amount / 100;
        break;
      case By::Total:
        length = amount;
        break;
      case By::TotalAngle:
        length = arc ? amount * curve->radius : -1;
        break;
    }
    std::optional<PlaneCurve> changed = lengthened(*curve, pick.point, length);
    if (!changed) {
      c.refuse(arc && length > 0 ? L"Arc cannot be full 360 degrees." : L"Invalid length.");
      continue;
    }
    replaceByCurves(c, *pick.index, {*changed});
  }
}

}  // namespace

void addTrimCommands(CommandTable& table) {
  table.add(L"TRIM", trim, {L"TR"});
  table.add(L"EXTEND", extend, {L"EX"});
  table.add(L"BREAK", breakCommand, {L"BR"});
  table.add(L"LENGTHEN", lengthen, {L"LEN"});
}

}  // namespace standin::commands
