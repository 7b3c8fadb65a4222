// The block a dimension shows, in world coordinates: extension lines,
// the dimension line or arc with its arrowheads, the text and the
// definition points, sized by the dimension variables.
#ifndef NORVALE_STANDIN_DIMENSION_BLOCKS_H
#define NORVALE_STANDIN_DIMENSION_BLOCKS_H

#include <cstdint>
#include <string>

#include "dimension_data.h"
#include "drawing.h"

namespace standin {

// The text a dimension shows for a measurement: decimals (DIMDEC, DIMADEC
// for angles), DIMLFAC, DIMRND, DIMZIN's zeros and DIMPOST, under the
// dimension's own text, where <> stands for it.
std::wstring dimensionText(const DimensionData& d, const DimensionSizes& s, double measurement);

// Measures the dimension and draws its block into `out`. The command's
// points go in as the kind needs them: a linear dimension's line location
// in 10, a radius's or diameter's text location in 11, an angle's arc
// location in 16 (two lines) or 10 (three points); `d` comes back as the
// drawing keeps it (10 on the dimension line, 11 the text's middle, the
// measurement in 42). `defpoints` is the layer of the definition points.
void drawDimension(const Drawing& drawing, DimensionData& d, const DimensionSizes& s,
                   std::uint32_t defpoints, EntityList& out);

// The vertex of two lines' angle; false when they are parallel.
bool angleVertex(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2,
                 Point3& vertex);

}  // namespace standin

#endif
