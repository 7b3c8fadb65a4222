// Reading the pairs: binary files told from ASCII by their sentinel, lines cut at CR LF or LF,
// numbers checked whole and finite, and each error named with its line or byte.
#include "dxf_groups.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "text_codec.h"

namespace standin::dxf {
namespace {

// Room for the longest line and a full read behind it.
constexpr std::size_t kBufferSize = 4 * kLongestLine;
constexpr char kBinarySentinel[] = "AutoCAD Binary DXF\r\n\x1a";  // and a NUL: 22 bytes
constexpr std::size_t kSentinelSize = sizeof kBinarySentinel;

bool wholeInteger(std::string_view s, long long& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool finiteReal(std::string_view s, double& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A value quoted for a message: short, and nothing unprintable.
std::string quoted(std::string_view value) {
  std::string out = "\"";
  for (std::size_t i = 0; i < value.size() && i < 40; ++i) {
    auto c = static_cast<unsigned char>(value[i]);
    if (c < 32 || c == 127) {
      out += c == 0 ? "\\0" : "?";
    } else {
      out += static_cast<char>(c);
    }
  }
  if (value.size() > 40) out += "...";
  return out + "\"";
}

std::uint64_t littleEndian(const unsigned char* p, int size) {
  std::uint64_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

}  // namespace

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

ValueKind valueKind(int code) {
  if (code < 0) return ValueKind::Text;
  if (code < 10) return ValueKind::Text;
  if (code < 60) return ValueKind::Real;
  if (code < 80) return ValueKind::Int16;
  if (code < 90) return ValueKind::Text;
  if (code < 100) return ValueKind::Int32;
  if (code < 110) return ValueKind::Text;
  if (code < 150) return ValueKind::Real;
  if (code < 160) return ValueKind::Text;
  if (code < 170) return ValueKind::Int64;
  if (code < 180) return ValueKind::Int16;
  if (code < 210) return ValueKind::Text;
  if (code < 240) return ValueKind::Real;
  if (code < 270) return ValueKind::Text;
  if (code < 290) return ValueKind::Int16;
  if (code < 300) return ValueKind::Bool;
  if (code < 310) return ValueKind::Text;
  if (code < 320) return ValueKind::Chunk;
  if (code < 370) return ValueKind::Text;
  if (code < 390) return ValueKind::Int16;
  if (code < 400) return ValueKind::Text;
  if (code < 410) return ValueKind::Int16;
  if (code < 420) return ValueKind::Text;
  if (code < 430) return ValueKind::Int32;
  if (code < 440) return ValueKind::Text;
  if (code < 460) return ValueKind::Int32;
  if (code < 470) return ValueKind::Real;
  if (code < 1004) return ValueKind::Text;
  if (code == 1004) return ValueKind::Chunk;
  if (code < 1010) return ValueKind::Text;
  if (code < 1060) return ValueKind::Real;
  if (code < 1071) return ValueKind::Int16;
  if (code == 1071) return ValueKind::Int32;
  return ValueKind::Text;
}

GroupReader::GroupReader(std::FILE* file) : file_(file), buffer_(new char[kBufferSize]) {}

std::string GroupReader::where(long at) const {
  return (binary_ ? "byte " : "line ") + std::to_string(at);
}

bool GroupReader::fail(long at, const std::string& what) {
  error_ = where(at) + ": " + what;
  return false;
}

// Moves what is left to the front and reads behind it; false when nothing
// more came.
bool GroupReader::fill() {
  if (eof_) return false;
  if (pos_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
    offset_ += pos_;
    end_ -= pos_;
    pos_ = 0;
  }
  std::size_t got = std::fread(buffer_.get() + end_, 1, kBufferSize - end_, file_);
  end_ += got;
  if (got == 0) {
    eof_ = true;
    if (std::ferror(file_)) error_ = std::string("reading failed: ") + std::strerror(errno);
  }
  return got != 0;
}

// Tells binary files from ASCII ones by their first bytes, without a seek.
bool GroupReader::begin() {
  begun_ = true;
  while (end_ < kSentinelSize + 2 && fill()) {
  }
  if (!error_.empty()) return false;
  if (end_ >= kSentinelSize && std::memcmp(buffer_.get(), kBinarySentinel, kSentinelSize) == 0) {
    binary_ = true;
    pos_ = kSentinelSize;
    // The first group is (0, "SECTION"): a second zero byte means two-byte
    // codes.
    wideCodes_ =
        end_ >= kSentinelSize + 2 && buffer_[kSentinelSize] == 0 && buffer_[kSentinelSize + 1] == 0;
  } else if (end_ >= 3 && std::memcmp(buffer_.get(), "\xEF\xBB\xBF", 3) == 0) {
    pos_ = 3;  // a UTF-8 byte order mark
  }
  return true;
}

bool GroupReader::line(std::string_view& out) {
  for (;;) {
    const char* start = buffer_.get() + pos_;
    std::size_t available = end_ - pos_;
    const void* lf = std::memchr(start, '\n', std::min(available, kLongestLine + 2));
    if (lf != nullptr || (available > 0 && eof_)) {
      std::size_t length = lf != nullptr
                               ? static_cast<std::size_t>(static_cast<const char*>(lf) - start)
                               : available;
      pos_ += lf != nullptr ? length + 1 : length;
      if (length > 0 && start[length - 1] == '\r') --length;
      ++lines_;
      if (length > kLongestLine)
        return fail(lines_, "a line longer than " + std::to_string(kLongestLine) + " bytes");
      out = std::string_view(start, length);
      return true;
    }
    if (available > kLongestLine + 1)
      return fail(lines_ + 1, "a line longer than " + std::to_string(kLongestLine) + " bytes");
    if (!fill() && (pos_ == end_ || !error_.empty())) return false;
  }
}

bool GroupReader::next(Group& group) {
  if (!begun_ && !begin()) return false;
  if (!error_.empty()) return false;
  return binary_ ? nextBinary(group) : nextAscii(group);
}

bool GroupReader::nextAscii(Group& group) {
  std::string_view codeLine;
  if (!line(codeLine)) return false;
  group.line = lines_;
  long long code = 0;
  if (!wholeInteger(codeLine, code) || code < -32768 || code > 32767)
    return fail(lines_, "a group code was expected, not " + quoted(codeLine));
  group.code = static_cast<int>(code);
  std::string_view value;
  if (!line(value)) {
    if (error_.empty()) fail(group.line, "the file ends after a group code");
    return false;
  }
  group.text = value;
  ValueKind kind = valueKind(group.code);
  if (kind == ValueKind::Real) {
    if (!finiteReal(value, group.number))
      return fail(lines_,
                  "group " + std::to_string(group.code) + " needs a number, not " + quoted(value));
  } else if (isNumber(kind)) {
    long long n = 0;
    if (!wholeInteger(value, n))
      return fail(lines_, "group " + std::to_string(group.code) + " needs an integer, not " +
                              quoted(value));
    group.number = static_cast<double>(n);
    group.text = trimmed(value);
  }
  return true;
}

bool GroupReader::bytes(std::size_t count, const unsigned char*& out) {
  while (end_ - pos_ < count) {
    if (!fill()) {
      if (error_.empty()) fail(static_cast<long>(offset_ + pos_), "the file ends inside a group");
      return false;
    }
  }
  out = reinterpret_cast<const unsigned char*>(buffer_.get() + pos_);
  pos_ += count;
  return true;
}

bool GroupReader::nextBinary(Group& group) {
  if (pos_ == end_ && !fill()) return false;
  group.line = static_cast<long>(offset_ + pos_);
  const unsigned char* p = nullptr;
  int code = 0;
  if (wideCodes_) {
    if (!bytes(2, p)) return false;
    code = static_cast<std::int16_t>(littleEndian(p, 2));
  } else {
    if (!bytes(1, p)) return false;
    code = p[0];
    if (code == 255) {
      if (!bytes(2, p)) return false;
      code = static_cast<std::int16_t>(littleEndian(p, 2));
    }
  }
  group.code = code;
  ValueKind kind = valueKind(code);
  switch (kind) {
    case ValueKind::Text: {
      for (;;) {  // up to its NUL, within the longest line
        const void* nul = std::memchr(buffer_.get() + pos_, '\0', end_ - pos_);
        if (nul != nullptr) {
          auto length =
              static_cast<std::size_t>(static_cast<const char*>(nul) - (buffer_.get() + pos_));
          if (length > kLongestLine) break;
          group.text = std::string_view(buffer_.get() + pos_, length);
          pos_ += length + 1;
          return true;
        }
        if (end_ - pos_ > kLongestLine) break;
        if (!fill()) {
          if (error_.empty()) fail(group.line, "the file ends inside a group");
          return false;
        }
      }
      return fail(group.line, "a value longer than " + std::to_string(kLongestLine) + " bytes");
    }
    case ValueKind::Chunk: {
      if (!bytes(1, p)) return false;
      std::size_t length = p[0];
      if (!bytes(length, p)) return false;
      group.text = std::string_view(reinterpret_cast<const char*>(p), length);
      return true;
    }
    case ValueKind::Real: {
      if (!bytes(8, p)) return false;
      std::uint64_t bits = littleEndian(p, 8);
      std::memcpy(&group.number, &bits, sizeof bits);
      if (!std::isfinite(group.number))
        return fail(group.line, "group " + std::to_string(code) + " holds no finite number");
      group.text = std::string_view(numberText_, formatReal(group.number, numberText_));
      return true;
    }
    default: {
      int size = kind == ValueKind::Bool    ? 1
                 : kind == ValueKind::Int16 ? 2
                 : kind == ValueKind::Int32 ? 4
                                            : 8;
      if (!bytes(static_cast<std::size_t>(size), p)) return false;
      std::uint64_t raw = littleEndian(p, size);
      long long n = size == 1   ? static_cast<long long>(raw)
                    : size == 2 ? static_cast<std::int16_t>(raw)
                    : size == 4 ? static_cast<std::int32_t>(raw)
                                : static_cast<long long>(raw);
      group.number = static_cast<double>(n);
      char* last = std::to_chars(numberText_, numberText_ + sizeof numberText_, n).ptr;
      group.text = std::string_view(numberText_, static_cast<std::size_t>(last - numberText_));
      return true;
    }
  }
}

}  // namespace standin::dxf
