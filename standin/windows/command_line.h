// Splitting a Windows command line into a program and its arguments.
#ifndef NORVALE_STANDIN_COMMAND_LINE_H
#define NORVALE_STANDIN_COMMAND_LINE_H

#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The words a program started with `commandLine` sees as its argv, by the
// rules of the Microsoft C run-time (2008 and later):
// - words are separated by spaces and tabs; leading blanks are skipped;
// - the first word, the program, may have quoted parts; quotes there only
//   group, and backslashes are plain characters;
// - in the other words, 2n backslashes before a quote give n backslashes
//   and the quote opens or closes a quoted part; 2n+1 give n backslashes
//   and a literal quote; backslashes before anything else are literal;
// - inside a quoted part, two quotes give one literal quote and the part
//   goes on; a quoted part left open runs to the end of the line.
// Empty when the line holds no program.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

}  // namespace standin

#endif
