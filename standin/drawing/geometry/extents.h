// The box model space's entities take, as EXTMIN and EXTMAX give it.
#ifndef NORVALE_STANDIN_EXTENTS_H
#define NORVALE_STANDIN_EXTENTS_H

#include "drawing.h"

namespace standin {

// False for a drawing without visible entities. Circles, arcs and ellipses
// count by their true bounds in their plane; splines by their control points
// (or the points a picture draws them through); hatches by their boundary;
// texts and attributes by their box as text_box measures it, attribute
// definitions outside blocks by their tag's; block references, dimensions
// and tables by their block's entities where the reference places them (16
// levels deep at most); multi-line texts by the boxes of their lines.
bool modelSpaceExtents(const Drawing& drawing, Point3& low, Point3& high);

}  // namespace standin

#endif
