// POSIX: renameat2 with RENAME_NOREPLACE (a look first where the file system lacks it), and
// unlink by the wide name made UTF-8.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "file_system.h"
#include "host_interface.h"

namespace norvale {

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

bool unlinkWideName(const ACHAR* name) {
  std::string bytes;
  return toUtf8FileName(name, bytes) && unlink(bytes.c_str()) == 0;
}

}  // namespace norvale
