// Gathers the lines of standard input into top-level forms. A form may span
// many lines; the text gathered is handed to the reader only when a form
// may have ended in it, so that each character is read a bounded number of
// times however many lines a form spans.
#ifndef NORVALE_CONSOLE_FORM_GATHERER_H
#define NORVALE_CONSOLE_FORM_GATHERER_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace console {

class FormGatherer {
 public:
  // Runs the complete forms of `text`; returns where an incomplete form
  // begins (text.size() when none is pending). `final`: nothing more
  // comes, so an incomplete form is an error.
  using RunForms = std::function<std::size_t(std::wstring_view text, bool final)>;
  explicit FormGatherer(RunForms run) : run_(std::move(run)) {}

  // Adds one line (without its line break).
  void addLine(std::wstring_view line);
  // Runs what is left as the last of the input.
  void finish();
  // Drops the form being typed.
  void discard();
  // True while a form is open over lines.
  bool pending() const { return !text_.empty(); }
  // How the open form stands: lists open, inside a string.
  long openLists() const { return depth_; }
  bool inString() const { return state_ == State::String || state_ == State::Escape; }

 private:
  // Follows the text as the reader will read it, only as far as telling
  // where a top-level form may end: lists, strings, comments, atoms.
  enum class State { Code, Atom, String, Escape, LineComment, BlockComment };
  // True when a top-level form may have ended within `text`.
  bool scan(std::wstring_view text);

  RunForms run_;
  std::wstring text_;
  State state_ = State::Code;
  long depth_ = 0;
  bool quoted_ = false;  // a quote at top level still waits for its form
};

}  // namespace console

#endif
