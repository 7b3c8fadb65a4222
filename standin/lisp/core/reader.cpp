// Text into forms: comments skipped, lists, strings with their escapes, atoms and numbers (a
// literal beyond a double's range as infinity or 0), nesting bounded.
#include "reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace standin::lisp {
namespace {

const wchar_t* const kMalformedList = L"malformed list on input";

bool isBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\f' || c == L'\v';
}

bool isDelimiter(wchar_t c) {
  return isBlank(c) || c == L'(' || c == L')' || c == L'\'' || c == L'"' || c == L';';
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// What from_chars leaves undone: a literal beyond the range of a double
// reads as an infinity when its magnitude is large, as zero when small.
double outOfRange(const std::string& token) {
  bool negative = token[0] == '-';
  std::size_t i = negative || token[0] == '+' ? 1 : 0;
  long magnitude = 0;  // decimal exponent of the first significant digit, roughly
  bool seenPoint = false;
  bool significant = false;
  for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
    if (token[i] == '.') {
      seenPoint = true;
    } else if (token[i] != '0' || significant) {
      if (!significant && seenPoint) --magnitude;
      significant = true;
      if (!seenPoint) ++magnitude;
    } else if (seenPoint) {
      --magnitude;
    }
  }
  if (i < token.size()) {
    bool negativeExponent = token[i + 1] == '-';
    long exponent = 0;
    for (++i; i < token.size(); ++i)
      if (token[i] >= '0' && token[i] <= '9' && exponent < 100000)
        exponent = exponent * 10 + (token[i] - '0');
    magnitude += negativeExponent ? -exponent : exponent;
  }
  double value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return negative ? -value : value;
}

}  // namespace

ValuePtr readNumber(std::wstring_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == L'+' || token[i] == L'-')) ++i;
  std::size_t digits = 0;
  while (i < token.size() && isDigit(token[i])) ++i, ++digits;
  bool real = false;
  if (i < token.size() && token[i] == L'.') {
    real = true;
    ++i;
    while (i < token.size() && isDigit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return nullptr;
  if (i < token.size() && (token[i] == L'e' || token[i] == L'E')) {
    real = true;
    ++i;
    if (i < token.size() && (token[i] == L'+' || token[i] == L'-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < token.size() && isDigit(token[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return nullptr;
  }
  if (i != token.size()) return nullptr;

  std::string text(token.begin(), token.end());  // ASCII by now
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  if (!real) {
    std::int32_t integer = 0;
    auto result = std::from_chars(first, last, integer);
    if (result.ec == std::errc()) return makeInteger(integer);
    // Too large for an integer: AutoLISP reads it as a real.
  }
  double value = 0.0;
  auto result = std::from_chars(first, last, value);
  if (result.ec == std::errc::result_out_of_range) value = outOfRange(text);
  return makeReal(value);
}

bool Reader::skipBlanks() {
  while (!atEnd()) {
    wchar_t c = text_[position_];
    if (isBlank(c)) {
      ++position_;
    } else if (c == L';') {
      if (position_ + 1 < text_.size() && text_[position_ + 1] == L'|') {
        std::size_t close = text_.find(L"|;", position_ + 2);
        if (close == std::wstring_view::npos) throw Cut{L"malformed comment on input"};
        position_ = close + 2;
      } else {
        std::size_t lineEnd = text_.find(L'\n', position_);
        position_ = lineEnd == std::wstring_view::npos ? text_.size() : lineEnd + 1;
      }
    } else {
      return true;
    }
  }
  return false;
}

Reader::Result Reader::next() {
  Result r;
  try {
    if (!skipBlanks()) {
      r.begin = r.end = position_;
      return r;
    }
    r.begin = position_;
    if (text_[position_] == L')') {
      r.status = Status::Error;
      r.end = ++position_;
      r.error = L"extra right paren on input";
      return r;
    }
    r.form = readForm(0);
    r.status = Status::Form;
    r.end = position_;
  } catch (const Cut& cut) {
    r.status = Status::Incomplete;
    r.error = cut.message;
    r.end = position_ = text_.size();
  } catch (const LispError& error) {
    // Within a form there is no telling where it was meant to end.
    r.status = Status::Error;
    r.error = error.message;
    r.end = position_ = text_.size();
  }
  return r;
}

ValuePtr Reader::readForm(int depth) {
  if (depth > kMaxNesting) throw LispError{L"list nested too deeply"};
  if (!skipBlanks()) throw Cut{kMalformedList};
  wchar_t c = text_[position_];
  switch (c) {
    case L'(':
      ++position_;
      return readList(depth + 1);
    case L')':
      throw LispError{kMalformedList};
    case L'\'': {
      ++position_;
      ValuePtr quoted = readForm(depth + 1);
      return makeList({makeSymbol(L"QUOTE"), quoted});
    }
    case L'"':
      ++position_;
      return readString();
    default:
      return readAtom();
  }
}

ValuePtr Reader::readList(int depth) {
  std::size_t start = position_ - 1;
  Arguments items;
  ValuePtr tail;
  for (;;) {
    if (!skipBlanks()) throw Cut{kMalformedList};
    wchar_t c = text_[position_];
    if (c == L')') {
      ++position_;
      break;
    }
    bool dot = c == L'.' && (position_ + 1 == text_.size() || isDelimiter(text_[position_ + 1]));
    if (!dot) {
      items.push_back(readForm(depth));
      continue;
    }
    ++position_;
    if (items.empty()) throw LispError{kMalformedList};
    tail = readForm(depth);
    if (!skipBlanks()) throw Cut{kMalformedList};
    if (text_[position_] != L')') throw LispError{kMalformedList};
    ++position_;
    break;
  }
  ValuePtr list = tail;
  for (auto it = items.rbegin(); it != items.rend(); ++it) list = cons(*it, list);
  if (positions_ != nullptr && list) (*positions_)[list.get()] = start;
  return list;
}

ValuePtr Reader::readString() {
  std::wstring text;
  for (;;) {
    if (atEnd()) throw Cut{L"malformed string on input"};
    wchar_t c = text_[position_++];
    if (c == L'"') break;
    if (c != L'\\') {
      text.push_back(c);
      continue;
    }
    if (atEnd()) throw Cut{L"malformed string on input"};
    wchar_t e = text_[position_++];
    switch (e) {
      case L'n':
        text.push_back(L'\n');
        break;
      case L'r':
        text.push_back(L'\r');
        break;
      case L't':
        text.push_back(L'\t');
        break;
      case L'e':
        text.push_back(L'\x1b');
        break;
      default:
        if (e >= L'0' && e <= L'7') {
          unsigned code = static_cast<unsigned>(e - L'0');
          for (int n = 1; n < 3 && !atEnd() && text_[position_] >= L'0' && text_[position_] <= L'7';
               ++n)
            code = code * 8 + static_cast<unsigned>(text_[position_++] - L'0');
          text.push_back(static_cast<wchar_t>(code));
        } else {
          text.push_back(e);  // \\, \" and any other character stand for themselves
        }
    }
  }
  return makeString(std::move(text));
}

ValuePtr Reader::readAtom() {
  std::size_t start = position_;
  while (!atEnd() && !isDelimiter(text_[position_])) ++position_;
  std::wstring_view token = text_.substr(start, position_ - start);
  if (ValuePtr number = readNumber(token)) return number;
  ValuePtr symbol = makeSymbol(token);
  if (isSymbol(symbol, L"NIL")) return nullptr;
  return symbol;
}

}  // namespace standin::lisp
