// Entities changed in place: whole copies of records with what they keep
// beside them, and the copy that takes an entity's place when a journal
// keeps the record it had.
#include <string>
#include <type_traits>
#include <vector>

#include "entities.h"

namespace standin {
namespace {

std::vector<Vertex> verticesOf(const EntityList& list, std::uint32_t first, std::uint32_t count) {
  std::vector<Vertex> out;
  out.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) out.push_back(list.vertex(first + k));
  return out;
}

template <class E>
EntityProperties& ownProperties(E& e) {
  return e.properties;
}
EntityProperties& ownProperties(Attribute& e) { return e.text.properties; }
EntityProperties& ownProperties(AttributeDefinition& e) { return e.attribute.text.properties; }

template <class E, class F>
void eachRecord(ChunkedArray<E>& records, F&& f) {
  for (std::size_t k = 0; k < records.size(); ++k) f(records[k]);
}

}  // namespace

void EntityList::renumber(Reference which, const std::function<std::uint32_t(std::uint32_t)>& to) {
  auto properties = [&](auto& records) {
    eachRecord(records, [&](auto& e) {
      EntityProperties& p = ownProperties(e);
      if (which == Reference::Layer) p.layer = to(p.layer);
      if (which == Reference::Linetype) p.linetype = static_cast<std::uint16_t>(to(p.linetype));
    });
  };
  if (which == Reference::Layer || which == Reference::Linetype) {
    properties(lines_);
    properties(circles_);
    properties(arcs_);
    properties(points_);
    properties(texts_);
    properties(inserts_);
    properties(polylines_);
    properties(mtexts_);
    properties(attributes_);
    properties(dimensions_);
    properties(solids_);
    properties(hatches_);
    properties(ellipses_);
    properties(splines_);
    properties(leaders_);
    properties(tables_);
    properties(definitions_);
    properties(faces_);
    properties(frames_);
    properties(constructionLines_);
    properties(multiLines_);
    properties(multiLeaders_);
    return;
  }
  if (which == Reference::Style) {
    auto style = [&](std::uint16_t& s) { s = static_cast<std::uint16_t>(to(s)); };
    eachRecord(texts_, [&](Text& e) { style(e.style); });
    eachRecord(mtexts_, [&](MText& e) { style(e.style); });
    eachRecord(attributes_, [&](Attribute& e) { style(e.text.style); });
    eachRecord(definitions_, [&](AttributeDefinition& e) { style(e.attribute.text.style); });
    return;
  }
  auto block = [&](std::uint32_t& b) {
    if (b != kNoBlock) b = to(b);
  };
  eachRecord(inserts_, [&](Insert& e) { block(e.block); });
  eachRecord(dimensions_, [&](Dimension& e) { block(e.block); });
  eachRecord(tables_, [&](TableEntity& e) { block(e.block); });
  eachRecord(leaders_, [&](Leader& e) { block(e.arrowBlock); });
  eachRecord(multiLeaders_, [&](MultiLeader& e) {
    block(e.block);
    block(e.arrowBlock);
  });
}

// Texts are copied out first: the source may be this list, whose pool grows.
void EntityList::addCopy(const EntityList& source, std::size_t j) {
  source.visitAt(j, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, MText>) {
      add(e, std::string(source.text(e)));
    } else if constexpr (std::is_same_v<T, Attribute>) {
      add(e, std::string(source.tag(e)), std::string(source.text(e.text)));
    } else if constexpr (std::is_same_v<T, AttributeDefinition>) {
      add(e, std::string(source.tag(e.attribute)), std::string(source.text(e.attribute.text)),
          std::string(source.prompt(e)));
    } else if constexpr (std::is_same_v<T, Dimension>) {
      add(e, std::string(source.groups(e)));
    } else if constexpr (std::is_same_v<T, Polyline> || std::is_same_v<T, ImageFrame>) {
      std::vector<Vertex> v = verticesOf(source, e.firstVertex, e.vertexCount);
      add(e, v.data(), v.size());
    } else if constexpr (std::is_same_v<T, Leader> || std::is_same_v<T, MultiLine>) {
      std::vector<Vertex> v = verticesOf(source, e.firstVertex, e.vertexCount);
      add(e, v.data(), v.size(), std::string(source.style(e)));
    } else if constexpr (std::is_same_v<T, MultiLeader>) {
      std::vector<Vertex> v = verticesOf(source, e.firstVertex, e.vertexCount);
      add(e, v.data(), v.size(), std::string(source.text(e)), std::string(source.groups(e)));
    } else if constexpr (std::is_same_v<T, Hatch>) {
      add(e, HatchGeometry(source.geometry(e)));
    } else if constexpr (std::is_same_v<T, Spline>) {
      SplineData data;
      for (std::uint32_t k = 0; k < e.knotCount; ++k) data.knots.push_back(source.knot(e, k));
      for (std::uint32_t k = 0; k < e.weightCount; ++k) data.weights.push_back(source.weight(e, k));
      for (std::uint32_t k = 0; k < e.controlCount; ++k)
        data.controlPoints.push_back(source.controlPoint(e, k));
      for (std::uint32_t k = 0; k < e.fitCount; ++k)
        data.fitPoints.push_back(source.fitPoint(e, k));
      add(e, data);
    } else {
      add(e);
    }
  });
}

void EntityList::takeLast(std::size_t i) {
  std::uint32_t last = order_[order_.size() - 1];
  order_.pop_back();
  --counts_[last >> kKindShift];
  order_[i] = last;
}

bool EntityList::overwrite(std::size_t i, const EntityList& source, std::size_t j) {
  if (order_[i] >> kKindShift != source.order_[j] >> kKindShift) return false;
  if (journal_.to != nullptr && journal_.to->keeps(i)) journal_.to->kept(i, order_[i]);
  addCopy(source, j);
  takeLast(i);
  return true;
}

void EntityList::touch(std::size_t i) {
  if (journal_.to == nullptr || !journal_.to->keeps(i)) return;
  std::uint32_t before = order_[i];
  addCopy(*this, i);
  takeLast(i);
  journal_.to->kept(i, before);
}

void EntityList::setVertex(std::size_t i, std::uint32_t part, const Vertex& v) {
  touch(i);
  stamp_.renew();
  visitAt(i, [&](const auto& e) {
    if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Polyline>)
      vertices_[e.firstVertex + part - 1] = v;
  });
}

}  // namespace standin
