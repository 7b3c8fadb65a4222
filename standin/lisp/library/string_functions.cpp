// Strings and characters: read strcase chr ascii, and the vl-string
// functions. Positions count from 0 and characters are the evaluator's
// wide characters.
#include <algorithm>
#include <cstdint>

#include "builtins.h"
#include "letter_case.h"
#include "list_arguments.h"
#include "printer.h"
#include "reader.h"

namespace standin::lisp {
namespace {

using lists::checkList;
using lists::elementsOf;

constexpr std::int32_t kLastCharacter = 0x10FFFF;

[[noreturn]] void outOfRange(std::int32_t position) {
  throw LispError{L"bad argument value: out of range: " + std::to_wstring(position)};
}

// An optional position argument: 0 when absent or nil, never negative.
std::size_t positionArgument(const Arguments& args, std::size_t index) {
  if (args.size() <= index || !args[index]) return 0;
  std::int32_t position = integerValue(args[index]);
  if (position < 0) outOfRange(position);
  return static_cast<std::size_t>(position);
}

// (read [TEXT]): the first atom or list of TEXT, nil when it holds none.
ValuePtr read(Interpreter&, const Arguments& args) {
  if (args.empty()) return nullptr;
  const std::wstring& text = stringValue(args[0]);
  Reader reader(text);
  Reader::Result next = reader.next();
  switch (next.status) {
    case Reader::Status::Form:
      return next.form;
    case Reader::Status::End:
      return nullptr;
    case Reader::Status::Incomplete:
      throw LispError{L"malformed list on input"};
    case Reader::Status::Error:
      break;
  }
  throw LispError{next.error};
}

// (strcase TEXT [LOWER]): upper case, lower case when LOWER is not nil.
ValuePtr strcase(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  bool lower = args.size() == 2 && args[1];
  return makeString(lower ? lowerCase(text) : upperCase(text));
}

ValuePtr chr(Interpreter&, const Arguments& args) {
  return makeString(characterText(integerValue(args[0])));
}

// (ascii TEXT): the code of the first character, 0 for an empty text.
ValuePtr ascii(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  if (text.empty()) return makeInteger(0);
  auto first = static_cast<std::uint32_t>(text[0]);
  if (sizeof(wchar_t) == 2 && first >= 0xD800 && first <= 0xDBFF && text.size() > 1) {
    auto second = static_cast<std::uint32_t>(text[1]);
    if (second >= 0xDC00 && second <= 0xDFFF)
      return makeInteger(
          static_cast<std::int32_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)));
  }
  return makeInteger(static_cast<std::int32_t>(first));
}

ValuePtr vlPrin1ToString(Interpreter&, const Arguments& args) {
  return makeString(printed(args[0], true));
}

ValuePtr vlPrincToString(Interpreter&, const Arguments& args) {
  return makeString(printed(args[0], false));
}

ValuePtr vlStringToList(Interpreter&, const Arguments& args) {
  Arguments codes;
  for (wchar_t c : stringValue(args[0]))
    codes.push_back(makeInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(c))));
  return makeList(codes);
}

ValuePtr vlListToString(Interpreter&, const Arguments& args) {
  std::wstring text;
  for (const ValuePtr& code : elementsOf(args[0])) text += characterText(integerValue(code));
  return makeString(std::move(text));
}

// (vl-string-elt TEXT POSITION): the code of the character at POSITION.
ValuePtr vlStringElt(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  std::int32_t position = integerValue(args[1]);
  if (position < 0 || static_cast<std::size_t>(position) >= text.size()) outOfRange(position);
  return makeInteger(static_cast<std::int32_t>(
      static_cast<std::uint32_t>(text[static_cast<std::size_t>(position)])));
}

// Trimming: SET is the characters to take off TEXT's start, end or both.
ValuePtr trim(const Arguments& args, bool left, bool right) {
  const std::wstring& set = stringValue(args[0]);
  const std::wstring& text = stringValue(args[1]);
  std::size_t begin = 0;
  std::size_t end = text.size();
  if (left)
    while (begin < end && set.find(text[begin]) != std::wstring::npos) ++begin;
  if (right)
    while (end > begin && set.find(text[end - 1]) != std::wstring::npos) --end;
  return makeString(text.substr(begin, end - begin));
}

ValuePtr vlStringLeftTrim(Interpreter&, const Arguments& args) { return trim(args, true, false); }
ValuePtr vlStringRightTrim(Interpreter&, const Arguments& args) { return trim(args, false, true); }
ValuePtr vlStringTrim(Interpreter&, const Arguments& args) { return trim(args, true, true); }

// (vl-string-mismatch A B [POSITION-A POSITION-B IGNORE-CASE]): how many
// characters A and B have alike from the two positions on.
ValuePtr vlStringMismatch(Interpreter&, const Arguments& args) {
  const std::wstring& a = stringValue(args[0]);
  const std::wstring& b = stringValue(args[1]);
  std::size_t i = positionArgument(args, 2);
  std::size_t j = positionArgument(args, 3);
  bool ignoreCase = args.size() == 5 && args[4];
  std::int32_t count = 0;
  for (; i < a.size() && j < b.size(); ++i, ++j, ++count) {
    wchar_t x = ignoreCase ? upperCase(a[i]) : a[i];
    wchar_t y = ignoreCase ? upperCase(b[j]) : b[j];
    if (x != y) break;
  }
  return makeInteger(count);
}

