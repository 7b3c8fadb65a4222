// Hatches through ActiveX: AddHatch makes one with no loops; AppendOuterLoop, AppendInnerLoop
// and InsertLoopAt give it boundary paths made from objects as HATCH makes them from chosen
// ones; GetLoopAt, Evaluate and NumberOfLoops. Each change replaces the hatch in place through
// the list's journal.
#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "activex.h"
#include "angles.h"
#include "builtins.h"
#include "curve_parameters.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "finite_entities.h"
#include "hatch_boundary.h"
#include "hatch_patterns.h"

namespace standin::lisp::activex {
namespace {

// The loop types InsertLoopAt takes are the path flags a hatch keeps (a
// text box's too); the polyline flag follows the path's form, never the
// caller.
constexpr std::int32_t kPathTextBox = 8;
constexpr std::int32_t kLoopTypes = kPathExternal | kPathPolyline | kPathDerived | kPathTextBox;

const ValuePtr& argument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return args[i];
}

bool isHatch(const VlaObject& o) {
  return static_cast<Of>(o.of) == Of::Entity && entityKindOf(o) == EntityKind::Hatch;
}

// A spline as a hatch's edge: its control points with their weights in z.
HatchEdge splineEdge(const EntityList& list, const Spline& e) {
  HatchEdge edge;
  edge.type = HatchEdgeType::Spline;
  edge.degree = e.degree;
  edge.rational = (e.flags & kSplineRational) != 0;
  for (std::uint32_t k = 0; k < e.knotCount; ++k) edge.knots.push_back(list.knot(e, k));
  for (std::uint32_t k = 0; k < e.controlCount; ++k) {
    const Point3& p = list.controlPoint(e, k);
    edge.controls.push_back({p.x, p.y, list.weight(e, k)});
  }
  return edge;
}

// A lone closed ellipse or spline: one edge of its own.
bool wholeCurveLoop(const EntityList& list, std::size_t i, HatchPath& path) {
  bool done = false;
  list.visitAt(i, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Ellipse>) {
      if (e.extrusion != kWorldZ || e.endParameter - e.startParameter < 2 * kPi - 1e-12) return;
      HatchEdge edge;
      edge.type = HatchEdgeType::Ellipse;
      edge.start = {e.centre.x, e.centre.y, 0};
      edge.end = {e.majorAxis.x, e.majorAxis.y, 0};
      edge.radius = e.ratio;
      edge.startAngle = 0;
      edge.endAngle = 2 * kPi;
      path.edges.push_back(edge);
      done = true;
    } else if constexpr (std::is_same_v<T, Spline>) {
      if (e.extrusion != kWorldZ || e.controlCount < 2) return;
      const Point3 &a = list.controlPoint(e, 0), &b = list.controlPoint(e, e.controlCount - 1);
      bool closed = (e.flags & (kSplineClosed | kSplinePeriodic)) != 0 ||
                    (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9);
      if (!closed) return;
      HatchEdge edge = splineEdge(list, e);
      edge.periodic = (e.flags & kSplinePeriodic) != 0;
      path.edges.push_back(std::move(edge));
      done = true;
    }
  });
  return done;
}

// A curve's edges in its own direction with its ends, for loops with
// ellipse arcs or open splines, which HATCH's joining takes no part of.
struct Run {
  std::vector<HatchEdge> edges;
  Point3 start, end;
};

