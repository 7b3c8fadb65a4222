// One reader per kind of object the drawing keeps, found by type in the
// tables at the end. A new entity kind is a function that builds it from
// its groups and a row in kEntities.
#include <algorithm>
#include <cmath>

#include "angles.h"
#include "dxf_loader.h"
#include "dxf_read_curves.h"
#include "mesh_shapes.h"
#include "text_codec.h"

namespace standin::dxf {
namespace {

Point3 pointOf(const ObjectGroups& g, int xCode) {
  return Point3{g.real(xCode), g.real(xCode + 10), g.real(xCode + 20)};
}

std::string utf8Of(std::string_view value) { return toUtf8(decodeDxfText(value)); }

// --- Table records ---

void readLayer(Loader& l, const ObjectGroups& g) {
  std::string_view name = g.text(2);
  if (name.empty()) return;
  Drawing& d = l.drawing();
  std::uint32_t index = d.layers().intern(decodeDxfText(name));
  std::uint16_t linetype = l.linetypeOf(g.text(6));
  Layer& layer = d.layers()[index];
  long colour = g.integer(62, 7);  // negative: the layer is off
  if (colour == 0 || colour < -255 || colour > 255) colour = 7;
  layer.colour = static_cast<std::int16_t>(colour);
  layer.flags = static_cast<std::int16_t>(g.integer(70) & 0x7F);
  layer.linetype = linetype == kByLayer || linetype == kByBlock ? kContinuous : linetype;
  long lineweight = g.integer(370, kLineweightDefault);
  layer.lineweight =
      static_cast<std::int16_t>(lineweight >= 0 && lineweight <= 211 ? lineweight : -3);
  layer.plotted = g.integer(290, 1) != 0;
  if (g.has(420))
    layer.trueColour = kTrueColourSet | (static_cast<std::uint32_t>(g.integer(420)) & 0xFFFFFF);
  if ((l.layerTransparency & ~0xFFL) == static_cast<long>(kOwnTransparency))
    layer.transparency = static_cast<std::uint32_t>(l.layerTransparency);
}

// A layer's transparency is the extended data of application AcCmTransparency.
void layerGroup(Loader& l, const Group& g) {
  if (g.code == 1001)
    l.transparencyNext = g.text == "AcCmTransparency";
  else if (g.code == 1071 && l.transparencyNext)
    l.layerTransparency = static_cast<long>(g.number);
}

void readApplication(Loader& l, const ObjectGroups& g) {
  std::wstring name = decodeDxfText(g.text(2));
  if (!name.empty()) l.drawing().extras.registerApplication(name);
}

void dashOf(Loader& l, const Group& g) {
  if (g.code == 49) l.dashes.push_back(g.number);
}

void readLinetype(Loader& l, const ObjectGroups& g) {
  std::uint16_t index = l.linetypeOf(g.text(2));
  if (index == kByLayer) return;  // no name, or no room left
  Linetype& linetype = l.drawing().linetypes()[index];
  linetype.description = decodeDxfText(g.text(3));
  linetype.pattern = l.dashes;
}

void readStyle(Loader& l, const ObjectGroups& g) {
  std::string_view name = g.text(2);
  std::uint16_t index = l.styleOf(name);
  if (index == kStandardStyle && upperName(decodeDxfText(name)) != L"STANDARD") return;
  TextStyle& style = l.drawing().styles()[index];
  style.font = decodeDxfText(g.text(3));
  style.bigFont = decodeDxfText(g.text(4));
  style.fixedHeight = g.real(40);
  style.widthFactor = g.real(41, 1) > 0 ? g.real(41, 1) : 1;
  style.obliqueAngle = g.real(50);
  style.flags = static_cast<std::int16_t>(g.integer(70) & 0x7F);
  style.generation = static_cast<std::int16_t>(g.integer(71));
}

void readBlock(Loader& l, const ObjectGroups& g) { l.beginBlock(g); }
void readBlockEnd(Loader& l, const ObjectGroups&) { l.endBlock(); }

// --- Entities ---

void readLine(Loader& l, const ObjectGroups& g) {
  if (EntityList* list = l.take(g))
    list->add(Line{l.properties(g), pointOf(g, 10), pointOf(g, 11)});
}

void readCircle(Loader& l, const ObjectGroups& g) {
  if (EntityList* list = l.take(g))
    list->add(Circle{l.properties(g), pointOf(g, 10), g.real(40), l.extrusion(g)});
}

void readArc(Loader& l, const ObjectGroups& g) {
  if (EntityList* list = l.take(g))
    list->add(Arc{l.properties(g), pointOf(g, 10), g.real(40), radiansOf(g.real(50)),
                  radiansOf(g.real(51)), l.extrusion(g)});
}

void readPoint(Loader& l, const ObjectGroups& g) {
  if (EntityList* list = l.take(g))
    list->add(PointEntity{l.properties(g), pointOf(g, 10), g.real(39)});
}

void readInsert(Loader& l, const ObjectGroups& g) {
  if (l.take(g) == nullptr) return;
  EntityProperties props = l.properties(g);  // before the block table may grow
  std::uint32_t block = l.blockOf(g.text(2));
  Insert insert{props,         block,         pointOf(g, 10),
                g.real(41, 1), g.real(42, 1), radiansOf(g.real(50)),
                l.extrusion(g)};
  insert.columns = static_cast<std::uint16_t>(std::clamp<long>(g.integer(70, 1), 1, 32767));
  insert.rows = static_cast<std::uint16_t>(std::clamp<long>(g.integer(71, 1), 1, 32767));
  insert.columnSpacing = g.real(44);
  insert.rowSpacing = g.real(45);
  l.entities(g)->add(insert);
}

// A TEXT, or the text of an ATTRIB, whose vertical justification is in
// `verticalCode`.
Text textOf(Loader& l, const ObjectGroups& g, int verticalCode) {
  Text text;
  text.properties = l.properties(g);
  text.style = g.text(7).empty() ? kStandardStyle : l.styleOf(g.text(7));
  text.generation = static_cast<std::int16_t>(g.integer(71));
  text.horizontal = static_cast<std::int16_t>(g.integer(72));
  text.vertical = static_cast<std::int16_t>(g.integer(verticalCode));
  text.insertion = pointOf(g, 10);
  text.alignment = g.has(11) && g.has(21) ? pointOf(g, 11) : text.insertion;
  text.height = g.real(40, 2.5);
  text.widthFactor = g.real(41, 1);
  text.rotation = radiansOf(g.real(50));
  text.extrusion = l.extrusion(g);
  return text;
}

void readText(Loader& l, const ObjectGroups& g) {
  if (l.take(g) == nullptr) return;
  Text text = textOf(l, g, 73);  // may grow the style table first
  l.entities(g)->add(text, utf8Of(g.text(1)));
}

void readAttribute(Loader& l, const ObjectGroups& g) {
  if (l.entities(g) == nullptr) return;
  Attribute attribute{textOf(l, g, 74), static_cast<std::int16_t>(g.integer(70))};
  l.entities(g)->add(attribute, utf8Of(g.text(2)), utf8Of(g.text(1)));
}

// Its tag shows where it lies in model space; its value is the default.
void readAttributeDefinition(Loader& l, const ObjectGroups& g) {
  if (l.take(g) == nullptr) return;
  AttributeDefinition definition{{textOf(l, g, 74), static_cast<std::int16_t>(g.integer(70))}};
  l.entities(g)->add(definition, utf8Of(g.text(2)), utf8Of(g.text(1)), utf8Of(g.text(3)));
}

void mtextChunk(Loader& l, const Group& g) {
  if (g.code == 3) l.mtextChunks.append(g.text);
}

void readMText(Loader& l, const ObjectGroups& g) {
  if (l.entities(g) == nullptr) return;
  EntityProperties props = l.properties(g);
  std::uint16_t style = g.text(7).empty() ? kStandardStyle : l.styleOf(g.text(7));
  l.mtextChunks.append(g.text(1));
  std::uint16_t normal = l.extrusion(g);
  l.entities(g)->add(mtextOf(g, props, style, normal), utf8Of(l.mtextChunks));
}

void dimensionGroup(Loader& l, const Group& g) { l.dimension.add(g.code, g.text); }

// Every kind of dimension is kept alike: its block and its groups.
void readDimension(Loader& l, const ObjectGroups& g) {
  if (l.entities(g) == nullptr) return;
  EntityProperties props = l.properties(g);  // before the block table may grow
  std::uint32_t block = g.text(2).empty() ? kNoBlock : l.blockOf(g.text(2));
  Dimension e{props, block};
  if (g.type() == "ARC_DIMENSION") e.entity = Dimension::Entity::ArcLength;
  if (g.type() == "LARGE_RADIAL_DIMENSION") e.entity = Dimension::Entity::JoggedRadius;
  l.entities(g)->add(e, l.dimension.take());
}

// A SOLID or TRACE; a fourth corner left out is the third.
void readCorners(Loader& l, const ObjectGroups& g, bool trace) {
  if (EntityList* list = l.take(g)) {
    Solid solid;
    solid.properties = l.properties(g);
    for (int i = 0; i < 3; ++i) solid.corners[i] = pointOf(g, 10 + i);
    solid.corners[3] = g.has(13) || g.has(23) ? pointOf(g, 13) : solid.corners[2];
    solid.thickness = g.real(39);
    solid.extrusion = l.extrusion(g);
    solid.trace = trace;
    list->add(solid);
  }
}

void readSolid(Loader& l, const ObjectGroups& g) { readCorners(l, g, false); }
void readTrace(Loader& l, const ObjectGroups& g) { readCorners(l, g, true); }

Polyline polylineHeader(Loader& l, const ObjectGroups& g) {
  Polyline header;
  header.properties = l.properties(g);
  header.flags = static_cast<std::int16_t>(g.integer(70));
  header.thickness = g.real(39);
  header.extrusion = l.extrusion(g);
  return header;
}

void readPolyline(Loader& l, const ObjectGroups& g) {
  if (l.take(g) == nullptr) return;
  Polyline header = polylineHeader(l, g);
  if ((header.flags & kPolygonMesh) != 0 && (header.flags & kPolyfaceMesh) == 0) {
    header.meshM = static_cast<std::uint16_t>(std::clamp(g.integer(71), 0L, 65535L));
    header.meshN = static_cast<std::uint16_t>(std::clamp(g.integer(72), 0L, 65535L));
  }
  header.startWidth = g.real(40);
  header.endWidth = g.real(41);
  header.elevation = g.real(30);
  l.beginPolyline(header);
}

// A polyface's positions (flags 64 and 128), then its face records (128
// alone); a position after a face, or a face past the 65535th, is left out.
void readPolyfaceVertex(Loader& l, const ObjectGroups& g) {
  Polyline& header = l.polylineHeader();
  long flags = g.integer(70);
  if ((flags & 128) != 0 && (flags & 64) == 0) {
    if (header.meshN == 65535) return l.notKept("polyface faces past the 65535th");
    ++header.meshN;
    auto corner = [&](int code) {
      return static_cast<int>(std::clamp(g.integer(code), -32768L, 32767L));
    };
    l.addVertex(faceRecord({corner(71), corner(72), corner(73), corner(74)}));
    return;
  }
  if (header.meshN != 0 || header.meshM == 65535)
    return l.notKept("polyface positions after its faces or past the 65535th");
  ++header.meshM;
  l.addVertex(Vertex{pointOf(g, 10)});
}

void readVertex(Loader& l, const ObjectGroups& g) {
  if (!l.polylineOpen()) return;
  if (isPolyface(l.polylineHeader())) return readPolyfaceVertex(l, g);
  const Polyline& header = l.polylineHeader();
  l.addVertex(Vertex{pointOf(g, 10), g.real(42), g.real(40, header.startWidth),
                     g.real(41, header.endWidth)});
}

void readSequenceEnd(Loader& l, const ObjectGroups&) { l.finishPolyline(); }

// A lightweight polyline's vertices come as repeated groups, each from its
// 10 on.
void lightweightGroup(Loader& l, const Group& g) {
  std::vector<Vertex>& v = l.lightweight;
  if (g.code == 10) {
    v.push_back(Vertex{{g.number, 0, 0}, 0, 0, 0});
    return;
  }
  if (v.empty()) return;
  switch (g.code) {
    case 20:
      v.back().location.y = g.number;
      break;
    case 40:
      v.back().startWidth = g.number;
      break;
    case 41:
      v.back().endWidth = g.number;
      break;
    case 42:
      v.back().bulge = g.number;
      break;
    default:
      break;
  }
}

void readLightweightPolyline(Loader& l, const ObjectGroups& g) {
  EntityList* list = l.take(g);
  if (list == nullptr) return;
  Polyline header = polylineHeader(l, g);
  header.lightweight = true;
  header.startWidth = header.endWidth = g.real(43);
  header.elevation = g.real(38);
  // Its count says how many of the vertices belong to it.
  long count = std::max(0L, g.integer(90));
  if (l.lightweight.size() > static_cast<std::size_t>(count))
    l.lightweight.resize(static_cast<std::size_t>(count));
  for (Vertex& v : l.lightweight) {
    v.location.z = header.elevation;
    if (v.startWidth == 0 && v.endWidth == 0) {
      v.startWidth = header.startWidth;
      v.endWidth = header.endWidth;
    }
  }
  l.entities(g)->add(header, l.lightweight.data(), l.lightweight.size());
}

const ObjectReader kTables[] = {
    {"LAYER", layerGroup, readLayer},
    {"LTYPE", dashOf, readLinetype},
    {"STYLE", nullptr, readStyle},
    {"APPID", nullptr, readApplication},
    {"DIMSTYLE", nullptr, readDimensionStyle},
    {"BLOCK_RECORD", nullptr, readBlockRecord},
};

// Of the objects, only what entities drawn take.
const ObjectReader kObjects[] = {
    {"MLINESTYLE", multiLineStyleGroup, readMultiLineStyle},
};

const ObjectReader kBlocks[] = {
    {"BLOCK", nullptr, readBlock},
    {"ENDBLK", nullptr, readBlockEnd},
};

const ObjectReader kEntities[] = {
    {"LINE", nullptr, readLine},
    {"CIRCLE", nullptr, readCircle},
    {"ARC", nullptr, readArc},
    {"POINT", nullptr, readPoint},
    {"TEXT", nullptr, readText},
    {"INSERT", nullptr, readInsert},
    {"ATTRIB", nullptr, readAttribute},
    {"POLYLINE", nullptr, readPolyline},
    {"VERTEX", nullptr, readVertex},
    {"SEQEND", nullptr, readSequenceEnd},
    {"LWPOLYLINE", lightweightGroup, readLightweightPolyline},
    {"MTEXT", mtextChunk, readMText},
    {"DIMENSION", dimensionGroup, readDimension},
    {"ARC_DIMENSION", dimensionGroup, readDimension},
    {"LARGE_RADIAL_DIMENSION", dimensionGroup, readDimension},
    {"SOLID", nullptr, readSolid},
    {"TRACE", nullptr, readTrace},
    {"HATCH", hatchGroup, readHatch},
    {"ELLIPSE", nullptr, readEllipse},
    {"XLINE", nullptr, readConstructionLine},
    {"RAY", nullptr, readConstructionLine},
    {"SPLINE", splineGroup, readSpline},
    {"MESH", meshGroup, readMesh},
    {"MLINE", multiLineGroup, readMultiLine},
    {"MULTILEADER", multiLeaderGroup, readMultiLeader},
    {"MLEADER", multiLeaderGroup, readMultiLeader},  // the name some writers use
    {"LEADER", leaderGroup, readLeader},
    {"ACAD_TABLE", tableGroup, readTable},
    {"ATTDEF", nullptr, readAttributeDefinition},
    {"3DFACE", nullptr, readFace},
    {"IMAGE", frameGroup, readImage},
    {"WIPEOUT", frameGroup, readWipeout},
};

template <std::size_t N>
const ObjectReader* find(const ObjectReader (&table)[N], std::string_view type) {
  for (const ObjectReader& r : table)
    if (type == r.type) return &r;
  return nullptr;
}

}  // namespace

bool isKeptEntity(std::string_view type) { return find(kEntities, type) != nullptr; }

const ObjectReader* readerOf(Section section, std::string_view type) {
  switch (section) {
    case Section::Tables:
      return find(kTables, type);
    case Section::Blocks:
      if (const ObjectReader* r = find(kBlocks, type)) return r;
      return find(kEntities, type);
    case Section::Entities:
      return find(kEntities, type);
    case Section::Objects:
      return find(kObjects, type);
    default:
      return nullptr;
  }
}

}  // namespace standin::dxf
