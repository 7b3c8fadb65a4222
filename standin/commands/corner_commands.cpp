// FILLET and CHAMFER: two lines, arcs or circles (CHAMFER: lines) cut or extended to a
// corner that an arc rounds or a line cuts; a polyline's corners, all or two segments'.
#include <cmath>
#include <optional>

#include "angles.h"
#include "command_table.h"
#include "curve_entities.h"
#include "polyline_edits.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

bool trimming() { return shortVariable(L"TRIMMODE", 1) != 0; }

void askTrimMode(CommandContext& c) {
  Reply r = c.keyword(std::wstring(L"Enter Trim mode option [Trim/No trim] <") +
                          (trimming() ? L"Trim" : L"No trim") + L">: ",
                      L"Trim No");
  if (r.kind == Kind::Text) setShortVariable(L"TRIMMODE", r.text == L"Trim" ? 1 : 0);
}

// What a corner command picked: the entity, the point, and its curve (a
// polyline's segment).
struct Picked {
  std::uint32_t index;
  Point3 point;
  NearCurve near;
  bool polyline;
};
std::optional<Picked> picked(const lisp::Asker::Pick& p) {
  if (!p.index) return std::nullopt;
  std::optional<NearCurve> near = curveNear(modelSpace(), *p.index, p.point);
  if (!near) return std::nullopt;
  return Picked{*p.index, p.point, *near, !planeCurveOf(modelSpace(), *p.index).has_value()};
}

// The joint's properties: the objects' own when they share a layer, else
// the current layer's.
EntityProperties jointProperties(std::uint32_t a, std::uint32_t b) {
  EntityProperties pa = modelSpace().properties(a);
  if (pa.layer == modelSpace().properties(b).layer) return pa;
  EntityProperties current;
  if (std::optional<std::uint32_t> layer = Drawing::current().layers().find(currentLayer()))
    current.layer = *layer;
  return current;
}

// Two segments of one polyline that meet at a vertex: that corner, rounded
// or cut.
bool polylineCorner(CommandContext& c, const Picked& a, const Picked& b,
                    bool (*edit)(std::vector<Vertex>&, bool, std::size_t, double, double), double x,
                    double y) {
  std::optional<PolylineCopy> p = polylineAt(a.index);
  if (!p) return false;
  std::size_t n = p->vertices.size();
  bool closed = (p->record.flags & 1) != 0;
  std::size_t sa = a.near.segment, sb = b.near.segment;
  std::size_t k;
  if ((sa + 1) % n == sb)
    k = sb;
  else if ((sb + 1) % n == sa)
    k = sa;
  else
    return false;
  if (!edit(p->vertices, closed, k, x, y)) return false;
  p->record.vertexCount = static_cast<std::uint32_t>(p->vertices.size());
  return rewritePolyline(c, a.index, *p);
}

bool filletOne(std::vector<Vertex>& v, bool closed, std::size_t k, double r, double) {
  return filletVertex(v, closed, k, r);
}
bool chamferOne(std::vector<Vertex>& v, bool closed, std::size_t k, double d1, double d2) {
  return chamferVertex(v, closed, k, d1, d2);
}

void sayFault(CommandContext& c, CornerFault fault, bool fillet) {
  if (fault == CornerFault::Parallel)
    c.refuse(L"Lines are parallel.");
  else if (fault == CornerFault::TooLarge)
    c.refuse(fillet ? L"Radius is too large." : L"Distance is too large.");
  else
    c.refuse(fillet ? L"Cannot fillet these objects." : L"Cannot chamfer these objects.");
}

// The corner made: both objects cut (with TRIMMODE 1) and the joint added.
void applyCorner(CommandContext& c, const Picked& a, const Picked& b, const Corner& corner) {
  std::vector<PlaneCurve> all{corner.first, corner.second};
  if (corner.joint) all.push_back(*corner.joint);
  if (!curvesAreFinite(c, all)) return;
  EntityProperties properties = jointProperties(a.index, b.index);
  if (trimming()) {
    replaceByCurves(c, a.index, {corner.first});
    replaceByCurves(c, b.index, {corner.second});
  }
  if (corner.joint) addCurve(c, *corner.joint, properties);
}

// What one corner changed, for Undo in Multiple mode: the two objects as
// they were (a curve, or a polyline's vertices) and where the joint starts.
struct Before {
  std::uint32_t index;
  std::optional<PlaneCurve> curve;
  std::optional<PolylineCopy> polyline;
};
struct CornerStep {
  Before first;
  Before second;
  std::size_t added;
};
Before before(std::uint32_t index) {
  return {index, planeCurveOf(modelSpace(), index), polylineAt(index)};
}

void putBack(CommandContext& c, const Before& b) {
  if (b.polyline)
    rewritePolyline(c, b.index, *b.polyline);
  else if (b.curve)
    replaceByCurves(c, b.index, {*b.curve});
}

