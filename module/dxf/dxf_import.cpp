#include "function_table.h"

namespace norvale {

// Refuses until the import is built.
std::int32_t dxfToEntity() { return 0; }

}  // namespace norvale
