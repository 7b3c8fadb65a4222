// Where an error happened, for the forms read from files: the file and the
// line its top-level form starts on. The innermost file that saw the error
// go by names it, so an error in a loaded file names that file.
#ifndef NORVALE_STANDIN_LISP_SOURCE_LOCATION_H
#define NORVALE_STANDIN_LISP_SOURCE_LOCATION_H

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "value.h"

namespace standin::lisp {

struct SourceLocation {
  std::string file;  // empty: none known
  std::size_t line = 0;
};

// Notes where the error now going by was; a location already noted for it
// stays (it is deeper).
void noteErrorLocation(const std::string& file, std::size_t line);
// The location noted since the last call, which forgets it.
SourceLocation takeErrorLocation();

// The 1-based line of `offset` in `text`.
std::size_t lineOf(std::wstring_view text, std::size_t offset);

// Where the innermost failed form starts when the reader noted it (a list
// of the text being run), else `fallback`.
std::size_t failedOffset(const std::unordered_map<const Value*, std::size_t>& positions,
                         const ValuePtr& failed, std::size_t fallback);

// Counts lines as a text is read front to back, each character once.
class LineCounter {
 public:
  explicit LineCounter(std::wstring_view text) : text_(text) {}
  // The 1-based line of `offset`; offsets must not go backwards.
  std::size_t lineAt(std::size_t offset);

 private:
  std::wstring_view text_;
  std::size_t counted_ = 0;
  std::size_t line_ = 1;
};

}  // namespace standin::lisp

#endif
