#include <stdio.h>

#include "open_file.h"

namespace norvale {

std::FILE* openForReading(const wchar_t* path) { return _wfopen(path, L"rb"); }

}  // namespace norvale
