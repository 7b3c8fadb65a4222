// UTF-8 bytes and wide texts, whatever the locale and whatever the width
// of wchar_t (UTF-16 where it has 16 bits). No byte is lost: one that is no
// part of a well-formed character becomes the wide character of its value.
#ifndef NORVALE_STANDIN_LISP_UTF8_TEXT_H
#define NORVALE_STANDIN_LISP_UTF8_TEXT_H

#include <string>
#include <string_view>

namespace standin::lisp {

std::wstring decodeUtf8(std::string_view bytes);
// Half a UTF-16 pair has no byte form and is written as '?'.
std::string encodeUtf8(std::wstring_view text);

}  // namespace standin::lisp

#endif
