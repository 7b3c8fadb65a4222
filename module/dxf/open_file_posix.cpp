#include <string>

#include "open_file.h"

namespace norvale {
namespace {

// POSIX file names are bytes; the host's wide names go to them as UTF-8,
// whatever the process locale says.
bool appendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return false;  // a lone surrogate names nothing
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x110000) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::FILE* openForReading(const wchar_t* path) {
  std::string name;
  for (const wchar_t* p = path; *p != L'\0'; ++p)
    if (!appendUtf8(static_cast<char32_t>(*p), name)) return nullptr;
  return std::fopen(name.c_str(), "rb");
}

}  // namespace norvale
