#pragma once
// The one process-wide recursive lock held around control callbacks, frame
// evaluation, rendering and GUI drawing, so they never overlap.

void initUiLock();
void enterUiLock();
void leaveUiLock();

class UiLockGuard {
 public:
  UiLockGuard() { enterUiLock(); }
  ~UiLockGuard() { leaveUiLock(); }
  UiLockGuard(const UiLockGuard&) = delete;
  UiLockGuard& operator=(const UiLockGuard&) = delete;
};
