// CHPROP and CHANGE's Properties: a selection's colour, layer and
// linetype, changed in place; what changed is the previous selection.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "answer_parsing.h"
#include "answers.h"
#include "command_table.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

// The properties asked for, each set only when given.
struct Change {
  std::optional<std::int16_t> colour;
  std::optional<std::uint32_t> layer;
  std::optional<std::uint16_t> linetype;
};

// Asks "Enter property to change" until Enter; a value refused is said
// and leaves that property as it was.
void askChange(CommandContext& c, Change& change) {
  Drawing& d = Drawing::current();
  for (;;) {
    Reply option = c.keyword(
        L"Enter property to change "
        L"[Color/LAyer/LType/ltScale/LWeight/Thickness/TRansparency/Material/PLotstyle]: ",
        L"Color LAyer LType ltScale LWeight Thickness TRansparency Material PLotstyle");
    if (option.kind != Kind::Text) return;
    if (option.text == L"Color") {
      Reply colour = c.text(L"New color [Truecolor/COlorbook] <BYLAYER>: ");
      std::wstring word = colour.kind == Kind::Text ? lisp::upperText(colour.text) : L"";
      if (word.empty() || word == L"BYLAYER")
        change.colour = kColourByLayer;
      else if (word == L"BYBLOCK")
        change.colour = 0;
      else if (std::optional<std::int16_t> n = colourNumber(word))
        change.colour = *n;
      else
        c.refuse(L"Invalid color.");
    } else if (option.text == L"LAyer") {
      Reply name = c.text(L"Enter new layer name <" + currentLayer() + L">: ");
      std::wstring wanted =
          name.kind == Kind::Text && !name.text.empty() ? name.text : currentLayer();
      if (std::optional<std::uint32_t> found = d.layers().find(wanted))
        change.layer = *found;
      else
        c.refuse(L"Cannot find layer " + wanted + L".");
    } else if (option.text == L"LType") {
      Reply name = c.text(L"Enter new linetype name <ByLayer>: ");
      std::wstring wanted = name.kind == Kind::Text && !name.text.empty() ? name.text : L"BYLAYER";
      if (std::optional<std::uint32_t> found = d.linetypes().find(wanted))
        change.linetype = static_cast<std::uint16_t>(*found);
      else
        c.refuse(L"Linetype " + wanted + L" not found.  Use the LINETYPE command to load it.");
    } else {
      c.refuse(L"The console changes the color, layer and linetype only.");
    }
  }
}

// In place: each entity keeps its name. A dimension is left alone, its
// groups being the file's own.
void applyChange(const std::vector<std::uint32_t>& chosen, const Change& change) {
  EntityList& list = Drawing::current().modelSpace();
  std::vector<std::uint32_t> changed;
  for (std::uint32_t i : chosen) {
    bool dimension = false;
    list.visitAt(i, [&](const auto& e) {
      dimension = std::is_same_v<std::decay_t<decltype(e)>, Dimension>;
    });
    if (dimension) continue;
    EntityProperties p = list.properties(i);
    if (change.colour) p.colour = *change.colour;
    if (change.layer) p.layer = *change.layer;
    if (change.linetype) p.linetype = *change.linetype;
    list.setProperties(i, p);
    changed.push_back(i);
  }
  lisp::previousSelection() = changed;
}

void chprop(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Change change;
  askChange(c, change);
  if (change.colour || change.layer || change.linetype) applyChange(chosen, change);
}

// Only the Properties path: the change point moves nothing here.
void change(CommandContext& c) {
  std::vector<std::uint32_t> chosen = c.selection();
  if (chosen.empty()) return;
  Reply what = c.point(L"Specify change point or [Properties]: ", L"Properties");
  if (what.kind != Kind::Text) {
    if (what.kind == Kind::Point) c.refuse(L"The console changes properties only.");
    return;
  }
  Change properties;
  askChange(c, properties);
  if (properties.colour || properties.layer || properties.linetype) applyChange(chosen, properties);
}

}  // namespace

void addPropertyCommands(CommandTable& table) {
  table.add(L"CHPROP", chprop, {});
  table.add(L"CHANGE", change, {L"-CHANGE", L"CH"});
}

}  // namespace standin::commands