// The two picks of one corner, with the options the prompts offer; Undo
// takes back the corners made so far, the last first.
template <class Options>
void pickPairs(CommandContext& c, const wchar_t* firstPrompt, const wchar_t* firstKeywords,
               const wchar_t* secondPrompt, const wchar_t* secondKeywords, Options&& options,
               bool (*corner)(CommandContext&, const Picked&, const Picked&)) {
  bool multiple = false;
  std::vector<CornerStep> made;
  for (;;) {
    lisp::Asker::Pick first = c.asker(firstKeywords).pick(firstPrompt);
    if (first.reply.kind == Kind::Text) {
      if (first.reply.text == L"Multiple") {
        multiple = true;
      } else if (first.reply.text == L"Undo") {
        if (made.empty()) {
          c.say(L"Command has been completely undone.");
          continue;
        }
        CornerStep last = made.back();
        made.pop_back();
        for (std::size_t i = last.added; i < modelSpace().size(); ++i)
          modelSpace().setErased(i, true);
        putBack(c, last.second);
        putBack(c, last.first);
      } else if (!options(first.reply.text)) {
        return;
      }
      continue;
    }
    if (first.reply.kind == Kind::None) return;
    std::optional<Picked> a = picked(first);
    if (!a) continue;
    std::optional<Picked> b;
    for (;;) {
      lisp::Asker::Pick second = c.asker(secondKeywords).pick(secondPrompt);
      if (second.reply.kind == Kind::Text) {
        if (!options(second.reply.text)) return;
        continue;
      }
      if (second.reply.kind == Kind::None) return;
      b = picked(second);
      if (b) break;
    }
    made.push_back({before(a->index), before(b->index), modelSpace().size()});
    corner(c, *a, *b);
    if (!multiple) return;
  }
}

bool filletPair(CommandContext& c, const Picked& a, const Picked& b) {
  double radius = realVariable(L"FILLETRAD", 0);
  if (a.index == b.index) {
    if (!a.polyline || !polylineCorner(c, a, b, filletOne, radius, 0))
      c.refuse(radius > 0 ? L"Radius is too large." : L"Cannot fillet these objects.");
    return true;
  }
  if (a.polyline || b.polyline) {
    c.refuse(L"Cannot fillet these objects.");
    return true;
  }
  CornerFault fault;
  std::optional<Corner> corner =
      filleted(a.near.curve, a.point, b.near.curve, b.point, radius, fault);
  if (!corner) {
    sayFault(c, fault, true);
    return true;
  }
  applyCorner(c, a, b, *corner);
  return true;
}

void askRadius(CommandContext& c) {
  Reply r =
      c.distance(L"Specify fillet radius <" + formatNumber(realVariable(L"FILLETRAD", 0)) + L">: ",
                 nullptr, nullptr, lisp::kNoNegative);
  if (r.kind == Kind::Number) setRealVariable(L"FILLETRAD", r.number);
}

// A polyline's corners all rounded (FILLET) or cut (CHAMFER).
void wholePolyline(CommandContext& c, bool fillet) {
  lisp::Asker::Pick p;
  for (;;) {
    p = fillet ? c.asker(L"Radius").pick(L"Select 2D polyline or [Radius]: ")
               : c.asker().pick(L"Select 2D polyline: ");
    if (p.reply.kind != Kind::Text) break;
    askRadius(c);
  }
  if (!p.index) return;
  std::optional<PolylineCopy> copy = polylineAt(*p.index);
  if (!copy) {
    c.refuse(L"Object selected is not a polyline.");
    return;
  }
  bool closed = (copy->record.flags & 1) != 0;
  int n = fillet ? filletAll(copy->vertices, closed, realVariable(L"FILLETRAD", 0))
                 : chamferAll(copy->vertices, closed, realVariable(L"CHAMFERA", 0),
                              realVariable(L"CHAMFERB", 0));
  copy->record.vertexCount = static_cast<std::uint32_t>(copy->vertices.size());
  if (n > 0) rewritePolyline(c, *p.index, *copy);
  const wchar_t* done = fillet ? L" filleted" : L" chamfered";
  c.say(std::to_wstring(n) + (n == 1 ? L" line was" : L" lines were") + done);
}

void fillet(CommandContext& c) {
  c.say(std::wstring(L"Current settings: Mode = ") + (trimming() ? L"TRIM" : L"NOTRIM") +
        L", Radius = " + formatNumber(realVariable(L"FILLETRAD", 0)));
  bool polyline = false;
  auto options = [&](const std::wstring& option) {
    if (option == L"Radius") {
      askRadius(c);
      return true;
    }
    if (option == L"Trim") {
      askTrimMode(c);
      return true;
    }
    if (option == L"Polyline") polyline = true;
    return false;
  };
  pickPairs(c, L"Select first object or [Undo/Polyline/Radius/Trim/Multiple]: ",
            L"Undo Polyline Radius Trim Multiple",
            L"Select second object or shift-select to apply corner or [Radius]: ", L"Radius",
            options, filletPair);
  if (polyline) wholePolyline(c, true);
}

