// The host's system variables, from the table in system_variables.inc:
// AutoLISP applications exchange values through USERR1-5 (real), USERS1-5
// (text) and USERI1-5 (integer); the rest steer the host or describe the
// drawing.
#ifndef NORVALE_STANDIN_SYSTEM_VARIABLES_H
#define NORVALE_STANDIN_SYSTEM_VARIABLES_H

#include <filesystem>
#include <string>

#include "host_types.h"

namespace standin {

// Every variable back to its initial value, for a new session.
void resetSystemVariables();

// Fills `result` with a variable's value (a text is malloc'ed for the
// caller); RTERROR for an unknown name.
int getVariable(const std::wstring& name, resbuf* result);
// Sets a variable from one node; RTERROR, with nothing changed, for an
// unknown or read-only name, a value of the wrong type or out of the
// variable's range. An integer is taken for a real variable.
int setVariable(const std::wstring& name, const resbuf& value);
// The host's own setting, which read-only variables take too (CMDACTIVE
// while a command runs); the type and range checks still hold.
int setHostVariable(const std::wstring& name, const resbuf& value);

// A range of the table: alternatives joined by '|', each a number, "LOW..HIGH"
// with either end open, ">0" or "<0"; empty lets any value in. Whether one is
// written so, and whether it lets a value in.
bool rangeWellFormed(const std::wstring& range);
bool rangeAccepts(const std::wstring& range, double value);

// The file the drawing was opened from, for DWGNAME, DWGPREFIX and
// DWGTITLED.
void setDrawingFile(const std::filesystem::path& path);

}  // namespace standin

#endif
