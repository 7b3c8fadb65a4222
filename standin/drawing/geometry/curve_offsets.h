// Offset copies of polylines, as OFFSET and the Offset method make them.
#ifndef NORVALE_STANDIN_CURVE_OFFSETS_H
#define NORVALE_STANDIN_CURVE_OFFSETS_H

#include "drawing.h"

namespace standin {

// The polyline `p` of `source` offset by `signedDistance` to the left of
// its direction (to the right when negative), added to `target` with its
// record's properties: straight segments shifted, bulged ones keeping
// their centres, each joined to the next where they meet. False (nothing
// added) for a 3D polyline or a mesh, when an arc would shrink to nothing,
// or when neighbours do not meet.
bool offsetPolyline(EntityList& target, const EntityList& source, const Polyline& p,
                    double signedDistance);

}  // namespace standin

#endif
