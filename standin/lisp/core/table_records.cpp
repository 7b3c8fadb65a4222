// Table records as the host's association lists: what tblnext and
// tblsearch return, and how a table is found by its name.
#include <cmath>
#include <cstdint>

#include "angles.h"
#include "association_groups.h"
#include "builtins.h"
#include "drawing_values.h"
#include "printer.h"

namespace standin::lisp {

Table tableNamed(const std::wstring& name) {
  std::wstring upper;
  for (wchar_t c : name) upper.push_back(upperOf(c));
  if (upper == L"LAYER") return Table::Layer;
  if (upper == L"LTYPE") return Table::Linetype;
  if (upper == L"STYLE") return Table::Style;
  if (upper == L"BLOCK") return Table::Block;
  if (upper == L"APPID") return Table::Appid;
  for (const wchar_t* empty : {L"DIMSTYLE", L"UCS", L"VIEW", L"VPORT"})
    if (upper == empty) return Table::Empty;
  throw LispError{L"bad argument value: AutoCAD table name: " + printed(makeString(name), true)};
}

std::size_t tableSize(const Drawing& drawing, Table table) {
  switch (table) {
    case Table::Layer:
      return drawing.layers().size();
    case Table::Linetype:
      return drawing.linetypes().size();
    case Table::Style:
      return drawing.styles().size();
    case Table::Block:
      return drawing.blocks().size();
    case Table::Appid:
      return drawing.extras.applicationCount();
    case Table::Empty:
      break;
  }
  return 0;
}

bool tableShows(const Drawing& drawing, Table table, std::size_t index) {
  if (table == Table::Linetype) return index != kByLayer && index != kByBlock;
  if (table == Table::Block) return drawing.blocks()[index].defined;
  return true;
}

std::optional<std::size_t> tableFind(const Drawing& drawing, Table table,
                                     const std::wstring& name) {
  std::optional<std::uint32_t> found;
  switch (table) {
    case Table::Layer:
      found = drawing.layers().find(name);
      break;
    case Table::Linetype:
      found = drawing.linetypes().find(name);
      break;
    case Table::Style:
      found = drawing.styles().find(name);
      break;
    case Table::Block:
      found = drawing.blocks().find(name);
      break;
    case Table::Appid:
      found = drawing.extras.findApplication(name);
      break;
    case Table::Empty:
      break;
  }
  if (!found || !tableShows(drawing, table, *found)) return std::nullopt;
  return *found;
}

ValuePtr tableEntry(const Drawing& drawing, Table table, std::size_t index) {
  Groups g;
  switch (table) {
    case Table::Layer: {
      const Layer& layer = drawing.layers()[index];
      g.text(0, L"LAYER");
      g.text(2, layer.name);
      g.integer(70, layer.flags);
      g.integer(62, layer.colour);
      g.text(6, drawing.linetypes()[layer.linetype].name);
      break;
    }
    case Table::Linetype: {
      const Linetype& linetype = drawing.linetypes()[index];
      g.text(0, L"LTYPE");
      g.text(2, linetype.name);
      g.integer(70, 0);
      g.text(3, linetype.description);
      g.integer(72, 65);  // 'A', the only alignment
      g.integer(73, static_cast<std::int32_t>(linetype.pattern.size()));
      double total = 0;
      for (double element : linetype.pattern) total += std::fabs(element);
      g.real(40, total);
      for (double element : linetype.pattern) {
        g.real(49, element);
        g.integer(74, 0);
      }
      break;
    }
    case Table::Style: {
      const TextStyle& style = drawing.styles()[index];
      g.text(0, L"STYLE");
      g.text(2, style.name);
      g.integer(70, style.flags);
      g.real(40, style.fixedHeight);
      g.real(41, style.widthFactor);
      g.real(50, radiansOf(style.obliqueAngle));  // kept in degrees, as files hold it
      g.integer(71, style.generation);
      g.text(3, style.font);
      g.text(4, style.bigFont);
      break;
    }
    case Table::Block: {
      const Block& block = drawing.blocks()[index];
      g.text(0, L"BLOCK");
      g.text(2, block.name);
      g.integer(70, 0);
      g.point(10, block.base);
      if (block.entities.size() != 0)
        g.add(-2, makeEntityName(static_cast<std::uint32_t>(index + 1), 0));
      break;
    }
    case Table::Appid:
      g.text(0, L"APPID");
      g.text(2, drawing.extras.applicationName(index));
      g.integer(70, 0);
      break;
    case Table::Empty:
      return nullptr;
  }
  return g.list();
}

}  // namespace standin::lisp
