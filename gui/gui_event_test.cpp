/*
 * Drives the event pump through a headless window system: messages are posted to a queue, then
 * taken with next or wait, and the returned event is compared along with the state left in the
 * window and controls. Expected positions follow from the rectangles given to the helpers, and
 * control numbers are panel indices in order of adding. Messages that give no event, such as a key
 * up or a resize, are followed by one that does, because the pump goes on taking until it has
 * something to return.
 */
#include "gui/gui_event.h"

#include "gui/gui_test_fixture.h"

#include <gtest/gtest.h>

namespace {

class EventPumpTest : public HeadlessKit {
 protected:
  // Makes the control visible at once, since the hit test accepts only the value 1. The result is
  // the panel index, which is what event.control reports, not the id.
  int button(int x, int y, int w, int h, int id) {
    addButton(panel, x, y, w, h, id, nullptr, nullptr, nullptr, nullptr);
    control(panel->count - 1).visible = 1;
    return panel->count - 1;
  }
  // The field edits the caller's buffer in place, so the buffer must outlive the field's use.
  int textField(int x, int y, int id, char16_t* text, int maxLength, int flags = 0) {
    addTextField(panel, x, y, 100, 24, flags, id, text, maxLength, nullptr, 0xFFFFFF);
    control(panel->count - 1).visible = 1;
    return panel->count - 1;
  }
};

// Nothing is posted, so the first event is the timer's and the simulated clock has moved by
// exactly one interval.
TEST_F(EventPumpTest, TimerRunsFromCreation) {
  std::uint32_t start = system.now();
  GuiEvent event = wait();
  EXPECT_EQ(event.code, EVENT_TIMER);
  EXPECT_EQ(system.now() - start, 25u);
}

// The unchanged clock shows that the pump did not wait for the timer.
TEST_F(EventPumpTest, IdleModeReturnsAtOnceWithNoEvent) {
  std::uint32_t start = system.now();
  GuiEvent event = wait(RETURN_WHEN_IDLE);
  EXPECT_EQ(event.code, EVENT_NONE);
  EXPECT_EQ(system.now(), start);
}

TEST_F(EventPumpTest, PressAndReleaseReportTheControls) {
  int a = button(10, 10, 50, 20, 100);
  int b = button(100, 10, 50, 20, 101);
  click(20, 15);
  GuiEvent press = next();
  EXPECT_EQ(press.code, EVENT_LEFT_PRESS);
  EXPECT_EQ(press.control, a);
  EXPECT_EQ(window->pressed, a);
  EXPECT_TRUE(window->buttonState & STATE_LEFT);
  // The pump code does not touch the capture itself; it is set and dropped while the messages are
  // dispatched.
  EXPECT_EQ(system.captured, hwnd());
  GuiEvent release = next();
  EXPECT_EQ(release.code, EVENT_LEFT_RELEASE);
  EXPECT_EQ(release.control, a);
  EXPECT_EQ(system.captured, NO_WINDOW);
  EXPECT_FALSE(window->buttonState & STATE_LEFT);

  // Pressed on the first button, released at x = 110 inside the second, which covers 100 to 149.
  // The release names the second button, yet pressed is cleared all the same.
  system.postMouse(hwnd(), PM_LEFT_DOWN, 20, 15);
  system.postMouse(hwnd(), PM_LEFT_UP, 110, 15);
  next();
  release = next();
  EXPECT_EQ(release.control, b);
  EXPECT_EQ(window->pressed, -1);
}

// The toggle is control 0 and covers x 0 to 29; the radio buttons are controls 1 to 3 and start at
// 50, 80 and 110.
TEST_F(EventPumpTest, TogglesAndRadiosActOnTheRelease) {
  addToggle(panel, 0, 0, 30, 30, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < 3; ++i)
    addRadioButton(panel, 50 + 30 * i, 0, 30, 30, 10 + i, i == 0, i, 3, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
  for (int i = 0; i < panel->count; ++i) control(i).visible = 1;

  system.postMouse(hwnd(), PM_LEFT_DOWN, 5, 5);
  EXPECT_EQ(next().code, EVENT_LEFT_PRESS);
  EXPECT_EQ(control(0).checked, 0);
  system.postMouse(hwnd(), PM_LEFT_UP, 5, 5);
  EXPECT_EQ(next().code, EVENT_LEFT_RELEASE);
  EXPECT_EQ(control(0).checked, 1);

  // x = 115 falls in the third radio button. The press alone changes nothing; the release checks
  // it and unchecks the rest of its group.
  system.postMouse(hwnd(), PM_LEFT_DOWN, 115, 5);
  next();
  EXPECT_EQ(control(3).checked, 0);
  system.postMouse(hwnd(), PM_LEFT_UP, 115, 5);
  next();
  EXPECT_EQ(control(1).checked, 0);
  EXPECT_EQ(control(2).checked, 0);
  EXPECT_EQ(control(3).checked, 1);

  // A release over another control flips nothing.
  system.postMouse(hwnd(), PM_LEFT_DOWN, 5, 5);
  system.postMouse(hwnd(), PM_LEFT_UP, 55, 5);
  next();
  GuiEvent release = next();
  EXPECT_EQ(release.control, 1);
  EXPECT_EQ(control(0).checked, 1);
  EXPECT_EQ(control(1).checked, 0);
}

// Only fields 1 and 3 can take the keyboard. Leaving 3 with Tab finds nothing after it, wraps
// round, passes the hidden 0 and reaches 1.
TEST_F(EventPumpTest, TabSkipsHiddenAndDisabledFields) {
  char16_t a[8] = u"", b[8] = u"", c[8] = u"", d[8] = u"";
  int hidden = textField(0, 0, 1, a, 8);
  int first = textField(0, 30, 2, b, 8);
  int disabled = textField(0, 60, 3, c, 8);
  int last = textField(0, 90, 4, d, 8);
  control(hidden).visible = 0;
  control(disabled).flags |= FLAG_DISABLED;

  click(10, 100);  // into the last field
  // Queued before the click is taken, because the release starts the edit and the edit takes its
  // keys from the same queue. The second next returns only when Tab has ended it.
  key(VK_TAB, u'\t');
  next();  // the press
  GuiEvent ended = next();
  EXPECT_EQ(ended.code, EVENT_LEFT_RELEASE);
  EXPECT_EQ(ended.control, last);
  EXPECT_EQ(window->focusTextField, last);

  // These keys must also be waiting beforehand: the next call starts the edit of the other field
  // before the pump takes a message. Return ends that edit without a further hand-over, so the
  // focus goes to -1.
  key('X', u'x');
  key(VK_RETURN, u'\r');
  GuiEvent handedOver = wait();
  EXPECT_EQ(handedOver.code, EVENT_LEFT_RELEASE);
  EXPECT_EQ(handedOver.control, first);
  EXPECT_EQ(std::u16string(b), u"x");
  EXPECT_EQ(window->focusTextField, -1);
}

// The search leaves out the field that was left, so a lone field does not get the keyboard back.
// The focus stays set until the following call, which clears it and then waits normally.
TEST_F(EventPumpTest, TabInTheOnlyFieldEndsTheHandOver) {
  char16_t text[8] = u"";
  int only = textField(0, 0, 1, text, 8);
  click(10, 10);
  key(VK_TAB);
  next();
  EXPECT_EQ(next().control, only);
  EXPECT_EQ(window->focusTextField, only);
  EXPECT_EQ(wait().code, EVENT_TIMER);  // waits for a message instead
  EXPECT_EQ(window->focusTextField, -1);
}

// Key messages carry no position here; the pump repeats the hit test with the pointer stored from
// the last mouse message, so control and hover stay as the move left them.
TEST_F(EventPumpTest, KeysAndCharactersKeepThePointer) {
  int b = button(10, 10, 50, 20, 5);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 20, 15);
  GuiEvent move = next();
  EXPECT_EQ(move.code, EVENT_MOUSE_MOVE);
  EXPECT_EQ(move.control, b);
  key(VK_F1);
  system.postChar(hwnd(), u'q');
  GuiEvent keyDown = next();
  EXPECT_EQ(keyDown.code, EVENT_KEY_DOWN);
  EXPECT_EQ(keyDown.key, VK_F1);
  EXPECT_EQ(keyDown.mouseX, 20);
  EXPECT_EQ(keyDown.mouseY, 15);
  EXPECT_EQ(keyDown.control, b);
  EXPECT_EQ(control(b).hovered, 1);
  GuiEvent character = next();  // the key up gives no event
  EXPECT_EQ(character.code, EVENT_CHARACTER);
  EXPECT_EQ(character.key, u'q');
}

TEST_F(EventPumpTest, ModifierKeysSetAndClearTheirBits) {
  key(VK_SHIFT);
  EXPECT_EQ(next().key, VK_SHIFT);
  EXPECT_TRUE(window->buttonState & STATE_SHIFT);
  // The Shift key up is still in the queue at this point and is taken first, so one call to next
  // both clears the Shift bit and sets the Ctrl bit.
  system.postMessage({PM_KEY_DOWN, hwnd(), 0, 0, VK_CONTROL});
  next();  // the key up of Shift gives no event; the Ctrl key down does
  EXPECT_FALSE(window->buttonState & STATE_SHIFT);
  EXPECT_TRUE(window->buttonState & STATE_CTRL);
  system.postMessage({PM_SYSKEY_DOWN, hwnd(), 0, 0, VK_MENU});
  // Gives the pump an event to return, as it would otherwise go on past the system key until the
  // timer.
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 1, 1);
  EXPECT_EQ(next().code, EVENT_MOUSE_MOVE);  // a system key gives no event
  EXPECT_TRUE(window->buttonState & STATE_ALT);
}

