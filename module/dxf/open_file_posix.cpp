// POSIX: the wide name as UTF-8, opened without blocking so that a FIFO cannot hang the import,
// and the descriptor checked to be a regular file before it becomes a FILE.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "host_interface.h"
#include "open_file.h"

namespace norvale {

std::FILE* openForReading(const ACHAR* path) {
  std::string name;
  if (!toUtf8FileName(path, name)) return nullptr;
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // Checked on the descriptor, so the file cannot be swapped after the check.
  struct stat info;
  int flags = -1;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (flags = ::fcntl(fd, F_GETFL)) < 0 ||
      ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

}  // namespace norvale
