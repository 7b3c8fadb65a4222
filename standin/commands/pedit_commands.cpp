// PEDIT (Close, Open, Join, Width, Decurve, Reverse, Undo; lines and arcs turned into
// polylines first) and JOIN (collinear lines into one, arcs of a circle into one, the rest
// into a polyline), editing in place where the source is kept.
#include <algorithm>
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

constexpr double kTouching = 1e-6;  // how near ends must be to join

// A new polyline of these vertices with the properties given; its position.
std::optional<std::uint32_t> addPolyline(CommandContext& c, const std::vector<Vertex>& vertices,
                                         bool closed, const EntityProperties& properties) {
  Polyline record;
  record.properties = properties;
  record.flags = closed ? 1 : 0;
  record.lightweight = shortVariable(L"PLINETYPE", 2) != 0;
  record.elevation = vertices.empty() ? 0 : vertices[0].location.z;
  EntityList aside;
  aside.add(record, vertices.data(), vertices.size());
  if (!entitiesAreFinite(aside)) {
    refuseOutOfRange(c);
    return std::nullopt;
  }
  modelSpace().addCopy(aside, 0);
  return static_cast<std::uint32_t>(modelSpace().size() - 1);
}

// Lines, arcs and other polylines among `chosen` added at the ends of `p`;
// those used are erased. How many segments were added.
int joinInto(PolylineCopy& p, std::uint32_t self, const std::vector<std::uint32_t>& chosen) {
  std::vector<PlaneCurve> curves;
  std::vector<std::uint32_t> owners;
  for (std::uint32_t i : chosen) {
    if (i == self) continue;
    for (const PlaneCurve& curve : curvesOf(modelSpace(), i)) {
      curves.push_back(curve);
      owners.push_back(i);
    }
  }
  std::vector<bool> used(curves.size(), false);
  bool closed = (p.record.flags & 1) != 0;
  int added = joinCurves(p.vertices, closed, curves, used, kTouching);
  if (closed) p.record.flags = static_cast<std::int16_t>(p.record.flags | 1);
  p.record.vertexCount = static_cast<std::uint32_t>(p.vertices.size());
  for (std::size_t k = 0; k < curves.size(); ++k)
    if (used[k]) modelSpace().setErased(owners[k], true);
  return added;
}

void reverse(PolylineCopy& p) {
  std::vector<Vertex>& v = p.vertices;
  bool closed = (p.record.flags & 1) != 0;
  std::size_t n = v.size();
  std::vector<Vertex> out(v.rbegin(), v.rend());
  // The bulge of the segment from vertex i now starts at the vertex after it.
  for (std::size_t k = 0; k < n; ++k) {
    std::size_t from = closed ? (2 * n - k - 2) % n : n - k - 2;
    out[k].bulge = (closed || k + 1 < n) ? -v[from].bulge : 0;
    out[k].startWidth = (closed || k + 1 < n) ? v[from].endWidth : 0;
    out[k].endWidth = (closed || k + 1 < n) ? v[from].startWidth : 0;
  }
  v = out;
}

// The polyline PEDIT works on: the one picked, or a line or arc turned
// into one when the user agrees (PEDITACCEPT 1 does not ask).
std::optional<std::uint32_t> polylineToEdit(CommandContext& c, std::uint32_t index, bool ask) {
  if (polylineAt(index)) return index;
  std::optional<PlaneCurve> curve = planeCurveOf(modelSpace(), index);
  if (!curve || curve->kind == PlaneCurve::Kind::Circle) {
    c.refuse(L"Cannot edit that object as a polyline.");
    return std::nullopt;
  }
  if (ask && shortVariable(L"PEDITACCEPT", 0) == 0) {
    c.refuse(L"Object selected is not a polyline");
    Reply r = c.keyword(L"Do you want to turn it into one? <Y> ", L"Yes No");
    if (r.kind == Kind::Text && r.text == L"No") return std::nullopt;
  }
  std::optional<std::uint32_t> made =
      addPolyline(c, verticesOfCurve(*curve), false, modelSpace().properties(index));
  if (made) modelSpace().setErased(index, true);
  return made;
}

