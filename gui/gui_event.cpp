/*
 * Turns the messages of a window into one GuiEvent per call of waitGuiEvent. A message is
 * dispatched first, so eventCode, key and pointer are current before the pump hit-tests the
 * controls, marks the hovered one and switches on the code. A press may run a nested loop that
 * takes further messages itself, so hover is computed again before the event goes back. What must
 * survive between calls is kept in the window: pressed pairs a press with its release,
 * focusTextField carries a Tab to the next call, and dispatchedCount bounds the hit test.
 */
#include "gui/gui_event.h"

#include "gui/gui_host.h"
#include "gui/gui_interactions.h"
#include "gui/gui_panel.h"
#include "platform/ui_lock.h"

// Without a window system the answer is MESSAGE_QUIT, on which forEachWindowMessage returns. A
// message for another window is dispatched too and only then told apart, so other windows stay
// alive while this one is waited on.
GuiMessageResult takeWindowMessage(GuiWindow* window, bool wait) {
  WindowSystem* system = windowSystem();
  if (!system) return MESSAGE_QUIT;
  PlatformMessage message;
  if (!system->takeMessage(&message, wait)) return MESSAGE_NONE;
  if (message.type == PM_QUIT) return MESSAGE_QUIT;
  system->dispatchMessage(message);
  return message.window == window->hwnd ? MESSAGE_WINDOW : MESSAGE_OTHER;
}

// The scan does not stop at the first match: the last one wins, so a control added later takes the
// pointer from one it overlaps. Right and bottom edges are outside; x = 100 with width 50 covers
// 100 to 149.
int hitTestControls(const GuiControl* controls, int count, int x, int y) {
  int hit = -1;
  for (int i = 0; i < count; ++i) {
    const GuiControl& c = controls[i];
    if ((c.flags & FLAG_DISABLED) || c.visible != 1) continue;
    int left = c.x, top = c.y;
    // The value shifts the hit box along the bar: x = 10, value = 30 and width = 8 is hit from 40
    // to 47.
    if (c.kind == KIND_DRAG_BAR) {  // only the handle is hit
      if (isHorizontal(c.orientation)) left += c.value;
      else if (c.orientation == 1) top += c.value;
      else continue;
    }
    if (x >= left && x < left + c.width && y >= top && y < top + c.height) hit = i;
  }
  return hit;
}

// At most one control stays hovered; an index outside the range, such as the -1 of a miss, just
// clears them all.
void setHoverIndex(GuiControl* controls, int count, int index) {
  for (int i = 0; i < count; ++i) controls[i].hovered = 0;
  if (index >= 0 && index < count) controls[index].hovered = 1;
}

namespace {

constexpr int FADE_STEP = 10;
constexpr int FADE_HOVER = 100;
constexpr int FADE_PRESSED = 200;

bool isOutlineKind(int kind) {
  return kind == KIND_FRAME || kind == KIND_DRAG_AREA || kind == KIND_SCROLL_BAR ||
         kind == KIND_CODED_AREA;
}

// One fade step of a control; true when it took a branch that repaints.
bool stepOutlineFade(GuiControl& c) {
  bool animated = c.flags & FLAG_ANIMATED_FADE;
  // Without the animation flag the fade jumps between 0 and 100 in one step; with it the same way
  // takes ten.
  if (!c.hovered && c.fade > 0) {
    c.fade = animated ? c.fade - FADE_STEP : 0;
    return true;
  }
  if (c.hovered && c.fade < FADE_HOVER && (c.flags & FLAG_HOVER_OUTLINE)) {
    c.fade = animated ? c.fade + FADE_STEP : FADE_HOVER;
    return true;
  }
  return false;
}

// Unlike the outline, this look fades out in steps of ten even without FLAG_ANIMATED_FADE. A press
// jumps to 200 and repaints on each step; after it, a hovered control sinks back to 100 and one
// the pointer has left sinks to 0, twenty steps from 200.
bool stepLookFade(GuiControl& c, bool pressed) {
  if (!c.hovered) {
    if (c.fade <= 0) return false;
    c.fade -= FADE_STEP;
    return true;
  }
  if (pressed) {
    c.fade = FADE_PRESSED;
    return true;
  }
  if (c.fade < FADE_HOVER) {
    c.fade = (c.flags & FLAG_ANIMATED_FADE) ? c.fade + FADE_STEP : FADE_HOVER;
    return true;
  }
  if (c.fade > FADE_HOVER) {
    c.fade -= FADE_STEP;
    return true;
  }
  return false;
}

}  // namespace

