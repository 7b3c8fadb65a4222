#include <stdio.h>

#include "open_file.h"

namespace norvale {

std::FILE* openForReading(const ACHAR* path) { return _wfopen(path, L"rb"); }

}  // namespace norvale
