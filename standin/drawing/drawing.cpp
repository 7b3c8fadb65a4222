#include "drawing.h"

#include <limits>

#include "host.h"
#include "host_api.h"

namespace standin {

template <class T>
std::optional<std::uint32_t> NameTable<T>::find(std::wstring_view name) const {
  auto it = index_.find(upperName(name));
  if (it == index_.end()) return std::nullopt;
  return it->second;
}

template <class T>
std::uint32_t NameTable<T>::intern(std::wstring_view name) {
  auto [it, added] = index_.emplace(upperName(name), static_cast<std::uint32_t>(records_.size()));
  if (added) {
    records_.emplace_back();
    records_.back().name = std::wstring(name);
  }
  return it->second;
}

template class NameTable<Layer>;
template class NameTable<Linetype>;
template class NameTable<TextStyle>;
template class NameTable<Block>;

void EntityList::add(Text e, std::string_view value) {
  if (textPool_.size() > std::numeric_limits<std::uint32_t>::max() - value.size()) value = {};
  e.textOffset = static_cast<std::uint32_t>(textPool_.size());
  e.textLength = static_cast<std::uint32_t>(value.size());
  textPool_.append(value);
  append(EntityKind::Text, texts_, e);
}

void EntityList::add(Polyline e, const Vertex* vertices, std::size_t count) {
  e.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  e.vertexCount = static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) vertices_.push_back(vertices[i]);
  append(EntityKind::Polyline, polylines_, e);
}

void EntityList::clear() {
  order_.clear();
  lines_.clear();
  circles_.clear();
  arcs_.clear();
  points_.clear();
  texts_.clear();
  inserts_.clear();
  polylines_.clear();
  vertices_.clear();
  textPool_.clear();
  textPool_.shrink_to_fit();
  for (std::size_t& c : counts_) c = 0;
}

std::size_t EntityList::memoryUsed() const {
  return order_.capacity() * sizeof(std::uint32_t) + lines_.capacity() * sizeof(Line) +
         circles_.capacity() * sizeof(Circle) + arcs_.capacity() * sizeof(Arc) +
         points_.capacity() * sizeof(PointEntity) + texts_.capacity() * sizeof(Text) +
         inserts_.capacity() * sizeof(Insert) + polylines_.capacity() * sizeof(Polyline) +
         vertices_.capacity() * sizeof(Vertex) + textPool_.capacity();
}

Drawing::Drawing() { clear(); }

Drawing& Drawing::current() {
  static Drawing drawing;
  return drawing;
}

void Drawing::clear() {
  layers_.clear();
  linetypes_.clear();
  styles_.clear();
  blocks_.clear();
  modelSpace_.clear();
  pending_.reset();
  layers_.intern(L"0");
  linetypes_.intern(L"BYLAYER");
  linetypes_.intern(L"BYBLOCK");
  linetypes_[linetypes_.intern(L"CONTINUOUS")].description = L"Solid line";
  TextStyle& standard = styles_[styles_.intern(L"STANDARD")];
  standard.font = L"txt";
}

std::size_t Drawing::memoryUsed() const {
  std::size_t bytes = modelSpace_.memoryUsed();
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    bytes += sizeof(Block) + blocks_[i].entities.memoryUsed();
  bytes += layers_.size() * (sizeof(Layer) + 64) + linetypes_.size() * (sizeof(Linetype) + 64) +
           styles_.size() * (sizeof(TextStyle) + 64);
  return bytes;
}

}  // namespace standin

int acdbEntMake(const ResultBuffer* entity) {
  standin::Host& host = standin::Host::instance();
  standin::Faults& faults = host.faults();
  ++faults.entMakeCalls;
  standin::Drawing& drawing = standin::Drawing::current();
  int status =
      faults.refuseEntMakeCalls.count(faults.entMakeCalls) != 0 ? RTERROR : drawing.make(entity);
  if (drawing.observer) drawing.observer(entity, status);
  return status;
}
