#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "file_system.h"

namespace norvale {
namespace {

// File names on POSIX are bytes; wide names are stored as UTF-8 so that
// any character the host can hand over names the same file in every
// locale. False for a value that is no character (a surrogate, or beyond
// U+10FFFF): no file is named by it.
bool encodeUtf8(const wchar_t* text, std::string& out) {
  out.clear();
  for (; *text != L'\0'; ++text) {
    auto c = static_cast<unsigned long>(*text);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      if (c >= 0xD800 && c <= 0xDFFF) return false;
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

// POSIX rename would silently replace an existing target; the kernel's
// no-replace flag keeps the target and refuses atomically.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: look before renaming.
  struct stat existing;
  if (lstat(to.c_str(), &existing) == 0 || errno != ENOENT) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool unlinkWideName(const wchar_t* name) {
  std::string bytes;
  return encodeUtf8(name, bytes) && unlink(bytes.c_str()) == 0;
}

}  // namespace norvale
