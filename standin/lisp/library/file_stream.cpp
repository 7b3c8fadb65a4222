// Reading decodes a line at a time (UTF-8 when marked or asked for, else the locale's; CR LF
// read as LF); writing encodes each text as it comes, a byte order mark only on a new file.
#include "file_stream.h"

#include <algorithm>

#include "file_system.h"
#include "locale_text.h"
#include "utf8_text.h"

namespace standin::lisp {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The files open for writing, for the end of the run.
std::vector<FileStream*>& openForWriting() {
  static std::vector<FileStream*> open;
  return open;
}

// Files closed unwritten when no descriptor was left to report it.
std::vector<std::wstring>& lostFiles() {
  static std::vector<std::wstring> lost;
  return lost;
}

void forget(FileStream* stream) {
  std::vector<FileStream*>& open = openForWriting();
  open.erase(std::remove(open.begin(), open.end(), stream), open.end());
}

}  // namespace

std::unique_ptr<FileStream> FileStream::open(const std::filesystem::path& path, Direction direction,
                                             Encoding encoding, std::wstring name) {
  std::error_code ignored;
  std::filesystem::file_status status = std::filesystem::status(path, ignored);
  if (std::filesystem::is_directory(status)) return nullptr;
  std::unique_ptr<FileStream> stream(new FileStream(direction, encoding));
  stream->name_ = std::move(name);
  if (direction == Direction::Read) {
    // A device never ends, a FIFO waits for a writer.
    if (!std::filesystem::is_regular_file(status)) return nullptr;
    stream->file_ = openFile(path, "rb");
    if (stream->file_ == nullptr) return nullptr;
    stream->reading_ = true;
    return stream;
  }
  // Opening a FIFO to write waits for a reader.
  if (std::filesystem::is_fifo(status) || std::filesystem::is_socket(status)) return nullptr;
  // A mark begins a new file only, never the middle of one.
  bool empty = direction == Direction::Write || std::filesystem::file_size(path, ignored) == 0 ||
               !std::filesystem::exists(path, ignored);
  // Text mode: a line ends as the system's text files end theirs.
  stream->file_ = openFile(path, direction == Direction::Write ? "w" : "a");
  if (stream->file_ == nullptr) return nullptr;
  if (encoding == Encoding::Utf8WithMark && empty)
    std::fwrite(kByteOrderMark.data(), 1, kByteOrderMark.size(), stream->file_);
  openForWriting().push_back(stream.get());
  return stream;
}

std::unique_ptr<FileStream> FileStream::ofText(std::wstring text) {
  std::unique_ptr<FileStream> stream(new FileStream(Direction::Read, Encoding::Utf8));
  stream->text_ = std::move(text);
  stream->reading_ = true;
  return stream;
}

FileStream::~FileStream() {
  if (!close()) lostFiles().push_back(name_);
}

bool FileStream::close() {
  bool wasReading = reading_;
  reading_ = false;
  text_.clear();
  position_ = 0;
  if (file_ == nullptr) return true;
  if (!wasReading) forget(this);
  bool written = std::fclose(file_) == 0;
  file_ = nullptr;
  return written || wasReading;
}

bool FileStream::refill() {
  if (!reading_ || file_ == nullptr) return false;
  std::string bytes;
  int c = 0;
  while ((c = std::getc(file_)) != EOF) {
    bytes.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  if (bytes.empty()) return false;
  bool marked = first_ && bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  if (marked) {
    bytes.erase(0, kByteOrderMark.size());
    encoding_ = Encoding::Utf8;
  }
  first_ = false;
  // A line's end is the byte 10 in every character set the locale may have.
  if (bytes.size() >= 2 && bytes[bytes.size() - 1] == '\n' && bytes[bytes.size() - 2] == '\r')
    bytes.erase(bytes.size() - 2, 1);
  text_ = encoding_ != Encoding::Locale ? decodeUtf8(bytes) : decodeBytes(bytes);
  position_ = 0;
  return true;
}

bool FileStream::atEnd() { return position_ >= text_.size() && !refill(); }

std::optional<std::wstring> FileStream::readLine() {
  if (atEnd()) return std::nullopt;
  std::size_t end = text_.find(L'\n', position_);
  if (end == std::wstring::npos) end = text_.size();
  std::wstring line = text_.substr(position_, end - position_);
  position_ = end < text_.size() ? end + 1 : end;
  return line;
}

std::optional<char32_t> FileStream::readChar() {
  if (atEnd()) return std::nullopt;
  auto code = static_cast<char32_t>(text_[position_++]);
  // Where wchar_t has 16 bits a character beyond them is a pair.
  if (sizeof(wchar_t) == 2 && code >= 0xD800 && code <= 0xDBFF && position_ < text_.size()) {
    auto low = static_cast<char32_t>(static_cast<char16_t>(text_[position_]));
    if (low >= 0xDC00 && low <= 0xDFFF) {
      ++position_;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return code;
}

bool FileStream::write(std::wstring_view text) {
  if (file_ == nullptr || reading_) return false;
  std::string bytes = encoding_ == Encoding::Locale ? encodeText(text) : encodeUtf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

std::vector<std::wstring> closeOpenFiles() {
  std::vector<std::wstring> failed;
  failed.swap(lostFiles());
  std::vector<FileStream*> open = openForWriting();
  for (FileStream* stream : open)
    if (!stream->close()) failed.push_back(stream->name());
  return failed;
}

}  // namespace standin::lisp