void editOptions(CommandContext& c, const std::vector<std::uint32_t>& polylines) {
  std::vector<std::vector<PolylineCopy>> history;
  for (;;) {
    std::optional<PolylineCopy> first = polylineAt(polylines[0]);
    if (!first) return;
    bool closed = polylines.size() == 1 && (first->record.flags & 1) != 0;
    Reply option = c.keyword(
        closed ? L"Enter an option [Open/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/"
                 L"Reverse/Undo]: "
               : L"Enter an option [Close/Join/Width/Edit vertex/Fit/Spline/Decurve/Ltype gen/"
                 L"Reverse/Undo]: ",
        closed ? L"Open Join Width Edit Fit Spline Decurve Ltype Reverse Undo eXit"
               : L"Close Join Width Edit Fit Spline Decurve Ltype Reverse Undo eXit");
    if (option.kind != Kind::Text || option.text == L"eXit") return;
    const std::wstring& o = option.text;
    if (o == L"Undo") {
      if (history.empty()) {
        c.say(L"Nothing to undo.");
        continue;
      }
      for (std::size_t k = 0; k < polylines.size(); ++k)
        rewritePolyline(c, polylines[k], history.back()[k]);
      history.pop_back();
      continue;
    }
    if (o == L"Edit" || o == L"Ltype" || o == L"Fit" || o == L"Spline") {
      c.refuse(o == L"Fit" || o == L"Spline"
                   ? L"The console keeps polylines as drawn: no curve is fitted."
                   : L"The console does not edit single vertices or linetype generation.");
      continue;
    }
    double width = 0;
    if (o == L"Width") {
      Reply w =
          c.distance(L"Specify new width for all segments: ", nullptr, nullptr, lisp::kNoNegative);
      if (w.kind != Kind::Number) continue;
      width = w.number;
    }
    std::vector<std::uint32_t> joining;
    if (o == L"Join") joining = c.selection();
    std::vector<PolylineCopy> before;
    int added = 0;
    for (std::uint32_t index : polylines) {
      std::optional<PolylineCopy> p = polylineAt(index);
      if (!p) continue;
      before.push_back(*p);
      if (o == L"Close") p->record.flags = static_cast<std::int16_t>(p->record.flags | 1);
      if (o == L"Open") p->record.flags = static_cast<std::int16_t>(p->record.flags & ~1);
      if (o == L"Decurve")
        for (Vertex& v : p->vertices) v.bulge = 0;
      if (o == L"Width") {
        p->record.startWidth = p->record.endWidth = width;
        for (Vertex& v : p->vertices) v.startWidth = v.endWidth = width;
      }
      if (o == L"Reverse") reverse(*p);
      if (o == L"Join") added += joinInto(*p, index, joining);
      rewritePolyline(c, index, *p);
    }
    history.push_back(before);
    if (o == L"Join")
      c.say(std::to_wstring(added) + (added == 1 ? L" segment" : L" segments") +
            L" added to polyline");
  }
}

void pedit(CommandContext& c) {
  lisp::Asker::Pick pick = c.asker(L"Multiple").pick(L"Select polyline or [Multiple]: ");
  std::vector<std::uint32_t> polylines;
  if (pick.reply.kind == Kind::Text) {
    std::vector<std::uint32_t> chosen = c.selection();
    bool convert = true;
    bool someCurve = std::any_of(chosen.begin(), chosen.end(),
                                 [](std::uint32_t i) { return !polylineAt(i).has_value(); });
    if (someCurve && shortVariable(L"PEDITACCEPT", 0) == 0) {
      Reply r =
          c.keyword(L"Convert Lines, Arcs and Splines to polylines [Yes/No]? <Y> ", L"Yes No");
      convert = !(r.kind == Kind::Text && r.text == L"No");
    }
    for (std::uint32_t i : chosen)
      if (polylineAt(i) || convert)
        if (std::optional<std::uint32_t> p = polylineToEdit(c, i, false)) polylines.push_back(*p);
  } else if (pick.index) {
    if (std::optional<std::uint32_t> p = polylineToEdit(c, *pick.index, true))
      polylines.push_back(*p);
  }
  if (!polylines.empty()) editOptions(c, polylines);
}

// Collinear lines: the one line from end to end of them all.
bool joinLines(std::uint32_t source, const PlaneCurve& line,
               const std::vector<std::uint32_t>& others, PlaneCurve& out) {
  double low = 0, high = 1;
  for (std::uint32_t i : others) {
    std::optional<PlaneCurve> c = planeCurveOf(modelSpace(), i);
    if (!c || c->kind != PlaneCurve::Kind::Line || i == source) return false;
    double a = positionOf(line, c->start), b = positionOf(line, c->end);
    double length = planeDistance(line.start, line.end);
    if (planeDistance(pointAt(line, a), c->start) > kTouching * std::max(1.0, length) ||
        planeDistance(pointAt(line, b), c->end) > kTouching * std::max(1.0, length))
      return false;
    low = std::min({low, a, b});
    high = std::max({high, a, b});
  }
  out = lineCurve(pointAt(line, low), pointAt(line, high));
  return true;
}

