// Entities as the host's association lists: what entget returns, in the
// host's group order.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <type_traits>
#include <vector>

#include "association_groups.h"
#include "builtins.h"
#include "curve_lists.h"
#include "dimension_data.h"
#include "drawing_values.h"
#include "mesh_shapes.h"
#include "multiline_lists.h"
#include "printer.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace standin::lisp {
namespace {

struct TypeNamer {
  const wchar_t* name = L"";
  void operator()(const Line&) { name = L"LINE"; }
  void operator()(const Circle&) { name = L"CIRCLE"; }
  void operator()(const Arc&) { name = L"ARC"; }
  void operator()(const PointEntity&) { name = L"POINT"; }
  void operator()(const Text&) { name = L"TEXT"; }
  void operator()(const Insert&) { name = L"INSERT"; }  // a grid too, as files write it
  void operator()(const Polyline& e) {
    name = e.subdivision ? L"MESH" : e.lightweight ? L"LWPOLYLINE" : L"POLYLINE";
  }
  void operator()(const MText&) { name = L"MTEXT"; }
  void operator()(const Attribute&) { name = L"ATTRIB"; }
  void operator()(const Dimension& e) {
    name = e.entity == Dimension::Entity::ArcLength      ? L"ARC_DIMENSION"
           : e.entity == Dimension::Entity::JoggedRadius ? L"LARGE_RADIAL_DIMENSION"
                                                         : L"DIMENSION";
  }
  void operator()(const Solid& e) { name = e.trace ? L"TRACE" : L"SOLID"; }
  void operator()(const Hatch&) { name = L"HATCH"; }
  void operator()(const Ellipse&) { name = L"ELLIPSE"; }
  void operator()(const Spline&) { name = L"SPLINE"; }
  void operator()(const Leader&) { name = L"LEADER"; }
  void operator()(const TableEntity&) { name = L"ACAD_TABLE"; }
  void operator()(const AttributeDefinition&) { name = L"ATTDEF"; }
  void operator()(const Face&) { name = L"3DFACE"; }
  void operator()(const ImageFrame& e) { name = e.wipeout ? L"WIPEOUT" : L"IMAGE"; }
  void operator()(const ConstructionLine& e) { name = e.ray ? L"RAY" : L"XLINE"; }
  void operator()(const MultiLine&) { name = L"MLINE"; }
  void operator()(const MultiLeader&) { name = L"MULTILEADER"; }
};

// The groups of one entity after its common ones.
class EntityWriter {
 public:
  EntityWriter(const Drawing& drawing, const EntityList& list, std::size_t index, Groups& groups)
      : d_(drawing), list_(list), index_(index), g_(groups) {}

