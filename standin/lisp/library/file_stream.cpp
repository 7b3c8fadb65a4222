// Reading decodes the whole file at once (UTF-8 when marked or asked for, else the locale's;
// CR LF read as LF); writing encodes each text as it comes, a byte order mark only on a new file.
#include "file_stream.h"

#include "file_system.h"
#include "locale_text.h"
#include "utf8_text.h"

namespace standin::lisp {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The text of a file's bytes: UTF-8 when asked for or when it begins with
// the mark, else the locale's; CR LF becomes LF.
std::wstring decodedText(std::string bytes, FileStream::Encoding encoding) {
  bool marked = bytes.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0;
  if (marked) bytes.erase(0, kByteOrderMark.size());
  std::wstring text =
      marked || encoding != FileStream::Encoding::Locale ? decodeUtf8(bytes) : decodeBytes(bytes);
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out.push_back(text[i]);
  return out;
}

}  // namespace

std::unique_ptr<FileStream> FileStream::open(const std::filesystem::path& path, Direction direction,
                                             Encoding encoding) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return nullptr;
  std::unique_ptr<FileStream> stream(new FileStream(direction, encoding));
  if (direction == Direction::Read) {
    std::FILE* file = openFile(path, "rb");
    if (file == nullptr) return nullptr;
    std::string bytes;
    char buffer[8192];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return nullptr;
    stream->text_ = decodedText(std::move(bytes), encoding);
    stream->reading_ = true;
    return stream;
  }
  // A mark begins a new file only, never the middle of one.
  bool empty = direction == Direction::Write || std::filesystem::file_size(path, ignored) == 0 ||
               !std::filesystem::exists(path, ignored);
  // Text mode: a line ends as the system's text files end theirs.
  stream->file_ = openFile(path, direction == Direction::Write ? "w" : "a");
  if (stream->file_ == nullptr) return nullptr;
  if (encoding == Encoding::Utf8WithMark && empty)
    std::fwrite(kByteOrderMark.data(), 1, kByteOrderMark.size(), stream->file_);
  return stream;
}

std::unique_ptr<FileStream> FileStream::ofText(std::wstring text) {
  std::unique_ptr<FileStream> stream(new FileStream(Direction::Read, Encoding::Utf8));
  stream->text_ = std::move(text);
  stream->reading_ = true;
  return stream;
}

FileStream::~FileStream() { close(); }

bool FileStream::close() {
  reading_ = false;
  text_.clear();
  if (file_ == nullptr) return true;
  bool written = std::fclose(file_) == 0;
  file_ = nullptr;
  return written;
}

std::optional<std::wstring> FileStream::readLine() {
  if (position_ >= text_.size()) return std::nullopt;
  std::size_t end = text_.find(L'\n', position_);
  if (end == std::wstring::npos) end = text_.size();
  std::wstring line = text_.substr(position_, end - position_);
  position_ = end < text_.size() ? end + 1 : end;
  return line;
}

std::optional<char32_t> FileStream::readChar() {
  if (position_ >= text_.size()) return std::nullopt;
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
  if (file_ == nullptr) return false;
  std::string bytes = encoding_ == Encoding::Locale ? encodeText(text) : encodeUtf8(text);
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

}  // namespace standin::lisp
