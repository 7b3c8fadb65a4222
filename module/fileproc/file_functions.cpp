#include "function_table.h"

namespace norvale {

// Refuse until the file and process functions are built.
std::int32_t startWaitExe() { return 0; }
std::int32_t deleteFile() { return 0; }
std::int32_t renameFile() { return 0; }

}  // namespace norvale
