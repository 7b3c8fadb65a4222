// POSIX: a SIGINT handler asks for the cancel; a second Ctrl-C before the first is taken gets
// the default action, which ends the console.
#include <signal.h>

#include "cancel.h"
#include "interrupts.h"

namespace console {
namespace {

struct sigaction previous;

extern "C" void onInterrupt(int) {
  // A request not taken yet: the evaluation is not listening (a long call
  // of the module), so a second key ends the console as usual.
  if (standin::lisp::cancelRequested()) {
    signal(SIGINT, SIG_DFL);
    raise(SIGINT);
    return;
  }
  standin::lisp::requestCancel();
}

}  // namespace

InterruptCatcher::InterruptCatcher() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // output and waits carry on; the evaluator stops
  sigaction(SIGINT, &action, &previous);
}

InterruptCatcher::~InterruptCatcher() { sigaction(SIGINT, &previous, nullptr); }

}  // namespace console
