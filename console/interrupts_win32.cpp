// Windows: a console control handler takes Ctrl-C and Ctrl-Break; a second key before the first
// is taken goes on to the default handler, which ends the console.
#include <windows.h>

#include "cancel.h"
#include "interrupts.h"

namespace console {
namespace {

BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // A request not taken yet: the evaluation is not listening, so a second
  // key ends the console as usual.
  if (standin::lisp::cancelRequested()) return FALSE;
  standin::lisp::requestCancel();
  return TRUE;
}

}  // namespace

InterruptCatcher::InterruptCatcher() { SetConsoleCtrlHandler(onControl, TRUE); }

InterruptCatcher::~InterruptCatcher() { SetConsoleCtrlHandler(onControl, FALSE); }

}  // namespace console
