// The real-time preview's playback: the clock and render threads, their
// stop handshake, and the frame and progress drawing they share with the
// dialog.
#include <cassert>
#include <thread>

#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/route_timing.h"
#include "export/export_view.h"
#include "export/playback_clock.h"
#include "export/preview_refresh.h"
#include "export/preview_state.h"
#include "export/realtime_preview.h"
#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "platform/ui_lock.h"

// Both are read and written under the UI lock: the clock pass sets clockFrame, the render pass
// compares it with lastRenderedFrame.
int clockFrame = 0, lastRenderedFrame = -1;
// Each thread has a pair: the stopping side sets the request, the thread answers with stopped as
// its last act. They are atomic because they are polled without the lock.
std::atomic<int> clockStopRequested{0}, clockStopped{0}, renderStopRequested{0}, renderStopped{0};
std::uint32_t clockStartTime = 0, clockNow = 0;

namespace {

constexpr int VIEW_X = 18, PROGRESS_FROM_VIEW_BOTTOM = 79, PROGRESS_HEIGHT = 10;
constexpr int COUNTER_X = 17, COUNTER_FROM_BOTTOM = 36, COUNTER_ID = 103;

std::thread clockThread, renderThread;

// The span a playback covers: the range as it stands, or the whole
// animation from 0, read under the lock.
RealtimeSpan spanOf(int range) {
  UiLockGuard lock;
  if (range == 1) return {realtimeRangeStart, realtimeRangeEnd};
  return {0, countTotalFrames()};
}

void runClock(RealtimeSpan span) {
  {
    UiLockGuard lock;
    clockStartTime = playbackClock().now();
  }
  // The lock is taken inside each pass and not held over the pause, so the render thread and the
  // dialog get their turn.
  while (clockStopRequested.load(std::memory_order_acquire) == 0) {
    realtimeClockPass(span);
    playbackClock().pause();
  }
  clockStopped.store(1, std::memory_order_release);
}

void runRender(int start) {
  {
    UiLockGuard lock;
    lastRenderedFrame = start;
    renderRealtimeFrame(start);
  }
  while (renderStopRequested.load(std::memory_order_acquire) == 0) {
    realtimeRenderPass();
    playbackClock().pause();
  }
  renderStopped.store(1, std::memory_order_release);
}

// Waits for a thread's report without holding the UI lock, so that a
// thread inside a frame can finish it.
void awaitFlag(const std::atomic<int>& flag) {
  assert(!uiLockHeldHere() && "the stopping thread holds the UI lock");
  while (flag.load(std::memory_order_acquire) == 0) playbackClock().pause();
}

}  // namespace

void realtimeClockPass(const RealtimeSpan& span) {
  UiLockGuard lock;
  clockNow = playbackClock().now();
  // The difference is unsigned, so it stays right when the 32-bit clock wraps around.
  clockFrame = frameAfter(span.start, clockNow - clockStartTime, projectHeader.frameRate);
  // The end is exclusive. The loop restarts from the present time, so an overrun is not carried
  // into the next round.
  if (clockFrame >= span.end) {
    clockStartTime = playbackClock().now();
    clockFrame = span.start;
  }
}

void realtimeRenderPass() {
  UiLockGuard lock;
  // Draws only when the clock has moved on. Frames the clock passed during a slow drawing are
  // skipped, which keeps the playback in time.
  if (clockFrame == lastRenderedFrame) return;
  lastRenderedFrame = clockFrame;
  renderRealtimeFrame(clockFrame);
}

void renderRealtimeFrame(int frame) {
  // Callers such as realtimeRenderPass already hold the lock, so it has to be one the same thread
  // can take again.
  UiLockGuard lock;
  // A call that arrives while a frame is being evaluated does nothing, not even change
  // previewFrame.
  if (exactFrameEvaluation != 0) return;
  previewFrame = frame;
  exactFrameEvaluation = 1;
  // Fields count two to a frame, so frame 12 is evaluated at field 24.
  evaluateExportField(clampToInt(std::int64_t(frame) * 2), 0);
  exactFrameEvaluation = 0;
  // Minimised, the frame is still evaluated and counted; only the drawing is left out.
  if (guiWindowMinimised()) return;
  exportView().renderFrame(nullptr, 0, 0, 0, 0, false);
  if (frame == 0) exportView().renderFrame(nullptr, 0, 0, 0, 0, false);
}

void drawRealtimeProgress() {
  UiLockGuard lock;
  if (!mainWindow) return;
  const PlayerGeometry& g = realtimeGeometry;
  const int total = countTotalFrames();
  const float percent = total > 0 ? float(double(previewFrame) * 100.0 / total) : 0.0f;
  drawProgressBar(&realtimeProgressStyle, percent, g.left + VIEW_X, g.top + g.viewHeight + PROGRESS_FROM_VIEW_BOTTOM,
                  g.viewWidth - 4, PROGRESS_HEIGHT);
  drawTimecodeCounter(realtimePanel, g.left + COUNTER_X, g.top + g.barHeight - COUNTER_FROM_BOTTOM, COUNTER_ID,
                      previewFrame);
}

void startRealtimeThreads(int range) {
  // Cleared before the threads start, since a request left from the last stop would end their
  // loops at once.
  clockStopRequested = 0;
  clockStopped = 0;
  renderStopRequested = 0;
  renderStopped = 0;
  const RealtimeSpan span = spanOf(range);
  {
    // The render thread must not show the frame a previous playback left.
    UiLockGuard lock;
    clockFrame = span.start;
  }
  clockThread = std::thread(runClock, span);
  renderThread = std::thread(runRender, span.start);
}

void stopRealtimeRender() {
  renderStopRequested.store(1, std::memory_order_release);
  awaitFlag(renderStopped);
}

void stopRealtimeClock() {
  clockStopRequested.store(1, std::memory_order_release);
  awaitFlag(clockStopped);
}

// Does nothing for threads that are not running. The joins matter: assigning a new thread to one
// still joinable ends the program. The caller must not hold the UI lock, or a thread waiting for
// it could never report.
void stopRealtimeThreads() {
  if (renderThread.joinable()) {
    stopRealtimeRender();
    renderThread.join();
  }
  if (clockThread.joinable()) {
    stopRealtimeClock();
    clockThread.join();
  }
}
