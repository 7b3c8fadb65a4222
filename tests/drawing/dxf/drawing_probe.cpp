// Drives the drawing for the ezdxf comparison: opens and saves files, and
// makes entities from lists written in the entmake log's format.
//   drawing_probe open-save IN OUT         prints what it kept as JSON
//   drawing_probe make TEMPLATE LISTS OUT  prints each call's status
//   drawing_probe world IN                 prints model space's world points
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "curve_shapes.h"
#include "drawing.h"
#include "drawing_files.h"
#include "host_api.h"
#include "leader_table_shapes.h"
#include "mesh_shapes.h"
#include "multileader_shapes.h"
#include "ocs.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace {

using nlohmann::json;

// Traces count with solids: they share their record.
const char* const kKinds[] = {"LINE",     "CIRCLE", "ARC",    "POINT",      "TEXT",   "INSERT",
                              "POLYLINE", "MTEXT",  "ATTRIB", "DIMENSION",  "SOLID",  "HATCH",
                              "ELLIPSE",  "SPLINE", "LEADER", "ACAD_TABLE", "ATTDEF", "3DFACE",
                              "IMAGE",    "XLINE",  "MLINE",  "MULTILEADER"};
static_assert(std::size(kKinds) == standin::kEntityKinds);

json counts(const standin::EntityList& list) {
  json out = json::object();
  for (int k = 0; k < standin::kEntityKinds; ++k)
    if (list.count(standin::EntityKind(k)) > 0) out[kKinds[k]] = list.count(standin::EntityKind(k));
  // MESH entities are held as polylines.
  std::size_t meshes = 0;
  list.visit([&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, standin::Polyline>)
      meshes += e.subdivision;
  });
  if (meshes > 0) {
    out["MESH"] = meshes;
    std::size_t polylines = list.count(standin::EntityKind::Polyline) - meshes;
    if (polylines > 0)
      out["POLYLINE"] = polylines;
    else
      out.erase("POLYLINE");
  }
  return out;
}

// One list of the log's format as host nodes.
resbuf* listOf(const json& pairs) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const json& pair : pairs) {
    int code = pair[0];
    const json& value = pair[1];
    resbuf* node;
    switch (standin::valueKindOf(code)) {
      case standin::ValueKind::Text:
        node = standin::newTextNode(code, standin::fromUtf8(value.get<std::string>()));
        break;
      case standin::ValueKind::Real:
        node = standin::newNode(code);
        node->resval.rreal = value.get<double>();
        break;
      case standin::ValueKind::Point:
        node = standin::newNode(code);
        for (int i = 0; i < 3; ++i) node->resval.rpoint[i] = value[i].get<double>();
        break;
      case standin::ValueKind::Short:
        node = standin::newNode(code);
        node->resval.rint = static_cast<std::int16_t>(value.get<int>());
        break;
      case standin::ValueKind::Long:
        node = standin::newNode(code);
        node->resval.rlong = value.get<std::int32_t>();
        break;
      default:
        node = standin::newNode(code);
        break;
    }
    *tail = node;
    tail = &node->rbnext;
  }
  return head;
}

json point(const standin::Point3& p) { return json::array({p.x, p.y, p.z}); }

