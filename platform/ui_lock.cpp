#include "platform/ui_lock.h"

#include <cassert>
#include <mutex>
#include <thread>

std::atomic<int> uiLockReady{0};

namespace {
// A function-local static is ready before any caller, so initUiLock only
// documents the start-up order.
std::recursive_mutex& uiLockMutex() {
  static std::recursive_mutex m;
  return m;
}

// The owner and the nesting depth. Only the owning thread changes them, and
// only while it holds the lock; other threads may read the owner to see
// that it is not them.
std::atomic<std::thread::id> owner{};
thread_local int depthHere = 0;
}  // namespace

void initUiLock() {
  uiLockMutex();
  uiLockReady = 1;
}

void enterUiLock() {
  uiLockMutex().lock();
  if (depthHere++ == 0) owner = std::this_thread::get_id();
}

void leaveUiLock() {
  assert(depthHere > 0 && "leaveUiLock without enterUiLock");
  if (depthHere <= 0) return;
  if (--depthHere == 0) owner = std::thread::id{};
  uiLockMutex().unlock();
}

bool uiLockHeldHere() { return depthHere > 0 && owner.load() == std::this_thread::get_id(); }

int uiLockDepthHere() { return depthHere; }