  void operator()(const Line& e) {
    g_.text(100, L"AcDbLine");
    g_.point(10, e.start);
    g_.point(11, e.end);
  }
  void operator()(const Circle& e) {
    g_.text(100, L"AcDbCircle");
    g_.point(10, e.centre);
    g_.real(40, e.radius);
  }
  void operator()(const Arc& e) {
    g_.text(100, L"AcDbCircle");
    g_.point(10, e.centre);
    g_.real(40, e.radius);
    g_.text(100, L"AcDbArc");
    g_.real(50, e.startAngle);
    g_.real(51, e.endAngle);
  }
  void operator()(const PointEntity& e) {
    g_.text(100, L"AcDbPoint");
    g_.point(10, e.location);
    if (e.thickness != 0) g_.real(39, e.thickness);
    g_.real(50, 0.0);
  }
  void operator()(const Text& e) {
    g_.text(100, L"AcDbText");
    g_.point(10, e.insertion);
    g_.real(40, e.height);
    g_.text(1, fromUtf8(list_.text(e)));
    g_.real(50, e.rotation);
    g_.real(41, e.widthFactor);
    g_.real(51, 0.0);
    g_.text(7, d_.styles()[e.style].name);
    g_.integer(71, e.generation);
    g_.integer(72, e.horizontal);
    g_.point(11, e.alignment);
    g_.text(100, L"AcDbText");
    g_.integer(73, e.vertical);
  }
  void operator()(const Insert& e) {
    g_.text(100, e.columns > 1 || e.rows > 1 ? L"AcDbMInsertBlock" : L"AcDbBlockReference");
    if (followedByAttributes(list_, index_)) g_.integer(66, 1);
    g_.text(2, d_.blocks()[e.block].name);
    g_.point(10, e.insertion);
    g_.real(41, e.xScale);
    g_.real(42, e.yScale);
    g_.real(43, 1.0);
    g_.real(50, e.rotation);
    g_.integer(70, e.columns);
    g_.integer(71, e.rows);
    g_.real(44, e.columnSpacing);
    g_.real(45, e.rowSpacing);
  }
  void operator()(const Polyline& e) {
    if (e.lightweight) {
      lightweight(e);
      return;
    }
    if (e.subdivision) {
      subdivision(e);
      return;
    }
    g_.text(100, isPolyface(e) ? L"AcDbPolyFaceMesh"
                 : isMesh(e)   ? L"AcDbPolygonMesh"
                               : L"AcDb2dPolyline");
    g_.integer(66, 1);
    g_.point(10, Point3{0, 0, e.elevation});
    if (e.thickness != 0) g_.real(39, e.thickness);
    g_.integer(70, e.flags);
    g_.real(40, e.startWidth);
    g_.real(41, e.endWidth);
    g_.integer(71, e.meshM);
    g_.integer(72, e.meshN);
    for (int code : {73, 74, 75}) g_.integer(code, 0);
  }
  // Level 0 only: its positions and face list, no edges, creases or
  // overrides.
  void subdivision(const Polyline& e) {
    g_.text(100, L"AcDbSubDMesh");
    g_.integer(71, 2);
    g_.integer(72, 0);
    g_.integer(91, 0);
    g_.integer(92, e.meshM);
    for (std::uint32_t i = 0; i < positionCount(e); ++i)
      g_.point(10, list_.vertex(e.firstVertex + i).location);
    std::vector<int> items;
    for (std::uint32_t r = positionCount(e); r < e.vertexCount; ++r)
      for (int item : faceCorners(list_.vertex(e.firstVertex + r))) items.push_back(item);
    // The padding after the last face is not the list's.
    std::size_t size = 0;
    while (size < items.size() && items[size] > 0) size += 1 + std::size_t(items[size]);
    size = std::min(size, items.size());
    g_.integer(93, static_cast<std::int32_t>(size));
    for (std::size_t i = 0; i < size; ++i) g_.integer(90, items[i]);
    g_.integer(94, 0);
    g_.integer(95, 0);
    g_.integer(90, 0);
  }
  // Its vertices in its own list: 2D points, each with its widths and bulge;
  // 43 where every vertex has the same width.
  void lightweight(const Polyline& e) {
    g_.text(100, L"AcDbPolyline");
    g_.integer(90, static_cast<std::int32_t>(e.vertexCount));
    g_.integer(70, e.flags);
    double width = e.vertexCount > 0 ? list_.vertex(e.firstVertex).startWidth : e.startWidth;
    bool constant = true;
    for (std::uint32_t i = 0; i < e.vertexCount && constant; ++i) {
      const Vertex& v = list_.vertex(e.firstVertex + i);
      constant = v.startWidth == width && v.endWidth == width;
    }
    if (constant) g_.real(43, width);
    g_.real(38, e.elevation);
    g_.real(39, e.thickness);
    for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
      const Vertex& v = list_.vertex(e.firstVertex + i);
      g_.add(10, makeList({makeReal(v.location.x), makeReal(v.location.y)}));
      g_.real(40, v.startWidth);
      g_.real(41, v.endWidth);
      g_.real(42, v.bulge);
    }
    const Point3& z = d_.extrusion(e.extrusion);
    g_.add(210, makeList({makeReal(z.x), makeReal(z.y), makeReal(z.z)}));
  }
  void operator()(const MText& e) {
    g_.text(100, L"AcDbMText");
    g_.point(10, e.insertion);
    g_.real(40, e.height);
    g_.real(41, e.referenceWidth);
    g_.integer(71, e.attachment);
    g_.integer(72, e.drawingDirection);
    g_.text(1, fromUtf8(list_.text(e)));
    g_.text(7, d_.styles()[e.style].name);
    const Point3& z = d_.extrusion(e.extrusion);
    g_.add(210, makeList({makeReal(z.x), makeReal(z.y), makeReal(z.z)}));
    g_.real(50, e.rotation);
    g_.integer(73, e.lineSpacingStyle);
    g_.real(44, e.lineSpacing);
  }
  void operator()(const Attribute& e) {
    const Text& t = e.text;
    attributeText(t);
    g_.text(100, L"AcDbAttribute");
    g_.text(2, fromUtf8(list_.tag(e)));
    g_.integer(70, e.flags);
    g_.integer(74, t.vertical);
  }
  void operator()(const Dimension& e) {
    g_.text(100, L"AcDbDimension");
    if (e.block != kNoBlock) g_.text(2, d_.blocks()[e.block].name);
    dimensionGroupsOf(e);
  }
  void operator()(const Solid& e) {
    g_.text(100, L"AcDbTrace");
    for (int i = 0; i < 4; ++i) g_.point(10 + i, e.corners[i]);
    g_.real(39, e.thickness);
    const Point3& z = d_.extrusion(e.extrusion);
    g_.add(210, makeList({makeReal(z.x), makeReal(z.y), makeReal(z.z)}));
  }
  void operator()(const Hatch& e) {
    const HatchGeometry& geometry = list_.geometry(e);
    g_.text(100, L"AcDbHatch");
    g_.point(10, Point3{0, 0, e.elevation});
    const Point3& z = d_.extrusion(e.extrusion);
    g_.add(210, makeList({makeReal(z.x), makeReal(z.y), makeReal(z.z)}));
    g_.text(2, fromUtf8(geometry.patternName));
    g_.integer(70, e.solid ? 1 : 0);
    g_.integer(71, e.associative ? 1 : 0);
    g_.integer(91, static_cast<std::int32_t>(geometry.paths.size()));
    g_.integer(75, e.style);
    g_.integer(76, e.patternType);
    if (!e.solid) {
      g_.real(52, e.patternAngle);
      g_.real(41, e.patternScale);
      g_.integer(77, e.doubled ? 1 : 0);
      g_.integer(78, static_cast<std::int32_t>(geometry.patternLines.size()));
    }
    g_.integer(98, static_cast<std::int32_t>(geometry.seeds.size()));
    for (const Point3& seed : geometry.seeds) g_.point(10, seed);
  }
  void operator()(const Ellipse& e) {
    for (auto& [code, value] : curveGroups(d_, list_, e)) g_.add(code, value);
  }
  void operator()(const Spline& e) {
    for (auto& [code, value] : curveGroups(d_, list_, e)) g_.add(code, value);
  }
  void operator()(const Leader& e) {
    g_.text(100, L"AcDbLeader");
    g_.text(3, fromUtf8(list_.style(e)));
    g_.integer(71, e.arrowhead ? 1 : 0);
    g_.integer(72, e.spline ? 1 : 0);
    g_.integer(76, static_cast<std::int32_t>(e.vertexCount));
    for (std::uint32_t i = 0; i < e.vertexCount; ++i)
      g_.point(10, list_.vertex(e.firstVertex + i).location);
    const Point3& z = d_.extrusion(e.extrusion);
    g_.add(210, makeList({makeReal(z.x), makeReal(z.y), makeReal(z.z)}));
  }
  void operator()(const TableEntity& e) {
    g_.text(100, L"AcDbBlockReference");
    if (e.block != kNoBlock) g_.text(2, d_.blocks()[e.block].name);
    g_.point(10, e.insertion);
    g_.text(100, L"AcDbTable");
    g_.point(11, Point3{std::cos(e.rotation), std::sin(e.rotation), 0});
  }
  void operator()(const AttributeDefinition& e) {
    const Text& t = e.attribute.text;
    attributeText(t);
    g_.text(100, L"AcDbAttributeDefinition");
    g_.text(3, fromUtf8(list_.prompt(e)));
    g_.text(2, fromUtf8(list_.tag(e.attribute)));
    g_.integer(70, e.attribute.flags);
    g_.integer(74, t.vertical);
  }
  void operator()(const MultiLine& e) {
    g_.text(100, L"AcDbMline");
    for (auto& [code, value] : multiLineGroups(list_, e)) g_.add(code, value);
  }
  void operator()(const MultiLeader& e) {
    g_.text(100, L"AcDbMLeader");
    for (auto& [code, value] : multiLeaderGroups(list_, e)) g_.add(code, value);
  }
  void operator()(const ConstructionLine& e) {
    g_.text(100, e.ray ? L"AcDbRay" : L"AcDbXline");
    g_.point(10, e.base);
    g_.point(11, e.direction);
  }
  void operator()(const Face& e) {
    g_.text(100, L"AcDbFace");
    for (int i = 0; i < 4; ++i) g_.point(10 + i, e.corners[i]);
    g_.integer(70, e.flags);
  }
  void operator()(const ImageFrame& e) {
    g_.text(100, e.wipeout ? L"AcDbWipeout" : L"AcDbRasterImage");
    g_.point(10, e.insertion);
    g_.point(11, e.u);
    g_.point(12, e.v);
    g_.add(13, makeList({makeReal(e.width), makeReal(e.height)}));
    g_.integer(70, e.flags);
    g_.integer(280, e.clipping ? 1 : 0);
    g_.integer(71, e.clipType);
    g_.integer(91, static_cast<std::int32_t>(e.vertexCount));
    for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
      const Point3& p = list_.vertex(e.firstVertex + i).location;
      g_.add(14, makeList({makeReal(p.x), makeReal(p.y)}));
    }
  }

 private:
  // What the drawing keeps of a dimension, by its kind, as the host lists
  // it: angles in radians.
  void dimensionGroupsOf(const Dimension& e) {
    DimensionData d = readDimensionGroups(list_.groups(e));
    g_.point(10, d.point(10));
    g_.point(11, d.point(11));
    g_.integer(70, d.flags);
    g_.text(1, d.text);
    g_.real(42, d.measurement);
    if (!d.style.empty()) g_.text(3, d.style);
    auto points = [&](std::initializer_list<int> codes) {
      for (int code : codes) g_.point(code, d.point(code));
    };
    switch (d.kind()) {
      case DimensionKind::Rotated:
      case DimensionKind::Aligned:
        g_.text(100, L"AcDbAlignedDimension");
        points({13, 14});
        if (d.kind() == DimensionKind::Rotated) {
          g_.real(50, d.rotation);
          g_.text(100, L"AcDbRotatedDimension");
        }
        break;
      case DimensionKind::Angular:
        g_.text(100, L"AcDb2LineAngularDimension");
        points({13, 14, 15, 16});
        break;
      case DimensionKind::Angular3Point:
        g_.text(100, L"AcDb3PointAngularDimension");
        points({13, 14, 15});
        break;
      case DimensionKind::Diameter:
      case DimensionKind::Radius:
        g_.text(100, d.kind() == DimensionKind::Radius ? L"AcDbRadialDimension"
                                                       : L"AcDbDiametricDimension");
        points({15});
        g_.real(40, d.leaderLength);
        break;
    }
    if (d.textRotation != 0) g_.real(53, d.textRotation);
  }

  // The text an attribute or a definition shows, before its own groups.
  void attributeText(const Text& t) {
    g_.text(100, L"AcDbText");
    g_.point(10, t.insertion);
    g_.real(40, t.height);
    g_.text(1, fromUtf8(list_.text(t)));
    g_.real(50, t.rotation);
    g_.real(41, t.widthFactor);
    g_.text(7, d_.styles()[t.style].name);
    g_.integer(71, t.generation);
    g_.integer(72, t.horizontal);
    g_.point(11, t.alignment);
  }

  const Drawing& d_;
  const EntityList& list_;
  std::size_t index_;
  Groups& g_;
};

