// The drawing's entities and tables from LISP: entlast entnext entdel
// tblnext tblsearch (making and changing entities and selection sets are
// beside this).
#include <array>
#include <cstdint>

#include "activex.h"
#include "builtins.h"
#include "drawing_values.h"
#include "host_api.h"
#include "result_buffers.h"

namespace standin::lisp {
namespace {

// Where tblnext goes on in each table: the index of the next record.
std::array<std::size_t, 5> tableCursors{};

Drawing& drawing() { return Drawing::current(); }

// The first entity of the container at or after `from` that is not erased.
ValuePtr firstFrom(std::uint32_t container, std::size_t from) {
  const EntityList* list = containerOf(drawing(), container);
  if (list == nullptr) return nullptr;
  for (std::size_t i = from; i < list->size(); ++i)
    if (!list->erased(i)) return makeEntityName(container, static_cast<std::uint32_t>(i));
  return nullptr;
}

ValuePtr entlast(Interpreter&, const Arguments&) {
  const EntityList& modelSpace = drawing().modelSpace();
  for (std::size_t i = modelSpace.size(); i-- > 0;)
    if (!modelSpace.erased(i) && !isAttribute(modelSpace, i))
      return makeEntityName(kModelSpace, static_cast<std::uint32_t>(i));
  return nullptr;
}

// (entnext [NAME]): the first entity, or the one after NAME: a polyline's
// vertices and SEQEND, and a block reference's attributes and SEQEND, come
// after it before the next main entity.
ValuePtr entnext(Interpreter&, const Arguments& args) {
  if (args.empty() || !args[0]) return firstFrom(kModelSpace, 0);
  const EntityName& name = entityNameValue(args[0]);
  const EntityList* list = containerOf(drawing(), name.container);
  if (list == nullptr || name.index >= list->size()) return nullptr;
  // A block reference's attributes come after it, then its SEQEND.
  if (name.part == 0 && followedByAttributes(*list, name.index))
    return makeEntityName(name.container, name.index + 1);
  if (name.part == 0 && isAttribute(*list, name.index) && !isAttribute(*list, name.index + 1))
    return makeEntityName(name.container,
                          static_cast<std::uint32_t>(attributeOwner(*list, name.index)), 1);
  if (name.part == 1 && followedByAttributes(*list, name.index)) {
    std::size_t after = name.index + 1;
    while (isAttribute(*list, after)) ++after;
    return firstFrom(name.container, after);
  }
  if (name.part < partsOf(*list, name.index))
    return makeEntityName(name.container, name.index, name.part + 1);
  return firstFrom(name.container, std::size_t{name.index} + 1);
}

// (entdel NAME): erases a main entity of model space, or brings back one
// erased before; NAME either way. nil for anything else.
ValuePtr entdel(Interpreter&, const Arguments& args) {
  const EntityName& name = entityNameValue(args[0]);
  EntityList& modelSpace = drawing().modelSpace();
  if (name.container != kModelSpace || name.part != 0 || name.index >= modelSpace.size())
    return nullptr;
  modelSpace.setErased(name.index, !modelSpace.erased(name.index));
  return args[0];
}

// (tblnext TABLE [REWIND]).
ValuePtr tblnext(Interpreter&, const Arguments& args) {
  Table table = tableNamed(stringValue(args[0]));
  if (table == Table::Empty) return nullptr;
  std::size_t& cursor = tableCursors[static_cast<std::size_t>(table)];
  if (args.size() == 2 && args[1]) cursor = 0;
  std::size_t size = tableSize(drawing(), table);
  while (cursor < size && !tableShows(drawing(), table, cursor)) ++cursor;
  if (cursor >= size) return nullptr;
  return tableEntry(drawing(), table, cursor++);
}

// (tblsearch TABLE NAME [SETNEXT]): SETNEXT makes tblnext go on after it.
ValuePtr tblsearch(Interpreter&, const Arguments& args) {
  Table table = tableNamed(stringValue(args[0]));
  const std::wstring& name = stringValue(args[1]);
  if (table == Table::Empty) return nullptr;
  std::optional<std::size_t> found = tableFind(drawing(), table, name);
  if (!found) return nullptr;
  if (args.size() == 3 && args[2]) tableCursors[static_cast<std::size_t>(table)] = *found + 1;
  return tableEntry(drawing(), table, *found);
}

}  // namespace

void addDrawingFunctions(Interpreter& lisp) {
  tableCursors.fill(0);
  lisp.defineBuiltin(L"ENTLAST", entlast, 0, 0);
  lisp.defineBuiltin(L"ENTNEXT", entnext, 0, 1);
  lisp.defineBuiltin(L"ENTDEL", entdel, 1, 1);
  lisp.defineBuiltin(L"TBLNEXT", tblnext, 1, 2);
  lisp.defineBuiltin(L"TBLSEARCH", tblsearch, 2, 3);
  addSelectionSetFunctions(lisp);
  addDrawingEditFunctions(lisp);
  addActiveXFunctions(lisp);
}

}  // namespace standin::lisp
