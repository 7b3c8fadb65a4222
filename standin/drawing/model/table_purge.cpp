// Unused table records found, and taken out or put back with the indices
// entities hold renumbered both ways: a removed record's index is kept with
// a high bit set, so that putting it back restores every reference exactly.
#include "table_purge.h"

#include <algorithm>
#include <type_traits>

namespace standin {
namespace {

using Reference = EntityList::Reference;

template <class F>
void eachList(Drawing& d, F&& f) {
  f(d.modelSpace());
  for (std::size_t b = 0; b < d.blocks().size(); ++b) f(d.blocks()[b].entities);
}

template <class F>
void eachList(const Drawing& d, F&& f) {
  f(d.modelSpace());
  for (std::size_t b = 0; b < d.blocks().size(); ++b) f(d.blocks()[b].entities);
}

Reference referenceOf(PurgedTable t) {
  switch (t) {
    case PurgedTable::Layers:
      return Reference::Layer;
    case PurgedTable::Linetypes:
      return Reference::Linetype;
    case PurgedTable::Styles:
      return Reference::Style;
    case PurgedTable::Blocks:
      break;
  }
  return Reference::Block;
}

// The mark of a removed record's index: the highest bit of the field.
std::uint32_t removedBit(PurgedTable t) {
  return t == PurgedTable::Linetypes || t == PurgedTable::Styles ? 0x8000u : 0x80000000u;
}

std::size_t tableSize(const Drawing& d, PurgedTable t) {
  switch (t) {
    case PurgedTable::Layers:
      return d.layers().size();
    case PurgedTable::Linetypes:
      return d.linetypes().size();
    case PurgedTable::Styles:
      return d.styles().size();
    case PurgedTable::Blocks:
      break;
  }
  return d.blocks().size();
}

void renumberAll(Drawing& d, PurgedTable t, const std::function<std::uint32_t(std::uint32_t)>& to) {
  eachList(d, [&](EntityList& list) { list.renumber(referenceOf(t), to); });
  if (t == PurgedTable::Linetypes)
    for (std::size_t i = 0; i < d.layers().size(); ++i)
      d.layers()[i].linetype = static_cast<std::uint16_t>(to(d.layers()[i].linetype));
}

}  // namespace

std::vector<std::uint32_t> unusedRecords(const Drawing& d, PurgedTable table) {
  std::vector<bool> used(tableSize(d, table), false);
  auto use = [&](std::uint32_t i) {
    if (i < used.size()) used[i] = true;
  };
  eachList(d, [&](const EntityList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
      list.visitAt(i, [&](const auto& e) {
        using T = std::decay_t<decltype(e)>;
        const EntityProperties& p = propertiesOf(e);
        if (table == PurgedTable::Layers) use(p.layer);
        if (table == PurgedTable::Linetypes) use(p.linetype);
        if constexpr (std::is_same_v<T, Text> || std::is_same_v<T, MText>)
          if (table == PurgedTable::Styles) use(e.style);
        if constexpr (std::is_same_v<T, Attribute>)
          if (table == PurgedTable::Styles) use(e.text.style);
        if constexpr (std::is_same_v<T, AttributeDefinition>)
          if (table == PurgedTable::Styles) use(e.attribute.text.style);
        if constexpr (std::is_same_v<T, Insert> || std::is_same_v<T, Dimension> ||
                      std::is_same_v<T, TableEntity>)
          if (table == PurgedTable::Blocks) use(e.block);
        if constexpr (std::is_same_v<T, Leader>)
          if (table == PurgedTable::Blocks) use(e.arrowBlock);
        if constexpr (std::is_same_v<T, MultiLeader>) {
          if (table == PurgedTable::Blocks) use(e.block);
          if (table == PurgedTable::Blocks) use(e.arrowBlock);
        }
      });
  });
  switch (table) {
    case PurgedTable::Layers:
      use(0);
      if (auto found = d.layers().find(L"Defpoints")) use(*found);
      if (auto found = d.layers().find(d.currentLayer)) use(*found);
      break;
    case PurgedTable::Linetypes:
      use(kByLayer);
      use(kByBlock);
      use(kContinuous);
      for (std::size_t i = 0; i < d.layers().size(); ++i) use(d.layers()[i].linetype);
      break;
    case PurgedTable::Styles:
      use(kStandardStyle);
      break;
    case PurgedTable::Blocks:
      for (std::size_t i = 0; i < used.size(); ++i)
        if (!d.blocks()[i].defined) used[i] = true;  // named only: nothing to purge
      break;
  }
  std::vector<std::uint32_t> out;
  std::uint32_t limit = removedBit(table);
  for (std::uint32_t i = 0; i < used.size() && i < limit; ++i)
    if (!used[i]) out.push_back(i);
  return out;
}

void purgeRecords(Drawing& d, PurgedRecords& p) {
  const std::vector<std::uint32_t>& gone = p.indices;
  std::uint32_t bit = removedBit(p.table);
  renumberAll(d, p.table, [&](std::uint32_t i) -> std::uint32_t {
    if ((i & bit) != 0) return i;
    auto at = std::lower_bound(gone.begin(), gone.end(), i);
    if (at != gone.end() && *at == i) return i | bit;
    return i - static_cast<std::uint32_t>(at - gone.begin());
  });
  switch (p.table) {
    case PurgedTable::Layers:
      p.layers = d.layers().remove(gone);
      break;
    case PurgedTable::Linetypes:
      p.linetypes = d.linetypes().remove(gone);
      break;
    case PurgedTable::Styles:
      p.styles = d.styles().remove(gone);
      break;
    case PurgedTable::Blocks:
      p.blocks = d.blocks().remove(gone);
      break;
  }
}

void restoreRecords(Drawing& d, PurgedRecords& p) {
  const std::vector<std::uint32_t>& gone = p.indices;
  switch (p.table) {
    case PurgedTable::Layers:
      d.layers().restore(gone, std::move(p.layers));
      break;
    case PurgedTable::Linetypes:
      d.linetypes().restore(gone, std::move(p.linetypes));
      break;
    case PurgedTable::Styles:
      d.styles().restore(gone, std::move(p.styles));
      break;
    case PurgedTable::Blocks:
      d.blocks().restore(gone, std::move(p.blocks));
      break;
  }
  p.layers.clear();
  p.linetypes.clear();
  p.styles.clear();
  p.blocks.clear();
  // The records that stayed, by their index now: where each was before.
  std::vector<std::uint32_t> stayed;
  std::size_t total = tableSize(d, p.table);
  for (std::uint32_t i = 0, next = 0; i < total; ++i) {
    if (next < gone.size() && gone[next] == i)
      ++next;
    else
      stayed.push_back(i);
  }
  std::uint32_t bit = removedBit(p.table);
  renumberAll(d, p.table, [&](std::uint32_t i) -> std::uint32_t {
    if ((i & bit) != 0) return i & ~bit;
    return i < stayed.size() ? stayed[i] : i;
  });
}

}  // namespace standin
