// Cutting the command line's text into forms, words and answers: a form ends where its
// parentheses close, past strings and comments, and more lines are read until it does.
#include "command_line_input.h"

#include <algorithm>

namespace console {
namespace {

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; }
bool endsAtom(wchar_t c) { return isBlank(c) || c == L'(' || c == L')' || c == L'"' || c == L';'; }

}  // namespace

bool CommandLineInput::more() {
  std::wstring line;
  if (!lines_ || !lines_(line)) return false;
  if (!line.empty() && line.back() == L'\r') line.pop_back();
  buffer_ += line;
  buffer_ += L'\n';
  return true;
}

bool CommandLineInput::atEnd() { return pos_ >= buffer_.size() && !more(); }

void CommandLineInput::dropRead() {
  linesDropped_ += static_cast<std::size_t>(
      std::count(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), L'\n'));
  buffer_.erase(0, pos_);
  pos_ = 0;
}

std::size_t CommandLineInput::formEnd() {
  std::size_t i = pos_;
  long depth = 0;
  bool inString = false;
  bool escape = false;
  bool lineComment = false;
  bool blockComment = false;
  for (;; ++i) {
    if (i >= buffer_.size() && !more()) return std::wstring::npos;
    wchar_t c = buffer_[i];
    if (inString) {
      if (escape) {
        escape = false;
      } else if (c == L'\\') {
        escape = true;
      } else if (c == L'"') {
        inString = false;
        if (depth == 0) return i + 1;
      }
    } else if (lineComment) {
      lineComment = c != L'\n';
    } else if (blockComment) {
      if (c == L'|' && (i + 1 < buffer_.size() || more()) && buffer_[i + 1] == L';') {
        blockComment = false;
        ++i;
      }
    } else if (c == L';') {
      if ((i + 1 < buffer_.size() || more()) && buffer_[i + 1] == L'|') {
        blockComment = true;
        ++i;
      } else {
        lineComment = true;
      }
    } else if (c == L'"') {
      inString = true;
    } else if (c == L'(') {
      ++depth;
    } else if (c == L')') {
      // An extra parenthesis ends the form too; the reader reports it.
      if (--depth <= 0) return i + 1;
    } else if (depth == 0 && c != L'\'' && !isBlank(c)) {
      while ((i < buffer_.size() || more()) && !endsAtom(buffer_[i])) ++i;
      return i;
    }
  }
}

CommandLineInput::Item CommandLineInput::next() {
  dropRead();
  for (;;) {
    if (atEnd()) return {};
    wchar_t c = buffer_[pos_];
    if (isBlank(c)) {
      ++pos_;
    } else if (c == L';') {
      // A comment at the prompt: to its line end, or from ;| to |;.
      bool block = (pos_ + 1 < buffer_.size() || more()) && buffer_[pos_ + 1] == L'|';
      std::wstring_view closing = block ? L"|;" : L"\n";
      std::size_t from = pos_ + (block ? 2 : 1);
      std::size_t end;
      while ((end = buffer_.find(closing, from)) == std::wstring::npos) {
        from = buffer_.size() > 0 ? buffer_.size() - 1 : 0;
        if (!more()) {
          pos_ = buffer_.size();
          return {};
        }
      }
      pos_ = end + closing.size();
    } else {
      break;
    }
  }
  Item item;
  item.line = linesDropped_ + 1 +
              static_cast<std::size_t>(std::count(
                  buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos_), L'\n'));
  wchar_t c = buffer_[pos_];
  if (c == L'!' || c == L'(' || c == L'\'' || c == L'"') {
    item.kind = Item::Kind::Form;
    std::size_t start = pos_;
    if (c == L'!') ++pos_;
    std::size_t end = formEnd();
    item.complete = end != std::wstring::npos;
    if (!item.complete) end = buffer_.size();
    item.text = buffer_.substr(start, end - start);
    pos_ = end;
  } else {
    item.kind = Item::Kind::Word;
    std::size_t end = pos_;
    while (end < buffer_.size() && buffer_[end] != L' ' && buffer_[end] != L'\n') ++end;
    item.text = buffer_.substr(pos_, end - pos_);
    pos_ = end;
  }
  // The space or line end after it ends it, and is no Enter of its own.
  if (pos_ < buffer_.size() && (buffer_[pos_] == L' ' || buffer_[pos_] == L'\n')) ++pos_;
  return item;
}

bool CommandLineInput::answer(Until until, std::wstring& text) {
  dropRead();
  if (atEnd()) return false;
  if (until == Until::Space && (buffer_[pos_] == L'(' || buffer_[pos_] == L'!')) {
    std::size_t start = pos_;
    if (buffer_[pos_] == L'!') ++pos_;
    std::size_t end = formEnd();
    if (end == std::wstring::npos) return false;
    text = buffer_.substr(start, end - start);
    pos_ = end;
    if (pos_ < buffer_.size() && (buffer_[pos_] == L' ' || buffer_[pos_] == L'\n')) ++pos_;
    return true;
  }
  std::size_t end = pos_;
  while (end < buffer_.size() && buffer_[end] != L'\n' &&
         (until == Until::LineEnd || buffer_[end] != L' '))
    ++end;
  text = buffer_.substr(pos_, end - pos_);
  pos_ = end < buffer_.size() ? end + 1 : end;
  return true;
}

}  // namespace console
