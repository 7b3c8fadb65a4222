// The host operations a module calls: AutoLISP functions, arguments,
// symbols, system variables, entity creation, result-buffer lists and the
// command line. All of them run on the host's thread.
#ifndef NORVALE_API_HOST_API_H
#define NORVALE_API_HOST_API_H

#include "host_types.h"

// Defines an AutoLISP function in the current drawing. 0: not defined.
NORVALE_HOST_API int acedDefun(const ACHAR* name, int functionCode);
// The code of the function being invoked.
NORVALE_HOST_API int acedGetFunCode();
// The first argument node of the call being invoked, or null.
NORVALE_HOST_API struct resbuf* acedGetArgs();
// Fills `result` (a node made by acutNewRb) with the variable's value.
NORVALE_HOST_API int acedGetVar(const ACHAR* name, struct resbuf* result);
// Sets a variable from one node; the host keeps a copy.
NORVALE_HOST_API int acedSetVar(const ACHAR* name, const struct resbuf* value);
// Hands back a symbol's value in `*value`; the caller releases what it holds.
NORVALE_HOST_API int acedGetSym(const ACHAR* name, struct resbuf** value);
// Adds the entity that a description list describes to the current drawing.
NORVALE_HOST_API int acdbEntMake(const struct resbuf* entity);

// Builds a list from (type code, value) pairs, closed by 0. A value's kind
// follows from its code: reals as double, integers as int, texts as
// const ACHAR*, points as const double*. Null when it cannot be built.
NORVALE_HOST_API struct resbuf* acutBuildList(int typeCode, ...);
// One node of the given type, no successor, zeroed value.
NORVALE_HOST_API struct resbuf* acutNewRb(int typeCode);
// Releases a whole chain with its texts.
NORVALE_HOST_API int acutRelRb(struct resbuf* list);
// Prints on the command line; `format` follows wide printf rules.
NORVALE_HOST_API int acutPrintf(const ACHAR* format, ...);

#endif
