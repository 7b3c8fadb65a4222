#include "process_setup.h"

namespace console {

// Arguments arrive as the user's bytes and streams write bytes unchanged.
void prepareProcess(int&, char**&) {}

}  // namespace console
