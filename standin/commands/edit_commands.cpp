// The editing commands: ERASE, MOVE, ROTATE, SCALE, COPY, EXPLODE and
// OFFSET. MOVE, ROTATE and SCALE change each entity in place, so that it
// keeps its name and handle, as in the host.
#include <cmath>
#include <optional>

#include "command_table.h"
#include "curve_entities.h"
#include "curve_offsets.h"
#include "entity_geometry.h"
#include "entity_transform.h"
#include "finite_entities.h"
#include "selection_transforms.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

void erase(CommandContext& c) {
  for (std::uint32_t i : c.selection()) modelSpace().setErased(i, true);
}

// Base and second point; the first point alone is the displacement.
std::optional<Transform> displacement(CommandContext& c, const wchar_t* basePrompt,
                                      const wchar_t* secondPrompt) {
  Reply base = c.point(basePrompt, L"Displacement");
  if (base.kind == Kind::None || (base.kind == Kind::Text && base.text == L"Displacement")) {
    Reply d = c.point(L"Specify displacement <0.0000, 0.0000, 0.0000>: ");
    Transform t;
    if (d.kind == Kind::Point) t.to = d.point;
    return t;
  }
  if (base.kind != Kind::Point) return std::nullopt;
  Reply second = c.point(secondPrompt, nullptr, &base.point);
  Transform t;
  if (second.kind == Kind::Point) {
    t.from = base.point;
    t.to = second.point;
  } else {
    t.to = base.point;
  }
  return t;
}

void move(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  std::optional<Transform> t =
      displacement(c, L"Specify base point or [Displacement] <Displacement>: ",
                   L"Specify second point or <use first point as displacement>: ");
  if (!t) return;
  transformInPlace(c, chosen, *t);
}

// The chosen entities under `t`: changed in place, or copied when the
// command's Copy option was given.
void apply(CommandContext& c, const std::vector<std::uint32_t>& chosen, const Transform& t,
           bool copying) {
  if (copying)
    addTransformedCopies(c, chosen, t);
  else
    transformInPlace(c, chosen, t);
}

double angleBetween(const Point3& a, const Point3& b) { return std::atan2(b.y - a.y, b.x - a.x); }

// The angle turns counter-clockwise, as the console's commands take angles
// from the east whatever ANGBASE and ANGDIR say. Reference turns from a
// reference angle to a new one.
void rotate(CommandContext& c) {
  c.say(L"Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0");
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply base = c.point(L"Specify base point: ");
  if (base.kind != Kind::Point) return;
  bool copying = false;
  double angle = 0;
  for (;;) {
    Reply r = c.asker(L"Copy Reference")
                  .angle(L"Specify rotation angle or [Copy/Reference] <0>: ", &base.point);
    if (r.kind == Kind::Text && r.text == L"Copy") {
      copying = true;
      c.say(L"Rotating a copy of the selected objects.");
      continue;
    }
    if (r.kind == Kind::Text && r.text == L"Reference") {
      Reply from = c.angle(L"Specify the reference angle <0>: ", &base.point);
      double reference = from.kind == Kind::Number ? from.number : 0;
      Reply to = c.asker(L"Points").angle(L"Specify the new angle or [Points] <0>: ", &base.point);
      double target = to.kind == Kind::Number ? to.number : 0;
      if (to.kind == Kind::Text) {
        Reply a = c.point(L"Specify first point: ");
        Reply b = c.point(L"Specify second point: ", nullptr, &a.point);
        if (a.kind != Kind::Point || b.kind != Kind::Point) return;
        target = angleBetween(a.point, b.point);
      }
      angle = target - reference;
    } else if (r.kind == Kind::Number) {
      angle = r.number;
    }
    break;
  }
  Transform t;
  t.from = t.to = base.point;
  t.rotation = angle;
  apply(c, chosen, t, copying);
}

// Reference scales by the ratio of a new length to a reference length.
void scale(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply base = c.point(L"Specify base point: ");
  if (base.kind != Kind::Point) return;
  bool copying = false;
  double factor = 0;
  const int positive = lisp::kNoZero | lisp::kNoNegative;
  for (;;) {
    Reply r = c.distance(L"Specify scale factor or [Copy/Reference]: ", L"Copy Reference",
                         &base.point, lisp::kNoNull | positive);
    if (r.kind == Kind::Text && r.text == L"Copy") {
      copying = true;
      c.say(L"Scaling a copy of the selected objects.");
      continue;
    }
    if (r.kind == Kind::Text && r.text == L"Reference") {
      Reply from =
          c.distance(L"Specify reference length <1.0000>: ", nullptr, &base.point, positive);
      double reference = from.kind == Kind::Number ? from.number : 1;
      Reply to = c.distance(L"Specify new length or [Points] <1.0000>: ", L"Points", &base.point,
                            positive);
      double target = to.kind == Kind::Number ? to.number : 1;
      if (to.kind == Kind::Text) {
        Reply a = c.point(L"Specify first point: ");
        Reply b = c.point(L"Specify second point: ", nullptr, &a.point);
        if (a.kind != Kind::Point || b.kind != Kind::Point) return;
        target = planeDistance(a.point, b.point);
      }
      factor = target / reference;
    } else if (r.kind == Kind::Number) {
      factor = r.number;
    }
    break;
  }
  if (!(factor > 0)) {
    c.refuse(L"Value must be positive and nonzero.");
    return;
  }
  Transform t;
  t.from = t.to = base.point;
  t.xScale = t.yScale = factor;
  apply(c, chosen, t, copying);
}

