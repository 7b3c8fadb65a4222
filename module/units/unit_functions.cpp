#include "function_table.h"

namespace norvale {

// Refuse until the length conversions are built.
std::int32_t unitValToStr() { return 0; }
std::int32_t unitStrToVal() { return 0; }

}  // namespace norvale
