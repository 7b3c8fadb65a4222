// Values as JSON, and the transcript file, written and flushed a line at a time so that a run
// that is stopped keeps what it did.
#include "transcript.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "printer.h"
#include "text_codec.h"

namespace console {

using standin::lisp::as;
using standin::lisp::Kind;
using standin::lisp::ValuePtr;

std::string jsonString(std::wstring_view text) {
  return nlohmann::json(standin::toUtf8(text)).dump();
}

std::string jsonReal(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[standin::kRealChars];
  return std::string(buffer, standin::formatReal(value, buffer));
}

std::string jsonValue(const ValuePtr& value) {
  if (!value) return "null";
  switch (value->kind) {
    case Kind::Integer:
      return std::to_string(as<standin::lisp::Integer>(value).value);
    case Kind::Real:
      return jsonReal(as<standin::lisp::Real>(value).value);
    case Kind::String:
      return jsonString(as<standin::lisp::String>(value).text);
    case Kind::Cons: {
      std::string out = "[";
      ValuePtr rest = value;
      for (; standin::lisp::is(rest, Kind::Cons); rest = as<standin::lisp::Cons>(rest).cdr) {
        if (out.size() > 1) out += ",";
        out += jsonValue(as<standin::lisp::Cons>(rest).car);
      }
      if (rest) out += ",\".\"," + jsonValue(rest);
      return out + "]";
    }
    default:
      if (standin::lisp::isSymbol(value, L"T")) return "true";
      return jsonString(standin::lisp::printed(value, false));
  }
}

Transcript::~Transcript() {
  if (file_ != nullptr) std::fclose(file_);
}

bool Transcript::open(const std::filesystem::path& path) {
#if defined(_WIN32)
  file_ = _wfopen(path.c_str(), L"wb");
#else
  file_ = std::fopen(path.c_str(), "wb");
#endif
  return file_ != nullptr;
}

bool Transcript::write(std::wstring_view form, const ValuePtr& value, std::wstring_view output,
                       bool failed, std::wstring_view error) {
  if (file_ == nullptr) return true;  // none, or already failed and reported
  std::string line = "{\"form\":" + jsonString(form) +
                     ",\"value\":" + (failed ? "null" : jsonValue(value)) +
                     ",\"output\":" + jsonString(output);
  if (failed) line += ",\"error\":" + jsonString(error);
  line += "}\n";
  // Flushed per form, so that a run that is stopped keeps what it did.
  if (std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0)
    return true;
  writeError_ = std::strerror(errno);
  std::fclose(file_);
  file_ = nullptr;
  return false;
}

}  // namespace console