// The second distance of the Angle method: where a line leaving the
// first at the chamfer angle meets the second.
double secondDistance(const Picked& a, const Picked& b, double length, double angle) {
  std::vector<Point3> meet = crossings(a.near.curve, b.near.curve);
  if (meet.empty()) return 0;
  const Point3& p = meet[0];
  auto direction = [&](const PlaneCurve& l, const Point3& pick) {
    double s = positionOf(l, pick) > positionOf(l, p) ? 1 : -1;
    return std::atan2((l.end.y - l.start.y) * s, (l.end.x - l.start.x) * s);
  };
  double between = std::fabs(
      std::remainder(direction(a.near.curve, a.point) - direction(b.near.curve, b.point), 2 * kPi));
  double third = kPi - between - angle;
  if (!(third > 0)) return -1;
  return length * std::sin(angle) / std::sin(third);
}

bool chamferPair(CommandContext& c, const Picked& a, const Picked& b) {
  double d1 = realVariable(L"CHAMFERA", 0), d2 = realVariable(L"CHAMFERB", 0);
  if (shortVariable(L"CHAMMODE", 0) == 1) {
    d1 = realVariable(L"CHAMFERC", 0);
    d2 = secondDistance(a, b, d1, radiansOf(realVariable(L"CHAMFERD", 0)));
    if (d2 < 0) {
      c.refuse(L"Distance is too large.");
      return true;
    }
  }
  if (a.index == b.index) {
    if (!a.polyline || !polylineCorner(c, a, b, chamferOne, d1, d2))
      c.refuse(L"Distance is too large.");
    return true;
  }
  if (a.polyline || b.polyline) {
    c.refuse(L"Cannot chamfer these objects.");
    return true;
  }
  CornerFault fault;
  std::optional<Corner> corner =
      chamfered(a.near.curve, a.point, b.near.curve, b.point, d1, d2, fault);
  if (!corner) {
    sayFault(c, fault, false);
    return true;
  }
  applyCorner(c, a, b, *corner);
  return true;
}

void chamfer(CommandContext& c) {
  std::wstring mode = trimming() ? L"(TRIM mode)" : L"(NOTRIM mode)";
  if (shortVariable(L"CHAMMODE", 0) == 1)
    c.say(mode + L" Current chamfer Length = " + formatNumber(realVariable(L"CHAMFERC", 0)) +
          L", Angle = " + formatNumber(realVariable(L"CHAMFERD", 0)));
  else
    c.say(mode + L" Current chamfer Dist1 = " + formatNumber(realVariable(L"CHAMFERA", 0)) +
          L", Dist2 = " + formatNumber(realVariable(L"CHAMFERB", 0)));
  bool polyline = false;
  auto options = [&](const std::wstring& option) {
    if (option == L"Distance") {
      Reply a = c.distance(
          L"Specify first chamfer distance <" + formatNumber(realVariable(L"CHAMFERA", 0)) + L">: ",
          nullptr, nullptr, lisp::kNoNegative);
      if (a.kind == Kind::Number) setRealVariable(L"CHAMFERA", a.number);
      double first = realVariable(L"CHAMFERA", 0);
      Reply b = c.distance(L"Specify second chamfer distance <" + formatNumber(first) + L">: ",
                           nullptr, nullptr, lisp::kNoNegative);
      setRealVariable(L"CHAMFERB", b.kind == Kind::Number ? b.number : first);
      setShortVariable(L"CHAMMODE", 0);
      return true;
    }
    if (option == L"Angle") {
      Reply l = c.distance(L"Specify chamfer length on the first line <" +
                               formatNumber(realVariable(L"CHAMFERC", 0)) + L">: ",
                           nullptr, nullptr, lisp::kNoNegative);
      if (l.kind == Kind::Number) setRealVariable(L"CHAMFERC", l.number);
      Reply a = c.angle(L"Specify chamfer angle from the first line <" +
                        formatNumber(realVariable(L"CHAMFERD", 0)) + L">: ");
      if (a.kind == Kind::Number) setRealVariable(L"CHAMFERD", a.number * 180 / kPi);
      setShortVariable(L"CHAMMODE", 1);
      return true;
    }
    if (option == L"Trim") {
      askTrimMode(c);
      return true;
    }
    if (option == L"mEthod" || option == L"Method") {
      Reply m = c.keyword(L"Enter trim method [Distance/Angle] <Distance>: ", L"Distance Angle");
      if (m.kind == Kind::Text) setShortVariable(L"CHAMMODE", m.text == L"Angle" ? 1 : 0);
      return true;
    }
    if (option == L"Polyline") polyline = true;
    return false;
  };
  pickPairs(c, L"Select first line or [Undo/Polyline/Distance/Angle/Trim/mEthod/Multiple]: ",
            L"Undo Polyline Distance Angle Trim mEthod Multiple",
            L"Select second line or shift-select to apply corner or [Distance/Angle/Method]: ",
            L"Distance Angle Method", options, chamferPair);
  if (polyline) wholePolyline(c, false);
}

}  // namespace

void addCornerCommands(CommandTable& table) {
  table.add(L"FILLET", fillet, {L"F"});
  table.add(L"CHAMFER", chamfer, {L"CHA"});
}

}  // namespace standin::commands
