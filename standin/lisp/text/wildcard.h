// The host's wild-card patterns, as wcmatch and selection filters use them:
// # a digit, @ a letter, . any other character, ? any character, * any
// run, [...] and [~...] sets with ranges, ` the next character as it is,
// commas between alternatives and a leading ~ that negates one.
#ifndef NORVALE_STANDIN_LISP_WILDCARD_H
#define NORVALE_STANDIN_LISP_WILDCARD_H

#include <string_view>

namespace standin::lisp {

// `ignoreCase` compares ASCII letters without regard to case, as the
// drawing's names are compared.
bool wildcardMatch(std::wstring_view text, std::wstring_view pattern, bool ignoreCase = false);

}  // namespace standin::lisp

#endif
