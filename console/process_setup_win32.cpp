// Windows: binary standard streams, a UTF-8 console, and the arguments taken again from the
// wide command line as UTF-8, so that names outside the ANSI code page survive.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "process_setup.h"

namespace console {

void prepareProcess(int& argc, char**& argv) {
  // Lines end in a line feed alone, as on every other platform: the text
  // mode's carriage returns would make transcripts and outputs differ.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // The console writes UTF-8; a console window shows it as such.
  SetConsoleOutputCP(CP_UTF8);
  // The run-time's argv holds the ANSI code page's rendering, which loses
  // what that page lacks; the wide command line has every character.
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return;
  static std::vector<std::string> words;
  static std::vector<char*> pointers;
  for (int i = 0; i < count; ++i) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, word.data(), n, nullptr, nullptr);
    words.push_back(std::move(word));
  }
  LocalFree(wide);
  for (std::string& w : words) pointers.push_back(w.data());
  pointers.push_back(nullptr);
  argc = count;
  argv = pointers.data();
}

// The C++ library would read a narrow name in the ANSI code page.
std::filesystem::path argumentPath(const std::string& argument) {
  return std::filesystem::u8path(argument);
}

std::string argumentOf(const std::filesystem::path& path) { return path.u8string(); }

}  // namespace console
