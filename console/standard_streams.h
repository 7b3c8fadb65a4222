// Whether a standard stream is a terminal, the same question on every
// platform: the console echoes and edits only what a person types.
#ifndef NORVALE_CONSOLE_STANDARD_STREAMS_H
#define NORVALE_CONSOLE_STANDARD_STREAMS_H

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace console {

inline bool isTerminal(std::FILE* stream) {
#if defined(_WIN32)
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

}  // namespace console

#endif
