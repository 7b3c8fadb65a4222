// What the file and environment functions ask of the operating system:
// LISP texts as paths (wide on Windows, so that names beyond the code page
// work; the locale's bytes elsewhere), files opened by such paths, times of
// files, and the process's environment.
#ifndef NORVALE_STANDIN_LISP_FILE_SYSTEM_H
#define NORVALE_STANDIN_LISP_FILE_SYSTEM_H

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace standin::lisp {

std::filesystem::path pathOf(std::wstring_view text);
std::wstring textOf(const std::filesystem::path& path);

// fopen by path; `mode` as fopen takes it. Null when it cannot be opened.
std::FILE* openFile(const std::filesystem::path& path, const char* mode);

// When the file was last changed, in local time; false when there is no
// such file.
bool modificationTime(const std::filesystem::path& path, std::tm& local, int& milliseconds);

// The process's environment variable, none when it is not set.
std::optional<std::wstring> environmentValue(std::wstring_view name);
// False when the system refuses the name or the value.
bool setEnvironmentValue(std::wstring_view name, std::wstring_view value);

}  // namespace standin::lisp

#endif
