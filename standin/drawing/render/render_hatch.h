// Hatches in pictures: a solid fill over its loops by the even-odd rule, or
// its pattern lines clipped to them, within bounds per picture as well as
// per hatch (hatch_geometry.h).
#ifndef NORVALE_STANDIN_RENDER_HATCH_H
#define NORVALE_STANDIN_RENDER_HATCH_H

#include <cairo.h>

#include "hatch_geometry.h"
#include "render_walk.h"

namespace standin {

// Pattern lines and dashes of all the hatches of one picture at most.
constexpr long kMostPictureHatchLines = 200'000;
constexpr long kMostPictureHatchDashes = 1'000'000;

// Draws the hatch through the sink, `m` mapping its plane; false when a
// bound cut its pattern.
bool drawHatch(const Hatch& e, const HatchGeometry& g, const cairo_matrix_t& m, const Paint& p,
               Sink& sink, HatchBudget& budget);

}  // namespace standin

#endif
