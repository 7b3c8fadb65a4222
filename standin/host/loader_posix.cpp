// POSIX: dlopen with every symbol bound at once and kept local; a bare name is a file in the
// current folder, never searched for on the library path.
#include <dlfcn.h>

#include "loader.h"

namespace standin {

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::string& path, std::string& error) {
  // A bare name would send dlopen searching the library path; a module is a file.
  std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = why != nullptr ? why : "cannot load " + path;
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

LoadedLibrary::~LoadedLibrary() { dlclose(handle_); }

void* LoadedLibrary::symbol(const char* name) const { return dlsym(handle_, name); }

}  // namespace standin
