// Drags of hot areas, the two ways of turning a knob, and the loops of the
// kinds the program does not create (drag bar, coded area, mouse-look).
#include "gui/gui_interactions.h"

#include "gui/gui_event.h"
#include "gui/gui_host.h"
#include "platform/ui_lock.h"

#include <algorithm>

namespace {

// Sends the window's current mouseX and mouseY with the control's own position, so a loop must
// refresh the mouse fields before it calls this. The UI lock is held until the callback returns.
void callArea(GuiWindow* window, GuiControl* controls, int index, GuiCallback callback,
              int phase) {
  if (!callback) return;
  UiLockGuard lock;
  callbackAs<AreaCallback>(callback)(controls, index, 0, window->mouseX, window->mouseY,
                                     controls[index].x, controls[index].y, phase);
}

// A missing callback answers 0, which pressCodedArea takes as "not a click" and goes on to the
// drag.
int callCoded(GuiWindow* window, GuiControl* controls, int index, int code) {
  GuiCallback callback = controls[index].onPress;
  if (!callback) return 0;
  UiLockGuard lock;
  return callbackAs<CodedCallback>(callback)(controls, index, code, window->mouseX,
                                             window->mouseY);
}

// The callback receives the control's id, not its index in the array, unlike the area and coded
// callbacks.
void callKnob(GuiControl* controls, int index, int value) {
  GuiCallback callback = controls[index].onValue;
  if (!callback) return;
  UiLockGuard lock;
  callbackAs<RotaryValueCallback>(callback)(controls, controls[index].id, value);
}

void callPlain(GuiCallback callback) {
  if (!callback) return;
  UiLockGuard lock;
  callbackAs<PlainCallback>(callback)();
}

// The hidden cursor of the mouse-driven loops: kept at the middle of the
// window, where each move is measured from, and put back where it was when
// the loop ends.
class CentredCursor {
 public:
  explicit CentredCursor(GuiWindow* window) : window_(window), system_(windowSystem()) {
    // The position is saved before the first centring; afterwards it would already be the middle
    // of the window. The show and hide calls return a counter, as Win32 ShowCursor does, so one
    // call may not be enough: this loops until it is negative, the destructor until it is not.
    system_->cursorPosition(&homeX_, &homeY_);
    while (system_->showCursor(false) >= 0) {
    }
    centre();
  }
  ~CentredCursor() {
    system_->setCursorPosition(homeX_, homeY_);
    while (system_->showCursor(true) < 0) {
    }
  }
  CentredCursor(const CentredCursor&) = delete;
  CentredCursor& operator=(const CentredCursor&) = delete;
  // The motion since the cursor was last centred, and centres it again;
  // false when it has not moved. The move a warp reports itself, and a move
  // read only after the warp that followed it, find the cursor at the centre:
  // answering those with a callback and another warp would go on for ever.
  bool takeMotion(int* dx, int* dy) {
    int cx = 0, cy = 0;
    // Measured from the origin stored by the last centre(), the one the cursor was really warped
    // to, even if the window has moved since. With left 100 and width 800 the centre is 500, so a
    // cursor at 507 gives dx = 7.
    system_->cursorPosition(&cx, &cy);
    *dx = cx - window_->width / 2 - left_;
    *dy = cy - window_->height / 2 - top_;
    if (*dx == 0 && *dy == 0) return false;
    centre();
    return true;
  }

