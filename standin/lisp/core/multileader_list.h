// What entget lists for a MULTILEADER after the groups every entity has:
// its own groups as the file gave them.
#ifndef NORVALE_STANDIN_LISP_MULTILEADER_LIST_H
#define NORVALE_STANDIN_LISP_MULTILEADER_LIST_H

#include "curve_lists.h"

namespace standin::lisp {

// In the file's order, x, y and z of a point as one point; numbers and
// texts by their codes' kinds (handles as the file's texts).
GroupPairs multiLeaderGroups(const EntityList& list, const MultiLeader& e);

}  // namespace standin::lisp

#endif
