#include "platform/ui_lock.h"

#include <mutex>

namespace {
// A function-local static is ready before any caller, so initUiLock only
// documents the start-up order.
std::recursive_mutex& uiLockMutex() {
  static std::recursive_mutex m;
  return m;
}
}  // namespace

void initUiLock() { uiLockMutex(); }
void enterUiLock() { uiLockMutex().lock(); }
void leaveUiLock() { uiLockMutex().unlock(); }
