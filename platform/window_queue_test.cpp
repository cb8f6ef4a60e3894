/*
 * Checks first the queue alone, then the headless system built on it. Time is passed as plain
 * numbers or moved by the script and the waits, so nothing sleeps, and each test makes its own
 * objects. In the queue tests windows are bare numbers, since the queue does not check that a
 * window exists. The headless positions rest on the default frame of 16 by 39, which the blit test
 * sets to zero.
 */
#include "platform/window_queue.h"

#include "platform/window_headless.h"

#include <gtest/gtest.h>

namespace {

PlatformMessage message(PlatformMessageType type, WindowHandle window = 1) {
  PlatformMessage m;
  m.type = type;
  m.window = window;
  return m;
}

TEST(WindowQueue, InputComesBeforePaintAndPaintBeforeTimer) {
  WindowQueue queue;
  // Due at 25, so at time 100 the message, the paint and the timer are all ready and only the
  // priority decides.
  queue.startTimer(1, 1, 25, 0);
  queue.invalidate(1, {0, 0, 10, 10});
  queue.post(message(PM_MOUSE_MOVE));
  PlatformMessage out;
  ASSERT_TRUE(queue.take(100, &out));
  EXPECT_EQ(out.type, PM_MOUSE_MOVE);
  ASSERT_TRUE(queue.take(100, &out));
  EXPECT_EQ(out.type, PM_PAINT);  // until the region is taken it stays pending
  EXPECT_EQ(queue.takeInvalid(1).right, 10);
  ASSERT_TRUE(queue.take(100, &out));
  EXPECT_EQ(out.type, PM_TIMER);
  EXPECT_EQ(out.key, 1);
  EXPECT_FALSE(queue.take(100, &out));
}

TEST(WindowQueue, UnpaintedWindowDoesNotStarveTheTimer) {
  WindowQueue queue;
  queue.startTimer(1, 1, 25, 0);
  queue.invalidate(1, {0, 0, 10, 10});
  PlatformMessage out;
  ASSERT_TRUE(queue.take(100, &out));
  ASSERT_EQ(out.type, PM_PAINT);
  queue.dispatch(out);  // no procedure took the region
  ASSERT_TRUE(queue.take(100, &out));
  EXPECT_EQ(out.type, PM_TIMER);
}

TEST(WindowQueue, LateTimerGivesOneTickAndWaitsAFullPeriod) {
  WindowQueue queue;
  queue.startTimer(1, 1, 25, 1000);
  PlatformMessage out;
  EXPECT_FALSE(queue.take(1024, &out));
  EXPECT_EQ(queue.msUntilNextTimer(1024), 1);
  ASSERT_TRUE(queue.take(1200, &out));  // seven periods late: one tick
  EXPECT_FALSE(queue.take(1200, &out));
  EXPECT_EQ(queue.msUntilNextTimer(1200), 25);
  queue.stopTimer(1, 1);
  EXPECT_EQ(queue.msUntilNextTimer(1200), -1);
}

TEST(WindowQueue, TimerWorksAcrossTheClockWrap) {
  WindowQueue queue;
  // 0xFFFFFFF0 + 25 wraps to 9, so the first take is 10 ms early and the second exactly on time.
  queue.startTimer(1, 1, 25, 0xFFFFFFF0u);
  PlatformMessage out;
  EXPECT_FALSE(queue.take(0xFFFFFFFFu, &out));
  EXPECT_TRUE(queue.take(9, &out));
}

TEST(WindowQueue, InvalidRegionGrowsAndShrinksBySides) {
  struct Case { WindowRect valid; WindowRect left; };
  const Case cases[] = {
      {{0, 0, 100, 100}, {}},                 // all of it
      {{0, 0, 100, 30}, {0, 30, 100, 100}},   // the top band
      {{60, 0, 100, 100}, {0, 0, 60, 100}},   // the right band
      {{20, 20, 40, 40}, {0, 0, 100, 100}},   // a hole: stays whole
  };
  for (const Case& k : cases) {
    WindowQueue queue;
    queue.invalidate(1, {0, 0, 50, 100});
    // Joined, the two give {0, 0, 100, 100}, including the lower right corner that neither covers;
    // the expected results start from that.
    queue.invalidate(1, {50, 0, 100, 60});
    queue.validate(1, k.valid);
    WindowRect r = queue.takeInvalid(1);
    EXPECT_EQ(r.left, k.left.left);
    EXPECT_EQ(r.top, k.left.top);
    EXPECT_EQ(r.right, k.left.right);
    EXPECT_EQ(r.bottom, k.left.bottom);
  }
}

TEST(WindowQueue, ForgottenWindowLeavesNothingBehind) {
  WindowQueue queue;
  queue.startTimer(2, 1, 25, 0);
  queue.invalidate(2, {0, 0, 5, 5});
  queue.post(message(PM_CLOSE, 2));
  queue.post(message(PM_CLOSE, 3));
  queue.forgetWindow(2);
  PlatformMessage out;
  // At 1000 the timer of window 2 would be long due, so the second take shows that it and the
  // region are gone.
  ASSERT_TRUE(queue.take(1000, &out));
  EXPECT_EQ(out.window, 3u);
  EXPECT_FALSE(queue.take(1000, &out));
}

TEST(WindowQueue, ShowCountMovesByOne) {
  WindowQueue queue;
  EXPECT_EQ(queue.moveShowCount(false), -1);
  EXPECT_EQ(queue.moveShowCount(false), -2);
  EXPECT_EQ(queue.moveShowCount(true), -1);
}

// --- the headless backend --------------------------------------------------------------

TEST(HeadlessWindows, BlitCopiesTheClipOnly) {
  HeadlessWindowSystem system;
  // Set before createWindow, which sizes the screen image from the frame; the client area is then
  // the full 4 by 3.
  system.frameWidth = system.frameHeight = 0;
  WindowHandle w = system.createWindow(0, 0, 4, 3, u"t");
  std::uint32_t pixels[12];
  // Each pixel holds its index plus one in three bytes, so 0x060606 comes from index 5. The clip
  // covers columns and rows 1 and 2: indices 5, 6, 9 and 10.
  for (int i = 0; i < 12; ++i) pixels[i] = 0x010101u * static_cast<std::uint32_t>(i + 1);
  system.blit(w, pixels, 4, 3, 4, {1, 1, 3, 3});
  const std::uint32_t expected[12] = {0, 0, 0, 0, 0, 0x060606, 0x070707, 0, 0, 0x0A0A0A, 0x0B0B0B, 0};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(system.shownPixel(w, i % 4, i / 4), expected[i]) << i;
}

TEST(HeadlessWindows, MovingTheCursorReportsAMoveAsTheServerDoes) {
  HeadlessWindowSystem system;
  // Client areas 200 x 100 at (108, 81) and (608, 81).
  WindowHandle a = system.createWindow(100, 50, 216, 139, u"a");
  WindowHandle b = system.createWindow(600, 50, 216, 139, u"b");
  struct Case {
    const char* name;
    WindowHandle captured;
    int x, y;
    WindowHandle to;  // NO_WINDOW: no message
    int clientX, clientY;
  };
  // Right and bottom edges are exclusive: (807, 180) is the last pixel of b at 807 - 608 = 199 and
  // 180 - 81 = 99, while y = 181 is already below a. In the last case b is told of a move that
  // happens over a.
  const Case cases[] = {
      {"into a", NO_WINDOW, 118, 91, a, 10, 10},
      {"into b", NO_WINDOW, 807, 180, b, 199, 99},
      {"just below a", NO_WINDOW, 118, 181, NO_WINDOW, 0, 0},
      {"over no window", NO_WINDOW, 1000, 1000, NO_WINDOW, 0, 0},
      {"over a while b holds the pointer", b, 118, 91, b, -490, 10},
  };
  for (const Case& k : cases) {
    system.captured = k.captured;
    system.setCursorPosition(k.x, k.y);
    PlatformMessage m;
    // Must not wait: with no timer a blocking call would return a quit message instead of false.
    const bool reported = system.takeMessage(&m, false);
    ASSERT_EQ(reported, k.to != NO_WINDOW) << k.name;
    if (!reported) continue;
    EXPECT_EQ(m.type, PM_MOUSE_MOVE) << k.name;
    EXPECT_EQ(m.window, k.to) << k.name;
    EXPECT_EQ(m.x, k.clientX) << k.name;
    EXPECT_EQ(m.y, k.clientY) << k.name;
  }
}

TEST(HeadlessWindows, ScriptMovesTheCursorAndTheClock) {
  HeadlessWindowSystem system;
  WindowHandle w = system.createWindow(100, 50, 216, 139, u"t");
  int ox = 0, oy = 0;
  system.clientOrigin(w, &ox, &oy);
  EXPECT_EQ(ox, 108);
  EXPECT_EQ(oy, 81);
  system.postMouse(w, PM_MOUSE_MOVE, 10, 20);
  system.postDelay(40);
  system.postMotion(w, -3, 5);
  PlatformMessage m;
  std::uint32_t start = system.now();
  // The delay sits behind this message and passes only when the next one is taken.
  ASSERT_TRUE(system.takeMessage(&m, false));
  EXPECT_EQ(system.cursorX, ox + 10);
  ASSERT_TRUE(system.takeMessage(&m, false));
  EXPECT_EQ(m.x, 7);
  EXPECT_EQ(m.y, 25);
  EXPECT_EQ(system.now() - start, 40u);
  EXPECT_FALSE(system.takeMessage(&m, false));
}

TEST(HeadlessWindows, BlockingWaitSleepsToTheTimerAndGivesUpWhenIdle) {
  HeadlessWindowSystem system;
  system.idleTickLimit = 3;
  WindowHandle w = system.createWindow(0, 0, 100, 100, u"t");
  system.startTimer(w, 1, 25);
  PlatformMessage m;
  // The clock steps to 1025, 1050 and 1075; the wait after that is the fourth in a row and exceeds
  // the limit.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(system.takeMessage(&m, true));
    EXPECT_EQ(m.type, PM_TIMER);
  }
  ASSERT_TRUE(system.takeMessage(&m, true));
  EXPECT_EQ(m.type, PM_QUIT);
  // The quit above reset the count, so the next one comes from the missing timer alone.
  system.stopTimer(w, 1);
  ASSERT_TRUE(system.takeMessage(&m, true));  // no timer at all: quit at once
  EXPECT_EQ(m.type, PM_QUIT);
}

TEST(HeadlessWindows, KeyScriptTypesItsCharacter) {
  HeadlessWindowSystem system;
  WindowHandle w = system.createWindow(0, 0, 100, 100, u"t");
  // No Alt is held, so the down and up messages take the plain form, with the character between
  // them.
  system.postKey(w, 'A', u'a');
  PlatformMessageType expected[] = {PM_KEY_DOWN, PM_CHAR, PM_KEY_UP};
  for (PlatformMessageType type : expected) {
    PlatformMessage m;
    ASSERT_TRUE(system.takeMessage(&m, false));
    EXPECT_EQ(m.type, type);
  }
}

}  // namespace
