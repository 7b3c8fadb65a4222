// While an InterruptCatcher lives, the interrupt key (Ctrl-C) asks the
// evaluation under way to stop with the host's cancel error instead of
// ending the console (interrupts_posix.cpp, interrupts_win32.cpp).
#ifndef NORVALE_CONSOLE_INTERRUPTS_H
#define NORVALE_CONSOLE_INTERRUPTS_H

namespace console {

class InterruptCatcher {
 public:
  InterruptCatcher();
  ~InterruptCatcher();
  InterruptCatcher(const InterruptCatcher&) = delete;
  InterruptCatcher& operator=(const InterruptCatcher&) = delete;
};

}  // namespace console

#endif
