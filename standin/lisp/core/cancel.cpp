// The request is one lock-free atomic flag, so that a signal handler may set it; checkCancel
// takes it and throws the cancel error.
#include "cancel.h"

#include <atomic>

#include "value.h"

namespace standin::lisp {
namespace {

// A signal handler may only touch lock-free atomics.
std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void requestCancel() { requested.store(true, std::memory_order_relaxed); }

bool cancelRequested() { return requested.load(std::memory_order_relaxed); }

void clearCancelRequest() { requested.store(false, std::memory_order_relaxed); }

void checkCancel() {
  if (requested.load(std::memory_order_relaxed) && requested.exchange(false))
    throw LispError{L"Function cancelled"};
}

}  // namespace standin::lisp
