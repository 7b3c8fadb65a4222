// What the console's process needs before it reads its options.
#ifndef NORVALE_CONSOLE_PROCESS_SETUP_H
#define NORVALE_CONSOLE_PROCESS_SETUP_H

namespace console {

// Leaves the arguments as UTF-8 and the standard streams writing bytes as
// they are given. May replace `argv` by storage that lives as long as the
// process.
void prepareProcess(int& argc, char**& argv);

}  // namespace console

#endif