std::optional<Run> runOf(const EntityList& list, std::size_t i) {
  std::optional<Curve> c = curveOf(drawing(), list, i);
  if (!c || c->closed || !c->planar) return std::nullopt;
  Run run;
  run.start = curvePoint(*c, c->startParam);
  run.end = curvePoint(*c, c->endParam);
  bool ok = true;
  list.visitAt(i, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    HatchEdge edge;
    if constexpr (std::is_same_v<T, Line>) {
      edge.start = {e.start.x, e.start.y, 0};
      edge.end = {e.end.x, e.end.y, 0};
    } else if constexpr (std::is_same_v<T, Arc>) {
      edge.type = HatchEdgeType::Arc;
      edge.start = {e.centre.x, e.centre.y, 0};
      edge.radius = e.radius;
      edge.startAngle = e.startAngle;
      edge.endAngle = e.endAngle;
      ok = e.extrusion == kWorldZ;
    } else if constexpr (std::is_same_v<T, Ellipse>) {
      edge.type = HatchEdgeType::Ellipse;
      edge.start = {e.centre.x, e.centre.y, 0};
      edge.end = {e.majorAxis.x, e.majorAxis.y, 0};
      edge.radius = e.ratio;
      edge.startAngle = e.startParameter;
      edge.endAngle = e.endParameter;
      ok = e.extrusion == kWorldZ;
    } else if constexpr (std::is_same_v<T, Spline>) {
      edge = splineEdge(list, e);
      ok = e.extrusion == kWorldZ;
    } else if constexpr (std::is_same_v<T, Polyline>) {
      ok = e.extrusion == kWorldZ && (e.flags & (8 | 16 | 64)) == 0;
      for (const Segment& sg : segmentsOf(list, e)) {
        HatchEdge piece;
        if (std::fabs(sg.bulge) < 1e-12 || !std::isfinite(sg.bulge)) {
          piece.start = {sg.start.x, sg.start.y, 0};
          piece.end = {sg.end.x, sg.end.y, 0};
        } else {
          // arcOfBulge gives the counter-clockwise angles; a clockwise
          // segment runs between them the other way.
          BulgeArc a = arcOfBulge(sg);
          piece.type = HatchEdgeType::Arc;
          piece.start = {a.centre.x, a.centre.y, 0};
          piece.radius = a.radius;
          piece.counterClockwise = sg.bulge > 0;
          piece.startAngle = sg.bulge > 0 ? a.start : -a.end;
          piece.endAngle = sg.bulge > 0 ? a.end : -a.start;
        }
        run.edges.push_back(piece);
      }
      return;
    } else {
      ok = false;
      return;
    }
    run.edges.push_back(edge);
  });
  if (!ok || run.edges.empty()) return std::nullopt;
  return run;
}

// The edge run the other way: arcs turn back between their negated angles,
// a spline's control points and knots go in reverse.
HatchEdge reversed(HatchEdge e) {
  switch (e.type) {
    case HatchEdgeType::Line:
      std::swap(e.start, e.end);
      break;
    case HatchEdgeType::Arc:
    case HatchEdgeType::Ellipse: {
      double from = e.startAngle;
      e.startAngle = -e.endAngle;
      e.endAngle = -from;
      e.counterClockwise = !e.counterClockwise;
      break;
    }
    case HatchEdgeType::Spline: {
      std::reverse(e.controls.begin(), e.controls.end());
      double sum = e.knots.front() + e.knots.back();
      std::reverse(e.knots.begin(), e.knots.end());
      for (double& k : e.knots) k = sum - k;
      break;
    }
  }
  return e;
}

// The runs joined end to end, each turned as it must be, into one closed
// path; nullopt when they leave a gap or one out.
std::optional<HatchPath> joined(std::vector<Run> runs) {
  double size = 1;
  for (const Run& r : runs)
    size = std::max(
        {size, std::fabs(r.start.x), std::fabs(r.start.y), std::fabs(r.end.x), std::fabs(r.end.y)});
  double tolerance = 1e-8 * size;
  auto meets = [&](const Point3& a, const Point3& b) { return planeDistance(a, b) <= tolerance; };
  HatchPath path;
  path.edges = runs[0].edges;
  Point3 start = runs[0].start, end = runs[0].end;
  std::vector<bool> used(runs.size(), false);
  used[0] = true;
  for (std::size_t joinedCount = 1; joinedCount < runs.size(); ++joinedCount) {
    std::size_t next = runs.size();
    for (std::size_t k = 0; k < runs.size() && next == runs.size(); ++k)
      if (!used[k] && (meets(runs[k].start, end) || meets(runs[k].end, end))) next = k;
    if (next == runs.size()) return std::nullopt;
    used[next] = true;
    Run& r = runs[next];
    if (meets(r.start, end)) {
      path.edges.insert(path.edges.end(), r.edges.begin(), r.edges.end());
      end = r.end;
    } else {
      for (auto e = r.edges.rbegin(); e != r.edges.rend(); ++e) path.edges.push_back(reversed(*e));
      end = r.start;
    }
  }
  if (!meets(start, end)) return std::nullopt;
  path.flags = kPathExternal;
  return path;
}

