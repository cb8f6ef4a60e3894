// The timeline's frame counter on the kit's headless main window: the
// timecode is drawn into label 1400 in the counters' font, and the label does
// not cut its text, so the font must leave every timecode inside the label.
#include <gtest/gtest.h>

#include <vector>

#include "app/main_layout.h"
#include "engine/engine_hooks.h"
#include "export/player_display.h"
#include "export/preview_state.h"
#include "gui/dialog_test_fixture.h"

namespace {

constexpr int LABEL_ID = 1400;
const char16_t* timecode = nullptr;  // what formatTimecode gives; null draws the box alone

class FrameCounter : public DialogKit {
 protected:
  void SetUp() override {
    DialogKit::SetUp();
    ASSERT_TRUE(skinLoaded);
    savedHooks_ = engineHooks;
    engineHooks.formatTimecode = [](int) { return timecode; };
    mainLayout.timelineX = 100;
    mainLayout.timelineY = 300;
    mainLayout.timelineWidth = 600;
    mainPanel = createPanel(4);
    ASSERT_NE(mainPanel, nullptr);
    // The label's rectangle as the layout places it: 65 pixels from the
    // timeline's right end, two below its top, 50 x 16, text at the left.
    label_ = {mainLayout.timelineX + mainLayout.timelineWidth - 65, mainLayout.timelineY + 2, 50, 16};
    addLabel(mainPanel, label_.x, label_.y, label_.width, label_.height, FLAG_ALIGN_LEFT, LABEL_ID);
    mainPanel->controls[0].visible = 1;
  }
  void TearDown() override {
    destroyPanel(mainPanel);
    mainPanel = nullptr;
    destroyFont(&counterFont);
    mainLayout = MainLayout{};
    engineHooks = savedHooks_;
    timecode = nullptr;
    DialogKit::TearDown();
  }
  bool inLabel(int x, int y) const {
    return x >= label_.x && x < label_.x + label_.width && y >= label_.y && y < label_.y + label_.height;
  }

  struct Rect {
    int x, y, width, height;
  } label_{};
  EngineHooks savedHooks_;
};

TEST_F(FrameCounter, EveryTimecodeStaysInsideTheLabel) {
  // The digits of the font are all as wide; the last two are the widest
  // minutes and the longest frame count a rate of 25 gives.
  for (const char16_t* text : {u"000:00.00", u"888:88.88", u"999:59.24"}) {
    SCOPED_TRACE(std::string(text, text + 9));
    timecode = nullptr;
    drawTimelineFrameCounter();
    const std::vector<std::uint32_t> box = frontCopy();
    timecode = text;
    drawTimelineFrameCounter();
    const std::vector<std::uint32_t> counter = frontCopy();
    int inside = 0, outside = 0;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x)
        if (box[std::size_t(y) * WIDTH + x] != counter[std::size_t(y) * WIDTH + x]) ++(inLabel(x, y) ? inside : outside);
    EXPECT_GT(inside, 0) << "the timecode is drawn";
    EXPECT_EQ(outside, 0) << "pixels drawn outside the label";
  }
}

}  // namespace
