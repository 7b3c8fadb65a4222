// An ellipse's subclass, centre, axis, ratio and parameters; a spline's flags, degree, counts,
// tangents where given, then its knots, weights, control and fit points.
#include "curve_lists.h"

namespace standin::lisp {
namespace {

ValuePtr pointValue(const Point3& p) {
  return makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

}  // namespace

GroupPairs curveGroups(const Drawing& drawing, const EntityList&, const Ellipse& e) {
  return {{100, makeString(L"AcDbEllipse")}, {10, pointValue(e.centre)},
          {11, pointValue(e.majorAxis)},     {210, pointValue(drawing.extrusion(e.extrusion))},
          {40, makeReal(e.ratio)},           {41, makeReal(e.startParameter)},
          {42, makeReal(e.endParameter)}};
}

GroupPairs curveGroups(const Drawing& drawing, const EntityList& list, const Spline& e) {
  GroupPairs g = {{100, makeString(L"AcDbSpline")},
                  {210, pointValue(drawing.extrusion(e.extrusion))},
                  {70, makeInteger(e.flags)},
                  {71, makeInteger(e.degree)},
                  {72, makeInteger(static_cast<std::int32_t>(e.knotCount))},
                  {73, makeInteger(static_cast<std::int32_t>(e.controlCount))},
                  {74, makeInteger(static_cast<std::int32_t>(e.fitCount))}};
  auto given = [](const Point3& v) { return v.x != 0 || v.y != 0 || v.z != 0; };
  if (given(e.startTangent)) g.emplace_back(12, pointValue(e.startTangent));
  if (given(e.endTangent)) g.emplace_back(13, pointValue(e.endTangent));
  for (std::uint32_t k = 0; k < e.knotCount; ++k) g.emplace_back(40, makeReal(list.knot(e, k)));
  for (std::uint32_t k = 0; k < e.weightCount; ++k) g.emplace_back(41, makeReal(list.weight(e, k)));
  for (std::uint32_t k = 0; k < e.controlCount; ++k)
    g.emplace_back(10, pointValue(list.controlPoint(e, k)));
  for (std::uint32_t k = 0; k < e.fitCount; ++k)
    g.emplace_back(11, pointValue(list.fitPoint(e, k)));
  return g;
}

}  // namespace standin::lisp
