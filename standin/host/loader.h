// A module file mapped into the process, and its exported symbols.
#ifndef NORVALE_STANDIN_LOADER_H
#define NORVALE_STANDIN_LOADER_H

#include <memory>
#include <string>

namespace standin {

class LoadedLibrary {
 public:
  // Null with `error` set when the file cannot be loaded.
  static std::unique_ptr<LoadedLibrary> open(const std::string& path, std::string& error);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  void* symbol(const char* name) const;

 private:
  explicit LoadedLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace standin

#endif
