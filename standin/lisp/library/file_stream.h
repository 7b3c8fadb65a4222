// A file that LISP opened with open: read whole and decoded at once when
// opened for reading, written through as texts come when opened for
// writing or appending, and closed by close or when the last descriptor
// goes.
#ifndef NORVALE_STANDIN_LISP_FILE_STREAM_H
#define NORVALE_STANDIN_LISP_FILE_STREAM_H

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace standin::lisp {

class FileStream {
 public:
  enum class Direction { Read, Write, Append };
  // The locale's character set (the host's multibyte default), UTF-8, or
  // UTF-8 that a new file begins with a byte order mark.
  enum class Encoding { Locale, Utf8, Utf8WithMark };

  // Null when the file cannot be opened (a missing file to read, a folder).
  static std::unique_ptr<FileStream> open(const std::filesystem::path& path, Direction direction,
                                          Encoding encoding);
  // A stream that reads `text` as it is: what was typed at the keyboard.
  static std::unique_ptr<FileStream> ofText(std::wstring text);
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  bool isOpen() const { return file_ != nullptr || reading_; }
  // Whether all there is to read has been read.
  bool atEnd() const { return position_ >= text_.size(); }
  bool forReading() const { return direction_ == Direction::Read; }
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

  Direction direction_;
  Encoding encoding_;
  std::FILE* file_ = nullptr;  // open for writing
  bool reading_ = false;       // open for reading
  std::wstring text_;          // what is read
  std::size_t position_ = 0;
};

}  // namespace standin::lisp

#endif
