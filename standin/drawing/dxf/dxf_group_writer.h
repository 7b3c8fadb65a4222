// DXF groups written to a buffered file: reals exact and independent of the
// locale, and a failed write noticed.
#ifndef NORVALE_STANDIN_DXF_GROUP_WRITER_H
#define NORVALE_STANDIN_DXF_GROUP_WRITER_H

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "drawing.h"
#include "drawing_files.h"
#include "text_codec.h"

namespace standin {

// Groups into a buffered file; any failed write fails finish().
class GroupWriter {
 public:
  explicit GroupWriter(const std::filesystem::path& path) : file_(openFile(path, "wb")) {}
  // Into memory: `sink` takes the groups as they are flushed.
  explicit GroupWriter(std::string& sink) : file_(nullptr), sink_(&sink) {}
  ~GroupWriter() {
    if (file_ != nullptr) std::fclose(file_);
  }
  GroupWriter(const GroupWriter&) = delete;
  GroupWriter& operator=(const GroupWriter&) = delete;

  bool opened() const { return file_ != nullptr || sink_ != nullptr; }

  void text(int code, std::string_view value) {
    if (code < 100) buffer_.append(code < 10 ? "  " : " ");
    char digits[16];
    buffer_.append(digits, std::to_chars(digits, digits + sizeof digits, code).ptr);
    buffer_.push_back('\n');
    buffer_.append(value);
    buffer_.push_back('\n');
    if (buffer_.size() >= (1 << 16)) flush();
  }
  void real(int code, double value) {
    char digits[kRealChars];
    text(code, std::string_view(digits, formatReal(value, digits)));
  }
  void integer(int code, long value) {
    char digits[24];
    text(code, std::string_view(
                   digits, static_cast<std::size_t>(
                               std::to_chars(digits, digits + sizeof digits, value).ptr - digits)));
  }
  void point(int code, const Point3& p) {
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, p.z);
  }

  // Writes what is left and closes; false when anything failed.
  bool finish() {
    flush();
    if (sink_ != nullptr) return true;
    bool ok = !failed_ && std::fflush(file_) == 0 && std::ferror(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

 private:
  void flush() {
    if (sink_ != nullptr) {
      sink_->append(buffer_);
      buffer_.clear();
      return;
    }
    if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
      failed_ = true;
    buffer_.clear();
  }

  std::FILE* file_;
  std::string* sink_ = nullptr;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace standin

#endif
