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
