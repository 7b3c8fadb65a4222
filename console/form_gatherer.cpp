// The scan behind the gathering: strings, comments, atoms and the depth carried from line to
// line, so that each new line is scanned once for whether a form may end in it.
#include "form_gatherer.h"

namespace console {
namespace {

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v';
}

}  // namespace

bool FormGatherer::scan(std::wstring_view text) {
  bool ended = false;
  // A form that closes at top level may end there.
  auto closeForm = [&] {
    if (depth_ == 0 && !quoted_) ended = true;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    switch (state_) {
      case State::String:
        if (c == L'\\') {
          state_ = State::Escape;
        } else if (c == L'"') {
          state_ = State::Code;
          closeForm();
        }
        continue;
      case State::Escape:
        state_ = State::String;
        continue;
      case State::LineComment:
        if (c == L'\n') state_ = State::Code;
        continue;
      case State::BlockComment:
        if (c == L'|' && i + 1 < text.size() && text[i + 1] == L';') {
          ++i;
          state_ = State::Code;
        }
        continue;
      case State::Atom:
        if (!isBlank(c) && c != L'(' && c != L')' && c != L'\'' && c != L'"' && c != L';') continue;
        state_ = State::Code;
        closeForm();
        break;  // the delimiter is code
      case State::Code:
        break;
    }
    if (isBlank(c)) continue;
    if (c == L';') {
      bool block = i + 1 < text.size() && text[i + 1] == L'|';
      state_ = block ? State::BlockComment : State::LineComment;
      if (block) ++i;
      continue;
    }
    if (c == L'\'') {
      if (depth_ == 0) quoted_ = true;
      continue;
    }
    if (depth_ == 0) quoted_ = false;
    if (c == L'(') {
      ++depth_;
    } else if (c == L')') {
      // An extra one at top level is an error the reader reports at once.
      if (depth_ > 0) --depth_;
      closeForm();
    } else if (c == L'"') {
      state_ = State::String;
    } else {
      state_ = State::Atom;
    }
  }
  return ended;
}

void FormGatherer::addLine(std::wstring_view line) {
  std::size_t start = text_.size();
  text_.append(line);
  text_ += L'\n';
  if (!scan(std::wstring_view(text_).substr(start))) {
    // At top level with no form ended: nothing but blanks and comments.
    if (state_ == State::Code && depth_ == 0 && !quoted_) discard();
    return;
  }
  std::size_t kept = run_(text_, false);
  text_.erase(0, kept);
  if (text_.find_first_not_of(L" \t\r\n") == std::wstring::npos) discard();
}

void FormGatherer::finish() {
  std::wstring rest;
  rest.swap(text_);
  discard();
  run_(rest, true);
}

void FormGatherer::discard() {
  text_.clear();
  state_ = State::Code;
  depth_ = 0;
  quoted_ = false;
}

}  // namespace console
