// -PURGE: unused blocks, layers, linetypes and text styles taken out of
// the drawing by name, each verified or not, as one step UNDO takes back.
#include <string>
#include <vector>

#include "command_table.h"
#include "table_purge.h"
#include "undo_log.h"
#include "wildcard.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

struct TableWords {
  PurgedTable table;
  const wchar_t* one;   // "block"
  const wchar_t* many;  // "blocks"
};
constexpr TableWords kTables[] = {
    {PurgedTable::Blocks, L"block", L"blocks"},
    {PurgedTable::Layers, L"layer", L"layers"},
    {PurgedTable::Linetypes, L"linetype", L"linetypes"},
    {PurgedTable::Styles, L"text style", L"text styles"},
};

const std::wstring& recordName(const Drawing& d, PurgedTable t, std::uint32_t i) {
  switch (t) {
    case PurgedTable::Layers:
      return d.layers()[i].name;
    case PurgedTable::Linetypes:
      return d.linetypes()[i].name;
    case PurgedTable::Styles:
      return d.styles()[i].name;
    case PurgedTable::Blocks:
      break;
  }
  return d.blocks()[i].name;
}

bool matches(const std::wstring& name, const std::wstring& patterns) {
  return lisp::wildcardMatch(name, patterns, true);
}

// One table's unused records by the names, said as the host says them;
// taken out at once, so that the next table sees what these used freed.
void purgeTable(CommandContext& c, const TableWords& words, const std::wstring& names, bool verify,
                std::vector<PurgedRecords>& done) {
  Drawing& d = Drawing::current();
  PurgedRecords p;
  p.table = words.table;
  for (std::uint32_t i : unusedRecords(d, words.table)) {
    const std::wstring& name = recordName(d, words.table, i);
    bool anonymous = !name.empty() && name[0] == L'*';
    if (!anonymous && !matches(name, names)) continue;
    if (verify && !anonymous) {
      Reply yes = c.keyword(
          L"Purge " + std::wstring(words.one) + L" \"" + name + L"\"? [Yes/No] <N>: ", L"Yes No");
      if (yes.kind != Kind::Text || yes.text != L"Yes") continue;
    }
    if (!anonymous) c.say(L"Deleting " + std::wstring(words.one) + L" \"" + name + L"\".");
    p.indices.push_back(i);
  }
  std::size_t named = 0;
  for (std::uint32_t i : p.indices) {
    const std::wstring& name = recordName(d, words.table, i);
    if (name.empty() || name[0] != L'*') ++named;
  }
  if (named == 0)
    c.say(L"No unreferenced " + std::wstring(words.many) + L" found.");
  else
    c.say(std::to_wstring(named) + L" " + (named == 1 ? words.one : words.many) + L" deleted.");
  if (p.indices.empty()) return;
  purgeRecords(d, p);
  done.push_back(std::move(p));
}

void purge(CommandContext& c) {
  Reply type = c.keyword(
      L"Enter type of unused objects to purge "
      L"[Blocks/DEtailviewstyles/Dimstyles/Groups/LAyers/LTypes/MAterials/MUltileaderstyles/"
      L"Plotstyles/SHapes/textSTyles/Mlinestyles/SEctionviewstyles/Tablestyles/Visualstyles/"
      L"Regapps/Zero-length geometry/Empty text objects/Orphaned data/All]: ",
      L"Blocks DEtailviewstyles Dimstyles Groups LAyers LTypes MAterials MUltileaderstyles "
      L"Plotstyles SHapes textSTyles Mlinestyles SEctionviewstyles Tablestyles Visualstyles "
      L"Regapps Zero-length Empty Orphaned All");
  if (type.kind != Kind::Text) return;
  std::vector<const TableWords*> tables;
  if (type.text == L"All")
    for (const TableWords& w : kTables) tables.push_back(&w);
  if (type.text == L"Blocks") tables.push_back(&kTables[0]);
  if (type.text == L"LAyers") tables.push_back(&kTables[1]);
  if (type.text == L"LTypes") tables.push_back(&kTables[2]);
  if (type.text == L"textSTyles") tables.push_back(&kTables[3]);
  if (type.text == L"Zero-length" || type.text == L"Empty" || type.text == L"Orphaned" ||
      type.text == L"Regapps") {
    c.refuse(L"The console purges blocks, layers, linetypes and text styles only.");
    return;
  }
  Reply names = c.text(L"Enter name(s) to purge <*>: ");
  std::wstring patterns = names.kind == Kind::Text && !names.text.empty() ? names.text : L"*";
  Reply verify = c.keyword(L"Verify each name to be purged? [Yes/No] <Y>: ", L"Yes No");
  bool each = verify.kind != Kind::Text || verify.text == L"Yes";
  if (tables.empty()) {  // what the drawing keeps none of
    c.say(L"No unreferenced objects found.");
    return;
  }
  undoLog().purging();
  std::vector<PurgedRecords> done;
  for (const TableWords* w : tables) purgeTable(c, *w, patterns, each, done);
  if (!done.empty()) undoLog().purged(std::move(done));
}

}  // namespace

void addPurgeCommand(CommandTable& table) {
  table.add(L"-PURGE", purge, {L"PURGE", L"-PU", L"PU"});
}

}  // namespace standin::commands
