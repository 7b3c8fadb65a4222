// The group pairs of a DXF file, ASCII or binary, read once front to back
// through one fixed buffer: nothing is sought, so a pipe reads as a file
// does, and no line or value takes more than kLongestLine bytes of memory.
#ifndef NORVALE_STANDIN_DXF_GROUPS_H
#define NORVALE_STANDIN_DXF_GROUPS_H

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace standin::dxf {

// No line of a DXF file is near this long; a longer one is refused.
constexpr std::size_t kLongestLine = 64 * 1024;

// What a group code's value is, by the code's range.
enum class ValueKind : std::uint8_t { Text, Real, Int16, Int32, Int64, Bool, Chunk };
ValueKind valueKind(int code);
inline bool isNumber(ValueKind kind) { return kind != ValueKind::Text && kind != ValueKind::Chunk; }

// Without the blanks and tabs around it.
std::string_view trimmed(std::string_view s);

struct Group {
  int code = 0;
  // The value as the file writes it: trimmed of nothing for texts, the
  // number's own characters in ASCII files, a formatted number in binary
  // ones. Valid until the next group is read.
  std::string_view text;
  double number = 0;  // numeric kinds only
  long line = 0;      // of the code: a line number, or a byte offset in binary files
};

class GroupReader {
 public:
  explicit GroupReader(std::FILE* file);
  GroupReader(const GroupReader&) = delete;
  GroupReader& operator=(const GroupReader&) = delete;

  // The next pair; false at the end of the file or on an error, which
  // error() then names.
  bool next(Group& group);
  const std::string& error() const { return error_; }
  bool binary() const { return binary_; }
  // "line 12" (ASCII) or "byte 345" (binary): where reading stands.
  std::string where(long at) const;

 private:
  bool fill();
  bool begin();
  // The next line, its CR LF or LF removed; false at the end or on error.
  bool line(std::string_view& out);
  bool nextAscii(Group& group);
  bool nextBinary(Group& group);
  bool bytes(std::size_t count, const unsigned char*& out);
  bool fail(long at, const std::string& what);

  std::FILE* file_;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool begun_ = false;
  bool binary_ = false;
  bool wideCodes_ = false;     // binary files of release 13 on: two-byte codes
  long lines_ = 0;             // lines read (ASCII)
  std::uintmax_t offset_ = 0;  // bytes consumed before pos_ (binary)
  char numberText_[40] = {};
  std::string error_;
};

}  // namespace standin::dxf

#endif
