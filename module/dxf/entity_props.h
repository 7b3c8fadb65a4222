// The properties of one DXF entity as the readers collect them, and the
// record of which required groups an entity gave.
#ifndef NORVALE_MODULE_DXF_ENTITY_PROPS_H
#define NORVALE_MODULE_DXF_ENTITY_PROPS_H

#include <cstdint>

#include "group_reader.h"

namespace norvale {

// Every text field holds a whole group value, so no name is cut.
struct EntityProps {
  GroupValue text = "";
  GroupValue blockName = "";
  GroupValue linetype = "CONTINUOUS";
  GroupValue textStyle = "STANDARD";
  GroupValue layer = "";
  double firstPoint[3] = {0.0, 0.0, 0.0};
  double secondPoint[3] = {0.0, 0.0, 0.0};
  std::int32_t generationFlags = 0;
  std::int32_t horizontalJustification = 0;
  std::int32_t verticalJustification = 0;
  double thickness = 0.0;
  double startWidth = 0.0;
  double radius = 0.0;
  double height = 0.0;
  double endWidth = 0.0;
  double xScale = 1.0;
  double widthFactor = 1.0;
  double bulge = 0.0;
  double yScale = 1.0;
  double rotation = 0.0;  // degrees
  double startAngle = 0.0;
  double endAngle = 0.0;
  std::int32_t colour = 256;
  std::int32_t flags = 0;
};

// Copies a group value into a text field of the same size.
void storeText(GroupValue& field, const GroupValue& value);

// Where a group's value goes. The Named kinds take only a non-empty value.
enum class Field : unsigned char {
  Text,
  BlockName,
  NamedBlockName,
  Linetype,
  TextStyle,
  Layer,
  NamedLayer,
  FirstX,
  FirstY,
  SecondX,
  SecondY,
  GenerationFlags,
  HorizontalJustification,
  VerticalJustification,
  StartWidth,
  Radius,
  Height,
  EndWidth,
  XScale,
  WidthFactor,
  Bulge,
  YScale,
  Rotation,
  StartAngle,
  EndAngle,
  Colour,
  Flags,
};

// One row of a reader's group table: the group code, where its value goes
// and, for a required group, its bit (0 otherwise).
struct GroupRule {
  std::int32_t code;
  Field field;
  unsigned required;
};

// Stores `value` in the field; false when a Named kind passed over an
// empty value.
bool storeGroup(EntityProps& props, Field field, const GroupValue& value);

// Which required groups an entity gave, one bit per group: the entity is
// complete when each of them came exactly once.
class Presence {
 public:
  void note(unsigned group) {
    repeated_ |= seen_ & group;
    seen_ |= group;
  }
  bool exactly(unsigned required) const { return seen_ == required && repeated_ == 0; }

 private:
  unsigned seen_ = 0;
  unsigned repeated_ = 0;
};

}  // namespace norvale

#endif
