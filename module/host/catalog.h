// Numbered messages: their texts come from "lang.msg" in the directory the
// calling LISP application names in its symbol m_adir.
#ifndef NORVALE_MODULE_CATALOG_H
#define NORVALE_MODULE_CATALOG_H

#include <cstdint>

#include "host_interface.h"

namespace norvale {

constexpr std::int32_t kLastMessage = 72;

// Prints message `number` on the command line, literally; nothing when the
// number is outside 0 to 72 or no text is found.
void printMessage(std::int32_t number);

// Writes the text of message `number` into `text` (empty when none).
void lookupMessage(std::int32_t number, char (&text)[kTextLimit]);

}  // namespace norvale

#endif