struct Summariser {
  EntitySummary summary{};
  template <class E>
  void operator()(const E& e) {
    const EntityProperties& p = propertiesOf(e);
    summary.layer = p.layer;
    summary.linetype = p.linetype;
    summary.colour = p.colour;
    summary.trueColour = p.trueColour;
    summary.transparency = p.transparency;
    summary.invisible = p.invisible;
    if constexpr (std::is_same_v<E, Insert>) summary.block = e.block;
    if constexpr (std::is_same_v<E, TableEntity>)
      if (e.block != kNoBlock) summary.block = e.block;
  }
};

struct PolylineFinder {
  const Polyline* polyline = nullptr;
  void operator()(const Polyline& e) { polyline = &e; }
  template <class E>
  void operator()(const E&) {}
};

const Polyline* polylineAt(const EntityList& list, std::size_t index) {
  PolylineFinder finder;
  list.visitAt(index, finder);
  return finder.polyline;
}

template <class Kind>
bool isA(const EntityList& list, std::size_t index) {
  bool found = false;
  list.visitAt(index,
               [&](const auto& e) { found = std::is_same_v<std::decay_t<decltype(e)>, Kind>; });
  return found;
}

std::wstring hexHandle(std::uint64_t handle) {
  wchar_t buffer[20];
  std::swprintf(buffer, 20, L"%llX", static_cast<unsigned long long>(handle));
  return buffer;
}

}  // namespace

