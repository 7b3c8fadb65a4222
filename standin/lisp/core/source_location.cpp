// The innermost location noted is kept until taken; lines are counted by their line feeds, once
// over the text however many times a line is asked for.
#include "source_location.h"

#include <algorithm>

namespace standin::lisp {
namespace {

SourceLocation& noted() {
  static SourceLocation location;
  return location;
}

}  // namespace

void noteErrorLocation(const std::string& file, std::size_t line) {
  if (noted().file.empty()) noted() = SourceLocation{file, line};
}

SourceLocation takeErrorLocation() {
  SourceLocation location = std::move(noted());
  noted() = SourceLocation{};
  return location;
}

std::size_t lineOf(std::wstring_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + offset, L'\n'));
}

std::size_t failedOffset(const std::unordered_map<const Value*, std::size_t>& positions,
                         const ValuePtr& failed, std::size_t fallback) {
  if (!failed) return fallback;
  auto it = positions.find(failed.get());
  return it == positions.end() ? fallback : it->second;
}

std::size_t LineCounter::lineAt(std::size_t offset) {
  offset = std::min(offset, text_.size());
  if (offset > counted_) {
    line_ += static_cast<std::size_t>(
        std::count(text_.begin() + counted_, text_.begin() + offset, L'\n'));
    counted_ = offset;
  }
  return line_;
}

}  // namespace standin::lisp
