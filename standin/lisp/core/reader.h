// The AutoLISP reader: turns source text into forms, one top-level form at
// a time, and tells a form cut short by the end of the text (more input may
// complete it) from one that is wrong.
#ifndef NORVALE_STANDIN_LISP_READER_H
#define NORVALE_STANDIN_LISP_READER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "value.h"

namespace standin::lisp {

class Reader {
 public:
  explicit Reader(std::wstring_view text) : text_(text) {}

  enum class Status {
    Form,        // `form` read from text [begin, end)
    End,         // nothing but blanks and comments left
    Incomplete,  // the text ends inside a form, from `begin` on
    Error,       // a wrong form from `begin` to `end`; reading goes on after it
  };
  struct Result {
    Status status = Status::End;
    ValuePtr form;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::wstring error;  // for Error, and for Incomplete when no more comes
  };
  Result next();
  // Notes where each list read starts (its offset in the text), so an
  // error can name the line of the innermost form that failed. The caller
  // keeps the forms alive while it uses the offsets.
  using Positions = std::unordered_map<const Value*, std::size_t>;
  void notePositions(Positions* positions) { positions_ = positions; }

 private:
  struct Cut {
    std::wstring message;  // the text ended inside a list, string or comment
  };
  ValuePtr readForm(int depth);
  ValuePtr readList(int depth);
  ValuePtr readString();
  ValuePtr readAtom();
  // Skips blanks and comments; false at the end of the text.
  bool skipBlanks();
  bool atEnd() const { return position_ >= text_.size(); }

  std::wstring_view text_;
  std::size_t position_ = 0;
  Positions* positions_ = nullptr;
};

// A number token as AutoLISP reads it: an integer that fits 32 bits, else a
// real, correctly rounded; null when the token is not a number.
ValuePtr readNumber(std::wstring_view token);

}  // namespace standin::lisp

#endif
