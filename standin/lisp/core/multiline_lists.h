// What entget lists for an MLINE and a MULTILEADER after the groups every
// entity has and their subclass marker.
#ifndef NORVALE_STANDIN_LISP_MULTILINE_LISTS_H
#define NORVALE_STANDIN_LISP_MULTILINE_LISTS_H

#include "curve_lists.h"

namespace standin::lisp {

// Each vertex with its direction and miter, each element's parameters as
// kept (at most three) and no area fill.
GroupPairs multiLineGroups(const EntityList& list, const MultiLine& e);

// Its own groups as the file gave them, in the file's order, x, y and z of a point as one point;
// numbers and texts by their codes' kinds (handles as the file's texts).
GroupPairs multiLeaderGroups(const EntityList& list, const MultiLeader& e);

}  // namespace standin::lisp

#endif
