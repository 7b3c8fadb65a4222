// Lines, arcs and circles made from curves and put in place of entities, and polylines
// rewritten whole.
#include "curve_entities.h"

#include <cmath>
#include <type_traits>

#include "finite_entities.h"

namespace standin::commands {
namespace {

void addTo(EntityList& list, const PlaneCurve& curve, const EntityProperties& properties) {
  switch (curve.kind) {
    case PlaneCurve::Kind::Line: {
      Line e;
      e.properties = properties;
      e.start = curve.start;
      e.end = curve.end;
      list.add(e);
      break;
    }
    case PlaneCurve::Kind::Arc: {
      Arc e;
      e.properties = properties;
      e.centre = curve.centre;
      e.radius = curve.radius;
      e.startAngle = curve.startAngle;
      e.endAngle = curve.endAngle;
      list.add(e);
      break;
    }
    case PlaneCurve::Kind::Circle: {
      Circle e;
      e.properties = properties;
      e.centre = curve.centre;
      e.radius = curve.radius;
      list.add(e);
      break;
    }
  }
}

}  // namespace

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

void refuseOutOfRange(CommandContext& c) {
  c.refuse(L"A coordinate would be out of range: nothing was changed.");
}

bool curvesAreFinite(CommandContext& c, const std::vector<PlaneCurve>& curves) {
  EntityList aside;
  for (const PlaneCurve& curve : curves) addTo(aside, curve, {});
  if (entitiesAreFinite(aside)) return true;
  refuseOutOfRange(c);
  return false;
}

bool replaceByCurves(CommandContext& c, std::size_t index, const std::vector<PlaneCurve>& pieces) {
  EntityList& list = modelSpace();
  EntityProperties properties = list.properties(index);
  EntityList aside;
  for (const PlaneCurve& piece : pieces) addTo(aside, piece, properties);
  if (!entitiesAreFinite(aside)) {
    refuseOutOfRange(c);
    return false;
  }
  std::size_t from = 0;
  if (!pieces.empty() && list.overwrite(index, aside, 0))
    from = 1;
  else
    list.setErased(index, true);
  for (std::size_t j = from; j < aside.size(); ++j) list.addCopy(aside, j);
  return true;
}

bool addCurve(CommandContext& c, const PlaneCurve& curve, const EntityProperties& properties) {
  EntityList aside;
  addTo(aside, curve, properties);
  if (!entitiesAreFinite(aside)) {
    refuseOutOfRange(c);
    return false;
  }
  modelSpace().addCopy(aside, 0);
  return true;
}

std::optional<PolylineCopy> polylineAt(std::size_t index) {
  std::optional<PolylineCopy> out;
  const EntityList& list = modelSpace();
  list.visitAt(index, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Polyline>) {
      PolylineCopy copy{e, {}};
      for (std::uint32_t k = 0; k < e.vertexCount; ++k)
        copy.vertices.push_back(list.vertex(e.firstVertex + k));
      out = copy;
    }
  });
  return out;
}

bool rewritePolyline(CommandContext& c, std::size_t index, const PolylineCopy& copy) {
  EntityList aside;
  aside.add(copy.record, copy.vertices.data(), copy.vertices.size());
  if (!entitiesAreFinite(aside)) {
    refuseOutOfRange(c);
    return false;
  }
  return modelSpace().overwrite(index, aside, 0);
}

}  // namespace standin::commands
