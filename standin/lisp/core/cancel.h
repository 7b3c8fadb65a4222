// Cancelling the evaluation under way from outside it: the console's
// interrupt key asks, and the evaluator ends the top-level form with the
// host's cancel error at the next form it evaluates.
#ifndef NORVALE_STANDIN_LISP_CANCEL_H
#define NORVALE_STANDIN_LISP_CANCEL_H

namespace standin::lisp {

// Safe to call from a signal handler or another thread.
void requestCancel();
bool cancelRequested();
void clearCancelRequest();
// Throws LispError "Function cancelled", once per request.
void checkCancel();

}  // namespace standin::lisp

#endif
