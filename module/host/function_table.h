// The module's AutoLISP functions: their table, definition and dispatch.
#ifndef NORVALE_MODULE_FUNCTION_TABLE_H
#define NORVALE_MODULE_FUNCTION_TABLE_H

#include <cstdint>

namespace norvale {

// A handler takes its arguments from the host and returns 1 (carried out)
// or 0 (refused).
using FunctionHandler = std::int32_t (*)();

struct FunctionEntry {
  const char* name;
  FunctionHandler handler;
};

// The function code of a row is its index.
extern const FunctionEntry functionTable[];
extern const std::int32_t functionCount;

// Defines every row with the host, in code order; RTERROR at the first
// refusal, RTNORM when all are defined.
int registerFunctions();

// Calls the handler of the function the host is invoking; RTERROR for a
// code outside the table, else the handler's status.
int dispatchFunction();

// The handlers, one per row.
std::int32_t dxfToEntity();
std::int32_t startWaitExe();
std::int32_t deleteFile();
std::int32_t renameFile();
std::int32_t unitValToStr();
std::int32_t unitStrToVal();

}  // namespace norvale

#endif
