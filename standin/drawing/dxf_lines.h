// The lines of a DXF file and the values they hold, read the same in any
// locale and at any length.
#ifndef NORVALE_STANDIN_DXF_LINES_H
#define NORVALE_STANDIN_DXF_LINES_H

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace standin {

// Without the blanks and tabs around it.
std::string_view trim(std::string_view s);
// A whole integer, a leading "+" allowed; false when it is not one.
bool parseInteger(std::string_view s, long& out);
// A real; 0 when it is none or not finite.
double parseReal(std::string_view s);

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
