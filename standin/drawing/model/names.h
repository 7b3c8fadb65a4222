// Names without regard to ASCII case: layers, blocks, symbols and the
// functions modules define all compare so; apart from the drawing's tables
// so that the host and the evaluator need no more than this.
#ifndef NORVALE_STANDIN_NAMES_H
#define NORVALE_STANDIN_NAMES_H

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

// Upper case of an ASCII letter; any other character as it is.
inline wchar_t upperOf(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Upper case of a name's ASCII letters: the key of names that are the
// same without regard to case (layers, symbols, functions alike).
inline std::wstring upperName(std::wstring_view name) {
  std::wstring out(name);
  for (wchar_t& c : out) c = upperOf(c);
  return out;
}

// Whether two names are the same without regard to ASCII case.
inline bool namesEqual(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && upperOf(a[i]) != upperOf(b[i])) return false;
  return true;
}

}  // namespace standin

#endif