// The one closed path the objects make, joined end to end, and the height
// of their plane; "Invalid input" when they make none, more than one, or
// leave some out.
struct Loop {
  HatchPath path;
  double z = 0;
};
Loop loopOf(const ValuePtr& value) {
  ValuePtr given = plain(value);
  std::vector<ValuePtr> objects;
  if (is(given, Kind::VlaObject)) {
    objects.push_back(given);
  } else if (is(given, Kind::Cons)) {
    for (ValuePtr rest = given; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr)
      objects.push_back(plain(as<Cons>(rest).car));
  } else if (given) {
    notAnObject(given);
  }
  if (objects.empty()) automationError(L"Invalid input");
  EntityList scratch;
  for (const ValuePtr& item : objects) {
    const VlaObject& o = objectValue(item);
    if (static_cast<Of>(o.of) != Of::Entity) notAnObject(item);
    checkEntity(o);
    EntityKind kind = entityKindOf(o);
    if (kind != EntityKind::Line && kind != EntityKind::Arc && kind != EntityKind::Circle &&
        kind != EntityKind::Ellipse && kind != EntityKind::Spline && kind != EntityKind::Polyline)
      automationError(L"Invalid input");
    scratch.addCopy(entityListOf(o), o.index);
  }
  Loop out;
  out.z = extentsOf(scratch, 0).min.z;
  if (scratch.size() == 1 && wholeCurveLoop(scratch, 0, out.path)) return out;
  bool curved = false;  // an ellipse arc or an open spline among them
  for (std::size_t i = 0; i < scratch.size(); ++i) {
    EntityKind kind = EntityKind::Line;
    scratch.visitAt(i, [&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, Ellipse> || std::is_same_v<T, Spline>)
        kind = EntityKind::Ellipse;
    });
    curved = curved || kind == EntityKind::Ellipse;
  }
  if (curved) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < scratch.size(); ++i) {
      std::optional<Run> run = runOf(scratch, i);
      if (!run) automationError(L"Invalid input");
      runs.push_back(std::move(*run));
    }
    std::optional<HatchPath> path = joined(std::move(runs));
    if (!path) automationError(L"Invalid input");
    out.path = std::move(*path);
    return out;
  }
  std::vector<std::uint32_t> all;
  for (std::size_t i = 0; i < scratch.size(); ++i) all.push_back(static_cast<std::uint32_t>(i));
  std::size_t unused = 0;
  std::vector<HatchPath> paths = boundaryOf(scratch, all, unused);
  if (paths.size() != 1 || unused != 0) automationError(L"Invalid input");
  out.path = std::move(paths.front());
  return out;
}

// The hatch replaced by a copy whose paths `change` made, in its place.
template <class Change>
void changePaths(const VlaObject& o, Change change) {
  EntityList& list = editableList(o.container);
  EntityList scratch;
  list.visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Hatch>) {
      Hatch hatch = e;
      HatchGeometry geometry = list.geometry(e);
      change(hatch, geometry.paths);
      scratch.add(hatch, std::move(geometry));
    }
  });
  if (scratch.size() != 1 || !entitiesAreFinite(scratch)) automationError(L"Invalid input");
  list.overwrite(o.index, scratch, 0);
}

const HatchGeometry& geometryOf(const VlaObject& o) {
  const HatchGeometry* out = nullptr;
  const EntityList& list = entityListOf(o);
  list.visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Hatch>) out = &list.geometry(e);
  });
  return *out;
}

