// Memory management as the host's reference lists it: gc. The console frees
// values as their last reference goes, so there is nothing to collect.
#include "builtins.h"

namespace standin::lisp {
namespace {

// (gc): nil.
ValuePtr gc(Interpreter&, const Arguments&) { return nullptr; }

}  // namespace

void addMemoryFunctions(Interpreter& lisp) { lisp.defineBuiltin(L"GC", gc, 0, 0); }

}  // namespace standin::lisp
