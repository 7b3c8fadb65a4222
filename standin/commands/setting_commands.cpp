// The commands that set things rather than draw: -LAYER, -LINETYPE,
// -OSNAP, the display commands (accepted, there is no screen), QSAVE,
// SAVEAS and QUIT.
#include <filesystem>
#include <string>
#include <vector>

#include "command_table.h"
#include "drawing_files.h"
#include "host_api.h"
#include "locale_text.h"
#include "system_variables.h"
#include "wildcard.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;

// Layer names cannot hold these, nor be empty.
bool validName(const std::wstring& name) {
  if (name.empty() || name.size() > 255) return false;
  return name.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

std::vector<std::wstring> splitList(const std::wstring& text) {
  std::vector<std::wstring> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t comma = text.find(L',', start);
    std::wstring part =
        text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
    if (!part.empty()) out.push_back(part);
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  return out;
}

// The layers a name list names, wildcards allowed; Enter: the current one.
std::vector<std::uint32_t> layersNamed(CommandContext& c, const std::wstring& prompt) {
  Reply names = c.text(prompt);
  NameTable<Layer>& layers = Drawing::current().layers();
  std::wstring list = names.kind == Kind::Text && !names.text.empty() ? names.text : currentLayer();
  std::vector<std::uint32_t> out;
  for (const std::wstring& pattern : splitList(list)) {
    bool any = false;
    for (std::size_t i = 0; i < layers.size(); ++i)
      if (lisp::wildcardMatch(layers[i].name, pattern, true)) {
        out.push_back(static_cast<std::uint32_t>(i));
        any = true;
      }
    if (!any) c.refuse(L"No matching layer names found.");
  }
  return out;
}

void layer(CommandContext& c) {
  NameTable<Layer>& layers = Drawing::current().layers();
  c.say(L"Current layer:  \"" + currentLayer() + L"\"");
  for (;;) {
    Reply option = c.keyword(L"Enter an option [?/Make/Set/New/ON/OFF/Color/Ltype/Freeze/Thaw]: ",
                             L"? Make Set New ON OFF Color Ltype Freeze Thaw");
    if (option.kind != Kind::Text) return;
    const std::wstring& o = option.text;
    if (o == L"?") {
      for (std::size_t i = 0; i < layers.size(); ++i) c.say(L"  " + layers[i].name);
    } else if (o == L"Make" || o == L"New") {
      Reply name = o == L"Make" ? c.text(L"Enter name for new layer (becomes the current layer) <" +
                                         currentLayer() + L">: ")
                                : c.text(L"Enter name list for new layer(s): ");
      if (name.kind != Kind::Text || name.text.empty()) continue;
      for (const std::wstring& n : splitList(name.text)) {
        if (!validName(n)) {
          c.refuse(L"Invalid layer name.");
          continue;
        }
        std::uint32_t index = layers.intern(n);
        if (o == L"Make") {
          layers[index].flags &= ~1;  // the current layer is thawed
          setCurrentLayer(layers[index].name);
        }
      }
    } else if (o == L"Set") {
      Reply name = c.text(L"Enter layer name to make current or <select object>: ");
      if (name.kind != Kind::Text || name.text.empty()) continue;
      std::optional<std::uint32_t> found = layers.find(name.text);
      if (!found)
        c.refuse(L"Cannot find layer \"" + name.text + L"\".");
      else if (layers[*found].flags & 1)
        c.refuse(L"Cannot set frozen layer \"" + layers[*found].name + L"\" current.");
      else
        setCurrentLayer(layers[*found].name);
    } else if (o == L"ON" || o == L"OFF") {
      for (std::uint32_t i : layersNamed(
               c, o == L"ON" ? L"Enter name list of layer(s) to turn On: "
                             : L"Enter name list of layer(s) to turn off or <select objects>: ")) {
        std::int16_t colour =
            layers[i].colour < 0 ? static_cast<std::int16_t>(-layers[i].colour) : layers[i].colour;
        layers[i].colour = o == L"ON" ? colour : static_cast<std::int16_t>(-colour);
      }
    } else if (o == L"Freeze" || o == L"Thaw") {
      bool freeze = o == L"Freeze";
      for (std::uint32_t i :
           layersNamed(c, freeze ? L"Enter name list of layer(s) to freeze or <select objects>: "
                                 : L"Enter name list of layer(s) to thaw: ")) {
        if (freeze && lisp::upperText(layers[i].name) == lisp::upperText(currentLayer())) {
          c.refuse(L"Cannot freeze layer \"" + layers[i].name + L"\".  It is the CURRENT layer.");
          continue;
        }
        if (freeze)
          layers[i].flags |= 1;
        else
          layers[i].flags &= ~1;
      }
    } else if (o == L"Color") {
      Reply colour = c.text(L"New color [Truecolor/COlorbook] : ");
      std::optional<std::int16_t> number =
          colour.kind == Kind::Text ? colourNumber(colour.text) : std::nullopt;
      if (!number) {
        c.refuse(L"Invalid color.");
        continue;
      }
      for (std::uint32_t i :
           layersNamed(c, L"Enter name list of layer(s) for color " + std::to_wstring(*number) +
                              L" <" + currentLayer() + L">: "))
        layers[i].colour = layers[i].colour < 0 ? static_cast<std::int16_t>(-*number) : *number;
    } else if (o == L"Ltype") {
      Reply name = c.text(L"Enter a loaded linetype name or [?] <Continuous>: ");
      std::wstring wanted =
          name.kind == Kind::Text && !name.text.empty() ? name.text : L"CONTINUOUS";
      std::optional<std::uint32_t> linetype = Drawing::current().linetypes().find(wanted);
      if (!linetype || *linetype == kByLayer || *linetype == kByBlock) {
        c.refuse(L"Linetype " + wanted + L" not found.  Use the LINETYPE command to load it.");
        continue;
      }
      for (std::uint32_t i : layersNamed(c, L"Enter name list of layer(s) for linetype \"" +
                                                wanted + L"\" <" + currentLayer() + L">: "))
        layers[i].linetype = static_cast<std::uint16_t>(*linetype);
    }
  }
}

// Load finds only the drawing's own linetypes: there is no linetype file.
void linetype(CommandContext& c) {
  c.say(L"Current line type: \"ByLayer\"");
  for (;;) {
    Reply option = c.keyword(L"Enter an option [?/Create/Load/Set]: ", L"? Create Load Set");
    if (option.kind != Kind::Text) return;
    if (option.text == L"?") {
      const NameTable<Linetype>& types = Drawing::current().linetypes();
      for (std::size_t i = kContinuous; i < types.size(); ++i) c.say(L"  " + types[i].name);
    } else if (option.text == L"Load") {
      Reply names = c.text(L"Enter linetype(s) to load: ");
      if (names.kind != Kind::Text) continue;
      for (const std::wstring& n : splitList(names.text)) {
        if (Drawing::current().linetypes().find(n))
          c.say(L"Linetype " + n + L" is already loaded.");
        else
          c.refuse(L"Linetype " + n + L" not found.");
      }
    } else if (option.text == L"Set") {
      c.text(L"Specify linetype name or [?] <ByLayer>: ");
    } else {
      c.refuse(L"The console makes no linetypes.");
    }
  }
}

// -OSNAP: the running object snaps, as OSMODE's bits.
void osnap(CommandContext& c) {
  Reply list = c.text(L"Enter list of object snap modes: ");
  if (list.kind != Kind::Text) return;
  struct Mode {
    const wchar_t* name;
    int bit;
  };
  static const Mode modes[] = {{L"END", 1},   {L"MID", 2},   {L"CEN", 4},  {L"NOD", 8},
                               {L"QUA", 16},  {L"INT", 32},  {L"INS", 64}, {L"PER", 128},
                               {L"TAN", 256}, {L"NEA", 512}, {L"NON", 0},  {L"OFF", 0}};
  int bits = 0;
  for (std::wstring word : splitList(list.text)) {
    word = CommandTable::bareName(word).substr(0, 3);
    bool known = false;
    for (const Mode& m : modes)
      if (word == m.name) {
        bits |= m.bit;
        known = true;
      }
    if (!known) {
      c.refuse(L"Invalid object snap mode.");
      return;
    }
  }
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = static_cast<std::int16_t>(bits);
  setVariable(L"OSMODE", node);
}

void zoom(CommandContext& c) {
  Reply r = c.point(
      L"Specify corner of window, enter a scale factor (nX or nXP), or\n"
      L"[All/Center/Dynamic/Extents/Previous/Scale/Window/Object] <real time>: ",
      L"All Center Dynamic Extents Previous Scale Window Object", nullptr);
  if (r.kind == Kind::Point) c.point(L"Specify opposite corner: ");
  if (r.kind == Kind::Text && r.text == L"Window") {
    c.point(L"Specify first corner: ");
    c.point(L"Specify opposite corner: ");
  }
}

void regen(CommandContext& c) { c.say(L"Regenerating model."); }
void redraw(CommandContext&) {}

// A file name typed at a prompt.
std::filesystem::path pathOfText(const std::wstring& text) {
#if defined(_WIN32)
  return std::filesystem::path(text);
#else
  return std::filesystem::path(lisp::encodeText(text));
#endif
}

std::wstring shownPath(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.wstring();
#else
  return lisp::decodeBytes(path.string());
#endif
}

bool saveTo(CommandContext& c, const std::filesystem::path& path) {
  std::string error;
  if (!saveDrawing(Drawing::current(), path, error)) {
    c.refuse(L"Cannot save " + shownPath(path) + L": " + lisp::decodeBytes(error));
    return false;
  }
  return true;
}

void qsave(CommandContext& c) {
  const std::filesystem::path& path = commandHooks().savePath;
  if (path.empty()) {
    c.refuse(L"The drawing has no file name: use SAVEAS.");
    return;
  }
  saveTo(c, path);
}

void saveas(CommandContext& c) {
  std::filesystem::path& current = commandHooks().savePath;
  Reply name = c.text(L"Save drawing as <" + shownPath(current) + L">: ", true);
  std::filesystem::path path =
      name.kind == Kind::Text && !name.text.empty() ? pathOfText(name.text) : current;
  if (path.empty()) return;
  std::error_code ignored;
  if (path != current && std::filesystem::exists(path, ignored)) {
    Reply replace = c.keyword(
        L"A drawing with this name already exists.\nDo you want to replace it? <N> ", L"Yes No");
    if (replace.kind != Kind::Text || replace.text != L"Yes") return;
  }
  if (saveTo(c, path)) current = path;
}

void quit(CommandContext&) {
  if (commandHooks().quit) commandHooks().quit();
}

}  // namespace

void addSettingCommands(CommandTable& table) {
  table.add(L"LAYER", layer, {L"-LAYER", L"LA"});
  table.add(L"LINETYPE", linetype, {L"-LINETYPE"});
  table.add(L"OSNAP", osnap, {L"-OSNAP"});
  table.add(L"ZOOM", zoom, {L"Z"});
  table.add(L"REGEN", regen, {L"RE"});
  table.add(L"REDRAW", redraw, {L"R"});
  table.add(L"QSAVE", qsave);
  table.add(L"SAVEAS", saveas);
  table.add(L"QUIT", quit, {L"EXIT"});
}

}  // namespace standin::commands
