// The application, the document, model space and blocks, the table collections and their
// records, the colour object and vlax-for and vlax-map-collection over collections.
#include <cmath>

#include "activex.h"
#include "angles.h"
#include "builtins.h"
#include "drawing_values.h"

namespace standin::lisp::activex {

DocumentCommands& documentCommands() {
  static DocumentCommands commands;
  return commands;
}

EntityList& editableList(std::uint32_t container) {
  Drawing& d = drawing();
  if (container == kModelSpace) return d.modelSpace();
  if (documentCommands().blockChanging) documentCommands().blockChanging(container - 1);
  return d.blocks()[container - 1].entities;
}

ValuePtr utilityCall(Interpreter& lisp, const std::wstring& upper, const Arguments& args,
                     bool& known);
ValuePtr addEntity(Interpreter& lisp, std::uint32_t container, const std::wstring& upper,
                   const Arguments& args, bool& known);
std::vector<std::wstring> addMethods();
std::vector<std::wstring> utilityMethods();

namespace {

Of ofOf(const VlaObject& o) { return static_cast<Of>(o.of); }

// The main entities of a container, in order: what Item and vlax-for see.
std::vector<std::uint32_t> members(std::uint32_t container) {
  std::vector<std::uint32_t> out;
  const EntityList* list = containerOf(drawing(), container);
  if (list == nullptr) return out;
  for (std::size_t i = 0; i < list->size(); ++i)
    if (!list->erased(i) && !isAttribute(*list, i)) out.push_back(static_cast<std::uint32_t>(i));
  return out;
}

// The block a space or block object shows: its container.
std::uint32_t containerOfObject(const VlaObject& o) {
  return ofOf(o) == Of::Block ? o.index + 1 : kModelSpace;
}

Table tableOf(Of collection) {
  switch (collection) {
    case Of::Layers:
      return Table::Layer;
    case Of::Linetypes:
      return Table::Linetype;
    case Of::TextStyles:
      return Table::Style;
    case Of::Blocks:
      return Table::Block;
    default:
      return Table::Appid;
  }
}
Of recordOf(Of collection) {
  switch (collection) {
    case Of::Layers:
      return Of::Layer;
    case Of::Linetypes:
      return Of::Linetype;
    case Of::TextStyles:
      return Of::TextStyle;
    case Of::Blocks:
      return Of::Block;
    default:
      return Of::RegisteredApplication;
  }
}
bool isCollection(Of of) {
  return of == Of::Layers || of == Of::Linetypes || of == Of::TextStyles || of == Of::Blocks ||
         of == Of::RegisteredApplications;
}

std::wstring recordName(Of of, std::uint32_t i) {
  Drawing& d = drawing();
  switch (of) {
    case Of::Layer:
      return d.layers()[i].name;
    case Of::Linetype:
      return d.linetypes()[i].name;
    case Of::TextStyle:
      return d.styles()[i].name;
    case Of::Block:
      return d.blocks()[i].name;
    default:
      return d.extras.applicationName(i);
  }
}

// A collection's items: every linetype (BYLAYER and BYBLOCK too), the
// blocks defined, model and paper space first.
std::vector<ValuePtr> items(const VlaObject& o) {
  if (std::optional<std::vector<ValuePtr>> own = setAndDocumentItems(o)) return *own;
  std::vector<ValuePtr> out;
  Of of = ofOf(o);
  if (of == Of::ModelSpace || of == Of::Block || of == Of::PaperSpace) {
    if (of != Of::PaperSpace)
      for (std::uint32_t i : members(containerOfObject(o)))
        out.push_back(entityObject(containerOfObject(o), i));
    return out;
  }
  if (!isCollection(of)) notAnObject(object(of, o.container, o.index));
  if (of == Of::Blocks) {
    out.push_back(object(Of::ModelSpace));
    out.push_back(object(Of::PaperSpace));
  }
  Table table = tableOf(of);
  std::size_t n = of == Of::RegisteredApplications ? drawing().extras.applicationCount()
                                                   : tableSize(drawing(), table);
  for (std::size_t i = 0; i < n; ++i)
    if (of == Of::Linetypes || of == Of::RegisteredApplications || tableShows(drawing(), table, i))
      out.push_back(object(recordOf(of), 0, static_cast<std::uint32_t>(i)));
  return out;
}

std::wstring nameOf(const ValuePtr& item) {
  const VlaObject& o = as<VlaObject>(item);
  if (ofOf(o) == Of::ModelSpace) return L"*Model_Space";
  if (ofOf(o) == Of::PaperSpace) return L"*Paper_Space";
  return recordName(ofOf(o), o.index);
}

ValuePtr item(const VlaObject& o, const Arguments& args) {
  if (args.empty()) throw LispError{L"too few arguments"};
  std::vector<ValuePtr> all = items(o);
  ValuePtr key = is(args[0], Kind::Variant) ? plain(args[0]) : args[0];
  if (is(key, Kind::String)) {
    if (ofOf(o) == Of::ModelSpace || ofOf(o) == Of::Block) badArgumentType(L"fixnump", key);
    for (const ValuePtr& i : all)
      if (namesEqual(nameOf(i), as<String>(key).text)) return i;
    automationError(L"Key not found");
  }
  int index = integerValue(key);
  if (index < 0 || static_cast<std::size_t>(index) >= all.size()) automationError(L"Invalid index");
  return all[static_cast<std::size_t>(index)];
}

ValuePtr addRecord(const VlaObject& o, const Arguments& args) {
  // A block is added at its base point: (InsertionPoint Name).
  bool block = ofOf(o) == Of::Blocks;
  if (args.size() < (block ? 2u : 1u)) throw LispError{L"too few arguments"};
  const ValuePtr& given = args[block ? 1 : 0];
  const std::wstring& name = stringValue(is(given, Kind::Variant) ? plain(given) : given);
  if (name.empty() || name.find_first_of(L"<>/\\\":;?*|,=`") != std::wstring::npos)
    automationError(L"Invalid input");
  Drawing& d = drawing();
  std::uint32_t i = 0;
  switch (ofOf(o)) {
    case Of::Layers:
      i = d.layers().intern(name);
      break;
    case Of::Linetypes:
      i = d.linetypes().intern(name);
      break;
    case Of::TextStyles:
      i = d.styles().intern(name);
      if (d.styles()[i].font.empty()) d.styles()[i].font = L"txt";
      break;
    case Of::Blocks: {
      i = d.blocks().intern(name);
      Block& b = d.blocks()[i];
      if (!b.defined) {
        std::optional<Point3> base = pointOf(args[0]);
        if (!base) automationError(L"Invalid argument");
        b.defined = true;
        b.base = *base;
      }
      break;
    }
    default:
      i = d.extras.findApplication(name).value_or(0);
      if (!d.extras.findApplication(name)) i = d.extras.registerApplication(name);
      break;
  }
  return object(recordOf(ofOf(o)), 0, i);
}

ValuePtr layerColour(const Layer& l) { return makeInteger(std::abs(l.colour)); }

std::vector<std::wstring> names(bool methods) {
  if (methods) {
    std::vector<std::wstring> out = {L"StartUndoMark", L"EndUndoMark", L"Regen",
                                     L"SendCommand",   L"Item",        L"Add",
                                     L"ZoomExtents",   L"ZoomAll"};
    for (const std::wstring& m : addMethods()) out.push_back(m);
    for (const std::wstring& m : utilityMethods()) out.push_back(m);
    return out;
  }
  return {L"ActiveDocument", L"Application", L"ModelSpace",
          L"PaperSpace",     L"Layers",      L"Linetypes",
          L"TextStyles",     L"Blocks",      L"RegisteredApplications",
          L"Utility",        L"ActiveLayer", L"Name",
          L"FullName",       L"Path",        L"Count",
          L"Origin",         L"Version",     L"Color",
          L"Linetype",       L"LayerOn",     L"Freeze",
          L"Lineweight",     L"Plottable",   L"Description",
          L"FontFile",       L"Height",      L"Width",
          L"ObliqueAngle",   L"IsXRef",      L"ObjectName",
          L"Document"};
}

std::vector<std::wstring> properties(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::Application:
      return {L"ActiveDocument", L"Name", L"FullName", L"Path", L"Version"};
    case Of::Document:
      return {L"ActiveLayer",
              L"Application",
              L"Blocks",
              L"FullName",
              L"Layers",
              L"Linetypes",
              L"ModelSpace",
              L"Name",
              L"PaperSpace",
              L"Path",
              L"RegisteredApplications",
              L"TextStyles",
              L"Utility"};
    case Of::ModelSpace:
    case Of::PaperSpace:
    case Of::Block:
      return {L"Count", L"Document", L"IsXRef", L"Name", L"ObjectName", L"Origin"};
    case Of::Layers:
    case Of::Linetypes:
    case Of::TextStyles:
    case Of::Blocks:
    case Of::RegisteredApplications:
      return {L"Count", L"Document", L"ObjectName"};
    case Of::Layer:
      return {L"Color",      L"Document", L"Freeze",     L"LayerOn",  L"Linetype",
              L"Lineweight", L"Name",     L"ObjectName", L"Plottable"};
    case Of::Linetype:
      return {L"Description", L"Document", L"Name", L"ObjectName"};
    case Of::TextStyle:
      return {L"Document",   L"FontFile",     L"Height", L"Name",
              L"ObjectName", L"ObliqueAngle", L"Width"};
    case Of::RegisteredApplication:
      return {L"Document", L"Name", L"ObjectName"};
    case Of::Entity:
      return {L"Application", L"Document"};
    default:
      return {};
  }
}

std::vector<std::wstring> methods(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::Application:
      return {L"ZoomExtents", L"ZoomAll"};
    case Of::Document:
      return {L"EndUndoMark", L"Regen", L"SendCommand", L"StartUndoMark"};
    case Of::ModelSpace:
    case Of::Block: {
      std::vector<std::wstring> out = addMethods();
      out.push_back(L"Item");
      return out;
    }
    case Of::PaperSpace:
      return {L"Item"};
    case Of::Layers:
    case Of::Linetypes:
    case Of::TextStyles:
    case Of::Blocks:
    case Of::RegisteredApplications:
      return {L"Add", L"Item"};
    case Of::Utility:
      return utilityMethods();
    default:
      return {};
  }
}

