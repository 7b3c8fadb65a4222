// POLYLINE with its VERTEX and SEQEND entities, and LWPOLYLINE, which the
// drawing receives in the same three-stage form.
#include "dxf_numbers.h"
#include "entity_creation.h"
#include "entity_props.h"
#include "entity_readers.h"

namespace norvale {
namespace {

// Header groups both polyline kinds share; false for any other code. The
// layer group counts here even when empty.
bool storeHeaderGroup(std::int32_t code, EntityProps& header, Presence& presence,
                      const GroupValue& value) {
  switch (code) {
    case 6:
      storeText(header.linetype, value);
      return true;
    case 8:
      storeText(header.layer, value);
      presence.note(kLayerGroup);
      return true;
    case 40:
      header.startWidth = readReal(value);
      return true;
    case 41:
      header.endWidth = readReal(value);
      return true;
    case 62:
      header.colour = readInteger(value);
      return true;
    case 70:
      header.flags = readInteger(value);
      return true;
    default:
      return false;
  }
}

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
  std::int32_t code = 0;
  bool ended = readEntityGroups(
      value, code, [&](std::int32_t c) { storeHeaderGroup(c, header, presence, value); });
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
  readGroupPair(dxfStream, code, value);
}

int readVertexEntity(GroupValue& value) {
  EntityProps vertex;
  Presence presence;
  std::int32_t code = 0;
  bool ended = readEntityGroups(value, code, [&](std::int32_t c) {
    switch (c) {
      case 8:
        storeText(vertex.layer, value);
        presence.note(kLayerGroup);
        break;
      case 10:
        vertex.firstPoint[0] = readReal(value);
        presence.note(kXGroup);
        break;
      case 20:
        vertex.firstPoint[1] = readReal(value);
        presence.note(kYGroup);
        break;
      case 40:
        vertex.startWidth = readReal(value);
        break;
      case 41:
        vertex.endWidth = readReal(value);
        break;
      case 42:
        vertex.bulge = readReal(value);
        break;
      default:
        break;
    }
  });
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
    storeHeaderGroup(code, header, presence, value);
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
  bool firstMade = false;
  for (;;) {
    switch (code) {
      case 10:
        vertex.firstPoint[0] = readReal(value);
        vertex.bulge = 0.0;
        break;
      case 20:
        vertex.firstPoint[1] = readReal(value);
        break;
      case 40:
        vertex.startWidth = readReal(value);
        break;
      case 41:
        vertex.endWidth = readReal(value);
        break;
      case 42:
        vertex.bulge = readReal(value);
        break;
      default:
        break;
    }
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