 private:
  void centre() {
    WindowRect rect = system_->windowRect(window_->hwnd);  // taken fresh each time
    left_ = rect.left;
    top_ = rect.top;
    system_->setCursorPosition(rect.left + window_->width / 2, rect.top + window_->height / 2);
  }
  GuiWindow* window_;
  WindowSystem* system_;
  int homeX_ = 0, homeY_ = 0, left_ = 0, top_ = 0;
};

// The knob's running value after mouseX / mouseY moved: clamped along its
// orientation; other orientations keep the value.
int clampKnob(GuiWindow* window, const GuiControl& knob, int current) {
  // The clamped result is written back to the mouse field, so overshoot is not stored up: at a
  // maximum of 100, a move of +20 followed by -1 gives 99 at once. The inner std::max keeps the
  // upper bound from falling below the lower, which std::clamp does not allow.
  if (isHorizontal(knob.orientation)) {
    window->mouseX = std::clamp(window->mouseX, knob.minimum, std::max(knob.minimum, knob.maximum));
    return window->mouseX;
  }
  if (isVertical(knob.orientation)) {
    window->mouseY = std::clamp(window->mouseY, knob.minimum, std::max(knob.minimum, knob.maximum));
    return window->mouseY;
  }
  return current;
}

// Stores the value, lets the callback see (and perhaps change) it, and
// continues from what the callback left.
int applyKnobValue(GuiWindow* window, GuiControl* controls, int index, int v) {
  GuiControl& knob = controls[index];
  // The value must be stored before the call, because it is read back afterwards. If the callback
  // turns 50 into 48, both mouse fields become 48 and the next step of +1 starts from there.
  knob.value = v;
  callKnob(controls, index, v);
  v = knob.value;
  window->mouseX = window->mouseY = v;
  repaintControl(window, controls, index);
  return v;
}

// No callback is needed here: v is either the starting value or one that applyKnobValue has
// already reported.
void keepKnobValue(GuiWindow* window, GuiControl* controls, int index, int v) {
  controls[index].value = v;
  repaintControl(window, controls, index);
}

// The callback runs again with the old value, so that whatever followed the knob while it turned
// is told to go back too.
void restoreSavedKnob(GuiWindow* window, GuiControl* controls, int index, int saved) {
  controls[index].value = saved;
  callKnob(controls, index, saved);
  repaintControl(window, controls, index);
}

void endKnob(GuiWindow* window, GuiControl* controls, int index) {
  controls[index].checked = 0;
  paintControl(window, controls, index);
  window->pressed = -1;
}

}  // namespace

void runDragLoop(GuiWindow* window, GuiControl* controls, int index, int phase) {
  // With -1 as the start, the first move is reported for any position but (-1, -1). Later the last
  // position is updated after every message that does not end the loop, so a move that brings no
  // new coordinates makes no call. Releasing either button ends the drag, whichever began it.
  int lastX = -1, lastY = -1;
  forEachWindowMessage(window, [&] {
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    int code = window->eventCode;
    if (code == EVENT_MOUSE_MOVE && (window->mouseX != lastX || window->mouseY != lastY)) {
      callArea(window, controls, index, controls[index].onValue, phase);
    } else if (code == EVENT_LEFT_RELEASE || code == EVENT_RIGHT_RELEASE) {
      callArea(window, controls, index, controls[index].onRelease, phase);
      return false;
    }
    lastX = window->mouseX;
    lastY = window->mouseY;
    return true;
  });
}

void runRotaryDrag(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& knob = controls[index];
  knob.checked = 1;
  repaintControl(window, controls, index);
  int v = knob.value;
  // During the knob loops mouseX and mouseY hold the running value, not a pointer position. Both
  // start from it because clampKnob reads one or the other, depending on the orientation.
  window->mouseX = window->mouseY = v;
  const int saved = v;
  // Lives until the function returns, so the cursor comes back at its old place only after endKnob
  // has painted the knob.
  CentredCursor cursor(window);

  forEachWindowMessage(window, [&] {
    switch (window->eventCode) {
      case EVENT_MOUSE_MOVE: {
        int dx = 0, dy = 0;
        if (!cursor.takeMotion(&dx, &dy)) return true;
        window->mouseX += dx;
        window->mouseY += dy;
        v = clampKnob(window, knob, v);
        v = applyKnobValue(window, controls, index, v);
        return true;
      }
      case EVENT_LEFT_RELEASE:
        keepKnobValue(window, controls, index, v);
        return false;
      case EVENT_RIGHT_PRESS:
        restoreSavedKnob(window, controls, index, saved);
        return false;
      default:
        return true;
    }
  });
  endKnob(window, controls, index);
}

void runRotaryKeyboard(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& knob = controls[index];
  knob.checked = 1;
  repaintControl(window, controls, index);
  int v = knob.value;
  window->mouseX = window->mouseY = v;
  const int saved = v;

  forEachWindowMessage(window, [&] {
    int step = 0;
    switch (window->eventCode) {
      case EVENT_KEY_DOWN:
        // All four arrow keys work whatever the knob's orientation, since the step is added to
        // both mouse fields below.
        if (window->key == VK_RIGHT || window->key == VK_UP) step = 1;
        else if (window->key == VK_LEFT || window->key == VK_DOWN) step = -1;
        else if (window->key == VK_RETURN) {
          keepKnobValue(window, controls, index, v);
          return false;
        }
        break;
      case EVENT_WHEEL:
        step = window->key > 0 ? 1 : -1;  // one step a message, whatever the delta
        break;
      // Here a press ends the loop, not a release as in runRotaryDrag: left keeps the value, right
      // returns to the saved one.
      case EVENT_LEFT_PRESS:
        keepKnobValue(window, controls, index, v);
        return false;
      case EVENT_RIGHT_PRESS:
        restoreSavedKnob(window, controls, index, saved);
        return false;
      default:
        break;
    }
    // A step at the end of the range is still applied: the value is clamped back and the callback
    // is called again with the same number.
    if (step) {
      window->mouseX += step;
      window->mouseY += step;
      v = clampKnob(window, knob, v);
      v = applyKnobValue(window, controls, index, v);
    }
    return true;
  });
  endKnob(window, controls, index);
}

