// An MTEXT made from its groups (its direction from the first line's vector, else its angle in
// the world), and a DIMENSION's groups kept as lines of code and value.
#include "dxf_open_annotations.h"

#include <cmath>

#include "angles.h"
#include "dxf_object.h"
#include "text_codec.h"

namespace standin {

MText mtextOf(const dxf::ObjectGroups& g, const EntityProperties& properties, std::uint16_t style,
              std::uint16_t extrusion) {
  MText m;
  m.extrusion = extrusion;
  m.properties = properties;
  m.style = style;
  long attachment = g.integer(71, 1);
  m.attachment = static_cast<std::int16_t>(attachment >= 1 && attachment <= 9 ? attachment : 1);
  m.drawingDirection = static_cast<std::int16_t>(g.integer(72, 1));
  m.lineSpacingStyle = static_cast<std::int16_t>(g.integer(73, 1));
  m.insertion = Point3{g.real(10), g.real(20), g.real(30)};
  m.height = g.real(40);
  m.referenceWidth = g.real(41) > 0 ? g.real(41) : 0;
  // The direction of the first line (in the world) wins over the angle,
  // which stands for the same direction in the world: (cos, sin, 0), along
  // the world's x axis when 0, whatever the text's plane.
  double dx = g.real(11), dy = g.real(21);
  if (dx != 0 || dy != 0)
    m.rotation = std::atan2(dy, dx);
  else
    m.rotation = radiansOf(g.real(50));
  m.lineSpacing = g.real(44, 1) > 0 ? g.real(44, 1) : 1;
  return m;
}

void DimensionGroups::add(long code, std::string_view value) {
  bool kept = code == 1 || code == 42 || (code >= 10 && code <= 16) || (code >= 20 && code <= 26) ||
              (code >= 30 && code <= 36) || code == 40 || (code >= 50 && code <= 53) ||
              code == 70 || code == 210 || code == 220 || code == 230;
  if (!kept || (code == 70 && typed_)) return;
  typed_ = typed_ || code == 70;
  groups_ += std::to_string(code);
  groups_ += '\n';
  std::string text = code == 1 ? toUtf8(decodeDxfText(value)) : std::string(value);
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';  // the lines hold one value each
  groups_ += text;
  groups_ += '\n';
}

}  // namespace standin
