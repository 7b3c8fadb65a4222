// Applications: loading and unloading modules (arxload arxunload arx),
// vl-load-com, and the evaluator's version (ver).
#include <filesystem>

#include "builtins.h"
#include "file_system.h"
#include "host.h"
#include "locale_text.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// What `ver` answers: the host's form, "environment release (language)".
constexpr const wchar_t* kVersion = L"Visual LISP 2026 (en)";

bool isFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

bool samePath(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ignored;
  return std::filesystem::weakly_canonical(a, ignored) ==
         std::filesystem::weakly_canonical(b, ignored);
}

// (arxload FILE [ON-FAILURE]): FILE once the module is loaded. Without an
// extension, FILE.arx is looked for first. A module already loaded is not loaded again: that fails.
ValuePtr arxload(Interpreter&, const Arguments& args) {
  // Wide paths throughout: on Windows a name beyond the code page works.
  std::wstring name = stringValue(args[0]);
  if (!pathOf(name).has_extension() && isFile(pathOf(name + L".arx"))) name += L".arx";
  std::string path = hostText(pathOf(name));
  std::string error;
  bool loaded = false;
  for (const std::string& other : Host::instance().modulePaths())
    if (samePath(hostPath(other), pathOf(name))) error = other + " is already loaded";
  if (error.empty()) loaded = Host::instance().loadModule(path, error);
  if (loaded) return args[0];
  if (args.size() == 2) return args[1];
  throw LispError{L"ARXLOAD failed: " + printed(args[0], true) + L" (" + decodeBytes(error) + L")"};
}

// (arxunload NAME [ON-FAILURE]): NAME once the module is gone; its path and
// extension may be left out.
ValuePtr arxunload(Interpreter&, const Arguments& args) {
  std::string error;
  if (Host::instance().unloadModule(encodeText(stringValue(args[0])), error)) return args[0];
  if (args.size() == 2) return args[1];
  throw LispError{L"ARXUNLOAD failed: " + printed(args[0], true) + L" (" + decodeBytes(error) +
                  L")"};
}

// (arx): the file names of the loaded modules, in the order they came.
ValuePtr arx(Interpreter&, const Arguments&) {
  Arguments names;
  for (const std::string& path : Host::instance().modulePaths())
    names.push_back(makeString(textOf(hostPath(path).filename())));
  return makeList(names);
}

// (vl-load-com): the COM functions are not here; loading them is accepted.
ValuePtr vlLoadCom(Interpreter&, const Arguments&) { return nullptr; }

ValuePtr ver(Interpreter&, const Arguments&) { return makeString(kVersion); }

}  // namespace

void addApplicationFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"ARXLOAD", arxload, 1, 2);
  lisp.defineBuiltin(L"ARXUNLOAD", arxunload, 1, 2);
  lisp.defineBuiltin(L"ARX", arx, 0, 0);
  lisp.defineBuiltin(L"VL-LOAD-COM", vlLoadCom, 0, 0);
  lisp.defineBuiltin(L"VER", ver, 0, 0);
}

}  // namespace standin::lisp
