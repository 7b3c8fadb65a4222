// What the console's process needs before it reads its options.
#ifndef NORVALE_CONSOLE_PROCESS_SETUP_H
#define NORVALE_CONSOLE_PROCESS_SETUP_H

#include <filesystem>
#include <string>

namespace console {

// Leaves the arguments as UTF-8 and the standard streams writing bytes as
// they are given. May replace `argv` by storage that lives as long as the
// process.
void prepareProcess(int& argc, char**& argv);

// The file an argument (UTF-8) names.
std::filesystem::path argumentPath(const std::string& argument);
// A file's name as an argument gives it, back from the file system.
std::string argumentOf(const std::filesystem::path& path);

}  // namespace console

#endif
