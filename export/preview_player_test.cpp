// The dual-monitor player on the fake clock and the headless window
// system: the frames each thread shows, a range or animation without
// frames shown once, the stop inputs, quitting, many starts and stops with
// edits between, and that no window moves from the player thread.
#include <gtest/gtest.h>

#include "app/player_thread.h"
#include "export/playback_test_fixture.h"
#include "export/player_display.h"
#include "export/preview_player.h"
#include "gui/skin.h"

namespace {

// One call of showPlayerFrame: its arguments, whether the test's own thread made it, and whether
// the preview window lay at the view.
struct Shown {
  int frame, force;
  bool mainThread, inPlace;
};
std::vector<Shown> shown;
// Guards the list, which the player thread fills and the test thread reads.
std::mutex shownMutex;
std::thread::id mainThreadId;
PreviewRect viewRect;
HeadlessWindowSystem* windows = nullptr;

// showPlayerFrame as the table reaches it, noting where the preview window
// was each time.
void recordedShow(int frame, int force) {
  const HeadlessWindowSystem::Window* w = windows->window(previewWindow);
  // Both the recorded placement and the headless window's actual position must match, so a stale
  // record alone does not pass.
  const bool inPlace = placedPreviewRect == viewRect && w && w->x == viewRect.x && w->y == viewRect.y;
  {
    std::lock_guard<std::mutex> lock(shownMutex);
    shown.push_back({frame, force, std::this_thread::get_id() == mainThreadId, inPlace});
  }
  showPlayerBarFrame(frame, force);
}

std::vector<int> shownFrames() {
  std::lock_guard<std::mutex> lock(shownMutex);
  std::vector<int> frames;
  for (const Shown& s : shown) frames.push_back(s.frame);
  return frames;
}

// A control of the main panel whose callback edits the project under the
// lock, as a knob's does; or quits.
std::atomic<int> edits{0};
bool quitOnEdit = false;
void editCallback(GuiControl*, int, int, int, int, int, int, int) {
  ++edits;
  // Each edit changes the pace under a running player: 40 ms a frame at 25, 1 ms a frame at 1000.
  projectHeader.frameRate = projectHeader.frameRate == 25.0 ? 1000.0 : 25.0;
  if (quitOnEdit) quitRequested = 1;
}
constexpr int EDIT_ID = 900, EDIT_X = 5, EDIT_Y = 5;

class PreviewPlayer : public playbacktest::PlaybackKit {
 protected:
  void SetUp() override {
    PlaybackKit::SetUp();
    ASSERT_TRUE(skinLoaded);
    mainThreadId = std::this_thread::get_id();
    windows = &system;
    shown.clear();
    edits = 0;
    quitOnEdit = false;
    mainPanel = createPanel(64);
    ASSERT_NE(mainPanel, nullptr);
    addHotArea(mainPanel, EDIT_X, EDIT_Y, 20, 20, EDIT_ID, nullptr, editCallback, nullptr);
    mainPanel->controls[0].visible = 1;
    mainLayout.previewHalfX = 0;
    mainLayout.previewHalfWidth = 1024;
    exportHooks.showPlayerFrame = recordedShow;
    exportHooks.drawPlayerProgress = drawPlayerBarProgress;
    startPlayerBar(720);
    const PlayerDisplay& d = playerDisplay;
    viewRect = {d.x + 18, d.y + 49, d.width, d.height};
    // Drops what starting the display showed from the main thread; the checks below expect the
    // playback's frames only.
    shown.clear();
    playbacktest::evaluatedFrames.clear();
    // Somewhere else, as the editor leaves it.
    placePreviewWindow(10, 42, 320, 240, 0);
  }
  void TearDown() override {
    for (int id = 122; id <= 131; ++id) freeControlImages(id, mainPanel);
    destroyPanel(mainPanel);
    mainPanel = nullptr;
    playerControlsCreated = 0;
    playerBarActive = 0;
    playerDisplay = PlayerDisplay{};
    destroyFont(&counterFont);
    windows = nullptr;
    PlaybackKit::TearDown();
  }
  // Clicks the middle of the play (125) or play range (130) button. With a display at 133, 5, a
  // view 720 wide and a bar 710 high, button 125 is hit at 133 + 360 - 56 + 14 = 451 and 5 + 710 -
  // 40 + 12 = 687.
  void clickPlayerButton(int id) {
    const PlayerDisplay& d = playerDisplay;
    const int offset = id == 125 ? -56 : 112;
    click(d.x + d.width / 2 + offset + 14, d.y + d.barHeight - 40 + 12);
  }
  // Sets the clock and runs one pass on the calling thread. A negative total selects the range
  // pass, which leaves 0 free to mean an empty animation.
  void showAt(std::uint32_t ms, PlayerPass& pass, int total = -1) {
    clock.time = ms;
    if (total < 0) rangePlaybackPass(pass);
    else loopPlaybackPass(pass, total);
  }
  // The range thread's first frame, the preview placed as the player does.
  void beginRange(int start, int end, PlayerPass& pass) {
    // Must come before the first frame, as the player asserts that the preview is already at the
    // view.
    placePreviewWindow(viewRect.x, viewRect.y, viewRect.width, viewRect.height, 1);
    playerRangeStart = start;
    playerRangeEnd = end;
    beginRangePlayback(pass);
  }
  // Every frame the player thread showed found the preview in place.
  void expectShownInPlaceFromThePlayerThread() {
    std::lock_guard<std::mutex> lock(shownMutex);
    ASSERT_FALSE(shown.empty());
    for (const Shown& s : shown) {
      EXPECT_FALSE(s.mainThread);
      EXPECT_TRUE(s.inPlace) << s.frame;
    }
  }
};

TEST_F(PreviewPlayer, TheRangeAndTheWholeAnimationLoopToTheirStart) {
  PlayerPass pass;
  beginRange(2, 5, pass);
  // A frame lasts 40 ms: 20 is still frame 2, 40 gives 3, 80 and 100 give 4, 120 reaches the end
  // and wraps to 2, and 160 is 40 ms after the wrap, so 3.
  for (std::uint32_t ms : {20u, 40u, 80u, 100u, 120u, 160u}) showAt(ms, pass);
  EXPECT_EQ(shownFrames(), (std::vector<int>{2, 3, 4, 2, 3}));

  shown.clear();
  PlayerPass loop;
  clock.time = 1000;
  beginLoopPlayback(loop);
  // Counted from 1000: 1, 2, then 3 equals the total and wraps to 0, then 1.
  for (std::uint32_t ms : {1040u, 1080u, 1120u, 1160u}) showAt(ms, loop, 3);
  EXPECT_EQ(shownFrames(), (std::vector<int>{0, 1, 2, 0, 1}));
  std::lock_guard<std::mutex> lock(shownMutex);
  EXPECT_EQ(shown.front().force, 1);
  EXPECT_EQ(shown.back().force, 0);
}

TEST_F(PreviewPlayer, ARangeOrAnimationWithoutFramesIsShownOnceAndStays) {
  PlayerPass pass;
  beginRange(5, 5, pass);
  // Each pass is due at or past the end and returns to frame 5, the one shown last, so nothing is
  // shown again.
  for (std::uint32_t ms = 0; ms <= 2000; ms += 7) showAt(ms, pass);
  EXPECT_EQ(shownFrames(), (std::vector<int>{5}));
  EXPECT_EQ(playerFrame, 5);

  setFrames(0);
  shown.clear();
  PlayerPass loop;
  beginLoopPlayback(loop);
  for (std::uint32_t ms = 0; ms <= 2000; ms += 7) showAt(ms, loop, 0);
  EXPECT_EQ(shownFrames(), (std::vector<int>{0}));
  EXPECT_EQ(playerFrame, 0);
}

TEST_F(PreviewPlayer, EitherPlayButtonOrKeyStopsEitherPlayback) {
  // The clock has to move by itself here, because runPreviewPlayer keeps this thread busy until
  // the player stops.
  clock.movesOnPause = true;
  struct Case {
    int range;
    int button;  // 0: the key
    char16_t key;
  };
  // Each button is tried against both playbacks, 'p' against the whole animation and Ctrl+P
  // against the range.
  const Case cases[] = {{0, 130, 0}, {1, 125, 0}, {0, 125, 0}, {1, 130, 0}, {0, 0, 0x70}, {1, 0, 0x10}};
  for (const Case& c : cases) {
    shown.clear();
    // The input is queued before the player starts. The thread shows its first frame before it
    // looks at the stop flag, so at least one frame is recorded however early the stop comes.
    if (c.button) clickPlayerButton(c.button);
    else post(c.key);
    runPreviewPlayer(c.range);
    EXPECT_EQ(playerFinished.load(), 1) << c.range << " " << c.button;
    EXPECT_EQ(placedPreviewRect, viewRect);
    expectShownInPlaceFromThePlayerThread();
  }
}

TEST_F(PreviewPlayer, QuittingStopsThePlayerBeforeItReturns) {
  clock.movesOnPause = true;
  quitOnEdit = true;
  // Lands inside the 20 x 20 hot area; its callback sets quitRequested, which ends the event loop
  // without a play button or key.
  click(EDIT_X + 5, EDIT_Y + 5);
  runPreviewPlayer(0);
  EXPECT_EQ(edits.load(), 1);
  EXPECT_EQ(playerFinished.load(), 1);
  expectShownInPlaceFromThePlayerThread();
}

TEST_F(PreviewPlayer, AThousandStartsAndStopsWithEditsBetween) {
  clock.movesOnPause = true;
  playerRangeStart = 3;
  playerRangeEnd = 20;
  for (int cycle = 0; cycle < 1000; ++cycle) {
    // The click is queued ahead of the key, so every cycle makes its edit before it stops, 1000
    // edits in all.
    click(EDIT_X + 5, EDIT_Y + 5);
    post(cycle % 2 ? 0x70 : 0x10);
    runPreviewPlayer(cycle % 2);
    ASSERT_EQ(playerFinished.load(), 1) << cycle;
  }
  EXPECT_EQ(edits.load(), 1000);
  expectShownInPlaceFromThePlayerThread();
}

}  // namespace
