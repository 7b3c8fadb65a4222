// Where leaders, tables and image frames lie in the world: what their
// pictures, extents and the editing commands share.
#ifndef NORVALE_STANDIN_LEADER_TABLE_SHAPES_H
#define NORVALE_STANDIN_LEADER_TABLE_SHAPES_H

#include <vector>

#include "entities.h"

namespace standin {

// The most vertices a leader or a clip boundary keeps from a file.
constexpr std::size_t kMostPathVertices = 4096;

// The leader's vertices, in order.
std::vector<Point3> leaderPath(const EntityList& list, const Leader& e);
// The path it is drawn along: its vertices joined straight, or for a spline
// path a smooth curve through them (a cubic on chord lengths with natural
// ends), 16 segments between vertices.
std::vector<Point3> leaderCurve(const EntityList& list, const Leader& e);

// The filled arrowhead at a leader's first vertex: its tip there, its base
// the arrow size back along the start of `curve` (its leaderCurve); false
// when it shows none (no arrowhead, no second vertex apart from the first).
bool leaderArrow(const EntityList& list, const Leader& e, const std::vector<Point3>& curve,
                 Point3 (&triangle)[3]);

// The block reference a leader's arrow block shows as: at its first vertex,
// the block's x axis along the way the arrow points (from the start of
// `curve` to that vertex), scaled by the arrow size; false as leaderArrow.
bool leaderArrowInsert(const EntityList& list, const Leader& e, const std::vector<Point3>& curve,
                       Insert& arrow);

// The block reference a table shows itself as.
Insert tableInsert(const TableEntity& e);

// The frame's outline in the world, not closed: its clip boundary when
// clipping is on and the boundary is whole, else the full grid of pixels.
std::vector<Point3> frameOutline(const EntityList& list, const ImageFrame& e);

}  // namespace standin

#endif
