#pragma once
// The part of a window backend that does not depend on the display: the
// message queue, the invalid regions that turn into paint messages, the
// coalescing window timers and the cursor's show count. Both backends build
// on it.
#include "platform/window_system.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

class WindowQueue {
 public:
  void post(const PlatformMessage& message) { queue_.push_back(message); }
  bool hasQueued() const { return !queue_.empty(); }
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

  void setProcedure(WindowProcedure procedure) { procedure_ = procedure; }
  std::intptr_t dispatch(const PlatformMessage& message) const {
    return procedure_ ? procedure_(message) : 0;
  }
  // The cursor's show count: +1 or -1, returns the new count.
  int moveShowCount(bool show) { return showCount_ += show ? 1 : -1; }
  int showCount() const { return showCount_; }

 private:
  struct Timer {
    WindowHandle window;
    int id;
    int period;
    std::uint32_t due;
  };
  std::deque<PlatformMessage> queue_;
  std::map<WindowHandle, WindowRect> invalid_;
  std::vector<Timer> timers_;
  WindowProcedure procedure_ = nullptr;
  int showCount_ = 0;
};

// Intersection and union of rectangles (an empty one counts as nothing).
WindowRect unionRect(const WindowRect& a, const WindowRect& b);
WindowRect intersectRect(const WindowRect& a, const WindowRect& b);