// The sign must survive the trip through event.key, hence one turn each way.
TEST_F(EventPumpTest, WheelReportsItsDeltaAndTheControlUnderThePointer) {
  int b = button(200, 100, 40, 40, 9);
  for (int delta : {120, -120}) {
    system.postWheel(hwnd(), delta, 210, 110);
    GuiEvent wheel = next();
    EXPECT_EQ(wheel.code, EVENT_WHEEL);
    EXPECT_EQ(wheel.key, delta);
    EXPECT_EQ(wheel.control, b);
    EXPECT_EQ(wheel.mouseX, 210);
  }
}

// The two squares share 50 to 99 in both directions, where the later one wins. Its right edge is
// 50 + 100 = 150, so 149 is the last column inside.
TEST_F(EventPumpTest, HitTestTakesTheLastVisibleEnabledControl) {
  int under = button(0, 0, 100, 100, 1);
  int over = button(50, 50, 100, 100, 2);
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 60, 60), over);
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 10, 10), under);
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 150, 60), -1);  // right edge outside
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 149, 149), over);
  control(over).flags |= FLAG_DISABLED;
  // With the upper control disabled the same point falls through to the lower one, and hover
  // follows the hit test.
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 60, 60);
  EXPECT_EQ(next().control, under);
  EXPECT_EQ(control(over).hovered, 0);
  EXPECT_EQ(control(under).hovered, 1);
  control(under).visible = 2;  // only 1 counts as visible
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 10, 10), -1);
}

