// The one stream of an import, read a buffer at a time: each line cut to the kept length, a
// carriage return before its line feed dropped; type names compared without case.
#include "group_reader.h"

#include <cstring>

#include "dxf_numbers.h"
#include "open_file.h"

namespace norvale {

DxfStream dxfStream;

bool DxfStream::open(const ACHAR* path) {
  close();
  file_ = path != nullptr ? openForReading(path) : nullptr;
  return file_ != nullptr;
}

void DxfStream::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  atEnd_ = false;
  position_ = length_ = 0;
}

bool DxfStream::refill() {
  position_ = 0;
  length_ = file_ != nullptr ? std::fread(buffer_, 1, kBufferSize, file_) : 0;
  if (length_ == 0) atEnd_ = true;
  return length_ != 0;
}

DxfStream::Line DxfStream::readLine(GroupValue& out) {
  if (position_ == length_ && !refill()) return Line::Nothing;
  // Room for the kept characters and a carriage return that may follow
  // them; `lineLength` counts the whole line, `last` is its last byte.
  constexpr std::size_t kRaw = kValueKept + 1;
  std::size_t copied = 0;
  std::size_t lineLength = 0;
  char last = '\0';
  for (;;) {
    const char* start = buffer_ + position_;
    std::size_t available = length_ - position_;
    const void* feed = std::memchr(start, '\n', available);
    std::size_t take = feed != nullptr
                           ? static_cast<std::size_t>(static_cast<const char*>(feed) - start)
                           : available;
    if (copied < kRaw) {
      std::size_t n = take < kRaw - copied ? take : kRaw - copied;
      std::memcpy(out + copied, start, n);
      copied += n;
    }
    if (take > 0) last = start[take - 1];
    lineLength += take;
    if (feed != nullptr) {
      position_ += take + 1;
      break;
    }
    if (!refill()) {
      if (copied > kValueKept) copied = kValueKept;
      out[copied] = '\0';
      return Line::Unended;
    }
  }
  if (last == '\r' && copied == lineLength) --copied;
  if (copied > kValueKept) copied = kValueKept;
  out[copied] = '\0';
  return Line::Whole;
}

int readGroupPair(DxfStream& stream, std::int32_t& code, GroupValue& value) {
  GroupValue codeLine;
  if (stream.readLine(codeLine) != DxfStream::Line::Nothing) code = readInteger(codeLine);
  if (stream.atEnd()) return 0;
  stream.readLine(value);
  return stream.atEnd() ? 0 : 1;
}

bool sameName(const char* value, const char* upperName) {
  for (;; ++value, ++upperName) {
    char c = *value;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != *upperName) return false;
    if (c == '\0') return true;
  }
}

}  // namespace norvale
