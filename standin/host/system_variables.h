// The host's system variables, from the table in system_variables.inc:
// AutoLISP applications exchange values through USERR1-5 (real), USERS1-5
// (text) and USERI1-5 (integer); the rest steer the host or describe the
// drawing.
#ifndef NORVALE_STANDIN_SYSTEM_VARIABLES_H
#define NORVALE_STANDIN_SYSTEM_VARIABLES_H

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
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
// Whether a name is a variable of the table, and whether only the host
// sets it.
bool isSystemVariable(const std::wstring& name);
bool isReadOnlyVariable(const std::wstring& name);

// The value of a variable the drawing saves (drawing_variables.inc), as
// UNDO keeps it; the observer is told each one's name before it changes.
struct SavedVariable {
  double real[3] = {0, 0, 0};
  std::wstring text;
  std::int32_t integer = 0;
  bool operator==(const SavedVariable& o) const {
    return real[0] == o.real[0] && real[1] == o.real[1] && real[2] == o.real[2] && text == o.text &&
           integer == o.integer;
  }
};
void setSavedVariableObserver(std::function<void(const wchar_t* name)> observer);
// Nothing for a name the drawing does not save.
std::optional<SavedVariable> savedVariable(const std::wstring& name);
void restoreSavedVariable(const std::wstring& name, const SavedVariable& value);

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