// The handle sits at 10 + 30 = 40 and is 8 wide, so 42 hits and 12 misses. Orientation 1 moves the
// same offset to y; orientation 2 is neither direction and is hit nowhere.
TEST_F(EventPumpTest, DragBarIsHitInItsHandle) {
  GuiControl& bar = panel->controls[panel->count++];
  bar = GuiControl{};
  bar.visible = 1;
  bar.kind = KIND_DRAG_BAR;
  bar.x = 10;
  bar.y = 10;
  bar.width = 8;
  bar.height = 8;
  bar.value = 30;
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 12, 12), -1);
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 42, 12), 0);
  bar.orientation = 1;
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 12, 42), 0);
  bar.orientation = 2;
  EXPECT_EQ(hitTestControls(panel->controls, panel->count, 12, 12), -1);
}

// The release is far outside the button, but a right release clears pressed wherever it lands.
TEST_F(EventPumpTest, RightReleaseClearsPressed) {
  button(0, 0, 50, 50, 1);
  system.postMouse(hwnd(), PM_RIGHT_DOWN, 10, 10);
  EXPECT_EQ(next().code, EVENT_RIGHT_PRESS);
  EXPECT_EQ(window->pressed, 0);
  system.postMouse(hwnd(), PM_RIGHT_UP, 300, 300);
  EXPECT_EQ(next().code, EVENT_RIGHT_RELEASE);
  EXPECT_EQ(window->pressed, -1);
}

