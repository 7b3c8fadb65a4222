// The module's small helpers over the host interface: releasing lists and
// converting texts between the module's 8-bit form and the host's wide form.
#ifndef NORVALE_MODULE_HOST_INTERFACE_H
#define NORVALE_MODULE_HOST_INTERFACE_H

#include <cstddef>
#include <string>
#include <string_view>

#include "host_api.h"

namespace norvale {

// Room of the module's fixed text buffers, terminator included.
constexpr std::size_t kTextLimit = 200;

// Releases the chain `*list` points at, if any, and clears the pointer.
void releaseResultBuffer(resbuf** list);

// 8-bit to wide under the current locale. A byte that does not convert
// becomes the wide character of the same value, so nothing is lost.
std::wstring toWide(std::string_view text);
// Bounded form: writes at most capacity - 1 characters and a terminator;
// returns the number written.
std::size_t toWide(const char* text, ACHAR* out, std::size_t capacity);

// Wide to 8-bit under the current locale, the inverse of toWide: a
// character below 256 that does not convert becomes that byte. False when
// some character has no 8-bit form (it is written as '?').
bool toNarrow(std::wstring_view text, std::string& out);

// A wide file name as POSIX file systems take it: UTF-8, whatever the
// locale, so that any character the host hands over names the same file.
// False for a value that is no character (a surrogate, or beyond
// U+10FFFF): no file is named by it.
bool toUtf8FileName(const ACHAR* name, std::string& out);

}  // namespace norvale

#endif
