// -BLOCK, which defines a block from a selection and erases it as the host
// does, and REGION, which needs the host's solid modeller.
#include <string>
#include <type_traits>
#include <vector>

#include "command_table.h"
#include "entity_transform.h"
#include "undo_log.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

// The characters a symbol name cannot hold, as the host's tables say.
bool validBlockName(const std::wstring& name) {
  if (name.empty() || name.size() > 255 || name[0] == L'*') return false;
  return name.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

void listBlocks(CommandContext& c) {
  Reply r = c.text(L"Enter block(s) to list <*>: ");
  std::wstring pattern = r.kind == Kind::Text && !r.text.empty() ? upperName(r.text) : L"*";
  const NameTable<Block>& blocks = Drawing::current().blocks();
  c.say(L"Defined blocks.");
  std::size_t shown = 0;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (!b.defined || b.name.empty() || b.name[0] == L'*') continue;
    if (pattern != L"*" && upperName(b.name) != pattern) continue;
    c.say(L"  \"" + b.name + L"\"");
    ++shown;
  }
  c.say(L"User      External   Dependent    Unnamed\nBlocks     References  Blocks     Blocks\n" +
        std::to_wstring(shown) + L"          0          0          0");
}

// Whether the chosen entities show the block `index` (its own
// definition in itself), directly or through the blocks they show.
bool shows(const EntityList& list, const std::vector<std::uint32_t>& chosen, std::uint32_t index,
           int depth = 0) {
  if (depth > 64) return true;
  const NameTable<Block>& blocks = Drawing::current().blocks();
  for (std::uint32_t i : chosen) {
    bool found = false;
    list.visitAt(i, [&](const auto& e) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, Insert>) {
        if (e.block == index) {
          found = true;
        } else if (e.block < blocks.size()) {
          const EntityList& inner = blocks[e.block].entities;
          std::vector<std::uint32_t> all;
          for (std::size_t k = 0; k < inner.size(); ++k)
            all.push_back(static_cast<std::uint32_t>(k));
          found = shows(inner, all, index, depth + 1);
        }
      }
    });
    if (found) return true;
  }
  return false;
}

void block(CommandContext& c) {
  NameTable<Block>& blocks = Drawing::current().blocks();
  std::wstring name;
  for (;;) {
    Reply r = c.text(L"Enter block name or [?]: ");
    if (r.kind != Kind::Text || r.text.empty()) return;
    if (r.text == L"?") {
      listBlocks(c);
      continue;
    }
    if (!validBlockName(r.text)) {
      c.refuse(L"Invalid block name.");
      continue;
    }
    name = r.text;
    break;
  }
  std::optional<std::uint32_t> existing = blocks.find(name);
  if (existing && blocks[*existing].defined) {
    Reply yes = c.keyword(
        L"Block \"" + blocks[*existing].name + L"\" already exists. Redefine it? [Yes/No] <N>: ",
        L"Yes No");
    if (yes.kind != Kind::Text || yes.text != L"Yes") return;
  }
  Reply base = c.point(L"Specify insertion base point or [Annotative]: ", L"Annotative");
  while (base.kind == Kind::Text) {
    c.refuse(L"The console makes no annotative blocks.");
    base = c.point(L"Specify insertion base point or [Annotative]: ", L"Annotative");
  }
  if (base.kind != Kind::Point) return;
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) {
    c.refuse(L"No objects selected.");
    return;
  }
  if (existing && shows(modelSpace(), chosen, *existing)) {
    c.refuse(L"Block \"" + blocks[*existing].name + L"\" references itself.");
    return;
  }
  // The entities keep their coordinates; the base point is the block's.
  Block made;
  made.name = existing ? blocks[*existing].name : name;
  made.base = base.point;
  made.defined = true;
  for (std::uint32_t i : chosen)
    if (!addTransformed(made.entities, modelSpace(), i, Transform{}))
      made.entities.addCopy(modelSpace(), i);
  std::uint32_t index = existing ? *existing : blocks.intern(name);
  Block before = std::move(blocks[index]);
  blocks[index] = std::move(made);
  if (existing) undoLog().blockReplaced(index, std::move(before));
  for (std::uint32_t i : chosen) modelSpace().setErased(i, true);
}

void region(CommandContext& c) {
  c.selection();
  c.refuse(
      L"REGION needs the host's solid modeler, which the console does not have: "
      L"0 regions created.");
}

}  // namespace

void addBlockCommands(CommandTable& table) {
  table.add(L"-BLOCK", block, {L"BLOCK", L"-B", L"B", L"BMAKE"});
  table.add(L"REGION", region, {L"REG"});
}

}  // namespace standin::commands
