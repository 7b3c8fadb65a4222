// Pictures on Windows: cairo has no Windows build here, so none are drawn.
#include "render.h"

namespace standin {
namespace {

const char kNoPictures[] =
    "pictures (PNG, SVG) are left out of the Windows build (cairo is not built for Windows)";

}  // namespace

bool renderPng(const Drawing&, const std::filesystem::path&, std::string& error, int,
               std::string*) {
  error = kNoPictures;
  return false;
}

bool renderSvg(const Drawing&, const std::filesystem::path&, std::string& error, int,
               std::string*) {
  error = kNoPictures;
  return false;
}

}  // namespace standin
