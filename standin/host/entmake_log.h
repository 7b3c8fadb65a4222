// The entmake log: one JSON line per acdbEntMake call, with the list as the
// module built it and the host's status.
#ifndef NORVALE_STANDIN_ENTMAKE_LOG_H
#define NORVALE_STANDIN_ENTMAKE_LOG_H

#include <cstdio>
#include <filesystem>
#include <string>

#include "drawing.h"
#include "host_types.h"

namespace standin {

// Appends one line for the call to `out`:
// {"status": 5100, "list": [[5020, "LINE"], [8, "0"], [10, [1.0, 2.0, 0.0]]]}
void appendEntMakeLine(std::string& out, const resbuf* list, int status);

// Writes the log of every call the drawing's observer sees while it lives.
class EntMakeLog {
 public:
  EntMakeLog() = default;
  ~EntMakeLog();
  EntMakeLog(const EntMakeLog&) = delete;
  EntMakeLog& operator=(const EntMakeLog&) = delete;

  // Creates the file and hooks the drawing; false with `error` when the file
  // cannot be made.
  bool open(const std::filesystem::path& path, Drawing& drawing, std::string& error);
  // Writes what is buffered, unhooks and closes; false when writing failed.
  bool close(std::string& error);

 private:
  void record(const resbuf* list, int status);
  bool flush();

  std::FILE* file_ = nullptr;
  Drawing* drawing_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace standin

#endif
