// POLYLINE with its VERTEX and SEQEND entities, and LWPOLYLINE, which the
// drawing receives in the same three-stage form. Here a layer group counts
// even when empty.
#include "entity_creation.h"
#include "entity_readers.h"

namespace norvale {
namespace {

constexpr GroupRule kHeaderGroups[] = {{6, Field::Linetype, 0},    {8, Field::Layer, kLayerGroup},
                                       {40, Field::StartWidth, 0}, {41, Field::EndWidth, 0},
                                       {62, Field::Colour, 0},     {70, Field::Flags, 0}};
constexpr GroupRule kVertexGroups[] = {{8, Field::Layer, kLayerGroup}, {10, Field::FirstX, kXGroup},
                                       {20, Field::FirstY, kYGroup},   {40, Field::StartWidth, 0},
                                       {41, Field::EndWidth, 0},       {42, Field::Bulge, 0}};
// An LWPOLYLINE's vertices carry no layer of their own.
constexpr GroupRule kLwVertexGroups[] = {{10, Field::FirstX, 0},
                                         {20, Field::FirstY, 0},
                                         {40, Field::StartWidth, 0},
                                         {41, Field::EndWidth, 0},
                                         {42, Field::Bulge, 0}};

int makeHeader(const EntityProps& header) {
  return makePolyline(header.layer, header.linetype, header.colour, header.flags, header.startWidth,
                      header.endWidth, header.thickness);
}

int makeVertexOf(const EntityProps& vertex) {
  return makeVertex(vertex.firstPoint, vertex.bulge, vertex.layer, vertex.startWidth,
                    vertex.endWidth);
}

}  // namespace

void readPolylineEntity(GroupValue& value) {
  EntityProps header;
  Presence presence;
  bool ended = readEntityGroups(value, kHeaderGroups, header, presence);
  if (!presence.exactly(kLayerGroup)) return;
  makeHeader(header);
  // A header followed at once by its end marker has no vertices; reading
  // the marker as a vertex would swallow the entities after it.
  if (!(ended && sameName(value, "SEQEND"))) {
    while (readVertexEntity(value) == 0 && !dxfStream.atEnd()) {
    }
  }
  makeSeqend(header.layer);
  // Past the marker's type name; the scanner tests the value that follows.
  std::int32_t code = 0;
  readGroupPair(dxfStream, code, value);
}

int readVertexEntity(GroupValue& value) {
  EntityProps vertex;
  Presence presence;
  bool ended = readEntityGroups(value, kVertexGroups, vertex, presence);
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup)) makeVertexOf(vertex);
  return ended && sameName(value, "SEQEND") ? 1 : 0;
}

void readLwPolylineEntity(GroupValue& value) {
  EntityProps header;
  Presence presence;
  bool closed = false;
  std::int32_t code = 0;
  // The header ends at the first vertex's x or at the next entity.
  while (readGroupPair(dxfStream, code, value)) {
    if (code == 10 || code == 0) break;
    applyGroup(code, kHeaderGroups, header, presence, value);
    if (code == 70 && header.flags > 0) closed = true;  // any flag closes it
  }
  if (dxfStream.atEnd()) printMessage(kFileEndedInEntity);
  if (!presence.exactly(kLayerGroup)) return;
  makeHeader(header);
  emitLwVertices(value, code, header.layer, closed);
  makeSeqend(header.layer);
}

int emitLwVertices(GroupValue& value, std::int32_t code, const GroupValue& layer, bool closed) {
  // A header that ended at the next entity leaves no vertex groups.
  if (code == 0 && !dxfStream.atEnd()) return 1;
  EntityProps vertex;
  EntityProps first;
  storeText(vertex.layer, layer);
  storeText(first.layer, layer);
  Presence unused;
  bool firstMade = false;
  for (;;) {
    if (code == 10) vertex.bulge = 0.0;  // widths and y carry over, the bulge does not
    applyGroup(code, kLwVertexGroups, vertex, unused, value);
    if (!readGroupPair(dxfStream, code, value)) {
      printMessage(kFileEndedInEntity);
      return 0;
    }
    if (code != 10 && code != 0) continue;
    makeVertexOf(vertex);
    if (!firstMade) {
      firstMade = true;
      if (closed) {
        first.firstPoint[0] = vertex.firstPoint[0];
        first.firstPoint[1] = vertex.firstPoint[1];
        first.bulge = vertex.bulge;
        first.startWidth = vertex.startWidth;
        first.endWidth = vertex.endWidth;
      }
    }
    if (code == 0) {
      if (closed) makeVertexOf(first);
      return 1;
    }
  }
}

}  // namespace norvale
