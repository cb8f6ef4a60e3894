// The dual-monitor player's bar: frame steps, marks and play.
#include <gtest/gtest.h>

#include "app/command_table.h"
#include "app/dispatch_test_fixture.h"

namespace {

using apptest::calls;
using apptest::DispatchTest;

// Each frame button shows its frame in the player, or nothing where the
// frame cannot move (the window is repainted all the same).
TEST_F(DispatchTest, TheFrameButtonsStepThePlayer) {
  struct Case {
    int button, frames, from, shown;  // shown -1: no frame shown
  };
  const Case cases[] = {
      {122, 100, 50, 0},  {123, 100, 7, 0},   {123, 100, 50, 40}, {124, 100, 0, -1}, {124, 100, 5, 4},
      {126, 100, 99, -1}, {126, 100, 5, 6},   {127, 5, 0, 4},     {127, 100, 5, 15}, {128, 100, 5, 99},
      {127, 0, 0, 0},     {128, 0, 0, 0},     {126, 0, 0, -1},
  };
  for (const Case& c : cases) {
    projectHeader.frameCount = c.frames;
    playerFrame = c.from;
    calls.shownPlayerFrames.clear();
    calls.playerFlags.clear();
    EXPECT_EQ(runCommand(c.button), 1);
    if (c.shown < 0) {
      EXPECT_TRUE(calls.shownPlayerFrames.empty()) << c.button << " at " << c.from;
    } else {
      ASSERT_EQ(calls.shownPlayerFrames.size(), 1u) << c.button << " at " << c.from;
      EXPECT_EQ(calls.shownPlayerFrames[0], c.shown) << c.button << " at " << c.from;
      EXPECT_EQ(calls.playerFlags[0], 1);
    }
  }
}

// The marks: the in point at the player's frame pushes the out point behind
// it, the out point before the in point moves the in point behind it.
TEST_F(DispatchTest, TheMarkButtonsSetTheRange) {
  struct Case {
    int button, frames, frame, in, out, wantIn, wantOut;
  };
  const Case cases[] = {
      {129, 100, 99, 0, 0, 99, 100},   // the last frame
      {129, 100, 20, 10, 50, 20, 50},  // inside the range: only the in point
      {131, 100, 5, 10, 0, 6, 7},      // before the in point
      {131, 100, 60, 10, 20, 10, 61},
      {131, 100, 99, 99, 100, 99, 100},
      {129, 0, 0, 0, 0, 0, 0},  // no frames: the range stays
      {131, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    projectHeader.frameCount = c.frames;
    playerFrame = c.frame;
    playerRangeStart = c.in;
    playerRangeEnd = c.out;
    runCommand(c.button);
    EXPECT_EQ(playerRangeStart, c.wantIn) << c.button << " at " << c.frame;
    EXPECT_EQ(playerRangeEnd, c.wantOut) << c.button << " at " << c.frame;
  }
}

TEST_F(DispatchTest, ThePlayButtonsPlayTheWholeAnimationOrTheRange) {
  runCommand(125);
  runCommand(130);
  EXPECT_EQ(calls.previewPlayerRuns, (std::vector<int>{0, 1}));
}

}  // namespace

namespace {

using apptest::calls;
using apptest::DispatchTest;

// The strip below the player display: a press shows the frame under it
// and starts the scrub, the release shows where it ended (the moves
// between are the main loop's).
TEST_F(DispatchTest, ThePlayerStripScrubsFromPressToRelease) {
  preferences.viewFlags |= VIEW_DUAL_MONITOR;
  projectHeader.frameCount = 100;
  playerDisplay = PlayerDisplay{100, 50, 200, 100};
  GuiEvent event;
  event.code = EVENT_LEFT_PRESS;
  event.mouseX = 100 + 14 + 50;  // a quarter along the strip
  event.mouseY = 50 + 100 + 80;
  dispatchLeftPress(event);
  EXPECT_EQ(playerBarDragging, 1);
  EXPECT_EQ(calls.shownPlayerFrames, (std::vector<int>{25}));
  EXPECT_EQ(calls.playerFlags, (std::vector<int>{1}));
  event.code = EVENT_LEFT_RELEASE;
  event.mouseX = 100 + 14 + 300;  // beyond its end: the last frame's place
  dispatchLeftRelease(event);
  EXPECT_EQ(playerBarDragging, 0);
  EXPECT_EQ(calls.shownPlayerFrames.size(), 1u) << "off the strip";
  event.code = EVENT_LEFT_PRESS;
  event.mouseX = 100 + 14;
  dispatchLeftPress(event);
  event.code = EVENT_LEFT_RELEASE;
  event.mouseX = 100 + 14 + 199;
  dispatchLeftRelease(event);
  EXPECT_EQ(calls.shownPlayerFrames, (std::vector<int>{25, 0, 99}));
  EXPECT_EQ(calls.playerFlags, (std::vector<int>{1, 1, 0}));
  // Without the player display the strip is not there.
  preferences.viewFlags &= ~VIEW_DUAL_MONITOR;
  event.code = EVENT_LEFT_PRESS;
  dispatchLeftPress(event);
  EXPECT_EQ(playerBarDragging, 0);
  playerDisplay = PlayerDisplay{};
}

}  // namespace
