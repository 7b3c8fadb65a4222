// Windows: paths and the environment wide, through the run-time's _w functions; file times in
// whole seconds, and an empty value refused rather than removing the variable.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <cwchar>

#include "file_system.h"

namespace standin::lisp {

std::filesystem::path pathOf(std::wstring_view text) { return std::wstring(text); }

std::wstring textOf(const std::filesystem::path& path) { return path.wstring(); }

std::FILE* openFile(const std::filesystem::path& path, const char* mode) {
  std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
  return ::_wfopen(path.c_str(), wideMode.c_str());
}

bool modificationTime(const std::filesystem::path& path, std::tm& local, int& milliseconds) {
  struct _stat64 status {};
  if (::_wstat64(path.c_str(), &status) != 0) return false;
  __time64_t seconds = status.st_mtime;
  if (::_localtime64_s(&local, &seconds) != 0) return false;
  milliseconds = 0;  // the C run-time keeps whole seconds
  return true;
}

std::optional<std::wstring> environmentValue(std::wstring_view name) {
  const wchar_t* value = ::_wgetenv(std::wstring(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::wstring(value);
}

bool setEnvironmentValue(std::wstring_view name, std::wstring_view value) {
  std::wstring key(name);
  if (key.empty() || key.find(L'=') != std::wstring::npos || key.find(L'\0') != std::wstring::npos)
    return false;
  std::wstring text(value);
  if (text.find(L'\0') != std::wstring::npos) return false;
  // An empty value would remove the variable, which setenv does not do.
  if (text.empty()) return false;
  return ::_wputenv_s(key.c_str(), text.c_str()) == 0;
}

}  // namespace standin::lisp
