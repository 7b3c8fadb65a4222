// Transforming a selection: copies made aside first, so that a result out of range changes
// nothing, then put in the entities' places or added after them.
#include "selection_transforms.h"

#include "curve_entities.h"
#include "finite_entities.h"

namespace standin::commands {
namespace {

// The chosen entities transformed under `t` into a list aside, a block
// reference with its attributes; `first[k]` is where chosen[k]'s copies
// start. False, said and nothing made, when a copy would not be finite.
struct Transformed {
  EntityList copies;
  std::vector<std::size_t> first;
};
bool transformAside(CommandContext& c, const std::vector<std::uint32_t>& chosen, const Transform& t,
                    Transformed& out) {
  for (std::uint32_t i : chosen) {
    out.first.push_back(out.copies.size());
    addTransformed(out.copies, modelSpace(), i, t);
  }
  out.first.push_back(out.copies.size());
  if (entitiesAreFinite(out.copies)) return true;
  refuseOutOfRange(c);
  return false;
}

}  // namespace

void transformInPlace(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                      const Transform& t) {
  Transformed moved;
  if (!transformAside(c, chosen, t, moved)) return;
  std::vector<std::uint32_t> changed;
  for (std::size_t k = 0; k < chosen.size(); ++k) {
    if (moved.first[k] == moved.first[k + 1]) continue;  // a dimension stays as it is
    for (std::size_t j = moved.first[k]; j < moved.first[k + 1]; ++j)
      modelSpace().overwrite(chosen[k] + (j - moved.first[k]), moved.copies, j);
    changed.push_back(chosen[k]);
  }
  lisp::previousSelection() = changed;
}

bool addTransformedCopies(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                          const Transform& t) {
  return addTransformedCopies(c, chosen, std::vector<Transform>{t});
}

bool addTransformedCopies(CommandContext& c, const std::vector<std::uint32_t>& chosen,
                          const std::vector<Transform>& placements) {
  std::vector<Transformed> all(placements.size());
  for (std::size_t k = 0; k < placements.size(); ++k)
    if (!transformAside(c, chosen, placements[k], all[k])) return false;
  for (const Transformed& copied : all)
    for (std::size_t j = 0; j < copied.copies.size(); ++j) modelSpace().addCopy(copied.copies, j);
  return true;
}

}  // namespace standin::commands
