// Outside Windows the conversions go through mbrtowc and wcrtomb in the current locale. Reading
// a LISP file whole is shared by every platform; on Windows its name is UTF-8.
#include "locale_text.h"

#include <climits>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>

// Windows reads and writes UTF-8 whatever the locale: see locale_text_win32.cpp.
#if !defined(_WIN32)
namespace standin::lisp {

std::wstring decodeBytes(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    wchar_t c;
    std::size_t used = std::mbrtowc(&c, bytes.data() + i, bytes.size() - i, &state);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
      state = std::mbstate_t{};
      c = static_cast<wchar_t>(byte);
      used = 1;
    } else if (used == 0) {
      used = 1;  // an embedded NUL
    }
    out.push_back(c);
    i += used;
  }
  return out;
}

std::string encodeText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  for (wchar_t c : text) {
    std::size_t used = std::wcrtomb(bytes, c, &state);
    if (used != static_cast<std::size_t>(-1)) {
      out.append(bytes, used);
      continue;
    }
    state = std::mbstate_t{};
    auto code = static_cast<unsigned long>(c);
    out.push_back(code < 256 ? static_cast<char>(code) : '?');
  }
  return out;
}

}  // namespace standin::lisp
#endif

namespace standin::lisp {

bool readTextFile(const std::string& path, std::wstring& text) {
#if defined(_WIN32)
  std::filesystem::path name = std::filesystem::u8path(path);  // UTF-8 whatever the code page
#else
  std::filesystem::path name(path);
#endif
  std::error_code ignored;
  if (std::filesystem::is_directory(name, ignored)) return false;
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  text = decodeBytes(bytes);
  return true;
}

}  // namespace standin::lisp
