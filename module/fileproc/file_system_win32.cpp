// Windows: the run-time's rename already refuses an existing target, and _wunlink takes the
// host's wide name as it is.
#include <io.h>

#include <cstdio>

#include "file_system.h"

namespace norvale {

// The run-time's rename already refuses an existing target.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool unlinkWideName(const ACHAR* name) { return _wunlink(name) == 0; }

}  // namespace norvale
