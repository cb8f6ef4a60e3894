/*
 * Moves the player's frame, marks the range for looped play and maps the mouse on the scrub strip
 * to a frame. Button ids enter through runPlayerBarCommand, which turns them into steps, marks or
 * a run of the preview player. Steps and scrubs draw into the player display under the UI lock and
 * repaint the window once it is released. The marks live in two atomics and are drawn from there
 * by drawPlayerRange.
 */
#include "app/player_bar.h"

#include <algorithm>
#include <cstdint>

#include "app/export_hooks.h"
#include "app/hook_call.h"
#include "gui/blit.h"
#include "gui/gui_window.h"
#include "gui/skin.h"
#include "platform/ui_lock.h"

std::atomic<int> playerFrame{0};
std::atomic<int> playerRangeStart{0}, playerRangeEnd{0};

namespace {

// The player's buttons.
enum {
  BUTTON_FIRST = 122,
  BUTTON_BACK_TEN = 123,
  BUTTON_BACK_ONE = 124,
  BUTTON_PLAY = 125,
  BUTTON_FORWARD_ONE = 126,
  BUTTON_FORWARD_TEN = 127,
  BUTTON_LAST = 128,
  BUTTON_MARK_IN = 129,
  BUTTON_PLAY_RANGE = 130,
  BUTTON_MARK_OUT = 131,
};
constexpr int FRAME_JUMP = 10;

// The range bar and its marks below the player display.
constexpr int RANGE_BAR_X = 12, RANGE_BAR_Y = 65, RANGE_BAR_WIDTH_MORE = 8;
constexpr int MARK_IN_X = 12, MARK_OUT_X = 18, MARK_Y = 66, MARK_SPAN_LESS = 4;
constexpr int MARK_WIDTH = 6, MARK_HEIGHT = 8;
constexpr int SKIN_IN_MARK = 381, SKIN_OUT_MARK = 382;
// The scrub strip below the player display.
constexpr int STRIP_INSET = 14, STRIP_RIGHT_MORE = 13, STRIP_TOP = 78, STRIP_BOTTOM = 87;

void repaintMainWindow() {
  if (mainWindow) updateWindowNow(mainWindow);
}

// x of a mark at frame within the bar.
int markX(int frame, int total, int offset) {
  const PlayerDisplay& p = playerDisplay;
  // The product is taken in 64 bits so that a long animation cannot overflow it. With width 200
  // and 100 frames, frame 50 gives 196 * 50 / 100 = 98, plus p.x and the offset. total must not be
  // 0; drawPlayerRange checks that first.
  return int(std::int64_t(p.width - MARK_SPAN_LESS) * frame / total) + p.x + offset;
}

void drawMark(int row, int x) {
  const std::uint8_t* picture = skinPiece(row);
  if (!picture || !mainWindow) return;
  drawImage(nullptr, picture, mainWindow, x, playerDisplay.y + playerDisplay.height + MARK_Y, MARK_WIDTH, MARK_HEIGHT,
            BLIT_ARGB);
}

}  // namespace

int playerFrameAfter(PlayerStep step, int frame, int total) {
  const int last = std::max(total - 1, 0);
  switch (step) {
    case PLAYER_FIRST: return 0;
    case PLAYER_BACK_TEN: return frame < FRAME_JUMP ? 0 : frame - FRAME_JUMP;
    // -1 tells runPlayerStep to show nothing, whereas ten back from frame 0 gives 0 and shows that
    // frame again.
    case PLAYER_BACK_ONE: return frame > 0 ? frame - 1 : -1;
    case PLAYER_FORWARD_ONE: return frame + 1 < total ? frame + 1 : -1;
    case PLAYER_FORWARD_TEN: return frame + FRAME_JUMP < total ? frame + FRAME_JUMP : last;
    case PLAYER_LAST: return last;
  }
  return -1;
}

