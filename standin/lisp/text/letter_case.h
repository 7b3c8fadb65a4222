// Upper and lower case of letters, the same whatever the process locale:
// ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic.
#ifndef NORVALE_STANDIN_LISP_LETTER_CASE_H
#define NORVALE_STANDIN_LISP_LETTER_CASE_H

#include <string>

namespace standin::lisp {

wchar_t upperCase(wchar_t c);
wchar_t lowerCase(wchar_t c);
std::wstring upperCase(std::wstring text);
std::wstring lowerCase(std::wstring text);

}  // namespace standin::lisp

#endif
