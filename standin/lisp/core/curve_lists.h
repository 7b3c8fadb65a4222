// What entget lists for an ellipse and a spline after the groups every
// entity has.
#ifndef NORVALE_STANDIN_LISP_CURVE_LISTS_H
#define NORVALE_STANDIN_LISP_CURVE_LISTS_H

#include <utility>
#include <vector>

#include "drawing.h"
#include "value.h"

namespace standin::lisp {

using GroupPairs = std::vector<std::pair<int, ValuePtr>>;

GroupPairs curveGroups(const Drawing& drawing, const EntityList& list, const Ellipse& e);
// Its knots (40), weights (41), control points (10) and fit points (11)
// each repeated, as files hold them.
GroupPairs curveGroups(const Drawing& drawing, const EntityList& list, const Spline& e);

}  // namespace standin::lisp

#endif