void insertLoop(const VlaObject& o, std::size_t at, std::int32_t type, const ValuePtr& objects) {
  Loop loop = loopOf(objects);
  loop.path.flags = (type & ~kPathPolyline) | (loop.path.flags & kPathPolyline);
  changePaths(o, [&](Hatch& hatch, std::vector<HatchPath>& paths) {
    // The first loop sets the hatch's plane.
    if (paths.empty()) hatch.elevation = loop.z;
    paths.insert(paths.begin() + static_cast<std::ptrdiff_t>(at), std::move(loop.path));
  });
}

// The loop's edges as new entities beside the hatch, on its layer and in
// its plane: the drawing keeps no link from a hatch to its boundary's
// objects.
ValuePtr traceLoop(const VlaObject& o, std::size_t at) {
  EntityList& list = editableList(o.container);
  Hatch hatch;
  list.visitAt(o.index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Hatch>) hatch = e;
  });
  const HatchPath path = list.geometry(hatch).paths[at];
  if (hatch.extrusion != kWorldZ) automationError(L"Invalid input");
  double z = hatch.elevation;
  auto lifted = [&](const Point3& p) { return Point3{p.x, p.y, z}; };
  std::size_t first = list.size();
  if (path.polyline()) {
    Polyline p;
    p.properties = hatch.properties;
    p.lightweight = true;
    p.flags = path.closed ? 1 : 0;
    p.elevation = z;
    std::vector<Vertex> vertices = path.vertices;
    for (Vertex& v : vertices) v.location = lifted(v.location);
    list.add(p, vertices.data(), vertices.size());
  }
  for (const HatchEdge& edge : path.edges) {
    // A clockwise arc runs counter-clockwise between its negated angles.
    double from = edge.counterClockwise ? edge.startAngle : -edge.endAngle;
    double to = edge.counterClockwise ? edge.endAngle : -edge.startAngle;
    switch (edge.type) {
      case HatchEdgeType::Line:
        list.add(Line{hatch.properties, lifted(edge.start), lifted(edge.end)});
        break;
      case HatchEdgeType::Arc:
        if (std::fabs(to - from) >= 2 * kPi - 1e-12)
          list.add(Circle{hatch.properties, lifted(edge.start), edge.radius});
        else
          list.add(Arc{hatch.properties, lifted(edge.start), edge.radius, from, to});
        break;
      case HatchEdgeType::Ellipse: {
        Ellipse e;
        e.properties = hatch.properties;
        e.centre = lifted(edge.start);
        e.majorAxis = {edge.end.x, edge.end.y, 0};
        e.ratio = edge.radius;
        e.startParameter = from;
        e.endParameter = to;
        list.add(e);
        break;
      }
      case HatchEdgeType::Spline: {
        Spline s;
        s.properties = hatch.properties;
        s.degree = edge.degree;
        s.flags = static_cast<std::int16_t>(kSplinePlanar | (edge.rational ? kSplineRational : 0) |
                                            (edge.periodic ? kSplinePeriodic : 0));
        SplineData data;
        data.knots = edge.knots;
        for (const Point3& c : edge.controls) {
          data.controlPoints.push_back(lifted(c));
          if (edge.rational) data.weights.push_back(c.z);
        }
        s.knotCount = static_cast<std::uint32_t>(data.knots.size());
        s.weightCount = static_cast<std::uint32_t>(data.weights.size());
        s.controlCount = static_cast<std::uint32_t>(data.controlPoints.size());
        list.add(s, data);
        break;
      }
    }
  }
  std::vector<ValuePtr> objects;
  for (std::size_t i = first; i < list.size(); ++i)
    objects.push_back(entityObject(o.container, static_cast<std::uint32_t>(i)));
  return objectsVariant(objects);
}

