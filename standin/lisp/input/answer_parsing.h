// What the prompts accept as typed text, read the same whatever the
// process locale: numbers, distances (decimal, or feet and inches),
// angles (degrees, or with a unit suffix), points and keywords.
#ifndef NORVALE_STANDIN_LISP_ANSWER_PARSING_H
#define NORVALE_STANDIN_LISP_ANSWER_PARSING_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entities.h"

namespace standin::lisp {

// A whole text as a decimal number (sign, decimals, exponent).
std::optional<double> parseNumber(std::wstring_view text);
// A whole text as an integer of AutoLISP's range.
std::optional<long> parseInteger(std::wstring_view text);
// A length: a number, or feet and inches (5', 5'6", 5'-6 1/2", 6").
std::optional<double> parseDistance(std::wstring_view text);
// An angle in radians: degrees by default; a suffix r (radians), g (grads)
// or d (degrees).
std::optional<double> parseAngle(std::wstring_view text);

// x,y or x,y,z; @dx,dy[,dz] from `last`; d<a and @d<a in polar form; @
// alone is `last`. Two coordinates keep `last`'s elevation when relative,
// else z 0.
std::optional<Point3> parsePoint(std::wstring_view text, const Point3& last);

// initget's keyword list: "Yes No _ Oui Non" style, with the capitals of
// each local keyword (or its ",abbreviation") as the shortest answer.
class Keywords {
 public:
  Keywords() = default;
  explicit Keywords(std::wstring_view list);
  bool empty() const { return keywords_.empty(); }
  // The keyword an answer stands for (its global name where given).
  std::optional<std::wstring> match(std::wstring_view answer) const;

 private:
  std::optional<std::wstring> matchUpper(std::wstring_view typed) const;
  struct Keyword {
    std::wstring full;         // upper case
    std::size_t shortest = 0;  // characters an answer needs
    std::wstring returned;     // as initget gave it, or the global name
  };
  std::vector<Keyword> keywords_;
};

std::wstring upperText(std::wstring_view text);

}  // namespace standin::lisp

#endif
