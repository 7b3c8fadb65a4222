// LINE, CIRCLE, ARC, POINT, TEXT and INSERT. Each reader's table says which
// groups it takes and which it needs; a layer counts only when named.
#include "entity_creation.h"
#include "entity_readers.h"

namespace norvale {
namespace {

// Bits of the fourth to sixth required group of a reader, after layer, x, y.
constexpr unsigned kFourthRequired = 8;
constexpr unsigned kFifthRequired = 16;
constexpr unsigned kSixthRequired = 32;

constexpr GroupRule kLayer = {8, Field::NamedLayer, kLayerGroup};
constexpr GroupRule kX = {10, Field::FirstX, kXGroup};
constexpr GroupRule kY = {20, Field::FirstY, kYGroup};
constexpr GroupRule kLinetype = {6, Field::Linetype, 0};
constexpr GroupRule kColour = {62, Field::Colour, 0};
constexpr unsigned kLocated = kLayerGroup | kXGroup | kYGroup;

constexpr GroupRule kLineGroups[] = {kLinetype,
                                     kLayer,
                                     kX,
                                     kY,
                                     {11, Field::SecondX, kFourthRequired},
                                     {21, Field::SecondY, kFifthRequired},
                                     kColour};
constexpr GroupRule kCircleGroups[] = {
    kLinetype, kLayer, kX, kY, {40, Field::Radius, kFourthRequired}, kColour};
constexpr GroupRule kArcGroups[] = {kLinetype,
                                    kLayer,
                                    kX,
                                    kY,
                                    {40, Field::Radius, kFourthRequired},
                                    {50, Field::StartAngle, kFifthRequired},
                                    {51, Field::EndAngle, kSixthRequired},
                                    kColour};
constexpr GroupRule kPointGroups[] = {kLayer, kX, kY, kColour};
constexpr GroupRule kTextGroups[] = {{1, Field::Text, kFifthRequired},
                                     {7, Field::TextStyle, 0},
                                     kLayer,
                                     kX,
                                     kY,
                                     {40, Field::Height, kFourthRequired},
                                     {41, Field::WidthFactor, 0},
                                     {50, Field::Rotation, 0},
                                     kColour,
                                     {71, Field::GenerationFlags, 0},
                                     {72, Field::HorizontalJustification, 0},
                                     {73, Field::VerticalJustification, 0},
                                     {11, Field::SecondX, 0},
                                     {21, Field::SecondY, 0}};
// An INSERT needs nothing: it is always handed on, and the host judges it.
constexpr GroupRule kInsertGroups[] = {
    {2, Field::NamedBlockName, 0}, kLayer, kX, kY, {41, Field::XScale, 0}, {42, Field::YScale, 0},
    {50, Field::Rotation, 0},      kColour};

// Reads the entity's groups by `rules`; true when exactly the required
// groups came, each once.
template <std::size_t N>
bool readComplete(GroupValue& value, const GroupRule (&rules)[N], EntityProps& props,
                  unsigned required) {
  Presence presence;
  readEntityGroups(value, rules, props, presence);
  return presence.exactly(required);
}

}  // namespace

void readLineEntity(GroupValue& value) {
  EntityProps props;
  if (readComplete(value, kLineGroups, props, kLocated | kFourthRequired | kFifthRequired))
    makeLine(props.firstPoint, props.secondPoint, props.layer, props.linetype, props.colour);
}

void readCircleEntity(GroupValue& value) {
  EntityProps props;
  if (readComplete(value, kCircleGroups, props, kLocated | kFourthRequired))
    makeCircle(props.firstPoint, props.radius, props.layer, props.linetype, props.colour);
}

void readArcEntity(GroupValue& value) {
  EntityProps props;
  if (readComplete(value, kArcGroups, props,
                   kLocated | kFourthRequired | kFifthRequired | kSixthRequired))
    makeArc(props.firstPoint, props.radius, props.startAngle, props.endAngle, props.layer,
            props.linetype, props.colour);
}

void readPointEntity(GroupValue& value) {
  EntityProps props;
  if (readComplete(value, kPointGroups, props, kLocated))
    makePoint(props.firstPoint, props.layer, props.colour, 0.0);
}

void readTextEntity(GroupValue& value) {
  EntityProps props;
  if (readComplete(value, kTextGroups, props, kLocated | kFourthRequired | kFifthRequired))
    makeText(props.firstPoint, props.height, props.widthFactor, props.text, props.colour,
             props.textStyle, props.layer, props.rotation, props.generationFlags,
             props.horizontalJustification, props.verticalJustification, props.secondPoint);
}

void readInsertEntity(GroupValue& value) {
  EntityProps props;
  readComplete(value, kInsertGroups, props, 0);
  makeInsert(props.blockName, props.firstPoint, props.xScale, props.yScale, props.rotation,
             props.layer, props.colour);
}

}  // namespace norvale