std::vector<std::wstring> names(bool methods) {
  if (methods)
    return {L"AppendOuterLoop", L"AppendInnerLoop", L"InsertLoopAt", L"GetLoopAt", L"Evaluate"};
  return {L"NumberOfLoops"};
}
std::vector<std::wstring> properties(const VlaObject& o) {
  return isHatch(o) ? names(false) : std::vector<std::wstring>{};
}
std::vector<std::wstring> methods(const VlaObject& o) {
  return isHatch(o) ? names(true) : std::vector<std::wstring>{};
}

bool get(Interpreter&, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
  if (!isHatch(o) || upper != L"NUMBEROFLOOPS") return false;
  out = makeInteger(static_cast<std::int32_t>(geometryOf(o).paths.size()));
  return true;
}
bool noPut(Interpreter&, const VlaObject&, const std::wstring&, const ValuePtr&) { return false; }
bool readOnly(const VlaObject&, const std::wstring&) { return true; }

std::size_t indexArgument(const ValuePtr& v) {
  int i = static_cast<int>(realArgument(v));
  if (i < 0) automationError(L"Invalid index");
  return static_cast<std::size_t>(i);
}

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (!isHatch(o)) return false;
  out = nullptr;
  std::size_t loops = geometryOf(o).paths.size();
  if (upper == L"APPENDOUTERLOOP") {
    insertLoop(o, loops, kPathExternal, argument(args, 0));
  } else if (upper == L"APPENDINNERLOOP") {
    // The outer loop comes first.
    if (loops == 0) automationError(L"Invalid input");
    insertLoop(o, loops, 0, argument(args, 0));
  } else if (upper == L"INSERTLOOPAT") {
    std::size_t at = indexArgument(argument(args, 0));
    int type = static_cast<int>(realArgument(argument(args, 1)));
    if ((type & ~kLoopTypes) != 0) automationError(L"Invalid input");
    if (at > loops) automationError(L"Invalid index");
    insertLoop(o, at, type, argument(args, 2));
  } else if (upper == L"GETLOOPAT") {
    std::size_t at = indexArgument(argument(args, 0));
    const ValuePtr& symbol = argument(args, 1);
    if (!is(symbol, Kind::Symbol)) badArgumentType(L"symbolp", symbol);
    if (at >= loops) automationError(L"Invalid index");
    lisp.setValue(as<Symbol>(symbol), traceLoop(o, at));
  } else if (upper == L"EVALUATE") {
    // Nothing to work out ahead: pictures fill the paths as they are drawn.
  } else {
    return false;
  }
  return true;
}

}  // namespace

ValuePtr addHatch(std::uint32_t container, const Arguments& args) {
  int type = static_cast<int>(realArgument(argument(args, 0)));
  std::wstring name = stringValue(plain(argument(args, 1)));
  bool associative = truth(argument(args, 2));
  int objectType = args.size() > 3 ? static_cast<int>(realArgument(args[3])) : 0;
  // Gradient fills are not drawn: refused rather than shown as solid.
  if (objectType != 0 || type < 0 || type > 2) automationError(L"Invalid input");
  Drawing& d = drawing();
  Hatch hatch;
  hatch.properties.layer =
      d.layers().intern(d.layers().find(d.currentLayer) ? d.currentLayer : L"0");
  hatch.associative = associative;
  hatch.patternType = static_cast<std::int16_t>(type);
  HatchGeometry geometry;
  std::wstring upper = upperName(name);
  geometry.patternName.assign(upper.begin(), upper.end());
  const PredefinedPattern* known = findPattern(name);
  if (upper == L"SOLID") {
    hatch.solid = true;
  } else if (type == 0) {
    // A user-defined pattern takes no name's lines: one family a unit apart.
    geometry.patternLines = userPatternLines(0, 1, false);
  } else if (known != nullptr) {
    geometry.patternLines = patternLines(known->families, 0, 1);
  } else {
    automationError(L"Invalid input");
  }
  EntityList& into = editableList(container);
  into.add(hatch, std::move(geometry));
  return entityObject(container, static_cast<std::uint32_t>(into.size() - 1));
}

Family hatchMethods() { return {names, properties, methods, get, noPut, call, readOnly}; }

}  // namespace standin::lisp::activex
