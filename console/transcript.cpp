#include "transcript.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "printer.h"

namespace console {

using standin::lisp::as;
using standin::lisp::Kind;
using standin::lisp::ValuePtr;

namespace {

void appendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool isSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

}  // namespace

std::string toUtf8(std::wstring_view text) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // wchar_t is 16 bits on Windows (UTF-16) and 32 bits elsewhere.
    auto c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
    if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
      auto low =
          static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(text[i + 1]));
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
    }
    appendUtf8(out, isSurrogate(c) || c > 0x10FFFF ? kReplacement : c);
  }
  return out;
}

std::string jsonString(std::wstring_view text) { return nlohmann::json(toUtf8(text)).dump(); }

std::string jsonReal(double value) {
  if (!std::isfinite(value)) return "null";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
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

bool Transcript::open(const std::string& path) {
  file_.open(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(file_);
}

void Transcript::write(std::wstring_view form, const ValuePtr& value, std::wstring_view output,
                       bool failed, std::wstring_view error) {
  if (!file_.is_open()) return;
  file_ << "{\"form\":" << jsonString(form) << ",\"value\":" << (failed ? "null" : jsonValue(value))
        << ",\"output\":" << jsonString(output);
  if (failed) file_ << ",\"error\":" << jsonString(error);
  file_ << "}\n" << std::flush;
}

}  // namespace console