bool followedByAttributes(const EntityList& list, std::size_t index) {
  return isA<Insert>(list, index) && isAttribute(list, index + 1);
}

std::size_t attributeOwner(const EntityList& list, std::size_t index) {
  while (index > 0 && isAttribute(list, index)) --index;
  return index;
}

EntityKey keyOf(const EntityName& name) { return {name.container, name.index, name.part}; }

std::wstring handleText(const Drawing& drawing, const EntityName& name) {
  return hexHandle(drawing.extras.handleOf(keyOf(name)));
}

ValuePtr makeEntityName(std::uint32_t container, std::uint32_t index, std::uint32_t part) {
  return newValue<EntityName>(container, index, part);
}

const EntityName& entityNameValue(const ValuePtr& value) {
  if (!is(value, Kind::EntityName)) badArgumentType(L"lentityp", value);
  return as<EntityName>(value);
}

const EntityList* containerOf(const Drawing& drawing, std::uint32_t container) {
  if (container == kModelSpace) return &drawing.modelSpace();
  if (container - 1 < drawing.blocks().size()) return &drawing.blocks()[container - 1].entities;
  return nullptr;
}

std::uint32_t partsOf(const EntityList& list, std::size_t index) {
  const Polyline* polyline = polylineAt(list, index);
  if (polyline != nullptr && !polyline->lightweight && !polyline->subdivision)
    return polyline->vertexCount + 1;
  return followedByAttributes(list, index) ? 1 : 0;  // the SEQEND after its attributes
}