bool knows(const VlaObject& o, const std::wstring& upper, bool method) {
  return listed(method ? methods(o) : properties(o), upper);
}

ValuePtr recordProperty(const VlaObject& o, const std::wstring& upper) {
  Drawing& d = drawing();
  if (upper == L"NAME") return makeString(recordName(ofOf(o), o.index));
  switch (ofOf(o)) {
    case Of::Layer: {
      const Layer& l = d.layers()[o.index];
      if (upper == L"COLOR") return layerColour(l);
      if (upper == L"LINETYPE") return makeString(d.linetypes()[l.linetype].name);
      if (upper == L"LAYERON") return vlaBoolean(l.colour >= 0);
      if (upper == L"FREEZE") return vlaBoolean((l.flags & 1) != 0);
      if (upper == L"LINEWEIGHT") return makeInteger(l.lineweight);
      if (upper == L"PLOTTABLE") return vlaBoolean(l.plotted);
      break;
    }
    case Of::Linetype:
      if (upper == L"DESCRIPTION") return makeString(d.linetypes()[o.index].description);
      break;
    case Of::TextStyle: {
      const TextStyle& s = d.styles()[o.index];
      if (upper == L"FONTFILE") return makeString(s.font);
      if (upper == L"HEIGHT") return makeReal(s.fixedHeight);
      if (upper == L"WIDTH") return makeReal(s.widthFactor);
      if (upper == L"OBLIQUEANGLE") return makeReal(s.obliqueAngle);
      break;
    }
    default:
      break;
  }
  return nullptr;
}

