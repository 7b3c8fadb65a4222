// A hatch handed to the sink: its loops filled (with its gradient where it has one), and for a
// pattern its own dashes stroked on top, without the entity's linetype.
#include "render_hatch.h"

namespace standin {

bool drawHatch(const Hatch& e, const HatchGeometry& g, const cairo_matrix_t& m, const Paint& p,
               Sink& sink, HatchBudget& budget) {
  HatchLoops loops = filledLoops(boundaryLoops(g), e.style);
  if (loops.ends.empty()) return true;
  Paint fill = p;
  if (g.gradient.on) fill.gradient = &g.gradient;
  sink.area(m, loops, e.solid, fill);
  if (e.solid || !sink.paints()) return true;
  // The pattern's own dashes, not the entity's linetype.
  Paint plain = p;
  plain.pattern = nullptr;
  return patternDashes(loops, g.patternLines, budget,
                       [&](const Point3& a, const Point3& b) { sink.line(m, a, b, plain); });
}

}  // namespace standin