// Each entity's defining points in world coordinates, as the picture
// places them: [{"type": "ARC", "points": [centre, start, end]}, ...].
json worldPoints(const standin::Drawing& drawing, const standin::EntityList& list) {
  json out = json::array();
  auto add = [&](const char* type, json points) {
    out.push_back(json{{"type", type}, {"points", std::move(points)}});
  };
  list.visit([&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, standin::Line>) {
      add("LINE", {point(e.start), point(e.end)});
    } else if constexpr (std::is_same_v<T, standin::PointEntity>) {
      add("POINT", {point(e.location)});
    } else if constexpr (std::is_same_v<T, standin::MText> ||
                         std::is_same_v<T, standin::Attribute> ||
                         std::is_same_v<T, standin::Dimension> ||
                         std::is_same_v<T, standin::AttributeDefinition> ||
                         std::is_same_v<T, standin::TableEntity>) {
      // Annotations have their own comparison; they hold no extrusion.
    } else if constexpr (std::is_same_v<T, standin::MultiLeader>) {
      // Its lines' vertices, landings last, then its content's position.
      json points = json::array();
      for (const standin::Leader& line : standin::multiLeaderLines(list, e))
        for (const standin::Point3& p : standin::leaderPath(list, line)) points.push_back(point(p));
      if (e.content != standin::MultiLeader::Content::None) points.push_back(point(e.location));
      add("MULTILEADER", std::move(points));
    } else if constexpr (std::is_same_v<T, standin::Leader>) {
      json points = json::array();
      for (const standin::Point3& p : standin::leaderPath(list, e)) points.push_back(point(p));
      add("LEADER", std::move(points));
    } else if constexpr (std::is_same_v<T, standin::ConstructionLine>) {
      add(e.ray ? "RAY" : "XLINE", {point(e.base)});
    } else if constexpr (std::is_same_v<T, standin::Face>) {
      json points = json::array();
      for (const standin::Point3& c : e.corners) points.push_back(point(c));
      add("3DFACE", std::move(points));
    } else if constexpr (std::is_same_v<T, standin::ImageFrame>) {
      json points = json::array();
      for (const standin::Point3& p : standin::frameOutline(list, e)) points.push_back(point(p));
      add(e.wipeout ? "WIPEOUT" : "IMAGE", std::move(points));
    } else {
      standin::Ocs o = standin::ocsOf(drawing.extrusion(e.extrusion));
      auto world = [&](double x, double y, double z) {
        return point(standin::toWorld(o, standin::Point3{x, y, z}));
      };
      if constexpr (std::is_same_v<T, standin::Circle>) {
        add("CIRCLE", {world(e.centre.x, e.centre.y, e.centre.z)});
      } else if constexpr (std::is_same_v<T, standin::Arc>) {
        const standin::Point3& c = e.centre;
        add("ARC", {world(c.x, c.y, c.z),
                    world(c.x + e.radius * std::cos(e.startAngle),
                          c.y + e.radius * std::sin(e.startAngle), c.z),
                    world(c.x + e.radius * std::cos(e.endAngle),
                          c.y + e.radius * std::sin(e.endAngle), c.z)});
      } else if constexpr (std::is_same_v<T, standin::Text>) {
        add("TEXT", {world(e.insertion.x, e.insertion.y, e.insertion.z)});
      } else if constexpr (std::is_same_v<T, standin::Insert>) {
        add("INSERT", {world(e.insertion.x, e.insertion.y, e.insertion.z)});

      } else if constexpr (std::is_same_v<T, standin::Polyline>) {
        json points = json::array();
        bool threeD = (e.flags & 8) != 0 || standin::isMesh(e);
        for (std::uint32_t k = 0; k < standin::positionCount(e); ++k) {
          const standin::Point3& v = list.vertex(e.firstVertex + k).location;
          points.push_back(threeD ? point(v) : world(v.x, v.y, e.elevation));
        }
        add(e.subdivision ? "MESH" : "POLYLINE", std::move(points));
      } else if constexpr (std::is_same_v<T, standin::Solid>) {
        json points = json::array();
        for (const standin::Point3& c : e.corners) points.push_back(world(c.x, c.y, c.z));
        add(e.trace ? "TRACE" : "SOLID", std::move(points));
      } else if constexpr (std::is_same_v<T, standin::Hatch>) {
        // Path vertices, and each edge's ends: a line's two, an arc's or an
        // ellipse's centre, a spline's control points.
        json points = json::array();
        auto at = [&](const standin::Point3& p) { points.push_back(world(p.x, p.y, e.elevation)); };
        for (const standin::HatchPath& path : list.geometry(e).paths) {
          for (const standin::Vertex& v : path.vertices) at(v.location);
          for (const standin::HatchEdge& edge : path.edges) {
            if (edge.type == standin::HatchEdgeType::Spline) {
              for (const standin::Point3& c : edge.controls) at(c);
              continue;
            }
            at(edge.start);
            if (edge.type == standin::HatchEdgeType::Line) at(edge.end);
          }
        }
        add("HATCH", std::move(points));
      } else if constexpr (std::is_same_v<T, standin::Ellipse>) {
        // Centre, start, end and the middle of the sweep, already in the world.
        standin::EllipseArc a = standin::ellipseArc(e, drawing.extrusion(e.extrusion));
        add("ELLIPSE", {point(a.centre), point(standin::pointAt(a, e.startParameter)),
                        point(standin::pointAt(a, e.endParameter)),
                        point(standin::pointAt(a, a.start + a.sweep / 2))});
      } else if constexpr (std::is_same_v<T, standin::Spline>) {
        // Control points and five points along it; fit points where drawn
        // through them.
        standin::SplineShape s = standin::splineShape(list, e);
        json points = json::array();
        bool fitted = standin::splineForm(s) == standin::SplineForm::Fit;
        for (const standin::Point3& p : fitted ? s.fitPoints : s.controlPoints)
          points.push_back(point(p));
        if (standin::splineForm(s) == standin::SplineForm::Control) {
          double a = s.knots[s.degree], b = s.knots[s.controlPoints.size()];
          for (int k = 0; k <= 4; ++k)
            points.push_back(point(standin::splinePoint(s, a + (b - a) * k / 4)));
        }
        add("SPLINE", std::move(points));
      }
    }
  });
  return out;
}

int fail(const std::string& error) {
  std::cerr << "drawing_probe: " << error << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  std::string error;
  standin::Drawing& drawing = standin::Drawing::current();
  if (command == "open-save" && argc == 4) {
    if (!standin::openDrawing(argv[2], drawing, error)) return fail(error);
    if (!standin::saveDrawing(drawing, argv[3], error)) return fail(error);
    json blocks = json::object();
    for (std::size_t i = 0; i < drawing.blocks().size(); ++i)
      blocks[standin::toUtf8(drawing.blocks()[i].name)] = counts(drawing.blocks()[i].entities);
    std::cout << json{{"model", counts(drawing.modelSpace())}, {"blocks", blocks}}.dump() << "\n";
    return 0;
  }
  if (command == "make" && argc == 5) {
    if (!standin::openDrawing(argv[2], drawing, error)) return fail(error);
    std::ifstream lists(argv[3]);
    for (std::string line; std::getline(lists, line);) {
      if (line.empty()) continue;
      resbuf* list = listOf(json::parse(line)["list"]);
      std::cout << acdbEntMake(list) << "\n";
      standin::freeChain(list);
    }
    if (!standin::saveDrawing(drawing, argv[4], error)) return fail(error);
    return 0;
  }
  if (command == "world" && argc == 3) {
    if (!standin::openDrawing(argv[2], drawing, error)) return fail(error);
    std::cout << worldPoints(drawing, drawing.modelSpace()).dump() << "\n";
    return 0;
  }
  return fail("usage: drawing_probe open-save IN OUT | make TEMPLATE LISTS OUT | world IN");
}