bool get(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
  if (!knows(o, upper, false)) return false;
  Of of = ofOf(o);
  if (upper == L"DOCUMENT") {
    out = object(Of::Document);
  } else if (of == Of::Entity) {
    out = object(Of::Application);
  } else if (upper == L"OBJECTNAME") {
    out = makeString(objectNameOf(o));
  } else if (of == Of::Application || of == Of::Document) {
    static constexpr std::pair<const wchar_t*, Of> kObjects[] = {
        {L"ACTIVEDOCUMENT", Of::Document},
        {L"APPLICATION", Of::Application},
        {L"MODELSPACE", Of::ModelSpace},
        {L"PAPERSPACE", Of::PaperSpace},
        {L"LAYERS", Of::Layers},
        {L"LINETYPES", Of::Linetypes},
        {L"TEXTSTYLES", Of::TextStyles},
        {L"BLOCKS", Of::Blocks},
        {L"REGISTEREDAPPLICATIONS", Of::RegisteredApplications},
        {L"UTILITY", Of::Utility}};
    for (const auto& [name, what] : kObjects)
      if (upper == name) out = object(what);
    if (upper == L"NAME" || upper == L"FULLNAME" || upper == L"PATH") {
      // The drawing's file, asked only for the properties that name it.
      ValuePtr dwgName = lisp.call(lisp.value(L"GETVAR"), {makeString(L"DWGNAME")});
      ValuePtr prefix = lisp.call(lisp.value(L"GETVAR"), {makeString(L"DWGPREFIX")});
      std::wstring file = is(dwgName, Kind::String) ? as<String>(dwgName).text : L"Drawing1.dwg";
      std::wstring path = is(prefix, Kind::String) ? as<String>(prefix).text : L"";
      if (upper == L"NAME") out = makeString(of == Of::Application ? L"Norvale" : file);
      if (upper == L"FULLNAME") out = makeString(of == Of::Application ? L"norvale" : path + file);
      if (upper == L"PATH") out = makeString(path);
    }
    if (upper == L"VERSION") out = lisp.call(lisp.value(L"GETVAR"), {makeString(L"ACADVER")});
    if (upper == L"ACTIVELAYER")
      out = object(Of::Layer, 0, drawing().layers().find(drawing().currentLayer).value_or(0));
  } else if (of == Of::ModelSpace || of == Of::PaperSpace || of == Of::Block) {
    if (upper == L"COUNT") out = makeInteger(static_cast<std::int32_t>(items(o).size()));
    if (upper == L"NAME")
      out = makeString(of == Of::ModelSpace   ? L"*Model_Space"
                       : of == Of::PaperSpace ? L"*Paper_Space"
                                              : drawing().blocks()[o.index].name);
    if (upper == L"ORIGIN")
      out = pointVariant(of == Of::Block ? drawing().blocks()[o.index].base : Point3{});
    if (upper == L"ISXREF") out = vlaBoolean(false);
  } else if (isCollection(of)) {
    out = makeInteger(static_cast<std::int32_t>(items(o).size()));
  } else {
    out = recordProperty(o, upper);
  }
  return true;
}

