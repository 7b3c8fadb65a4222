// The request is one lock-free atomic flag, so that a signal handler may set it; taking it
// throws the cancel error.
#include "cancel.h"

#include "value.h"

namespace standin::lisp {

std::atomic<bool> cancelFlag{false};

void requestCancel() { cancelFlag.store(true, std::memory_order_relaxed); }

bool cancelRequested() { return cancelFlag.load(std::memory_order_relaxed); }

void clearCancelRequest() { cancelFlag.store(false, std::memory_order_relaxed); }

void takeCancelRequest() {
  if (cancelFlag.exchange(false)) throw LispError{L"Function cancelled"};
}

}  // namespace standin::lisp
