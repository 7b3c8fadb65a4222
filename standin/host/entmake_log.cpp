// Each call's list written as JSON by hand (reals exactly, infinities and NaN as strings), lines
// buffered and written 64 KiB at a time, and a failed write reported when the log closes.
#include "entmake_log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "drawing_files.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace standin {
namespace {

constexpr std::size_t kFlushAt = 1 << 16;

void appendInteger(std::string& out, long value) {
  char digits[24];
  std::to_chars_result r = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, r.ptr);
}

// JSON has no numbers for infinities and NaN: they are written as the
// strings "inf", "-inf" and "nan".
void appendReal(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "\"nan\"";
  } else if (std::isinf(value)) {
    out += value < 0 ? "\"-inf\"" : "\"inf\"";
  } else {
    char text[kRealChars];
    out.append(text, formatReal(value, text));
  }
}

void appendString(std::string& out, const wchar_t* text) {
  static const char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (char c : toUtf8(text)) {
    auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (u < 0x20) {
      out += "\\u00";
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  out.push_back('"');
}

}  // namespace

void appendEntMakeLine(std::string& out, const resbuf* list, int status) {
  out += "{\"status\": ";
  appendInteger(out, status);
  out += ", \"list\": [";
  for (const resbuf* n = list; n != nullptr; n = n->rbnext) {
    if (n != list) out += ", ";
    out.push_back('[');
    appendInteger(out, n->restype);
    out += ", ";
    switch (valueKindOf(n->restype)) {
      case ValueKind::Text:
        if (n->resval.rstring != nullptr)
          appendString(out, n->resval.rstring);
        else
          out += "null";
        break;
      case ValueKind::Real:
        appendReal(out, n->resval.rreal);
        break;
      case ValueKind::Point:
        out.push_back('[');
        for (int i = 0; i < 3; ++i) {
          if (i > 0) out += ", ";
          appendReal(out, n->resval.rpoint[i]);
        }
        out.push_back(']');
        break;
      case ValueKind::Short:
        appendInteger(out, n->resval.rint);
        break;
      case ValueKind::Long:
        appendInteger(out, n->resval.rlong);
        break;
      case ValueKind::None:
        out += "null";
        break;
    }
    out.push_back(']');
  }
  out += "]}\n";
}

EntMakeLog::~EntMakeLog() {
  std::string ignored;
  close(ignored);
}

bool EntMakeLog::open(const std::filesystem::path& path, Drawing& drawing, std::string& error) {
  std::string ignored;
  close(ignored);
  file_ = openFile(path, "wb");
  if (file_ == nullptr) {
    error = "cannot create " + path.string() + ": " + std::strerror(errno);
    return false;
  }
  failed_ = false;
  drawing_ = &drawing;
  drawing.observer = [this](const resbuf* list, int status) { record(list, status); };
  return true;
}

bool EntMakeLog::close(std::string& error) {
  if (drawing_ != nullptr) drawing_->observer = nullptr;
  drawing_ = nullptr;
  if (file_ == nullptr) return true;
  bool ok = flush();
  if (std::fclose(file_) != 0) ok = false;
  file_ = nullptr;
  ok = ok && !failed_;
  if (!ok) error = "the entmake log could not be written completely";
  return ok;
}

void EntMakeLog::record(const resbuf* list, int status) {
  appendEntMakeLine(buffer_, list, status);
  if (buffer_.size() >= kFlushAt) flush();
}

bool EntMakeLog::flush() {
  if (!buffer_.empty() && std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
    failed_ = true;
  buffer_.clear();
  return !failed_;
}

}  // namespace standin
