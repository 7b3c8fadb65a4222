// Texts for the drawing's user: wcmatch, findfile.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "builtins.h"
#include "file_system.h"
#include "printer.h"
#include "system_variables.h"
#include "wildcard.h"

namespace standin::lisp {
namespace {

ValuePtr wcmatch(Interpreter&, const Arguments& args) {
  return boolean(wildcardMatch(stringValue(args[0]), stringValue(args[1])));
}

// (findfile NAME): the full path of a file or folder. A NAME with a folder
// in it is looked for there only, a bare one in the current folder.
ValuePtr findfile(Interpreter&, const Arguments& args) {
  std::filesystem::path path = pathOf(stringValue(args[0]));
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return nullptr;
  std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
  if (error) return nullptr;
  return makeString(textOf(full));
}

}  // namespace

void addTextFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"WCMATCH", wcmatch, 2, 2);
  lisp.defineBuiltin(L"FINDFILE", findfile, 1, 1);
}

}  // namespace standin::lisp
