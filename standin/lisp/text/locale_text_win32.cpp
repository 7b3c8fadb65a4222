// On Windows the C run-time's locale has no UTF-8 character set, and its
// code page would turn UTF-8 sources into other characters: texts are UTF-8
// and wide texts UTF-16, whatever the code page.

#include "locale_text.h"
#include "utf8_text.h"

namespace standin::lisp {

std::wstring decodeBytes(std::string_view bytes) { return decodeUtf8(bytes); }

std::string encodeText(std::wstring_view text) { return encodeUtf8(text); }

}  // namespace standin::lisp
