// A file that LISP opened with open: read and decoded a line at a time when
// opened for reading (memory bounded by the longest line), written through
// as texts come when opened for writing or appending, and closed by close,
// when the last descriptor goes or when the run ends.
#ifndef NORVALE_STANDIN_LISP_FILE_STREAM_H
#define NORVALE_STANDIN_LISP_FILE_STREAM_H

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin::lisp {

class FileStream {
 public:
  enum class Direction { Read, Write, Append };
  // The locale's character set (the host's multibyte default), UTF-8, or
  // UTF-8 that a new file begins with a byte order mark.
  enum class Encoding { Locale, Utf8, Utf8WithMark };

  // Null when the file cannot be opened (a missing file to read, a folder)
  // or, to read, is no regular file (a device, a FIFO): those never end or
  // block.
  static std::unique_ptr<FileStream> open(const std::filesystem::path& path, Direction direction,
                                          Encoding encoding, std::wstring name = {});
  // A stream that reads `text` as it is: what was typed at the keyboard.
  static std::unique_ptr<FileStream> ofText(std::wstring text);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool isOpen() const { return file_ != nullptr || reading_; }
  // Whether all there is to read has been read.
  bool atEnd();
  bool forReading() const { return direction_ == Direction::Read; }
  const std::wstring& name() const { return name_; }
  // False when the system could not write or close it all.
  bool close();

  // The next line without its end (LF or CR LF); none at the end.
  std::optional<std::wstring> readLine();
  // The next character's code, CR LF read as one LF; none at the end.
  std::optional<char32_t> readChar();
  // False when the system refused the bytes.
  bool write(std::wstring_view text);

 private:
  FileStream(Direction direction, Encoding encoding) : direction_(direction), encoding_(encoding) {}
  // The next line of the file, decoded, its end kept; false at the end.
  bool refill();

  Direction direction_;
  Encoding encoding_;
  std::FILE* file_ = nullptr;  // the file, in either direction
  bool reading_ = false;       // open for reading
  bool first_ = true;          // no line read yet: a byte order mark may come
  std::wstring text_;          // the line being read
  std::size_t position_ = 0;
  std::wstring name_;  // as open was given it, for reports
};

// Closes every file still open for writing, as the run ends: the names of
// those the system could not write whole (a full disk), with those closed
// unwritten when their last descriptor went.
std::vector<std::wstring> closeOpenFiles();

}  // namespace standin::lisp

#endif
