// What the evaluator asks of the host: the command line (princ prin1 print
// terpri), system variables (getvar setvar), and loading LISP files
// (load).
#include <cstdlib>
#include <filesystem>

#include "builtins.h"
#include "file_system.h"
#include "host.h"
#include "locale_text.h"
#include "printer.h"
#include "system_variables.h"

namespace standin::lisp {
namespace {

// (princ [VALUE [FILE]]) with nothing to print: a symbol without a name,
// which the command line does not echo.
ValuePtr princ(Interpreter&, const Arguments& args) {
  if (args.empty()) return newValue<Symbol>(L"");
  printTo(args, 1, printed(args[0], false));
  return args[0];
}

ValuePtr prin1(Interpreter&, const Arguments& args) {
  if (args.empty()) return newValue<Symbol>(L"");
  printTo(args, 1, printed(args[0], true));
  return args[0];
}

ValuePtr print(Interpreter&, const Arguments& args) {
  if (args.empty()) return newValue<Symbol>(L"");
  printTo(args, 1, L"\n" + printed(args[0], true) + L" ");
  return args[0];
}

ValuePtr terpri(Interpreter&, const Arguments&) {
  Host::instance().print(L"\n");
  return nullptr;
}

// A variable's name as a string or a quoted symbol: (getvar 'osmode).
const std::wstring& variableName(const ValuePtr& value) {
  if (is(value, Kind::Symbol)) return as<Symbol>(value).name;
  return stringValue(value);
}

// nil for a name the host does not know.
ValuePtr getvar(Interpreter&, const Arguments& args) {
  resbuf node{};
  node.restype = RTNONE;
  if (getVariable(variableName(args[0]), &node) != RTNORM) return nullptr;
  switch (node.restype) {
    case RTREAL:
      return makeReal(node.resval.rreal);
    case RTSHORT:
      return makeInteger(node.resval.rint);
    case RTLONG:
      return makeInteger(node.resval.rlong);
    case RTSTR: {
      std::wstring text = node.resval.rstring != nullptr ? node.resval.rstring : L"";
      std::free(node.resval.rstring);
      return makeString(std::move(text));
    }
    case RTPOINT:
      return makeList({makeReal(node.resval.rpoint[0]), makeReal(node.resval.rpoint[1])});
    case RT3DPOINT:
      return makeList({makeReal(node.resval.rpoint[0]), makeReal(node.resval.rpoint[1]),
                       makeReal(node.resval.rpoint[2])});
    default:
      return nullptr;
  }
}

ValuePtr setvar(Interpreter&, const Arguments& args) {
  const std::wstring& name = variableName(args[0]);
  const ValuePtr& value = args[1];
  std::wstring text;
  resbuf node{};
  if (is(value, Kind::Integer)) {
    std::int32_t v = as<Integer>(value).value;
    if (v >= -32768 && v <= 32767) {
      node.restype = RTSHORT;
      node.resval.rint = static_cast<std::int16_t>(v);
    } else {
      node.restype = RTLONG;
      node.resval.rlong = v;
    }
  } else if (is(value, Kind::Real)) {
    node.restype = RTREAL;
    node.resval.rreal = as<Real>(value).value;
  } else if (is(value, Kind::String)) {
    text = as<String>(value).text;
    node.restype = RTSTR;
    node.resval.rstring = text.data();  // the host copies it
  } else if (is(value, Kind::Cons)) {
    // A point: two or three numbers.
    node.restype = RTNIL;
    int n = 0;
    ValuePtr rest = value;
    for (; is(rest, Kind::Cons) && n < 3 && isNumber(as<Cons>(rest).car); rest = as<Cons>(rest).cdr)
      node.resval.rpoint[n++] = numberValue(as<Cons>(rest).car);
    if (!rest && n >= 2) node.restype = static_cast<std::int16_t>(n == 2 ? RTPOINT : RT3DPOINT);
  } else {
    node.restype = RTNIL;  // no variable takes anything else
  }
  if (setVariable(name, node) != RTNORM)
    throw LispError{L"AutoCAD variable setting rejected: " + printed(args[0], true) + L" " +
                    printed(value, true)};
  return value;
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// (load FILE [ON-FAILURE]): a FILE without an extension is looked for with
// ".lsp" first. ON-FAILURE is the value when the file cannot be read;
// errors inside the file end the load as errors.
ValuePtr load(Interpreter& lisp, const Arguments& args) {
  // Wide paths throughout: on Windows a name beyond the code page works.
  const std::wstring& name = stringValue(args[0]);
  std::string found;
  if (!pathOf(name).has_extension() && isRegularFile(pathOf(name + L".lsp")))
    found = hostText(pathOf(name + L".lsp"));
  else if (isRegularFile(pathOf(name)))
    found = hostText(pathOf(name));
  if (found.empty()) {
    if (args.size() == 2) return args[1];
    throw LispError{L"LOAD failed: " + printed(args[0], true)};
  }
  return lisp.load(found);
}

}  // namespace

void addHostFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"PRINC", princ, 0, 2);
  lisp.defineBuiltin(L"PRIN1", prin1, 0, 2);
  lisp.defineBuiltin(L"PRINT", print, 0, 2);
  lisp.defineBuiltin(L"TERPRI", terpri, 0, 0);
  lisp.defineBuiltin(L"GETVAR", getvar, 1, 1);
  lisp.defineBuiltin(L"SETVAR", setvar, 2, 2);
  lisp.defineBuiltin(L"LOAD", load, 1, 2);
}

}  // namespace standin::lisp
