// The host's system variables that AutoLISP applications exchange values
// through: USERR1-5 (real), USERS1-5 (text), USERI1-5 (integer).
#ifndef NORVALE_STANDIN_SYSTEM_VARIABLES_H
#define NORVALE_STANDIN_SYSTEM_VARIABLES_H

#include <string>

#include "host_types.h"

namespace standin {

void resetSystemVariables();

// Fills `result` with a variable's value (a text is malloc'ed for the
// caller); RTERROR for an unknown name.
int getVariable(const std::wstring& name, resbuf* result);
// Sets a variable from one node; RTERROR for an unknown name or a value of
// the wrong type. An integer is taken for a real variable.
int setVariable(const std::wstring& name, const resbuf& value);

}  // namespace standin

#endif
