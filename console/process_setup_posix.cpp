// POSIX: nothing to prepare; arguments, file names and the streams are bytes already.
#include "process_setup.h"

namespace console {

// Arguments arrive as the user's bytes and streams write bytes unchanged.
void prepareProcess(int&, char**&) {}

std::filesystem::path argumentPath(const std::string& argument) { return argument; }

std::string argumentOf(const std::filesystem::path& path) { return path.string(); }

}  // namespace console
