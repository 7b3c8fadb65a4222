// The system variables the commands read for their defaults and set for
// the next time, by type.
#ifndef NORVALE_STANDIN_COMMANDS_COMMAND_VARIABLES_H
#define NORVALE_STANDIN_COMMANDS_COMMAND_VARIABLES_H

#include <string>

namespace standin::commands {

// `fallback` when the variable is not of that type.
double realVariable(const wchar_t* name, double fallback = 0);
int shortVariable(const wchar_t* name, int fallback = 0);
std::wstring textVariable(const wchar_t* name);
void setRealVariable(const wchar_t* name, double value);
void setShortVariable(const wchar_t* name, int value);
void setTextVariable(const wchar_t* name, const std::wstring& value);

}  // namespace standin::commands

#endif
