#pragma once
// The one process-wide recursive lock held around control callbacks, frame
// evaluation, rendering and GUI drawing, so they never overlap.
#include <atomic>

// 1 once initUiLock has run.
extern std::atomic<int> uiLockReady;

void initUiLock();
void enterUiLock();
void leaveUiLock();

// Who holds the lock, for asserts: whether the calling thread does, and how
// often it has entered it without leaving (0 when it does not hold it).
bool uiLockHeldHere();
int uiLockDepthHere();

class UiLockGuard {
 public:
  UiLockGuard() { enterUiLock(); }
  ~UiLockGuard() { leaveUiLock(); }
  UiLockGuard(const UiLockGuard&) = delete;
  UiLockGuard& operator=(const UiLockGuard&) = delete;
};
