// The box model space's entities take, as EXTMIN and EXTMAX give it.
#ifndef NORVALE_STANDIN_EXTENTS_H
#define NORVALE_STANDIN_EXTENTS_H

#include "drawing.h"

namespace standin {

// False for a drawing without visible entities. Circles and arcs count by
// their true bounds in their plane, ellipses by theirs, splines by their
// control points (or the points a picture draws them through); texts,
// attributes, multi-line texts and block references by their insertion
// points only; dimensions not at all.
bool modelSpaceExtents(const Drawing& drawing, Point3& low, Point3& high);

}  // namespace standin

#endif
