// Scroll bars: the page steps of a press beside the thumb, and the thumb drag.
#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "gui/gui_interactions.h"
#include "gui/gui_panel.h"
#include "platform/ui_lock.h"

#include <algorithm>
#include <cstdint>

namespace {

// Thumb length of a bar of length L as the pump computes it.
int thumbLength(const GuiControl& bar, int length) {
  // `value` is the visible count. The product is taken in 64 bits because a long list times the
  // bar length can exceed an int, and scrollTotal is at least 1, so the division is defined.
  int thumb = static_cast<int>(static_cast<std::int64_t>(bar.value) * length / scrollTotal(bar));
  if (thumb < 2 * bar.frameSize + 1) return 2 * bar.frameSize + 1;
  return std::min(thumb, length);
}

// Runs the bar's callback under the UI lock; a bar without one does not take the lock.
void callBar(const GuiControl& bar) {
  if (!bar.onValue) return;
  UiLockGuard lock;
  callbackAs<PlainCallback>(bar.onValue)();
}

}  // namespace

// A press on the thumb starts a drag, one before it pages back, and any other pages forward.
// `minimum` is the position, `value` the page size and `maximum` the total.
void pressScrollBar(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& bar = controls[index];
  if (!isHorizontal(bar.orientation) && !isVertical(bar.orientation)) return;
  bool horizontal = isHorizontal(bar.orientation);
  int length = scrollBarLength(bar);
  int thumb = thumbLength(bar, length);
  int barStart = horizontal ? bar.x : bar.y;
  int thumbStart = barStart + bar.thumbOffset;
  int p = horizontal ? window->mouseX : window->mouseY;
  if (p >= thumbStart && p < thumbStart + thumb) {
    runScrollThumbDrag(window, controls, index);
    return;
  }
  if (p >= barStart && p < thumbStart) {
    bar.minimum = std::max(0, bar.minimum - bar.value);
  } else {
    bar.minimum += bar.value;
    // With 100 items, 10 visible and position 85, the step gives 95, which is pulled back to 90 so
    // that the last page stays full.
    if (bar.minimum + bar.value >= bar.maximum) bar.minimum = bar.maximum - bar.value;
    bar.minimum = std::max(0, bar.minimum);  // more visible than there are items
  }
  bar.thumbOffset =
      static_cast<int>(static_cast<std::int64_t>(bar.minimum) * length / scrollTotal(bar));
  paintControlBackground(window, controls, index);
  paintControl(window, controls, index);
  // Called after the position is stored, so the callback can read the new one, and before the
  // window update, so that what it paints appears at once.
  callBar(bar);
  updateWindowNow(window);
}

void runScrollThumbDrag(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& bar = controls[index];
  bool horizontal = isHorizontal(bar.orientation);
  int length = scrollBarLength(bar);
  int room = length - thumbLength(bar, length);
  const int pressOffset = bar.thumbOffset, pressPosition = bar.minimum;
  int newOffset = pressOffset, newPosition = pressPosition;
  int lastX = -1, lastY = -1;
  bool haveReference = false;
  int reference = 0;

  forEachWindowMessage(window, [&] {
    if (window->eventCode == EVENT_MOUSE_MOVE) {
      window->mouseX = window->pointerX;
      window->mouseY = window->pointerY;
      int along = horizontal ? window->mouseX : window->mouseY;
      if (!haveReference) {
        // The first move only sets the reference point, so the thumb starts from its offset at the
        // press and does not jump to the pointer.
        haveReference = true;
        reference = along;
      }
      // `room` is the divisor below; it is 0 or less when the thumb fills the bar, and then
      // nothing moves.
      if ((window->mouseX != lastX || window->mouseY != lastY) && room > 0) {
        newOffset = std::clamp(pressOffset + along - reference, 0, room);
        // With 100 items, 10 visible and a room of 180, offset 90 gives position 90 x 90 / 180 =
        // 45.
        newPosition = bar.maximum > bar.value
                          ? static_cast<int>(static_cast<std::int64_t>(bar.maximum - bar.value) *
                                             newOffset / room)
                          : 0;
        paintControlBackground(window, controls, index);
        bar.thumbOffset = newOffset;
        bar.minimum = newPosition;
        paintControl(window, controls, index);
        callBar(bar);
        // Until the release the bar keeps the values it had at the press.
        bar.thumbOffset = pressOffset;
        bar.minimum = pressPosition;
        updateWindowNow(window);
      }
      lastX = window->mouseX;
      lastY = window->mouseY;
    } else if (window->eventCode == EVENT_LEFT_RELEASE) {
      // Commits the last dragged values. Without a move these are still the values of the press,
      // so a plain click changes nothing.
      bar.thumbOffset = newOffset;
      bar.minimum = newPosition;
      repaintControl(window, controls, index);
      return false;
    }
    return true;
  });
  window->pressed = -1;
}
