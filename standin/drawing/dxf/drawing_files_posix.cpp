// POSIX: a path's bytes are its name, so fopen takes it as it is.
#include "drawing_files.h"

namespace standin {

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

}  // namespace standin
