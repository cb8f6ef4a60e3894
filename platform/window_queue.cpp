/*
 * Keeps pending work in queue_, invalid_ and timers_, and take turns it into one message at a
 * time. A queued message is removed and a timer rescheduled when taken, but a paint only reports a
 * region, which stays pending until takeInvalid, validate, dispatch or forgetWindow clears it.
 * Callers pass in the time, which may wrap. mutex_ is not recursive, so code that holds it must
 * not call a public member that locks it again.
 */
#include "platform/window_queue.h"

#include <algorithm>

// The bounding box, which may cover more than both: {0, 0, 50, 100} and {50, 0, 100, 60} give {0,
// 0, 100, 100}. An empty side is skipped, or its zero edges would stretch the box to the origin.
WindowRect unionRect(const WindowRect& a, const WindowRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

WindowRect intersectRect(const WindowRect& a, const WindowRect& b) {
  WindowRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  if (r.empty()) return {};
  return r;
}

namespace {
// Signed distance between two wrapping millisecond stamps.
int elapsedSince(std::uint32_t now, std::uint32_t then) {
  // The subtraction wraps and the cast brings back the sign: with then = 9 just after a wrap, now
  // = 0xFFFFFFFF gives -10, not yet due. This holds while the stamps are less than 2^31 ms apart.
  return static_cast<int>(now - then);
}
}  // namespace

void WindowQueue::post(const PlatformMessage& message) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(message);
}

bool WindowQueue::hasQueued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return !queue_.empty();
}

void WindowQueue::setProcedure(WindowProcedure procedure) {
  std::lock_guard<std::mutex> lock(mutex_);
  procedure_ = procedure;
}

std::intptr_t WindowQueue::dispatch(const PlatformMessage& message) {
  WindowProcedure procedure;
  std::uint64_t takenBefore;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    procedure = procedure_;
    takenBefore = regionsTaken_;
  }
  std::intptr_t result = procedure ? procedure(message) : 0;
  if (message.type == PM_PAINT) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A count, not a look at the region, tells whether the procedure took it: it may have painted
    // and then invalidated again, and that new region must survive.
    if (regionsTaken_ == takenBefore) invalid_.erase(message.window);
  }
  return result;
}

void WindowQueue::paintNow(WindowHandle window) {
  // What follows runs the procedure directly, ahead of anything queued.
  if (!isInvalid(window)) return;
  PlatformMessage m;
  m.type = PM_PAINT;
  m.window = window;
  dispatch(m);
}

int WindowQueue::moveShowCount(bool show) {
  std::lock_guard<std::mutex> lock(mutex_);
  return showCount_ += show ? 1 : -1;
}

int WindowQueue::showCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return showCount_;
}

bool WindowQueue::take(std::uint32_t now, PlatformMessage* out) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!queue_.empty()) {
    *out = queue_.front();
    queue_.pop_front();
    return true;
  }
  // The lowest window handle goes first. Entries emptied by takeInvalid stay in the map and are
  // passed over.
  for (auto& [window, rect] : invalid_) {
    if (!rect.empty()) {
      *out = PlatformMessage{};
      out->type = PM_PAINT;
      out->window = window;
      return true;
    }
  }
  for (Timer& timer : timers_) {
    if (elapsedSince(now, timer.due) >= 0) {
      // One tick however late: the next one is a full period from now.
      timer.due = now + static_cast<std::uint32_t>(timer.period);
      *out = PlatformMessage{};
      out->type = PM_TIMER;
      out->window = timer.window;
      out->key = timer.id;
      return true;
    }
  }
  return false;
}

int WindowQueue::msUntilNextTimer(std::uint32_t now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int best = -1;
  for (const Timer& timer : timers_) {
    // An overdue timer counts as 0, which keeps -1 for having no timers.
    int wait = std::max(0, -elapsedSince(now, timer.due));
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}

bool WindowQueue::paintPending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& entry : invalid_)
    if (!entry.second.empty()) return true;
  return false;
}

void WindowQueue::startTimer(WindowHandle window, int id, int periodMs, std::uint32_t now) {
  std::lock_guard<std::mutex> lock(mutex_);
  removeTimer(window, id);
  // A period of 0 would be due again at the same now, and take would return that timer without
  // end.
  int period = std::max(1, periodMs);
  timers_.push_back({window, id, period, now + static_cast<std::uint32_t>(period)});
}

void WindowQueue::stopTimer(WindowHandle window, int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  removeTimer(window, id);
}

void WindowQueue::removeTimer(WindowHandle window, int id) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.window == window && t.id == id; }),
                timers_.end());
}

void WindowQueue::forgetWindow(WindowHandle window) {
  std::lock_guard<std::mutex> lock(mutex_);
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const Timer& t) { return t.window == window; }),
                timers_.end());
  invalid_.erase(window);
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                              [&](const PlatformMessage& m) { return m.window == window; }),
               queue_.end());
}

void WindowQueue::invalidate(WindowHandle window, const WindowRect& rect) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (rect.empty()) return;
  WindowRect& current = invalid_[window];
  current = unionRect(current, rect);
}

void WindowQueue::validate(WindowHandle window, const WindowRect& rect) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = invalid_.find(window);
  if (it == invalid_.end() || it->second.empty()) return;
  WindowRect& current = it->second;
  // The region is one rectangle: it shrinks only where the valid part cuts
  // off a whole side; otherwise it stays as it was (drawing too much is safe).
  if (rect.left <= current.left && rect.right >= current.right) {
    if (rect.top <= current.top && rect.bottom >= current.bottom) {
      current = {};
      return;
    }
    // Valid {0, 0, 100, 30} on {0, 0, 100, 100} moves top to 30. The test against the current edge
    // leaves out a band that lies wholly above or below, which would otherwise make the region
    // grow.
    if (rect.top <= current.top && rect.bottom > current.top) current.top = rect.bottom;
    else if (rect.bottom >= current.bottom && rect.top < current.bottom) current.bottom = rect.top;
  } else if (rect.top <= current.top && rect.bottom >= current.bottom) {
    if (rect.left <= current.left && rect.right > current.left) current.left = rect.right;
    else if (rect.right >= current.right && rect.left < current.right) current.right = rect.left;
  }
  if (current.empty()) current = {};
}

bool WindowQueue::isInvalid(WindowHandle window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = invalid_.find(window);
  return it != invalid_.end() && !it->second.empty();
}

WindowRect WindowQueue::takeInvalid(WindowHandle window) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted even when nothing is invalid, since dispatch needs to know only that the procedure
  // asked.
  ++regionsTaken_;
  auto it = invalid_.find(window);
  if (it == invalid_.end()) return {};
  WindowRect rect = it->second;
  it->second = {};
  return rect;
}
