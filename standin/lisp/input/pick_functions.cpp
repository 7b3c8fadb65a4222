// Picking from the drawing at the prompt: entsel and nentsel, through block
// references and dimensions to what their blocks draw. A pick is a point answered; the
// entity nearest to it within PICKBOX drawing units is the one picked.
#include <cmath>

#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"
#include "entity_geometry.h"

namespace standin::lisp {
namespace {

std::wstring promptOf(const Arguments& args) {
  if (args.empty() || !args[0]) return L"Select object: ";
  return stringValue(args[0]);
}

ValuePtr entsel(Interpreter& lisp, const Arguments& args) {
  std::wstring prompt = promptOf(args);
  TypedAnswers typed(lisp);
  Asker::Pick pick = Asker(lisp, typed, takeInputRules()).pick(prompt);
  if (pick.reply.kind == Reply::Kind::Text) return makeString(pick.reply.text);
  if (!pick.index) return nullptr;
  return makeList({makeEntityName(kModelSpace, *pick.index), pointValue(pick.point)});
}

// An entity picked inside a block reference: the block's own entity, with
// the reference's transformation (rows: its x, y and z axes and where the
// block's origin lands) and the reference that holds it.
ValuePtr nestedPick(const Drawing& drawing, std::uint32_t index, const Insert& insert,
                    const Point3& p) {
  const Block& block = drawing.blocks()[insert.block];
  double c = std::cos(insert.rotation);
  double s = std::sin(insert.rotation);
  double dx = p.x - insert.insertion.x;
  double dy = p.y - insert.insertion.y;
  Point3 local{(c * dx + s * dy) / insert.xScale + block.base.x,
               (-s * dx + c * dy) / insert.yScale + block.base.y, p.z};
  std::optional<std::size_t> inner =
      pickNearest(block.entities, local, pickAperture() / std::fabs(insert.xScale));
  if (!inner) return nullptr;
  auto row = [](double a, double b, double d) {
    return makeList({makeReal(a), makeReal(b), makeReal(d)});
  };
  double bx = block.base.x * insert.xScale;
  double by = block.base.y * insert.yScale;
  ValuePtr matrix = makeList({row(insert.xScale * c, insert.xScale * s, 0),
                              row(-insert.yScale * s, insert.yScale * c, 0), row(0, 0, 1),
                              row(insert.insertion.x - (c * bx - s * by),
                                  insert.insertion.y - (s * bx + c * by), insert.insertion.z)});
  return makeList({makeEntityName(insert.block + 1, static_cast<std::uint32_t>(*inner)),
                   pointValue(p), matrix, makeList({makeEntityName(kModelSpace, index)})});
}

// An entity of a dimension's block, which holds its lines, arrows and text
// where they stand, but for the block's base.
ValuePtr nestedDimensionPick(const Drawing& drawing, std::uint32_t index, const Dimension& dim,
                             const Point3& p) {
  if (dim.block == kNoBlock || dim.block >= drawing.blocks().size()) return nullptr;
  const Block& block = drawing.blocks()[dim.block];
  Point3 local{p.x + block.base.x, p.y + block.base.y, p.z};
  std::optional<std::size_t> inner = pickNearest(block.entities, local, pickAperture());
  if (!inner) return nullptr;
  auto row = [](double a, double b, double d) {
    return makeList({makeReal(a), makeReal(b), makeReal(d)});
  };
  ValuePtr matrix = makeList(
      {row(1, 0, 0), row(0, 1, 0), row(0, 0, 1), row(-block.base.x, -block.base.y, -block.base.z)});
  return makeList({makeEntityName(dim.block + 1, static_cast<std::uint32_t>(*inner)), pointValue(p),
                   matrix, makeList({makeEntityName(kModelSpace, index)})});
}

ValuePtr nentsel(Interpreter& lisp, const Arguments& args) {
  std::wstring prompt = promptOf(args);
  TypedAnswers typed(lisp);
  Asker::Pick pick = Asker(lisp, typed, takeInputRules()).pick(prompt);
  if (pick.reply.kind == Reply::Kind::Text) return makeString(pick.reply.text);
  if (!pick.index) return nullptr;
  const Drawing& drawing = Drawing::current();
  ValuePtr nested;
  drawing.modelSpace().visitAt(*pick.index, [&](const auto& e) {
    using T = std::decay_t<decltype(e)>;
    if constexpr (std::is_same_v<T, Insert>)
      nested = nestedPick(drawing, *pick.index, e, pick.point);
    if constexpr (std::is_same_v<T, Dimension>)
      nested = nestedDimensionPick(drawing, *pick.index, e, pick.point);
  });
  if (nested) return nested;
  return makeList({makeEntityName(kModelSpace, *pick.index), pointValue(pick.point)});
}

}  // namespace

void addPickFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ENTSEL", entsel, 0, 1);
  lisp.defineBuiltin(L"NENTSEL", nentsel, 0, 1);
}

}  // namespace standin::lisp
