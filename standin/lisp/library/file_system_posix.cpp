// POSIX: paths, environment names and values are the locale's bytes, and a file's time keeps its
// milliseconds from stat.
#include <sys/stat.h>

#include <cstdlib>

#include "file_system.h"
#include "locale_text.h"

namespace standin::lisp {

std::filesystem::path pathOf(std::wstring_view text) { return encodeText(text); }

std::wstring textOf(const std::filesystem::path& path) { return decodeBytes(path.native()); }

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), mode);
}

bool modificationTime(const std::filesystem::path& path, std::tm& local, int& milliseconds) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  std::time_t seconds = status.st_mtim.tv_sec;
  if (::localtime_r(&seconds, &local) == nullptr) return false;
  milliseconds = static_cast<int>(status.st_mtim.tv_nsec / 1000000);
  return true;
}

std::optional<std::wstring> environmentValue(std::wstring_view name) {
  const char* value = std::getenv(encodeText(name).c_str());
  if (value == nullptr) return std::nullopt;
  return decodeBytes(value);
}

bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) {
  std::string key = encodeText(name);
  if (key.empty() || key.find('=') != std::string::npos || key.find('\0') != std::string::npos)
    return false;
  std::string text = encodeText(value);
  if (text.find('\0') != std::string::npos) return false;
  return ::setenv(key.c_str(), text.c_str(), 1) == 0;
}

}  // namespace standin::lisp
