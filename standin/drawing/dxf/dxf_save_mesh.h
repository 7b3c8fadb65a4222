// The groups a polygon or polyface mesh's POLYLINE and VERTEX records add in
// a release-12 file.
#ifndef NORVALE_STANDIN_DXF_SAVE_MESH_H
#define NORVALE_STANDIN_DXF_SAVE_MESH_H

#include <cstdint>

#include "drawing.h"
#include "dxf_group_writer.h"

namespace standin {

// Its vertex counts (71, 72): M and N, or a polyface's positions and faces.
void writeMeshHeader(GroupWriter& w, const Polyline& e);
// The `k`th vertex after its layer: a position's point and flags, or a face
// record's corners.
void writeMeshVertex(GroupWriter& w, const Polyline& e, std::uint32_t k, const Vertex& v);

}  // namespace standin

#endif
