// Storing one group's value in its field: texts cut to the field, numbers read as DXF numbers,
// an empty layer or block name refused where a name is needed.
#include "entity_props.h"

#include <cstring>

#include "dxf_numbers.h"

namespace norvale {

void storeText(GroupValue& field, const GroupValue& value) {
  const void* end = std::memchr(value, '\0', sizeof value);
  std::size_t n = end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - value)
                                 : sizeof value - 1;
  std::memcpy(field, value, n);
  field[n] = '\0';
}

bool storeGroup(EntityProps& props, Field field, const GroupValue& value) {
  switch (field) {
    case Field::NamedBlockName:
      if (value[0] == '\0') return false;
      [[fallthrough]];
    case Field::BlockName:
      storeText(props.blockName, value);
      break;
    case Field::NamedLayer:
      if (value[0] == '\0') return false;
      [[fallthrough]];
    case Field::Layer:
      storeText(props.layer, value);
      break;
    case Field::Text:
      storeText(props.text, value);
      break;
    case Field::Linetype:
      storeText(props.linetype, value);
      break;
    case Field::TextStyle:
      storeText(props.textStyle, value);
      break;
    case Field::FirstX:
      props.firstPoint[0] = readReal(value);
      break;
    case Field::FirstY:
      props.firstPoint[1] = readReal(value);
      break;
    case Field::SecondX:
      props.secondPoint[0] = readReal(value);
      break;
    case Field::SecondY:
      props.secondPoint[1] = readReal(value);
      break;
    case Field::GenerationFlags:
      props.generationFlags = readInteger(value);
      break;
    case Field::HorizontalJustification:
      props.horizontalJustification = readInteger(value);
      break;
    case Field::VerticalJustification:
      props.verticalJustification = readInteger(value);
      break;
    case Field::StartWidth:
      props.startWidth = readReal(value);
      break;
    case Field::Radius:
      props.radius = readReal(value);
      break;
    case Field::Height:
      props.height = readReal(value);
      break;
    case Field::EndWidth:
      props.endWidth = readReal(value);
      break;
    case Field::XScale:
      props.xScale = readReal(value);
      break;
    case Field::WidthFactor:
      props.widthFactor = readReal(value);
      break;
    case Field::Bulge:
      props.bulge = readReal(value);
      break;
    case Field::YScale:
      props.yScale = readReal(value);
      break;
    case Field::Rotation:
      props.rotation = readReal(value);
      break;
    case Field::StartAngle:
      props.startAngle = readReal(value);
      break;
    case Field::EndAngle:
      props.endAngle = readReal(value);
      break;
    case Field::Colour:
      props.colour = readInteger(value);
      break;
    case Field::Flags:
      props.flags = readInteger(value);
      break;
  }
  return true;
}

}  // namespace norvale