bool entityExists(const Drawing& drawing, const EntityName& name) {
  const EntityList* list = containerOf(drawing, name.container);
  return list != nullptr && name.index < list->size() && !list->erased(name.index) &&
         name.part <= partsOf(*list, name.index);
}

EntitySummary summaryOf(const EntityList& list, std::size_t index) {
  TypeNamer namer;
  list.visitAt(index, namer);
  Summariser summariser;
  list.visitAt(index, summariser);
  summariser.summary.type = namer.name;
  return summariser.summary;
}

// A mesh's vertex: a position with its flags, or a polyface's face record.
static void meshVertex(Groups& g, const Polyline& e, std::uint32_t k, const Vertex& v) {
  if (k >= positionCount(e)) {
    g.text(100, L"AcDbFaceRecord");
    g.point(10, Point3{});
    g.integer(70, 128);
    std::array<int, 4> corners = faceCorners(v);
    for (int i = 0; i < 4; ++i) g.integer(71 + i, corners[i]);
    return;
  }
  g.text(100, isPolyface(e) ? L"AcDbPolyFaceMeshVertex" : L"AcDbPolygonMeshVertex");
  g.point(10, v.location);
  g.integer(70, isPolyface(e) ? 128 | 64 : 64);
}

ValuePtr entityData(const Drawing& drawing, const EntityName& name, bool withHandle) {
  if (!entityExists(drawing, name)) return nullptr;
  const EntityList& list = *containerOf(drawing, name.container);
  EntitySummary summary = summaryOf(list, name.index);
  const Polyline* polyline = name.part != 0 ? polylineAt(list, name.index) : nullptr;
  bool seqend = name.part != 0 && (polyline == nullptr || name.part == polyline->vertexCount + 1);

  Groups g;
  g.add(-1, makeEntityName(name.container, name.index, name.part));
  g.text(0, seqend ? L"SEQEND" : polyline == nullptr ? summary.type : L"VERTEX");
  if (withHandle) g.text(5, handleText(drawing, name));
  g.text(100, L"AcDbEntity");
  if (name.container == kModelSpace) {
    g.integer(67, 0);
    g.text(410, L"Model");
  }
  g.text(8, drawing.layers()[summary.layer].name);
  if (summary.linetype != kByLayer) g.text(6, drawing.linetypes()[summary.linetype].name);
  if (summary.colour != kColourByLayer) g.integer(62, summary.colour);
  if (summary.trueColour != 0)
    g.integer(420, static_cast<std::int32_t>(summary.trueColour & 0xFFFFFF));
  if (summary.transparency != 0) g.integer(440, static_cast<std::int32_t>(summary.transparency));
  if (summary.invisible) g.integer(60, 1);
  if (seqend) {
    g.add(-2, makeEntityName(name.container, name.index));
  } else if (polyline != nullptr) {
    const Vertex& v = list.vertex(polyline->firstVertex + name.part - 1);
    g.text(100, L"AcDbVertex");
    if (isMesh(*polyline)) {
      meshVertex(g, *polyline, name.part - 1, v);
      return g.list();
    }
    g.text(100, L"AcDb2dVertex");
    g.point(10, v.location);
    g.real(40, v.startWidth);
    g.real(41, v.endWidth);
    g.real(42, v.bulge);
    g.integer(70, 0);
    g.real(50, 0.0);
  } else {
    EntityWriter writer(drawing, list, name.index, g);
    list.visitAt(name.index, writer);
  }
  return g.list();
}

}  // namespace standin::lisp
