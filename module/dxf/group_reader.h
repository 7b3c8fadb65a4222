// The DXF input stream and its group pairs: a code line and a value line.
#ifndef NORVALE_MODULE_DXF_GROUP_READER_H
#define NORVALE_MODULE_DXF_GROUP_READER_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "host_interface.h"

namespace norvale {

// Characters of a line that a value keeps; the rest of a longer line is
// read and dropped, so pairs never go out of step.
constexpr std::size_t kValueKept = kTextLimit - 3;

// A value buffer: one line's kept characters and a terminator.
using GroupValue = char[kTextLimit];

// A file read front to back through a buffer of its own.
class DxfStream {
 public:
  DxfStream() = default;
  DxfStream(const DxfStream&) = delete;
  DxfStream& operator=(const DxfStream&) = delete;
  ~DxfStream() { close(); }

  // Opens the file by its wide name; false when it cannot be opened.
  bool open(const ACHAR* path);
  void close();
  bool isOpen() const { return file_ != nullptr; }

  // True once a read has run into the end of the file.
  bool atEnd() const { return atEnd_; }

  enum class Line { Nothing, Unended, Whole };
  // Reads one line up to and including its line feed. Keeps its first
  // kValueKept characters in `out` (a carriage return before the line
  // feed dropped) and discards the rest. Nothing: the end came before any
  // character and `out` is left as it was. Unended: the file ended inside
  // the line.
  Line readLine(GroupValue& out);

 private:
  bool refill();

  static constexpr std::size_t kBufferSize = 1 << 16;
  std::FILE* file_ = nullptr;
  bool atEnd_ = false;
  std::size_t position_ = 0;
  std::size_t length_ = 0;
  char buffer_[kBufferSize];
};

// The import's one input stream, open while DXF_TO_ENTITY runs.
extern DxfStream dxfStream;

// Reads one pair: sets `code` from the code line's leading number and
// fills `value` with the value line. 1 when the pair was read and the
// stream is not at its end, else 0.
int readGroupPair(DxfStream& stream, std::int32_t& code, GroupValue& value);

// Whole, ASCII case-insensitive comparison with an upper-case name.
bool sameName(const char* value, const char* upperName);

}  // namespace norvale

#endif