bool put(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const ValuePtr& v) {
  if (!knows(o, upper, false)) return false;
  Drawing& d = drawing();
  Of of = ofOf(o);
  if (of == Of::Document && upper == L"ACTIVELAYER") {
    const VlaObject& layer = objectValue(v);
    if (ofOf(layer) != Of::Layer) notAnObject(v);
    lisp.call(lisp.value(L"SETVAR"),
              {makeString(L"CLAYER"), makeString(d.layers()[layer.index].name)});
    return true;
  }
  if (of == Of::Layer) {
    Layer& l = d.layers()[o.index];
    if (upper == L"COLOR") {
      int c = static_cast<int>(realArgument(v));
      if (c < 1 || c > 255) automationError(L"Invalid input");
      l.colour = static_cast<std::int16_t>(l.colour < 0 ? -c : c);
      l.trueColour = 0;
      return true;
    }
    if (upper == L"LAYERON") {
      l.colour = static_cast<std::int16_t>(truth(v) ? std::abs(l.colour) : -std::abs(l.colour));
      return true;
    }
    if (upper == L"FREEZE") {
      l.flags = static_cast<std::int16_t>(truth(v) ? l.flags | 1 : l.flags & ~1);
      return true;
    }
    if (upper == L"PLOTTABLE") {
      l.plotted = truth(v);
      return true;
    }
    if (upper == L"LINETYPE") {
      std::optional<std::uint32_t> t = d.linetypes().find(stringValue(plain(v)));
      if (!t) automationError(L"Key not found");
      l.linetype = static_cast<std::uint16_t>(*t);
      return true;
    }
  }
  unknownName(upper);
}

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (!knows(o, upper, true)) return false;
  out = nullptr;
  Of of = ofOf(o);
  if (upper == L"ITEM") {
    out = item(o, args);
  } else if (upper == L"ADD") {
    out = addRecord(o, args);
  } else if (upper == L"STARTUNDOMARK") {
    if (documentCommands().startUndoMark) documentCommands().startUndoMark();
  } else if (upper == L"ENDUNDOMARK") {
    if (documentCommands().endUndoMark) documentCommands().endUndoMark();
  } else if (upper == L"SENDCOMMAND") {
    if (args.empty()) throw LispError{L"too few arguments"};
    if (documentCommands().sendCommand)
      documentCommands().sendCommand(lisp, stringValue(plain(args[0])));
  } else if (of == Of::ModelSpace || of == Of::Block) {
    bool known = false;
    out = addEntity(lisp, containerOfObject(o), upper, args, known);
  } else if (of == Of::Utility) {
    bool known = false;
    out = utilityCall(lisp, upper, args, known);
  }
  return true;
}

