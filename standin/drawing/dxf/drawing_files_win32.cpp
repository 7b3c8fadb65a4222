// Windows: a path is opened by its wide name, so that it may hold any character.
#include <cstring>
#include <string>

#include "drawing_files.h"

namespace standin {

// Paths of any characters: Windows opens them by their wide name.
std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
  std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
}

}  // namespace standin