TEST_F(EventPumpTest, HoverFadeSteps) {
  int b = button(0, 0, 50, 50, 1);
  GuiControl& c = control(b);
  c.hovered = 1;
  // Ten steps reach 100 whether the button fades by tens or jumps there at once; the step after
  // checks that it stays.
  for (int tick = 1; tick <= 10; ++tick) stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 100);
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 100);
  // A press jumps to 200; from there the fade falls by ten a step, first as hovered and then as
  // left by the pointer.
  window->pressed = b;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 200);
  window->pressed = -1;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 190);
  c.hovered = 0;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 180);

  // Outline kinds: a frame with the outline flag jumps without 0x1.
  addFrame(panel, 0, 0, 10, 10, 2);
  GuiControl& frame = control(panel->count - 1);
  // Assigned rather than added, so the animation flag is off and one step covers the whole way.
  frame.flags = FLAG_HOVER_OUTLINE;
  frame.hovered = 1;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(frame.fade, 100);
  frame.hovered = 0;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(frame.fade, 0);
  // No-fade flag leaves other kinds alone.
  c.flags |= FLAG_NO_HOVER_FADE;
  c.hovered = 1;
  c.fade = 0;
  stepHoverFade(window, panel->controls, panel->count);
  EXPECT_EQ(c.fade, 0);
}

TEST_F(EventPumpTest, CloseAndSizeMessages) {
  struct Case { int state; int flagsBefore; int flagsAfter; };
  const Case cases[] = {
      {SIZE_MAXIMISED, VIEW_WINDOW_MODE | VIEW_MINIMISED | 0x2, 0x2},
      {SIZE_RESTORED, VIEW_MINIMISED, VIEW_WINDOW_MODE},
      {SIZE_MINIMISED, VIEW_WINDOW_MODE, VIEW_WINDOW_MODE | VIEW_MINIMISED},
  };
  // Maximising clears the window-mode and minimised bits, restoring swaps minimised for window
  // mode, and minimising only adds its bit. The 0x2 in the first case shows that unrelated bits
  // are kept.
  for (const Case& k : cases) {
    viewFlags = k.flagsBefore;
    PlatformMessage size{PM_SIZE, hwnd()};
    size.state = k.state;
    size.width = 640;
    size.height = 480;
    system.postMessage(size);
    system.postMouse(hwnd(), PM_MOUSE_MOVE, 1, 1);
    next();
    EXPECT_EQ(viewFlags, k.flagsAfter) << k.state;
  }
  EXPECT_EQ(window->outerWidth, 640);
  system.postMessage({PM_CLOSE, hwnd()});
  EXPECT_EQ(next().code, EVENT_CLOSE);
  EXPECT_EQ(windowClosing, 1);
  // The close message has left windowClosing at 1, so this resize may still update the outer size
  // but not the view flags.
  viewFlags = VIEW_WINDOW_MODE;
  PlatformMessage size{PM_SIZE, hwnd()};
  size.state = SIZE_MAXIMISED;
  size.width = 800;
  size.height = 600;
  system.postMessage(size);
  system.postMouse(hwnd(), PM_MOUSE_MOVE, 1, 1);
  next();
  EXPECT_EQ(viewFlags, VIEW_WINDOW_MODE);  // closing: the flags stay
  EXPECT_EQ(window->outerHeight, 600);
}

}  // namespace