void runPlayerStep(PlayerStep step) {
  {
    // The guard's block closes before the repaint, so this function does not hold the lock during
    // updateWindowNow.
    UiLockGuard lock;
    const int frame = playerFrameAfter(step, playerFrame, totalFrameCount());
    if (frame >= 0) {
      showPlayerFrame(frame, 1);
      drawPlayerProgress();
    }
  }
  repaintMainWindow();
}

void drawPlayerRange() {
  const int total = totalFrameCount();
  if (total <= 0 || !mainWindow) return;
  const PlayerDisplay& p = playerDisplay;
  drawCappedBar(p.x + RANGE_BAR_X, p.y + p.height + RANGE_BAR_Y, p.width + RANGE_BAR_WIDTH_MORE);
  drawMark(SKIN_IN_MARK, markX(playerRangeStart, total, MARK_IN_X));
  drawMark(SKIN_OUT_MARK, markX(playerRangeEnd, total, MARK_OUT_X));
}

void markPlayerIn() {
  const int total = totalFrameCount();
  if (total <= 0) return;
  const int frame = playerFrame;
  int in = frame, out = playerRangeEnd;
  // The out point is exclusive, so a range of one frame ends at frame + 1.
  if (in >= out) {
    out = frame + 1;
    // Reached when the frame lies beyond the animation: frame 60 of 50 with an out point of 0
    // gives the range 49 to 50.
    if (out > total) {
      out = total;
      in = total - 1;
    }
  }
  playerRangeStart = in;
  playerRangeEnd = out;
  drawPlayerRange();
}

void markPlayerOut() {
  const int total = totalFrameCount();
  if (total <= 0) return;
  const int frame = playerFrame;
  int in = playerRangeStart, out = frame + 1;
  // With the in point at 10, marking out at frame 5 gives out 6, which would leave the range
  // empty, so it becomes 6 to 7.
  if (out <= in) {
    in = frame + 1;
    out = frame + 2;
  }
  playerRangeStart = in;
  playerRangeEnd = std::min(out, total);
  drawPlayerRange();
}

bool playerStripFrameAt(int x, int y, int* frame) {
  const PlayerDisplay& p = playerDisplay;
  if (p.width <= 0 || x < p.x + STRIP_INSET || x > p.x + p.width + STRIP_RIGHT_MORE ||
      y < p.y + p.height + STRIP_TOP || y > p.y + p.height + STRIP_BOTTOM)
    return false;
  // The strip is p.width pixels wide, so offsets run from 0 to width - 1 and the division stays
  // below the frame count: with 100 frames on 200 pixels, offset 50 gives frame 25 and offset 199
  // gives 99.
  const int offset = std::clamp(x - p.x - STRIP_INSET, 0, p.width - 1);
  *frame = int(std::int64_t(totalFrameCount()) * offset / p.width);
  return true;
}

void showScrubbedFrame(int frame, int flag) {
  {
    UiLockGuard lock;
    showPlayerFrame(frame, flag);
    drawPlayerProgress();
  }
  repaintMainWindow();
}

void runPlayerBarCommand(int controlId) {
  switch (controlId) {
    case BUTTON_FIRST: runPlayerStep(PLAYER_FIRST); break;
    case BUTTON_BACK_TEN: runPlayerStep(PLAYER_BACK_TEN); break;
    case BUTTON_BACK_ONE: runPlayerStep(PLAYER_BACK_ONE); break;
    case BUTTON_FORWARD_ONE: runPlayerStep(PLAYER_FORWARD_ONE); break;
    case BUTTON_FORWARD_TEN: runPlayerStep(PLAYER_FORWARD_TEN); break;
    case BUTTON_LAST: runPlayerStep(PLAYER_LAST); break;
    // The argument selects what is played: 0 the whole animation, 1 the marked range.
    case BUTTON_PLAY: callHook(exportHooks.runPreviewPlayer, 0); break;
    case BUTTON_PLAY_RANGE: callHook(exportHooks.runPreviewPlayer, 1); break;
    case BUTTON_MARK_IN: markPlayerIn(); break;
    case BUTTON_MARK_OUT: markPlayerOut(); break;
    default: break;
  }
}
