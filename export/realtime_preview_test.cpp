// The real-time preview dialog driven by scripted input on the headless
// window system: frame moves and seeks, the range, playback started and
// stopped by each of its inputs, Cancel and quitting while it plays, and a
// list that cannot be made.
#include <gtest/gtest.h>

#include "export/playback_test_fixture.h"
#include "export/realtime_preview.h"
#include "platform/aligned_memory.h"

namespace {

using playbacktest::evaluated;
using playbacktest::evaluatedFrames;

// A 600 x 400 video in a 1024 x 720 area: the dialog is 637 x 534 at
// (193, 93), its buttons' row at y 587 around the view's centre x 493, the
// seek bar x 207 to 806 and y 571 to 580.
constexpr int LEFT = 193, CENTRE = 493, ROW_Y = 587, BAR_Y = 575;
constexpr int CANCEL_X = LEFT + 637 - 115 + 46;

int buttonX(int id) {
  const int offsets[] = {-140, -112, -84, -56, -28, 0, 28, 84, 112, 140};
  return CENTRE + offsets[id - 120] + 14;
}

class RealtimeDialog : public playbacktest::PlaybackKit {
 protected:
  void SetUp() override {
    PlaybackKit::SetUp();
    ASSERT_TRUE(skinLoaded);
    projectHeader.videoWidth = 600;
    projectHeader.videoHeight = 400;
    realtimeRangeStart = realtimeRangeEnd = -1;
  }
  void TearDown() override {
    realtimeRangeStart = realtimeRangeEnd = -1;
    PlaybackKit::TearDown();
  }
  int open(int startKey = REALTIME_START_NONE) { return runRealtimePreview(startKey, 1024, 720); }
  void clickButton(int id) { click(buttonX(id), ROW_Y + 12); }
  void cancel() { click(CANCEL_X, ROW_Y + 12); }
  void key(int virtualKey) { system.postKey(hwnd(), virtualKey); }
  struct FrameRangeKept {
    int start, end;
    bool operator==(const FrameRangeKept& o) const { return start == o.start && end == o.end; }
  };
  FrameRangeKept range() const { return {realtimeRangeStart, realtimeRangeEnd}; }
  void expectStopped() {
    EXPECT_EQ(renderStopped.load(), 1);
    EXPECT_EQ(clockStopped.load(), 1);
  }
};

TEST_F(RealtimeDialog, FrameMovesAndSeeksWorkedByHand) {
  setFrames(30);
  key(VK_RIGHT);      // 1
  post(u'+');         // 11
  key(VK_LEFT);       // 10
  post(u'-');         // 0
  post(u'-');         // 0
  key(VK_LEFT);       // 0
  clickButton(126);   // last: 29
  key(VK_RIGHT);      // 29
  clickButton(121);   // 19
  clickButton(125);   // 29
  clickButton(120);   // 0
  clickButton(124);   // 1
  clickButton(122);   // 0
  press(507, BAR_Y);  // p 300: 15
  release(507, BAR_Y);
  press(207, BAR_Y);  // p 0: 0
  release(207, BAR_Y);
  press(806, BAR_Y);  // p 599: 29
  release(806, BAR_Y);
  press(507, BAR_Y);  // 15
  moveTo(407, BAR_Y);  // p 200: 10
  release(407, BAR_Y);  // where the last seek was: none
  press(437, BAR_Y);  // p 230: 11
  release(457, BAR_Y);  // p 250: 12
  press(507, BAR_Y);  // 15
  moveTo(900, BAR_Y);  // past the bar: 29
  release(900, BAR_Y);  // off the bar: none
  press(507, 300);    // not on the bar: none
  release(507, 300);
  cancel();
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(evaluated(), (std::vector<int>{0, 1, 11, 10, 0, 0, 0, 29, 29, 19, 29, 0, 1, 0, 15, 0, 29, 15, 10, 11,
                                           12, 15, 29}));
  EXPECT_EQ(previewFrame, 29);
  // The editor as it was before.
  EXPECT_EQ(projectHeader.editorMode, 1);
  EXPECT_EQ(animRendering, 0);
  EXPECT_EQ(realtimePlayback, 0);
}

TEST_F(RealtimeDialog, AnEmptyAnimationShowsFrameZeroForEverySeekAndMove) {
  setFrames(0);
  for (int x : {207, 507, 806}) {
    press(x, BAR_Y);
    release(x, BAR_Y);
  }
  clickButton(126);
  key(VK_RIGHT);
  post(u'+');
  post(u'o');
  cancel();
  EXPECT_EQ(open(), 1);
  const std::vector<int> frames = evaluated();
  EXPECT_EQ(frames.size(), 7u);
  for (int f : frames) EXPECT_EQ(f, 0);
  // The range over the dialog's total of 2.
  EXPECT_EQ(range(), (FrameRangeKept{0, 1}));
}

TEST_F(RealtimeDialog, AKeptRangeIsFittedToTheAnimationAndTheOutPointCanPassTheInPoint) {
  setFrames(30);
  realtimeRangeEnd = 50;
  cancel();
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(range(), (FrameRangeKept{0, 30}));

  post(u'+');
  post(u'+');  // 20
  post(u'i');  // 20 .. 30
  post(u'-');  // 10
  post(u'o');  // before the in point: 11 .. 12
  cancel();
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(range(), (FrameRangeKept{11, 12}));
}

TEST_F(RealtimeDialog, CancelWhilePlayingStopsBothThreadsAndGivesOne) {
  setFrames(30);
  post(0x10);
  cancel();
  EXPECT_EQ(open(), 1);
  expectStopped();
  // Started by its start key.
  cancel();
  EXPECT_EQ(open(REALTIME_START_WHOLE), 1);
  expectStopped();
}

TEST_F(RealtimeDialog, AnyOfTheStopInputsStopsWhicheverPlaybackRuns) {
  setFrames(30);
  struct Case {
    int startKey;
    bool button;
    int stop;  // a character or a button
  };
  const Case cases[] = {{0x10, false, 0x70}, {0x70, false, 0x10}, {0x10, true, 123}, {0x70, true, 128},
                        {0x70, false, 0x70}, {0x10, true, 128}};
  for (const Case& c : cases) {
    evaluatedFrames.clear();
    previewFrame = 0;
    if (c.button) clickButton(c.stop);
    else post(char16_t(c.stop));
    // Idle again: '+' moves 10 frames from the frame shown (time stands
    // still, so the playback showed its start, 0).
    post(u'+');
    cancel();
    EXPECT_EQ(open(c.startKey), 1);
    expectStopped();
    EXPECT_EQ(previewFrame, 10) << c.startKey << " " << c.stop;
  }
}

TEST_F(RealtimeDialog, OnlyTheStopInputsActWhilePlaying) {
  setFrames(30);
  post(u'+');  // 10
  post(u'i');  // 10 .. 30
  post(0x10);  // plays the range from 10; time stands still
  post(u'+');
  post(u'o');
  post(u'-');
  key(VK_RIGHT);
  clickButton(120);
  press(507, BAR_Y);
  release(507, BAR_Y);
  post(0x10);  // stops
  cancel();
  EXPECT_EQ(open(), 1);
  EXPECT_EQ(previewFrame, 10);
  EXPECT_EQ(range(), (FrameRangeKept{10, 30}));
  EXPECT_EQ(evaluated(), (std::vector<int>{0, 10, 10}));
}

TEST_F(RealtimeDialog, QuittingWhilePlayingStopsTheThreadsBeforeReturning) {
  setFrames(30);
  clock.movesOnPause = true;
  // The progress's counter is drawn twice while the dialog opens; the
  // third draw is the first timer tick of the playback, which quits.
  static int counters = 0;
  counters = 0;
  engineHooks.formatTimecode = [](int) -> const char16_t* {
    if (++counters >= 3) quitRequested = 1;
    return u"00:00:00:00";
  };
  post(0x10);
  EXPECT_EQ(open(), -1);
  expectStopped();
  EXPECT_GE(counters, 3);
}

TEST_F(RealtimeDialog, AListThatCannotBeMadeLeavesTheEditorAlone) {
  setFrames(30);
  projectHeader.editorMode = 0;
  dialogOnWindow = 1;
  dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
  EXPECT_EQ(open(REALTIME_START_WHOLE), -1);
  EXPECT_EQ(projectHeader.editorMode, 0);
  EXPECT_EQ(dialogOnWindow, 1);
  EXPECT_EQ(animRendering, 0);
  EXPECT_EQ(realtimePlayback, 0);
  ASSERT_EQ(shell.errorBoxes.size(), 1u);
  EXPECT_TRUE(evaluated().empty());
  dialogOnWindow = 0;
}

TEST_F(RealtimeDialog, AHundredOpeningsLeaveNoBlocksBehind) {
  setFrames(30);
  const int before = liveBlockCount();
  for (int i = 0; i < 100; ++i) {
    cancel();
    ASSERT_EQ(open(), 1);
  }
  EXPECT_EQ(liveBlockCount(), before);
}

}  // namespace
