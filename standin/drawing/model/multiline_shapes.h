// The paths of an MLINE's elements: where each runs through its vertices.
#ifndef NORVALE_STANDIN_MODEL_MULTILINE_SHAPES_H
#define NORVALE_STANDIN_MODEL_MULTILINE_SHAPES_H

#include <vector>

#include "drawing.h"

namespace standin {

// One path per element, a point per vertex (and the first again when the
// MLINE is closed): the vertex moved along its miter by the element's first
// parameter, or, where the file gave none, by its MLINESTYLE's offsets, or
// without one by the standard style's (+0.5 and -0.5 of the scale from the
// justified line); world coordinates.
std::vector<std::vector<Point3>> multiLinePaths(const EntityList& list, const MultiLine& e);

// Element `element`'s colour number from its style, 1 to 255; 0 where it
// draws in the MLINE's own.
std::int16_t multiLineElementColour(const EntityList& list, const MultiLine& e,
                                    std::uint32_t element);

// The records of one vertex: its point, direction, miter, then its elements.
inline std::uint32_t multiLineStride(const MultiLine& e) { return 3u + e.elements; }

}  // namespace standin

#endif
