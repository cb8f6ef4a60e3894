/*
 * Checks running a child process, the millisecond clock, the UI lock and the sink of the error
 * box. The lock test makes a second thread wait while the main thread holds the lock twice, and
 * the sink test gathers the box's text in a string.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/error_box.h"
#include "platform/ui_lock.h"

#include <string>
#include <thread>

TEST(Process, RunsWithAnArgumentVectorAndWaits) {
  int status = -1;
  ASSERT_EQ(runProcessAndWait({"sh", "-c", "exit 3"}, &status), 0);
  EXPECT_EQ(status, 3);
  // An argument with shell syntax in it stays one plain argument.
  ASSERT_EQ(runProcessAndWait({"test", "a; exit 9", "=", "a; exit 9"}, &status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(runProcessAndWait({}, &status), -1);
  EXPECT_EQ(runProcessAndWait({"/no/such/program"}, &status), -1);
}

TEST(Process, ClockAdvances) {
  std::uint32_t a = platformMilliseconds();
  sleepMilliseconds(20);
  // Unsigned 32-bit subtraction stays right when the counter wraps between the two readings; the
  // bound lies below 20 to allow for a coarse clock.
  EXPECT_GE(std::uint32_t(platformMilliseconds() - a), 15u);
}

TEST(Process, UiLockIsRecursiveAndExclusive) {
  initUiLock();
  EXPECT_EQ(uiLockReady.load(), 1);
  EXPECT_FALSE(uiLockHeldHere());
  enterUiLock();
  enterUiLock();
  EXPECT_TRUE(uiLockHeldHere());
  EXPECT_EQ(uiLockDepthHere(), 2);
  bool otherGotIt = false, otherSawItHeld = true;
  int otherDepth = -1;
  std::thread other([&] {
    otherSawItHeld = uiLockHeldHere();
    UiLockGuard guard;
    otherGotIt = true;
    otherDepth = uiLockDepthHere();
  });
  sleepMilliseconds(20);
  EXPECT_FALSE(otherGotIt);
  leaveUiLock();
  // One leave undoes one of the two enters, so the lock is still held here and the other thread
  // gets it after the second leave.
  EXPECT_EQ(uiLockDepthHere(), 1);
  leaveUiLock();
  EXPECT_FALSE(uiLockHeldHere());
  other.join();
  EXPECT_TRUE(otherGotIt);
  EXPECT_FALSE(otherSawItHeld);
  EXPECT_EQ(otherDepth, 1);
}

namespace {
std::u16string shown;
void capture(const char16_t* caption, const char16_t* const* lines, int count) {
  shown = caption;
  for (int i = 0; i < count; ++i) shown += std::u16string(u"|") + lines[i];
}
}  // namespace

TEST(Process, ErrorBoxGoesToItsSink) {
  setPlatformErrorSink(capture);
  const char16_t* lines[] = {u"one", u"two"};
  showPlatformErrorBox(u"Request:", lines, 2);
  EXPECT_EQ(shown, u"Request:|one|two");
  setPlatformErrorSink(nullptr);
}
