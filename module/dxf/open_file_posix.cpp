#include <string>

#include "host_interface.h"
#include "open_file.h"

namespace norvale {

std::FILE* openForReading(const ACHAR* path) {
  std::string name;
  if (!toUtf8FileName(path, name)) return nullptr;
  return std::fopen(name.c_str(), "rb");
}

}  // namespace norvale
