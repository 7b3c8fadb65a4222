// The transcript: one JSON line per top-level form,
//   {"form":TEXT,"value":V,"output":TEXT}  plus "error":TEXT when it failed.
// V: nil null, T true, integers as integers, reals as numbers with a
// decimal point or an exponent and enough digits to read back the same
// double (null for an infinity or NaN), strings as strings, lists as
// arrays (a dotted pair's tail after a "." element), symbols and
// functions as their printed names.
#ifndef NORVALE_CONSOLE_TRANSCRIPT_H
#define NORVALE_CONSOLE_TRANSCRIPT_H

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "value.h"

namespace console {

std::string jsonString(std::wstring_view text);
std::string jsonReal(double value);
std::string jsonValue(const standin::lisp::ValuePtr& value);

class Transcript {
 public:
  // No file: writes nothing.
  Transcript() = default;
  ~Transcript();
  Transcript(const Transcript&) = delete;
  Transcript& operator=(const Transcript&) = delete;
  bool open(const std::filesystem::path& path);
  bool isOpen() const { return file_ != nullptr; }
  // `failed` adds the error; its value is then null. False, once, when the
  // line could not be written (the system's reason in `writeError`);
  // nothing more is written after that.
  bool write(std::wstring_view form, const standin::lisp::ValuePtr& value, std::wstring_view output,
             bool failed, std::wstring_view error);
  const std::string& writeError() const { return writeError_; }

 private:
  std::FILE* file_ = nullptr;
  std::string writeError_;
};

}  // namespace console

#endif
