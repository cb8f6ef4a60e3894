#pragma once
// The part of a window backend that does not depend on the display: the
// message queue, the invalid regions that turn into paint messages, the
// coalescing window timers and the cursor's show count. Both backends build
// on it. Safe to call from any thread: the preview threads draw into a
// window and invalidate it while the main thread takes its messages.
#include "platform/window_system.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class WindowQueue {
 public:
  void post(const PlatformMessage& message);
  bool hasQueued() const;
  // Next message in priority order (queued, then paint, then one due timer)
  // at time now; false when nothing is ready.
  bool take(std::uint32_t now, PlatformMessage* out);
  // Milliseconds from now until the next timer is due; -1 without timers.
  int msUntilNextTimer(std::uint32_t now) const;
  bool paintPending() const;

  void startTimer(WindowHandle window, int id, int periodMs, std::uint32_t now);
  void stopTimer(WindowHandle window, int id);
  void forgetWindow(WindowHandle window);

  void invalidate(WindowHandle window, const WindowRect& rect);
  void validate(WindowHandle window, const WindowRect& rect);
  bool isInvalid(WindowHandle window) const;
  // The invalid rectangle, cleared; empty when nothing was invalid.
  WindowRect takeInvalid(WindowHandle window);

  void setProcedure(WindowProcedure procedure);
  // Calls the procedure (outside the queue's lock: it may post or invalidate).
  // A paint message whose procedure did not take the invalid region
  // validates it, so that an unpainted window does not starve the timers.
  std::intptr_t dispatch(const PlatformMessage& message);
  // Sends a paint message to the procedure when part of the window is
  // invalid; the region is valid afterwards even if nothing was drawn.
  void paintNow(WindowHandle window);
  // The cursor's show count: +1 or -1, returns the new count.
  int moveShowCount(bool show);
  int showCount() const;

 private:
  struct Timer {
    WindowHandle window;
    int id;
    int period;
    std::uint32_t due;
  };
  void removeTimer(WindowHandle window, int id);  // with the lock held
  mutable std::mutex mutex_;
  std::deque<PlatformMessage> queue_;
  std::map<WindowHandle, WindowRect> invalid_;
  std::vector<Timer> timers_;
  WindowProcedure procedure_ = nullptr;
  int showCount_ = 0;
  std::uint64_t regionsTaken_ = 0;  // counts takeInvalid calls
};

// Intersection and union of rectangles (an empty one counts as nothing).
WindowRect unionRect(const WindowRect& a, const WindowRect& b);
WindowRect intersectRect(const WindowRect& a, const WindowRect& b);