// Multiple copies until Enter or Exit (COPYMODE 0), or a single one
// (COPYMODE 1); Undo takes back the last copies, Array places a row.
void copy(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply base;
  for (;;) {
    bool single = shortVariable(L"COPYMODE", 0) == 1;
    c.say(std::wstring(L"Current settings:  Copy mode = ") + (single ? L"Single" : L"Multiple"));
    base = c.point(L"Specify base point or [Displacement/mOde] <Displacement>: ",
                   L"Displacement mOde");
    if (base.kind != Kind::Text || base.text != L"mOde") break;
    Reply mode = c.keyword(std::wstring(L"Enter a copy mode option [Single/Multiple] <") +
                               (single ? L"Single" : L"Multiple") + L">: ",
                           L"Single Multiple");
    if (mode.kind == Kind::Text) setShortVariable(L"COPYMODE", mode.text == L"Single" ? 1 : 0);
  }
  if (base.kind != Kind::Point) {
    Reply d = c.point(L"Specify displacement <0.0000, 0.0000, 0.0000>: ");
    if (d.kind != Kind::Point) return;
    Transform t;
    t.to = d.point;
    addTransformedCopies(c, chosen, t);
    return;
  }
  bool single = shortVariable(L"COPYMODE", 0) == 1;
  std::vector<std::size_t> batches;  // where each copy's entities start
  for (bool first = true;; first = false) {
    Reply to = first
                   ? c.point(L"Specify second point or [Array] <use first point as displacement>: ",
                             L"Array", &base.point)
                   : c.point(L"Specify second point or [Array/Exit/Undo] <Exit>: ",
                             L"Array Exit Undo", &base.point);
    if (to.kind == Kind::Text && to.text == L"Undo") {
      if (batches.empty()) continue;
      for (std::size_t i = batches.back(); i < modelSpace().size(); ++i)
        modelSpace().setErased(i, true);
      batches.pop_back();
      continue;
    }
    int items = 1;
    if (to.kind == Kind::Text && to.text == L"Array") {
      Reply n = c.asker(nullptr, lisp::kNoZero | lisp::kNoNegative)
                    .integer(L"Enter number of items to array: ");
      if (n.kind != Kind::Number) return;
      items = static_cast<int>(n.number) - 1;
      to = c.point(L"Specify second point or [Fit]: ", L"Fit", &base.point);
      if (to.kind != Kind::Point) return;
    }
    Transform t;
    if (to.kind == Kind::Point) {
      t.from = base.point;
      t.to = to.point;
    } else if (first && to.kind == Kind::None) {
      t.to = base.point;
    } else {
      return;
    }
    batches.push_back(modelSpace().size());
    std::vector<Transform> placements;
    for (int k = 1; k <= items; ++k) {
      Transform step = t;
      step.to = {t.from.x + (t.to.x - t.from.x) * k, t.from.y + (t.to.y - t.from.y) * k,
                 t.from.z + (t.to.z - t.from.z) * k};
      placements.push_back(step);
    }
    addTransformedCopies(c, chosen, placements);
    if (to.kind == Kind::None || single) return;
  }
}

void explode(CommandContext& c) {
  Drawing& drawing = Drawing::current();
  EntityList& list = drawing.modelSpace();
  std::size_t refused = 0;
  for (std::uint32_t i : c.selection()) {
    bool done = false;
    list.visitAt(i, [&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, Insert>) {
        done = explodeInsert(list, drawing, e);
      } else if constexpr (std::is_same_v<T, Polyline>) {
        explodePolyline(list, e);
        done = true;
      }
    });
    if (done)
      list.setErased(i, true);
    else
      ++refused;
  }
  if (refused == 1) c.refuse(L"1 was not able to be exploded.");
  if (refused > 1) c.refuse(std::to_wstring(refused) + L" were not able to be exploded.");
}

// Which side of the line from a to b the point lies on: 1 left, -1 right.
double sideOf(const Point3& a, const Point3& b, const Point3& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0 ? 1 : -1;
}

Point3 shifted(const Point3& p, double nx, double ny, double d) {
  return {p.x + nx * d, p.y + ny * d, p.z};
}

