// The players' clock and the real-time preview's two threads on a fake
// clock: the frame due at given times, the loop at the end, frames skipped
// behind a slow renderer, the stop order and the clock's wrap at 2^32 ms.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "export/playback_clock.h"
#include "export/playback_test_fixture.h"
#include "export/realtime_preview.h"

namespace {

using playbacktest::evaluated;

TEST(PlaybackClock, FramesDueAtGivenTimes) {
  struct Case {
    int start;
    std::uint32_t ms;
    double rate;
    int frame;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // 25 fps: 40 ms a frame; 29.97 fps: 33.3667 ms; 12.5 fps: 80 ms.
  const Case cases[] = {
      {0, 0, 25, 0},       {0, 39, 25, 0},      {0, 40, 25, 1},       {0, 1000, 25, 25},
      {0, 1999, 25, 49},   {10, 400, 25, 20},   {0, 33, 29.97, 0},    {0, 34, 29.97, 1},
      {0, 1001, 29.97, 29}, {0, 1002, 29.97, 30}, {0, 79, 12.5, 0},   {0, 80, 12.5, 1},
      {0, 1000, 12.5, 12}, {7, 5000, 0, 7},     {7, 5000, -25, 7},    {7, 5000, nan, 7},
      {7, 5000, inf, 7},   {5, 0xFFFFFFFFu, 1e9, INT_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(frameAfter(c.start, c.ms, c.rate), c.frame) << c.start << " " << c.ms << " " << c.rate;
}

class RealtimeClock : public playbacktest::PlaybackKit {
 protected:
  void SetUp() override {
    PlaybackKit::SetUp();
    clockStartTime = 0;
    clockFrame = 0;
    lastRenderedFrame = -1;
  }
  int frameAt(std::uint32_t ms, const RealtimeSpan& span) {
    clock.time = ms;
    realtimeClockPass(span);
    return clockFrame;
  }
};

TEST_F(RealtimeClock, TheWholeAnimationLoopsAtItsEnd) {
  const RealtimeSpan whole{0, 30};
  EXPECT_EQ(frameAt(400, whole), 10);
  EXPECT_EQ(frameAt(1199, whole), 29);
  // 1200 ms is frame 30, one past the end: the clock starts again.
  EXPECT_EQ(frameAt(1200, whole), 0);
  EXPECT_EQ(clockStartTime, 1200u);
  EXPECT_EQ(frameAt(1240, whole), 1);
}

TEST_F(RealtimeClock, TheRangeShowsItsStartAgainAfterItsEnd) {
  clockStartTime = 1000;
  const RealtimeSpan range{5, 8};
  EXPECT_EQ(frameAt(1000, range), 5);
  EXPECT_EQ(frameAt(1040, range), 6);
  EXPECT_EQ(frameAt(1080, range), 7);
  EXPECT_EQ(frameAt(1120, range), 5);
  EXPECT_EQ(frameAt(1160, range), 6);
}

TEST_F(RealtimeClock, AClockCrossingTwoToTheThirtySecondKeepsCountingUp) {
  clockStartTime = 0xFFFFFF00u;  // 256 ms before the wrap
  const RealtimeSpan whole{0, 1000};
  EXPECT_EQ(frameAt(0xFFFFFF00u + 240u, whole), 6);
  EXPECT_EQ(frameAt(144u, whole), 10);  // 400 ms after the start
  EXPECT_EQ(frameAt(144u + 400u, whole), 20);
}

TEST_F(RealtimeClock, ASlowRendererSkipsFramesAndAlwaysRendersTheLatest) {
  view.renderMs = 100;  // 2.5 frames at 25 fps
  const RealtimeSpan whole{0, 30};
  realtimeClockPass(whole);
  std::vector<int> due;
  for (int pass = 0; pass < 6; ++pass) {
    realtimeClockPass(whole);
    due.push_back(clockFrame);
    realtimeRenderPass();
  }
  // Frame 0 is rendered twice (200 ms), every later frame once (100 ms).
  EXPECT_EQ(due, (std::vector<int>{0, 5, 7, 10, 12, 15}));
  EXPECT_EQ(evaluated(), due);
  EXPECT_EQ(lastRenderedFrame, 15);
  // A pass without a new frame renders nothing.
  realtimeRenderPass();
  EXPECT_EQ(evaluated().size(), due.size());
}

TEST_F(RealtimeClock, NothingIsRenderedWhileAFrameIsEvaluatedForOutput) {
  exactFrameEvaluation = 1;
  previewFrame = 3;
  renderRealtimeFrame(7);
  EXPECT_EQ(previewFrame, 3);
  EXPECT_TRUE(evaluated().empty());
  EXPECT_EQ(view.renders, 0);
  exactFrameEvaluation = 0;
}

// The threads themselves: the render thread stops before the clock thread,
// and the playback starts at its start frame whatever the last one left.
class RealtimeThreads : public playbacktest::PlaybackKit {};

// Every pause looks at the handshake: once the clock is asked to stop, the
// render thread has stopped already.
class OrderWatchingClock : public playbacktest::FakeClock {
 public:
  void pause() override {
    if (clockStopRequested.load() == 1 && renderStopped.load() == 0) wrongOrder = true;
    FakeClock::pause();
  }
  std::atomic<bool> wrongOrder{false};
};

TEST_F(RealtimeThreads, TheRenderThreadStopsBeforeTheClockThread) {
  OrderWatchingClock watching;
  watching.movesOnPause = true;
  view.clock = &watching;
  setPlaybackClock(&watching);
  {
    UiLockGuard lock;
    clockFrame = 17;  // left by an earlier playback
  }
  realtimeRangeStart = 4;
  realtimeRangeEnd = 9;
  startRealtimeThreads(1);
  while (view.renders.load() < 20) std::this_thread::yield();
  stopRealtimeThreads();
  EXPECT_FALSE(watching.wrongOrder);
  EXPECT_EQ(renderStopped.load(), 1);
  EXPECT_EQ(clockStopped.load(), 1);
  const std::vector<int> frames = evaluated();
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 4);
  for (int f : frames) {
    EXPECT_GE(f, 4);
    EXPECT_LT(f, 9);
  }
  realtimeRangeStart = realtimeRangeEnd = -1;
}

// Many playbacks started and stopped with edits made under the lock in
// between, as the knobs' callbacks make them: no playback hangs on its stop
// and none outlives it.
TEST_F(RealtimeThreads, AThousandStartsAndStopsWithEditsBetween) {
  clock.movesOnPause = true;
  realtimeRangeStart = 2;
  realtimeRangeEnd = 12;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    startRealtimeThreads(cycle % 2);
    {
      UiLockGuard lock;
      projectHeader.frameRate = cycle % 3 == 0 ? 25.0 : 1000.0;
    }
    stopRealtimeThreads();
    ASSERT_EQ(renderStopped.load(), 1) << cycle;
    ASSERT_EQ(clockStopped.load(), 1) << cycle;
  }
  realtimeRangeStart = realtimeRangeEnd = -1;
}

}  // namespace
