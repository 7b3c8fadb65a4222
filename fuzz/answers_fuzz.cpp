// The answers to prompts as typed text, up to a megabyte: numbers, lengths,
// angles, points and keywords. Beside the sanitizers it checks that what is
// taken is finite, and the work must stay linear (libFuzzer's time limit).
//
// The text up to the first line end is initget's keyword list, the rest the
// answer; every parser also reads the whole input.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "answer_parsing.h"

namespace {

void require(bool holds) {
  if (!holds) std::abort();
}

void requireFinite(const std::optional<double>& value) { require(!value || std::isfinite(*value)); }

void parseAll(const std::wstring& text) {
  using namespace standin::lisp;
  requireFinite(parseNumber(text));
  requireFinite(parseDistance(text));
  requireFinite(parseAngle(text));
  if (std::optional<long> n = parseInteger(text)) require(*n >= INT32_MIN && *n <= INT32_MAX);
  if (std::optional<standin::Point3> p = parsePoint(text, standin::Point3{1e308, -1e308, 0}))
    require(std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Bytes as characters: the parsers take ASCII and refuse the rest.
  std::wstring text(data, data + size);
  parseAll(text);
  std::size_t end = text.find(L'\n');
  std::wstring list = text.substr(0, end);
  std::wstring answer = end == std::wstring::npos ? L"" : text.substr(end + 1);
  parseAll(answer);
  standin::lisp::Keywords keywords(list);
  if (std::optional<std::wstring> keyword = keywords.match(answer)) require(!keyword->empty());
  return 0;
}
