// The application's Documents collection (the console's one drawing) and the document's
// properties and methods beyond its collections: current settings through the system
// variables, saving, purging as PURGE does, and objects by handle or ObjectID.
#include <cwchar>

#include "activex.h"
#include "builtins.h"
#include "drawing_values.h"

namespace standin::lisp::activex {
namespace {

Of ofOf(const VlaObject& o) { return static_cast<Of>(o.of); }

const ValuePtr& argument(const Arguments& args, std::size_t i) {
  if (i >= args.size()) throw LispError{L"too few arguments"};
  return args[i];
}

ValuePtr getvar(Interpreter& lisp, const wchar_t* name) {
  return lisp.call(lisp.value(L"GETVAR"), {makeString(name)});
}
void setvar(Interpreter& lisp, const wchar_t* name, const ValuePtr& value) {
  lisp.call(lisp.value(L"SETVAR"), {makeString(name), value});
}

// The entity's ObjectID less this is its handle, as the ObjectID property
// gives it.
constexpr unsigned long kObjectIdBase = 0x10000;

ValuePtr objectOfHandle(Interpreter& lisp, const std::wstring& handle) {
  ValuePtr name = lisp.call(lisp.value(L"HANDENT"), {makeString(handle)});
  if (!name) automationError(L"Unknown handle");
  return lisp.call(lisp.value(L"VLAX-ENAME->VLA-OBJECT"), {name});
}

// A value as the host's GetVariable gives it: a point as an array.
ValuePtr variableValue(const ValuePtr& v) {
  if (!is(v, Kind::Cons)) return v;
  std::optional<std::vector<double>> n = numbersOf(v);
  return n ? doublesVariant(*n) : v;
}

std::vector<std::wstring> names(bool methods) {
  if (methods)
    return {L"Activate",         L"Close",    L"GetVariable", L"HandleToObject", L"Item",
            L"ObjectIdToObject", L"PurgeAll", L"Save",        L"SaveAs",         L"SetVariable"};
  return {L"ActiveLinetype", L"ActiveSpace", L"ActiveTextStyle",     L"Application", L"Count",
          L"Database",       L"Documents",   L"ElevationModelSpace", L"Limits",      L"ReadOnly"};
}

std::vector<std::wstring> properties(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::Application:
      return {L"Documents"};
    case Of::Documents:
      return {L"Application", L"Count"};
    case Of::Document:
      return {L"ActiveLinetype",      L"ActiveSpace", L"ActiveTextStyle", L"Database",
              L"ElevationModelSpace", L"Limits",      L"ReadOnly"};
    default:
      return {};
  }
}

std::vector<std::wstring> methods(const VlaObject& o) {
  switch (ofOf(o)) {
    case Of::Documents:
      return {L"Item"};
    case Of::Document:
      return {L"Activate", L"Close", L"GetVariable", L"HandleToObject", L"ObjectIdToObject",
              L"PurgeAll", L"Save",  L"SaveAs",      L"SetVariable"};
    default:
      return {};
  }
}

bool knows(const VlaObject& o, const std::wstring& upper, bool method) {
  return listed(method ? methods(o) : properties(o), upper);
}

bool get(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, ValuePtr& out) {
  if (!knows(o, upper, false)) return false;
  Drawing& d = drawing();
  if (upper == L"DOCUMENTS") {
    out = object(Of::Documents);
  } else if (upper == L"APPLICATION") {
    out = object(Of::Application);
  } else if (upper == L"COUNT") {
    out = makeInteger(1);
  } else if (upper == L"DATABASE") {
    out = object(Of::Document);  // the console's one drawing is its database
  } else if (upper == L"READONLY") {
    out = vlaBoolean(false);
  } else if (upper == L"ACTIVESPACE") {
    // acModelSpace (1) while TILEMODE is on, else acPaperSpace (0).
    out = makeInteger(integerValue(getvar(lisp, L"TILEMODE")) == 1 ? 1 : 0);
  } else if (upper == L"ACTIVELINETYPE") {
    std::optional<std::uint32_t> i = d.linetypes().find(stringValue(getvar(lisp, L"CELTYPE")));
    out = object(Of::Linetype, 0, i.value_or(0));
  } else if (upper == L"ACTIVETEXTSTYLE") {
    std::optional<std::uint32_t> i = d.styles().find(stringValue(getvar(lisp, L"TEXTSTYLE")));
    out = object(Of::TextStyle, 0, i.value_or(0));
  } else if (upper == L"ELEVATIONMODELSPACE") {
    out = getvar(lisp, L"ELEVATION");
  } else if (upper == L"LIMITS") {
    std::optional<std::vector<double>> low = numbersOf(getvar(lisp, L"LIMMIN"));
    std::optional<std::vector<double>> high = numbersOf(getvar(lisp, L"LIMMAX"));
    out = doublesVariant({low->at(0), low->at(1), high->at(0), high->at(1)});
  }
  return true;
}

// A record of the table the document's current setting names.
std::wstring recordNameOf(const ValuePtr& value, Of of) {
  const VlaObject& record = objectValue(value);
  if (ofOf(record) != of) notAnObject(value);
  return of == Of::Linetype ? drawing().linetypes()[record.index].name
                            : drawing().styles()[record.index].name;
}

bool put(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const ValuePtr& v) {
  if (!knows(o, upper, false)) return false;
  if (ofOf(o) == Of::Document && upper == L"ACTIVELINETYPE") {
    setvar(lisp, L"CELTYPE", makeString(recordNameOf(v, Of::Linetype)));
  } else if (ofOf(o) == Of::Document && upper == L"ACTIVETEXTSTYLE") {
    setvar(lisp, L"TEXTSTYLE", makeString(recordNameOf(v, Of::TextStyle)));
  } else if (ofOf(o) == Of::Document && upper == L"ACTIVESPACE") {
    double space = realArgument(v);
    if (space != 0 && space != 1) automationError(L"Invalid input");
    setvar(lisp, L"TILEMODE", makeInteger(space == 1 ? 1 : 0));
  } else if (ofOf(o) == Of::Document && upper == L"ELEVATIONMODELSPACE") {
    setvar(lisp, L"ELEVATION", makeReal(realArgument(v)));
  } else if (ofOf(o) == Of::Document && upper == L"LIMITS") {
    std::optional<std::vector<double>> n = numbersOf(v);
    if (!n || n->size() != 4) automationError(L"Invalid argument");
    setvar(lisp, L"LIMMIN", makeList({makeReal((*n)[0]), makeReal((*n)[1])}));
    setvar(lisp, L"LIMMAX", makeList({makeReal((*n)[2]), makeReal((*n)[3])}));
  } else {
    unknownName(upper);
  }
  return true;
}

bool call(Interpreter& lisp, const VlaObject& o, const std::wstring& upper, const Arguments& args,
          ValuePtr& out) {
  if (!knows(o, upper, true)) return false;
  out = nullptr;
  if (upper == L"ITEM") {
    ValuePtr key = plain(argument(args, 0));
    if (is(key, Kind::String)) {
      if (!namesEqual(stringValue(getProperty(lisp, object(Of::Document), L"Name")),
                      as<String>(key).text))
        automationError(L"Key not found");
    } else if (integerValue(key) != 0) {
      automationError(L"Invalid index");
    }
    out = object(Of::Document);
  } else if (upper == L"GETVARIABLE") {
    ValuePtr value =
        lisp.call(lisp.value(L"GETVAR"), {makeString(stringValue(plain(argument(args, 0))))});
    if (!value) automationError(L"Error getting system variable");
    out = variableValue(value);
  } else if (upper == L"SETVARIABLE") {
    lisp.call(lisp.value(L"SETVAR"),
              {makeString(stringValue(plain(argument(args, 0)))), plain(argument(args, 1))});
  } else if (upper == L"HANDLETOOBJECT") {
    out = objectOfHandle(lisp, stringValue(plain(argument(args, 0))));
  } else if (upper == L"OBJECTIDTOOBJECT") {
    double id = realArgument(argument(args, 0));
    if (!(id > kObjectIdBase && id < 4294967296.0)) automationError(L"Unknown handle");
    wchar_t handle[24];
    std::swprintf(handle, 24, L"%lX", static_cast<unsigned long>(id) - kObjectIdBase);
    out = objectOfHandle(lisp, handle);
  } else if (upper == L"SAVE" || upper == L"SAVEAS") {
    std::wstring path = upper == L"SAVEAS" ? stringValue(plain(argument(args, 0))) : L"";
    if (upper == L"SAVEAS" && path.empty()) automationError(L"Invalid input");
    std::wstring error = documentCommands().save ? documentCommands().save(path) : L"";
    if (!error.empty()) automationError(error);
  } else if (upper == L"PURGEALL") {
    if (documentCommands().purgeAll) documentCommands().purgeAll();
  } else if (upper == L"CLOSE") {
    // The LISP that asks runs in the document: the host refuses it so.
    automationError(L"Drawing is busy");
  }
  // Activate: the one document is the active one.
  return true;
}

bool readOnly(const VlaObject& o, const std::wstring& upper) {
  return ofOf(o) != Of::Document ||
         !(upper == L"ACTIVELINETYPE" || upper == L"ACTIVETEXTSTYLE" || upper == L"ACTIVESPACE" ||
           upper == L"ELEVATIONMODELSPACE" || upper == L"LIMITS");
}

}  // namespace

Family documentsObjects() { return {names, properties, methods, get, put, call, readOnly}; }

}  // namespace standin::lisp::activex
