// The two file operations whose form differs between Windows and POSIX.
#ifndef NORVALE_MODULE_FILE_SYSTEM_H
#define NORVALE_MODULE_FILE_SYSTEM_H

#include <string>

#include "host_types.h"

namespace norvale {

// Renames by 8-bit names, never over an existing file: the rename is
// refused when `to` exists. False when refused.
bool renameWithoutReplacing(const std::string& from, const std::string& to);

// Deletes a file (never a directory) by its wide name as the host gave
// it. False when refused.
bool unlinkWideName(const ACHAR* name);

}  // namespace norvale

#endif
