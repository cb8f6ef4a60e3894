/*
 * Turns frame moves, mouse positions and range edits into frame numbers, keeping no state: a range
 * comes in by value and goes back changed. The moves, the seek bar and the marker calculate in 64
 * bits and narrow the result at the end.
 */
#include "export/realtime_moves.h"

#include <algorithm>
#include <cstdint>

#include "engine/route_timing.h"

namespace {

constexpr int BAR_FROM_LEFT = 14, BAR_FROM_VIEW_BOTTOM = 78, BAR_HEIGHT = 10;

}  // namespace

int movedFrame(FrameMove move, int f, int total) {
  const int last = std::max(total - 1, 0);
  std::int64_t n = f;
  switch (move) {
    case MOVE_FIRST: n = 0; break;
    case MOVE_BACK_10: n = f < 10 ? 0 : std::int64_t(f) - 10; break;
    case MOVE_BACK_1: if (f > 0) n = std::int64_t(f) - 1; break;
    case MOVE_FORWARD_1: if (std::int64_t(f) + 1 < total) n = std::int64_t(f) + 1; break;
    case MOVE_FORWARD_10: n = std::int64_t(f) + 10 < total ? std::int64_t(f) + 10 : last; break;
    case MOVE_LAST: n = last; break;
  }
  // Also brings back a frame beyond the end: 40 of 30 moved back by 1 gives 39, then 29.
  return int(std::clamp<std::int64_t>(n, 0, last));
}

int seekFrame(int mouseX, int left, int viewWidth, int total) {
  const int w = std::max(viewWidth, 1);
  // p stops at w - 1, which keeps the result below total: 199 x 30 / 200 = 29. A w of at least 1
  // rules out division by 0.
  const std::int64_t p = std::clamp<std::int64_t>(std::int64_t(mouseX) - left - BAR_FROM_LEFT, 0, w - 1);
  return clampToInt(std::int64_t(std::max(total, 0)) * p / w);
}

bool onSeekBar(int x, int y, int left, int top, int viewWidth, int viewHeight) {
  const std::int64_t x0 = std::int64_t(left) + BAR_FROM_LEFT, y0 = std::int64_t(top) + viewHeight + BAR_FROM_VIEW_BOTTOM;
  return x >= x0 && x < x0 + viewWidth && y >= y0 && y < y0 + BAR_HEIGHT;
}

int dialogTotal(int frameCount) { return frameCount > 0 ? frameCount : 2; }

FrameRange fittedRange(FrameRange kept, int total) {
  FrameRange r = kept;
  if (r.start == -1) r.start = 0;
  if (r.end == -1 || r.end > total) r.end = total;
  if (r.start > total || r.start >= r.end) r.start = 0;
  // A start below 0 other than the unset mark cannot come from the dialog.
  r.start = std::max(r.start, 0);
  return r;
}

FrameRange withInPoint(FrameRange r, int f, int total) {
  r.start = f;
  // The range never becomes empty: an in point at or after the out point leaves one frame, {0, 5}
  // with f = 10 giving {10, 11}.
  if (f >= r.end) {
    r.end = f + 1;
    if (r.end > total) {
      r.end = total;
      r.start = total - 1;
    }
  }
  return r;
}

FrameRange withOutPoint(FrameRange r, int f, int total) {
  r.end = f + 1;
  if (r.end <= r.start) {
    r.start = r.end;
    r.end = r.end + 1;
  }
  if (r.end > total) r.end = total;
  return r;
}

int markerOffset(int viewWidth, int frame, int total) {
  return clampToInt(std::int64_t(viewWidth - 4) * frame / std::max(total, 1));
}
