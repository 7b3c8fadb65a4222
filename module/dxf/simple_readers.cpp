// LINE, CIRCLE, ARC, POINT, TEXT and INSERT.
#include "dxf_numbers.h"
#include "entity_creation.h"
#include "entity_props.h"
#include "entity_readers.h"

namespace norvale {
namespace {

// Layer groups of the simple entities count only when they name a layer.
void storeLayer(EntityProps& props, Presence& presence, const GroupValue& value) {
  if (value[0] == '\0') return;
  storeText(props.layer, value);
  presence.note(kLayerGroup);
}

// Groups 8, 10, 20 and 62, which every simple reader takes alike; false
// for any other code.
bool storeCommon(std::int32_t code, EntityProps& props, Presence& presence,
                 const GroupValue& value) {
  switch (code) {
    case 8:
      storeLayer(props, presence, value);
      return true;
    case 10:
      props.firstPoint[0] = readReal(value);
      presence.note(kXGroup);
      return true;
    case 20:
      props.firstPoint[1] = readReal(value);
      presence.note(kYGroup);
      return true;
    case 62:
      props.colour = readInteger(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

void readLineEntity(GroupValue& value) {
  constexpr unsigned kEndX = 8, kEndY = 16;
  EntityProps props;
  Presence presence;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) {
    if (storeCommon(c, props, presence, value)) return;
    if (c == 6) {
      storeText(props.linetype, value);
    } else if (c == 11) {
      props.secondPoint[0] = readReal(value);
      presence.note(kEndX);
    } else if (c == 21) {
      props.secondPoint[1] = readReal(value);
      presence.note(kEndY);
    }
  });
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup | kEndX | kEndY))
    makeLine(props.firstPoint, props.secondPoint, props.layer, props.linetype, props.colour);
}

void readCircleEntity(GroupValue& value) {
  constexpr unsigned kRadius = 8;
  EntityProps props;
  Presence presence;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) {
    if (storeCommon(c, props, presence, value)) return;
    if (c == 6) {
      storeText(props.linetype, value);
    } else if (c == 40) {
      props.radius = readReal(value);
      presence.note(kRadius);
    }
  });
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup | kRadius))
    makeCircle(props.firstPoint, props.radius, props.layer, props.linetype, props.colour);
}

void readArcEntity(GroupValue& value) {
  constexpr unsigned kRadius = 8, kStartAngle = 16, kEndAngle = 32;
  EntityProps props;
  Presence presence;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) {
    if (storeCommon(c, props, presence, value)) return;
    switch (c) {
      case 6:
        storeText(props.linetype, value);
        break;
      case 40:
        props.radius = readReal(value);
        presence.note(kRadius);
        break;
      case 50:
        props.startAngle = readReal(value);
        presence.note(kStartAngle);
        break;
      case 51:
        props.endAngle = readReal(value);
        presence.note(kEndAngle);
        break;
      default:
        break;
    }
  });
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup | kRadius | kStartAngle | kEndAngle))
    makeArc(props.firstPoint, props.radius, props.startAngle, props.endAngle, props.layer,
            props.linetype, props.colour);
}

void readPointEntity(GroupValue& value) {
  EntityProps props;
  Presence presence;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) { storeCommon(c, props, presence, value); });
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup))
    makePoint(props.firstPoint, props.layer, props.colour, 0.0);
}

void readTextEntity(GroupValue& value) {
  constexpr unsigned kHeight = 8, kTextValue = 16;
  EntityProps props;
  Presence presence;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) {
    if (storeCommon(c, props, presence, value)) return;
    switch (c) {
      case 1:
        storeText(props.text, value);
        presence.note(kTextValue);
        break;
      case 7:
        storeText(props.textStyle, value);
        break;
      case 11:
        props.secondPoint[0] = readReal(value);
        break;
      case 21:
        props.secondPoint[1] = readReal(value);
        break;
      case 40:
        props.height = readReal(value);
        presence.note(kHeight);
        break;
      case 41:
        props.widthFactor = readReal(value);
        break;
      case 50:
        props.rotation = readReal(value);
        break;
      case 71:
        props.generationFlags = readInteger(value);
        break;
      case 72:
        props.horizontalJustification = readInteger(value);
        break;
      case 73:
        props.verticalJustification = readInteger(value);
        break;
      default:
        break;
    }
  });
  if (presence.exactly(kLayerGroup | kXGroup | kYGroup | kHeight | kTextValue))
    makeText(props.firstPoint, props.height, props.widthFactor, props.text, props.colour,
             props.textStyle, props.layer, props.rotation, props.generationFlags,
             props.horizontalJustification, props.verticalJustification, props.secondPoint);
}

// An INSERT is always handed on; the host judges what it lacks.
void readInsertEntity(GroupValue& value) {
  EntityProps props;
  Presence unused;
  std::int32_t code = 0;
  readEntityGroups(value, code, [&](std::int32_t c) {
    if (storeCommon(c, props, unused, value)) return;
    switch (c) {
      case 2:
        if (value[0] != '\0') storeText(props.blockName, value);
        break;
      case 41:
        props.xScale = readReal(value);
        break;
      case 42:
        props.yScale = readReal(value);
        break;
      case 50:
        props.rotation = readReal(value);
        break;
      default:
        break;
    }
  });
  makeInsert(props.blockName, props.firstPoint, props.xScale, props.yScale, props.rotation,
             props.layer, props.colour);
}

}  // namespace norvale
