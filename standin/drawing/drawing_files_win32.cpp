// Drawings on Windows: dxflib is not built for Windows here, so DXF files
// cannot be opened or saved; entity logs still need files of any name.
#include <cstring>
#include <string>

#include "drawing_files.h"

namespace standin {
namespace {

const char kNoDxfFiles[] =
    "DXF files are left out of the Windows build (dxflib is not built for Windows)";

}  // namespace

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
  std::wstring wideMode(mode, mode + std::strlen(mode));
  return _wfopen(path.c_str(), wideMode.c_str());
}

bool openDrawing(const std::filesystem::path&, Drawing&, std::string& error) {
  error = kNoDxfFiles;
  return false;
}

bool saveDrawing(const Drawing&, const std::filesystem::path&, std::string& error, std::string*) {
  error = kNoDxfFiles;
  return false;
}

}  // namespace standin
