// The kinds entity_transform.cpp hands on: each copied with its points mapped and its pooled
// texts copied first, and their outlines as point lists.
#include "leader_table_transform.h"

#include <cmath>
#include <iterator>
#include <string>

#include "leader_table_shapes.h"

namespace standin {
namespace {

// A direction as the transformation turns and scales it.
Point3 mapVector(const Transform& t, const Point3& v) {
  Point3 origin = t.apply(t.from);
  Point3 end = t.apply({t.from.x + v.x, t.from.y + v.y, t.from.z + v.z});
  return {end.x - origin.x, end.y - origin.y, end.z - origin.z};
}

}  // namespace

void addMoved(EntityList& target, const EntityList& source, const Leader& e, const Transform& t) {
  std::vector<Vertex> vertices;
  for (std::uint32_t i = 0; i < e.vertexCount; ++i) {
    Vertex v = source.vertex(e.firstVertex + i);
    v.location = t.apply(v.location);
    vertices.push_back(v);
  }
  std::string style(source.style(e));
  Leader copy = e;
  copy.arrowSize = e.arrowSize * std::fabs(t.xScale);
  target.add(copy, vertices.data(), vertices.size(), style);
}

void addMoved(EntityList& target, const EntityList&, const TableEntity& e, const Transform& t) {
  TableEntity copy = e;
  copy.insertion = t.apply(e.insertion);
  copy.rotation = e.rotation + t.rotation;
  target.add(copy);
}

void addMoved(EntityList& target, const EntityList& source, const AttributeDefinition& e,
              const Transform& t) {
  // The pool may grow while the copy is added: the values are copied first.
  std::string tag(source.tag(e.attribute));
  std::string value(source.text(e.attribute.text));
  std::string prompt(source.prompt(e));
  AttributeDefinition copy = e;
  Text& text = copy.attribute.text;
  text.insertion = t.apply(text.insertion);
  text.alignment = t.apply(text.alignment);
  text.height = text.height * std::fabs(t.yScale);
  text.rotation = text.rotation + t.rotation;
  target.add(copy, tag, value, prompt);
}

void addMoved(EntityList& target, const EntityList&, const Face& e, const Transform& t) {
  Face copy = e;
  for (Point3& corner : copy.corners) corner = t.apply(corner);
  target.add(copy);
}

void addMoved(EntityList& target, const EntityList& source, const ImageFrame& e,
              const Transform& t) {
  std::vector<Vertex> boundary;
  for (std::uint32_t i = 0; i < e.vertexCount; ++i)
    boundary.push_back(source.vertex(e.firstVertex + i));
  ImageFrame copy = e;
  copy.insertion = t.apply(e.insertion);
  copy.u = mapVector(t, e.u);
  copy.v = mapVector(t, e.v);
  target.add(copy, boundary.data(), boundary.size());
}

std::vector<Point3> outlineOf(const EntityList& list, const Leader& e, bool& closed) {
  closed = false;
  return leaderCurve(list, e);
}

std::vector<Point3> outlineOf(const EntityList&, const Face& e, bool& closed) {
  closed = true;
  return std::vector<Point3>(std::begin(e.corners), std::end(e.corners));
}

std::vector<Point3> outlineOf(const EntityList& list, const ImageFrame& e, bool& closed) {
  closed = true;
  return frameOutline(list, e);
}

}  // namespace standin
