// Reading a DXF file's lines and the numbers they hold.
#ifndef NORVALE_STANDIN_DXF_LINES_H
#define NORVALE_STANDIN_DXF_LINES_H

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

namespace standin {

inline std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

inline bool parseInteger(std::string_view s, long& out) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

inline double parseReal(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), value);
  return r.ec == std::errc() && std::isfinite(value) ? value : 0;
}

// Whole lines of a file, any length; the line end (LF or CR LF) removed.
class LineReader {
 public:
  explicit LineReader(std::FILE* file) : file_(file) {}

  bool next(std::string& line) {
    line.clear();
    bool any = false;
    for (;;) {
      if (pos_ == end_) {
        end_ = std::fread(buffer_, 1, sizeof buffer_, file_);
        pos_ = 0;
        if (end_ == 0) break;
      }
      any = true;
      const char* start = buffer_ + pos_;
      const void* lf = std::memchr(start, '\n', end_ - pos_);
      std::size_t take = lf ? static_cast<const char*>(lf) - start : end_ - pos_;
      line.append(start, take);
      pos_ += take;
      if (lf) {
        ++pos_;
        break;
      }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (any) ++number_;
    return any;
  }

  long number() const { return number_; }
  bool failed() const { return std::ferror(file_) != 0; }

 private:
  std::FILE* file_;
  char buffer_[1 << 16];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  long number_ = 0;
};

}  // namespace standin

#endif
