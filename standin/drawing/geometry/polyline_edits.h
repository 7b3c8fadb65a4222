// A polyline's corners rounded or cut (FILLET and CHAMFER of a polyline or two of its
// segments), its vertices joined with lines and arcs touching its ends (PEDIT Join, JOIN).
#ifndef NORVALE_STANDIN_POLYLINE_EDITS_H
#define NORVALE_STANDIN_POLYLINE_EDITS_H

#include <cstddef>
#include <optional>
#include <vector>

#include "curve_edits.h"

namespace standin {

// Rounds (radius) or cuts (distances) the corner at vertex `k` between two
// straight segments; false when they are too short, or it is no corner.
bool filletVertex(std::vector<Vertex>& vertices, bool closed, std::size_t k, double radius);
bool chamferVertex(std::vector<Vertex>& vertices, bool closed, std::size_t k, double first,
                   double second);
// Every corner between straight segments that is long enough: how many.
int filletAll(std::vector<Vertex>& vertices, bool closed, double radius);
int chamferAll(std::vector<Vertex>& vertices, bool closed, double first, double second);

// Adds curves that touch an end of the open path, in turn, until none
// does; the closing one makes it closed. How many were added.
int joinCurves(std::vector<Vertex>& vertices, bool& closed, std::vector<PlaneCurve>& curves,
               std::vector<bool>& used, double tolerance);

// A polyline without the part around `pick` between the edges' cuts next to
// it: the open pieces left (a closed one opens into one); nullopt when no
// cut bounds that part.
std::optional<std::vector<std::vector<Vertex>>> trimmedPolyline(
    const std::vector<Vertex>& vertices, bool closed, const std::vector<PlaneCurve>& edges,
    bool extendEdges, const Point3& pick);

// The vertices of a path of curves from one end to the other.
std::vector<Vertex> verticesOfCurve(const PlaneCurve& c);

}  // namespace standin

#endif