void stepHoverFade(GuiWindow* window, GuiControl* controls, int count) {
  for (int i = 0; i < count; ++i) {
    GuiControl& c = controls[i];
    if (isOutlineKind(c.kind)) {
      if (stepOutlineFade(c)) paintHoverOutline(window, controls, i);
    } else if (!(c.flags & FLAG_NO_HOVER_FADE)) {
      if (stepLookFade(c, i == window->pressed)) paintControl(window, controls, i);
    }
  }
}

namespace {

// Uses pointerX and pointerY, not the mouseX copy made when the message was taken, because a
// nested loop may have moved the pointer since.
void recomputeHover(GuiWindow* window, GuiControl* controls) {
  int h = hitTestControls(controls, window->dispatchedCount, window->pointerX, window->pointerY);
  setHoverIndex(controls, window->dispatchedCount, h);
}

// The look after a popup closed: no fade, not hovered until the pointer is
// tested again.
void settleAfterPopup(GuiWindow* window, GuiControl* controls, int index) {
  controls[index].fade = 0;
  controls[index].hovered = 0;
  repaintControl(window, controls, index);
  recomputeHover(window, controls);
  // With no control pressed, a release that still arrives cannot act on the control that opened
  // the popup.
  window->pressed = -1;
}

void callArea(GuiControl* controls, int index, GuiCallback callback, int code, GuiWindow* window,
              int phase) {
  if (!callback) return;
  const GuiControl& c = controls[index];
  // The lock is held until the callback has returned, so a callback must not count on other
  // holders of it making progress meanwhile.
  UiLockGuard lock;
  callbackAs<AreaCallback>(callback)(controls, index, code, window->mouseX, window->mouseY, c.x,
                                     c.y, phase);
}

// Cases that break still need the hover test at the end; the two popup cases return because
// settleAfterPopup has done it. Only drag areas and coded areas fill pressResult, which is
// otherwise 0.
void leftPressBehaviour(GuiEvent* event, GuiWindow* window, GuiPanel* panel, int h) {
  GuiControl* controls = panel->controls;
  GuiControl& c = controls[h];
  switch (c.kind) {
    case KIND_DRAG_BAR:
      runDragBar(window, controls, h);
      break;
    case KIND_IMAGE_GRID:
      runImageGridPopup(window, controls, h);
      settleAfterPopup(window, controls, h);
      return;
    case KIND_HOT_AREA:
      callArea(controls, h, c.onPress, 0, window, PHASE_LEFT);
      runDragLoop(window, controls, h, PHASE_LEFT);
      break;
    case KIND_DRAG_AREA:
      c.pressX = window->mouseX;
      c.pressY = window->mouseY;
      event->pressResult = clickOrDrag(window);
      break;
    case KIND_SCROLL_BAR:
      pressScrollBar(window, controls, h);
      break;
    case KIND_CHOICE:
      runDropDown(h, window, controls);
      settleAfterPopup(window, controls, h);
      return;
    case KIND_ROTARY:
      if (guiRotaryControlMode() != 0) runRotaryKeyboard(window, controls, h);
      else runRotaryDrag(window, controls, h);
      break;
    case KIND_CODED_AREA:
      event->pressResult = pressCodedArea(window, controls, h);
      break;
    case KIND_MOUSE_LOOK:
      runMouseLook(window, controls, h);
      break;
    default:
      return;  // the caller sees the press
  }
  recomputeHover(window, controls);
}

void rightPressOnHotArea(GuiWindow* window, GuiControl* controls, int h) {
  GuiControl& c = controls[h];
  if (c.flags & FLAG_POPUP_ON_RIGHT) {
    // The callback runs with POPUP_DESCRIBE_CODE before the popup opens; the order matters to
    // callbacks that tell the two codes apart.
    callArea(controls, h, c.onPress, POPUP_DESCRIBE_CODE, window, PHASE_RIGHT);
    runHotAreaPopup(window, controls, h);
  } else {
    callArea(controls, h, c.onPress, 0, window, PHASE_RIGHT);
    runDragLoop(window, controls, h, PHASE_RIGHT);
  }
  recomputeHover(window, controls);
}

// Hands the keyboard to the next enabled, visible text field after the one
// left with Tab; true when one took it.
bool handOverTab(GuiEvent* event, GuiWindow* window, GuiPanel* panel) {
  int from = window->focusTextField;
  if (from == -1) return false;
  auto eligible = [&](int i) {
    const GuiControl& c = panel->controls[i];
    return c.kind == KIND_TEXT_FIELD && c.visible == 1 && !(c.flags & FLAG_DISABLED);
  };
  int next = -1;
  // The search wraps round but leaves out the field just left. With four fields, 0 and 2 not
  // eligible and 3 left, the first loop finds nothing and the second picks 1.
  for (int i = from + 1; i < panel->count && next < 0; ++i)
    if (eligible(i)) next = i;
  for (int i = 0; i < from && i < panel->count && next < 0; ++i)
    if (eligible(i)) next = i;
  // Clearing the focus lets this and later calls wait for messages instead of searching again.
  if (next < 0) {
    window->focusTextField = -1;
    return false;
  }
  // Filled in before the edit starts, so the hand-over looks to the caller like a release over the
  // new field.
  event->code = EVENT_LEFT_RELEASE;
  event->control = next;
  editTextControl(window, panel->controls, next, event);
  return true;
}

}  // namespace