// An offset copy in `target` of the entity of `source` through the side of
// `side`; false when the entity cannot be offset so.
bool offsetEntity(EntityList& target, const EntityList& source, std::uint32_t index,
                  double distance, const Point3& side) {
  bool done = false;
  source.visitAt(index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Line>) {
      double length = planeDistance(e.start, e.end);
      if (length == 0) return;
      double nx = -(e.end.y - e.start.y) / length * sideOf(e.start, e.end, side);
      double ny = (e.end.x - e.start.x) / length * sideOf(e.start, e.end, side);
      Line copy = e;
      copy.start = shifted(e.start, nx, ny, distance);
      copy.end = shifted(e.end, nx, ny, distance);
      target.add(copy);
      done = true;
    } else if constexpr (std::is_same_v<T, Circle> || std::is_same_v<T, Arc>) {
      double radius =
          planeDistance(e.centre, side) > e.radius ? e.radius + distance : e.radius - distance;
      if (radius <= 0) return;
      T copy = e;
      copy.radius = radius;
      target.add(copy);
      done = true;
    } else if constexpr (std::is_same_v<T, Polyline>) {
      // Both sides made, the one nearer the point kept: a bulged segment's
      // chord cannot tell which side of the path it is on.
      EntityList left, right;
      bool toLeft = offsetPolyline(left, source, e, distance);
      bool toRight = offsetPolyline(right, source, e, -distance);
      if (toLeft && (!toRight || distanceTo(left, 0, side) <= distanceTo(right, 0, side)))
        target.addCopy(left, 0);
      else if (toRight)
        target.addCopy(right, 0);
      done = toLeft || toRight;
    } else if constexpr (std::is_same_v<T, Ellipse> || std::is_same_v<T, Spline>) {
      // A spline through the offset on the side nearer the point.
      std::optional<Curve> curve = curveOf(Drawing::current(), source, index);
      if (!curve) return;
      EntityList sides[2];
      for (int k = 0; k < 2; ++k)
        if (std::optional<FittedSpline> s = offsetCurve(*curve, k == 0 ? distance : -distance)) {
          s->record.properties = e.properties;
          sides[k].add(s->record, s->data);
        }
      double near[2];
      for (int k = 0; k < 2; ++k)
        near[k] = sides[k].size() == 0 ? -1 : distanceTo(sides[k], 0, side);
      int chosen = near[0] < 0 ? 1 : near[1] < 0 || near[0] <= near[1] ? 0 : 1;
      if (sides[chosen].size() == 0) return;
      target.addCopy(sides[chosen], 0);
      done = true;
    }
  });
  return done;
}

void offset(CommandContext& c) {
  static double lastDistance = -1;  // OFFSETDIST: negative means Through
  c.say(L"Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0");
  std::wstring shown = lastDistance < 0 ? L"Through" : formatNumber(lastDistance);
  Reply d = c.distance(L"Specify offset distance or [Through/Erase/Layer] <" + shown + L">: ",
                       L"Through Erase Layer", nullptr, lisp::kNoZero | lisp::kNoNegative);
  if (d.kind == Kind::Number)
    lastDistance = d.number;
  else if (d.kind == Kind::Text && d.text == L"Through")
    lastDistance = -1;
  else if (d.kind == Kind::Text)
    return;
  EntityList& list = modelSpace();
  for (;;) {
    lisp::Asker ask = c.asker(L"Exit Undo");
    lisp::Asker::Pick pick = ask.pick(L"Select object to offset or [Exit/Undo] <Exit>: ");
    if (pick.reply.kind == Kind::None || pick.reply.kind == Kind::Text) return;
    if (!pick.index) continue;
    Reply side = lastDistance < 0
                     ? c.point(L"Specify through point or [Exit/Multiple/Undo] <Exit>: ",
                               L"Exit Multiple Undo")
                     : c.point(L"Specify point on side to offset or [Exit/Multiple/Undo] <Exit>: ",
                               L"Exit Multiple Undo");
    if (side.kind != Kind::Point) return;
    double distance = lastDistance < 0 ? distanceTo(list, *pick.index, side.point) : lastDistance;
    // Made aside first: nearly parallel segments can meet out of range.
    EntityList made;
    if (distance > 0 && offsetEntity(made, list, *pick.index, distance, side.point) &&
        entitiesAreFinite(made))
      for (std::size_t j = 0; j < made.size(); ++j) list.addCopy(made, j);
    else
      c.refuse(L"Cannot offset that object.");
  }
}

}  // namespace

void addEditCommands(CommandTable& table) {
  table.add(L"ERASE", erase, {L"E"});
  table.add(L"MOVE", move, {L"M"});
  table.add(L"COPY", copy, {L"CO", L"CP"});
  table.add(L"ROTATE", rotate, {L"RO"});
  table.add(L"SCALE", scale, {L"SC"});
  table.add(L"EXPLODE", explode, {L"X"});
  table.add(L"OFFSET", offset, {L"O"});
}

}  // namespace standin::commands