// (vl-string-position CODE TEXT [START [FROM-END]]): where the character
// first is from START on, or last is when FROM-END is not nil.
ValuePtr vlStringPosition(Interpreter&, const Arguments& args) {
  std::wstring character = characterText(integerValue(args[0]));
  const std::wstring& text = stringValue(args[1]);
  std::size_t start = positionArgument(args, 2);
  bool fromEnd = args.size() == 4 && args[3];
  if (character.empty() || start >= text.size()) return nullptr;
  std::size_t found = fromEnd ? text.rfind(character) : text.find(character, start);
  if (found == std::wstring::npos || found < start) return nullptr;
  return makeInteger(static_cast<std::int32_t>(found));
}

// Where PATTERN is first in TEXT from the optional position at `index` on.
std::size_t search(const std::wstring& pattern, const std::wstring& text, const Arguments& args,
                   std::size_t index) {
  std::size_t start = positionArgument(args, index);
  if (start > text.size()) return std::wstring::npos;
  return text.find(pattern, start);
}

// (vl-string-search PATTERN TEXT [START])
ValuePtr vlStringSearch(Interpreter&, const Arguments& args) {
  std::size_t found = search(stringValue(args[0]), stringValue(args[1]), args, 2);
  return found == std::wstring::npos ? nullptr : makeInteger(static_cast<std::int32_t>(found));
}

// (vl-string-subst NEW PATTERN TEXT [START]): the first PATTERN replaced.
ValuePtr vlStringSubst(Interpreter&, const Arguments& args) {
  const std::wstring& replacement = stringValue(args[0]);
  const std::wstring& pattern = stringValue(args[1]);
  std::wstring text = stringValue(args[2]);
  std::size_t found = search(pattern, text, args, 3);
  if (found != std::wstring::npos) text.replace(found, pattern.size(), replacement);
  return makeString(std::move(text));
}

// (vl-string-translate FROM TO TEXT): each character of TEXT found in FROM
// becomes the character of TO at the same place; one past TO's end stays.
ValuePtr vlStringTranslate(Interpreter&, const Arguments& args) {
  const std::wstring& from = stringValue(args[0]);
  const std::wstring& to = stringValue(args[1]);
  std::wstring text = stringValue(args[2]);
  for (wchar_t& c : text) {
    std::size_t at = from.find(c);
    if (at != std::wstring::npos && at < to.size()) c = to[at];
  }
  return makeString(std::move(text));
}

}  // namespace

std::wstring characterText(std::int32_t code) {
  if (code < 0 || code > kLastCharacter) outOfRange(code);
  if (code == 0) return std::wstring();
  if (sizeof(wchar_t) == 2 && code > 0xFFFF) {
    std::int32_t rest = code - 0x10000;
    return {static_cast<wchar_t>(0xD800 + (rest >> 10)),
            static_cast<wchar_t>(0xDC00 + (rest & 0x3FF))};
  }
  return std::wstring(1, static_cast<wchar_t>(code));
}

void addStringFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"READ", read, 0, 1);
  lisp.defineBuiltin(L"STRCASE", strcase, 1, 2);
  lisp.defineBuiltin(L"CHR", chr, 1, 1);
  lisp.defineBuiltin(L"ASCII", ascii, 1, 1);
  lisp.defineBuiltin(L"VL-PRIN1-TO-STRING", vlPrin1ToString, 1, 1);
  lisp.defineBuiltin(L"VL-PRINC-TO-STRING", vlPrincToString, 1, 1);
  lisp.defineBuiltin(L"VL-STRING->LIST", vlStringToList, 1, 1);
  lisp.defineBuiltin(L"VL-LIST->STRING", vlListToString, 1, 1);
  lisp.defineBuiltin(L"VL-STRING-ELT", vlStringElt, 2, 2);
  lisp.defineBuiltin(L"VL-STRING-LEFT-TRIM", vlStringLeftTrim, 2, 2);
  lisp.defineBuiltin(L"VL-STRING-RIGHT-TRIM", vlStringRightTrim, 2, 2);
  lisp.defineBuiltin(L"VL-STRING-TRIM", vlStringTrim, 2, 2);
  lisp.defineBuiltin(L"VL-STRING-MISMATCH", vlStringMismatch, 2, 5);
  lisp.defineBuiltin(L"VL-STRING-POSITION", vlStringPosition, 2, 4);
  lisp.defineBuiltin(L"VL-STRING-SEARCH", vlStringSearch, 2, 3);
  lisp.defineBuiltin(L"VL-STRING-SUBST", vlStringSubst, 3, 4);
  lisp.defineBuiltin(L"VL-STRING-TRANSLATE", vlStringTranslate, 3, 3);
}

}  // namespace standin::lisp