// Arcs of one circle that follow each other: the arc over them all.
bool joinArcs(const PlaneCurve& arc, const std::vector<std::uint32_t>& others, PlaneCurve& out) {
  std::vector<PlaneCurve> arcs;
  for (std::uint32_t i : others) {
    std::optional<PlaneCurve> c = planeCurveOf(modelSpace(), i);
    if (!c || c->kind != PlaneCurve::Kind::Arc ||
        planeDistance(c->centre, arc.centre) > kTouching ||
        std::fabs(c->radius - arc.radius) > kTouching)
      return false;
    arcs.push_back(*c);
  }
  out = arc;
  std::vector<bool> used(arcs.size(), false);
  auto near = [](double a, double b) { return std::fabs(std::remainder(a - b, 2 * kPi)) < 1e-9; };
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t k = 0; k < arcs.size(); ++k) {
      if (used[k]) continue;
      if (near(arcs[k].startAngle, out.endAngle)) {
        out.endAngle = arcs[k].endAngle;
      } else if (near(arcs[k].endAngle, out.startAngle)) {
        out.startAngle = arcs[k].startAngle;
      } else {
        continue;
      }
      used[k] = grew = true;
    }
  }
  if (std::find(used.begin(), used.end(), false) != used.end()) return false;
  // Arcs that close the circle make it whole.
  if (near(out.startAngle, out.endAngle)) out = circleCurve(arc.centre, arc.radius);
  return true;
}

void join(CommandContext& c) {
  std::vector<std::uint32_t> chosen =
      c.asker().selection(L"Select source object or multiple objects to join at once: ");
  if (chosen.empty()) return;
  if (chosen.size() == 1) {
    std::vector<std::uint32_t> more = c.asker().selection(L"Select objects to join: ");
    chosen.insert(chosen.end(), more.begin(), more.end());
  }
  std::uint32_t source = chosen[0];
  std::vector<std::uint32_t> others(chosen.begin() + 1, chosen.end());
  others.erase(std::remove(others.begin(), others.end(), source), others.end());
  if (others.empty()) return;
  std::optional<PlaneCurve> curve = planeCurveOf(modelSpace(), source);
  PlaneCurve merged;
  if (curve && curve->kind == PlaneCurve::Kind::Line && joinLines(source, *curve, others, merged)) {
    if (!replaceByCurves(c, source, {merged})) return;
    for (std::uint32_t i : others) modelSpace().setErased(i, true);
    c.say(std::to_wstring(others.size() + 1) + L" lines joined into 1 line");
    return;
  }
  if (curve && curve->kind == PlaneCurve::Kind::Arc && joinArcs(*curve, others, merged)) {
    if (!replaceByCurves(c, source, {merged})) return;
    for (std::uint32_t i : others) modelSpace().setErased(i, true);
    c.say(std::to_wstring(others.size() + 1) + L" arcs joined into 1 " +
          (merged.kind == PlaneCurve::Kind::Circle ? L"circle" : L"arc"));
    return;
  }
  // Anything else that touches end to end makes a polyline, the source's
  // own when it is one.
  std::optional<PolylineCopy> p = polylineAt(source);
  bool made = !p;
  if (made) {
    if (!curve || curve->kind == PlaneCurve::Kind::Circle) {
      c.say(L"The objects cannot be joined.");
      return;
    }
    p = PolylineCopy{};
    p->vertices = verticesOfCurve(*curve);
  }
  int added = joinInto(*p, source, others);
  if (added == 0) {
    c.say(L"0 objects joined.");
    return;
  }
  if (made) {
    std::optional<std::uint32_t> index =
        addPolyline(c, p->vertices, (p->record.flags & 1) != 0, modelSpace().properties(source));
    if (index) modelSpace().setErased(source, true);
  } else {
    rewritePolyline(c, source, *p);
  }
  c.say(std::to_wstring(added + 1) + L" objects converted to 1 polyline");
}

}  // namespace

void addPeditCommands(CommandTable& table) {
  table.add(L"PEDIT", pedit, {L"PE"});
  table.add(L"JOIN", join, {L"J"});
}

}  // namespace standin::commands