// --- kinds the program does not create -------------------------------------------

int clickOrDrag(GuiWindow* window) {
  WindowSystem* system = windowSystem();
  int sx = 0, sy = 0, ox = 0, oy = 0;
  system->cursorPosition(&sx, &sy);
  system->clientOrigin(window->hwnd, &ox, &oy);
  // The live cursor is in screen coordinates, so the client origin is taken off before comparing
  // with the message's position: 510 - 500 matches a pointerX of 10. The match must be exact; one
  // pixel of movement already gives 2.
  return (sx - ox == window->pointerX && sy - oy == window->pointerY) ? 1 : 2;
}

void runDragBar(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& bar = controls[index];
  bool started = false;
  int reference = 0, startValue = bar.value;
  forEachWindowMessage(window, [&] {
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    if (window->eventCode == EVENT_LEFT_RELEASE) return false;
    if (window->eventCode != EVENT_MOUSE_MOVE) return true;
    int along = isHorizontal(bar.orientation) ? window->mouseX : window->mouseY;
    // The first move only sets the reference, so the bar does not jump to the pointer. From a
    // value of 30 and a first move at 100, a move to 112 gives 42, or 40 if frameSize is 40.
    if (!started) {
      started = true;
      reference = along;
      startValue = bar.value;
    }
    // Restored before the value changes, while the control still describes the state that was last
    // painted.
    paintControlBackground(window, controls, index);
    bar.value = std::clamp(startValue + along - reference, 0, std::max(0, bar.frameSize));
    repaintControl(window, controls, index);
    callPlain(bar.onValue);
    return true;
  });
}

void runMouseLook(GuiWindow* window, GuiControl* controls, int index) {
  CentredCursor cursor(window);
  forEachWindowMessage(window, [&] {
    if (window->eventCode == EVENT_LEFT_RELEASE) return false;
    if (window->eventCode != EVENT_MOUSE_MOVE) return true;
    int dx = 0, dy = 0;
    // takeMotion stands first in the condition so that the cursor is centred again even when there
    // is no callback.
    if (cursor.takeMotion(&dx, &dy) && controls[index].onValue) {
      UiLockGuard lock;
      callbackAs<MouseLookCallback>(controls[index].onValue)(controls, controls[index].id, dx, dy);
    }
    return true;
  });
}

int pressCodedArea(GuiWindow* window, GuiControl* controls, int index) {
  GuiControl& area = controls[index];
  // Only an answer of 1 records the press position and returns at once. Any other answer clears
  // the selection, announces the drag and stays in the loop until the left button is released, so
  // the 0 is returned after the drag has ended.
  if (callCoded(window, controls, index, CODED_PRESS_QUERY) == 1) {
    area.pressX = window->mouseX;
    area.pressY = window->mouseY;
    return clickOrDrag(window);
  }
  area.selected = -1;
  callCoded(window, controls, index, CODED_DRAG_START);
  runCodedDragLoop(window, controls, index);
  return 0;
}

void runCodedDragLoop(GuiWindow* window, GuiControl* controls, int index) {
  // Starts from the mouse position already in the window, so a first move that reports the same
  // place is not passed on. The release call carries the coordinates of the release message, as
  // they are copied before the test.
  int lastX = window->mouseX, lastY = window->mouseY;
  forEachWindowMessage(window, [&] {
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    if (window->eventCode == EVENT_LEFT_RELEASE) {
      callCoded(window, controls, index, CODED_RELEASE);
      return false;
    }
    if (window->eventCode == EVENT_MOUSE_MOVE && (window->mouseX != lastX || window->mouseY != lastY)) {
      callCoded(window, controls, index, CODED_MOVE);
      lastX = window->mouseX;
      lastY = window->mouseY;
    }
    return true;
  });
}
