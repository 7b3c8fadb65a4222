// Windows: LoadLibraryW on the UTF-8 path made wide, and the error's number in the message.
#include <windows.h>

#include <filesystem>

#include "loader.h"

namespace standin {

std::unique_ptr<LoadedLibrary> LoadedLibrary::open(const std::string& path, std::string& error) {
  // Paths are UTF-8 here, as everywhere in the host; the A form would read
  // them in the ANSI code page.
  HMODULE handle = LoadLibraryW(std::filesystem::u8path(path).c_str());
  if (handle == nullptr) {
    error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return std::unique_ptr<LoadedLibrary>(new LoadedLibrary(handle));
}

LoadedLibrary::~LoadedLibrary() { FreeLibrary(static_cast<HMODULE>(handle_)); }

void* LoadedLibrary::symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace standin