// Returns the event passed in, reset first so that an idle return carries EVENT_NONE and control
// -1.
GuiEvent* waitGuiEvent(GuiEvent* event, GuiWindow* window, GuiPanel* panel, int mode) {
  window->dispatchedCount = panel->count;
  event->code = EVENT_NONE;
  event->control = -1;
  event->key = -1;
  event->pressResult = 0;
  if (handOverTab(event, window, panel)) return event;

  GuiControl* controls = panel->controls;
  for (;;) {
    GuiMessageResult taken = takeWindowMessage(window, mode == WAIT_FOR_EVENT);
    if (taken == MESSAGE_NONE) return event;
    if (taken != MESSAGE_WINDOW) continue;  // quit and other windows have no code
    window->mouseX = window->pointerX;
    window->mouseY = window->pointerY;
    int h = hitTestControls(controls, window->dispatchedCount, window->mouseX, window->mouseY);
    setHoverIndex(controls, window->dispatchedCount, h);
    // Copied before any behaviour runs, so the event reports where the press happened even if a
    // drag has moved the pointer on.
    event->mouseX = window->pointerX;
    event->mouseY = window->pointerY;
    event->code = EVENT_NONE;
    event->key = -1;
    event->control = h;
    event->pressResult = 0;
    switch (window->eventCode) {
      case EVENT_MOUSE_MOVE:
        event->code = EVENT_MOUSE_MOVE;
        if (h >= 0 && controls[h].kind == KIND_HOVER_AREA)
          callArea(controls, h, controls[h].onPress, 0, window, PHASE_HOVER);
        return event;
      case EVENT_LEFT_PRESS:
        event->code = EVENT_LEFT_PRESS;
        if (h < 0) return event;
        // Must be set before the behaviour, since a popup resets it to -1 on its way out.
        window->pressed = h;
        leftPressBehaviour(event, window, panel, h);
        return event;
      case EVENT_LEFT_RELEASE:
        event->code = EVENT_LEFT_RELEASE;
        // Only a release over the control that was pressed acts; the event still names whichever
        // control lies under the pointer.
        if (h >= 0 && h == window->pressed) {
          window->pressed = -1;
          GuiControl& c = controls[h];
          if (c.kind == KIND_TOGGLE) {
            c.checked = c.checked == 0 ? 1 : 0;
            c.fade = 0;
            repaintControl(window, controls, h);
          } else if (c.kind == KIND_RADIO || c.kind == KIND_MODE_TAB) {
            checkRadioControl(panel, c.id, window);
          } else if (c.kind == KIND_TEXT_FIELD) {
            editTextControl(window, controls, h, event);
          }
        } else {
          window->pressed = -1;
        }
        return event;
      case EVENT_CLOSE:
        event->code = EVENT_CLOSE;
        return event;
      case EVENT_KEY_DOWN:
        event->code = EVENT_KEY_DOWN;
        event->key = window->key;
        return event;
      case EVENT_TIMER:
        // One timer message is one fade step, so an animated fade from 0 to 100 takes ten of them.
        stepHoverFade(window, controls, window->dispatchedCount);
        event->code = EVENT_TIMER;
        return event;
      case EVENT_RIGHT_PRESS:
        event->code = EVENT_RIGHT_PRESS;
        if (h >= 0) {
          window->pressed = h;
          if (controls[h].kind == KIND_HOT_AREA) rightPressOnHotArea(window, controls, h);
        }
        return event;
      case EVENT_RIGHT_RELEASE:
        event->code = EVENT_RIGHT_RELEASE;
        window->pressed = -1;
        return event;
      case EVENT_CHARACTER:
      case EVENT_WHEEL:
        event->code = window->eventCode;
        // The key field carries the character or, for the wheel, the signed delta.
        event->key = window->key;
        return event;
      case EVENT_MIDDLE_PRESS:
      case EVENT_MIDDLE_RELEASE:
        event->code = window->eventCode;
        return event;
      default:
        break;  // key up and messages without a code: keep taking
    }
  }
}
