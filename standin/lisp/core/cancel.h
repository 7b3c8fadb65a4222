// Cancelling the evaluation under way from outside it: the console's
// interrupt key asks, and the evaluator ends the top-level form with the
// host's cancel error at the next form it evaluates.
#ifndef NORVALE_STANDIN_LISP_CANCEL_H
#define NORVALE_STANDIN_LISP_CANCEL_H

#include <atomic>

namespace standin::lisp {

// Safe to call from a signal handler or another thread.
void requestCancel();
bool cancelRequested();
void clearCancelRequest();

// The request itself, read before every form the evaluator evaluates, so
// the check is inline; a signal handler may only touch lock-free atomics.
extern std::atomic<bool> cancelFlag;
static_assert(std::atomic<bool>::is_always_lock_free);
// Takes a request and throws the cancel error.
void takeCancelRequest();

// Throws LispError "Function cancelled", once per request.
inline void checkCancel() {
  if (cancelFlag.load(std::memory_order_relaxed)) takeCancelRequest();
}

}  // namespace standin::lisp

#endif
