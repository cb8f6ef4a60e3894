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
  EXPECT_GE(std::uint32_t(platformMilliseconds() - a), 15u);
}

TEST(Process, UiLockIsRecursiveAndExclusive) {
  initUiLock();
  enterUiLock();
  enterUiLock();
  bool otherGotIt = false;
  std::thread other([&] {
    UiLockGuard guard;
    otherGotIt = true;
  });
  sleepMilliseconds(20);
  EXPECT_FALSE(otherGotIt);
  leaveUiLock();
  leaveUiLock();
  other.join();
  EXPECT_TRUE(otherGotIt);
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