bool readOnly(const VlaObject& o, const std::wstring& upper) {
  if (ofOf(o) == Of::Document) return upper != L"ACTIVELAYER";
  if (ofOf(o) == Of::Layer)
    return upper != L"COLOR" && upper != L"LAYERON" && upper != L"FREEZE" &&
           upper != L"PLOTTABLE" && upper != L"LINETYPE";
  return true;
}

}  // namespace

Family documentObjects() { return {names, properties, methods, get, put, call, readOnly}; }

}  // namespace standin::lisp::activex

namespace standin::lisp {
namespace {

using namespace activex;

// (vlax-for SYMBOL COLLECTION FORM ...): each item bound to SYMBOL in turn.
ValuePtr vlaxFor(Interpreter& lisp, const ValuePtr& forms) {
  if (!is(forms, Kind::Cons) || !is(as<Cons>(forms).car, Kind::Symbol))
    badArgumentType(L"symbolp", is(forms, Kind::Cons) ? as<Cons>(forms).car : forms);
  const auto& symbol = as<Symbol>(as<Cons>(forms).car);
  ValuePtr rest = as<Cons>(forms).cdr;
  if (!is(rest, Kind::Cons)) throw LispError{L"too few arguments"};
  ValuePtr collection = lisp.eval(as<Cons>(rest).car);
  const VlaObject& o = objectValue(collection);
  std::vector<ValuePtr> all = items(o);
  ValuePtr body = as<Cons>(rest).cdr;
  ValuePtr result;
  Interpreter::Binding binding(lisp);
  binding.bind(symbol.id, nullptr);
  for (const ValuePtr& item : all) {
    lisp.setValue(symbol, item);
    result = lisp.evalEach(body);
  }
  return result;
}

ValuePtr mapCollection(Interpreter& lisp, const Arguments& args) {
  const VlaObject& o = objectValue(args[0]);
  ValuePtr function = functionOf(lisp, args[1]);
  for (const ValuePtr& item : items(o)) lisp.call(function, {item});
  return args[0];
}

}  // namespace

void addActiveXCollectionFunctions(Interpreter& lisp) {
  lisp.defineSpecialForm(L"VLAX-FOR", vlaxFor);
  lisp.defineBuiltin(L"VLAX-MAP-COLLECTION", mapCollection, 2, 2);
}

}  // namespace standin::lisp
