// The overlay visibility dialog over a real project header.
#include "gui/visibility_dialog.h"

#include "engine/project_records.h"
#include "gui/gui_font.h"
#include "gui/settings_test_fixture.h"
#include "gui/visibility_dialog_rows.h"

namespace {

// The header's overlay group as stored: for overlay i the layer at
// 3416 + 2i, the fade mode at 3422 + 2i, the start at 3428 + 2i and the end
// at 3434 + 2i, shorts.
constexpr std::size_t LAYER_AT = 3416, MODE_AT = 3422, START_AT = 3428, END_AT = 3434;

// Reads by byte offset and not by field name, so the tests also pin down where the header stores
// each value. Copying the bytes avoids alignment and aliasing trouble.
std::int16_t shortAt(const ProjectHeader& h, std::size_t offset) {
  std::int16_t v;
  std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&h) + offset, 2);
  return v;
}
// Narrows the value to 16 bits; the tests pass only values that fit.
void putShort(ProjectHeader& h, std::size_t offset, int value) {
  const auto v = static_cast<std::int16_t>(value);
  std::memcpy(reinterpret_cast<std::uint8_t*>(&h) + offset, &v, 2);
}

// Lends its own header to guiHost for each test, with all three overlays set alike, so a write to
// the wrong overlay shows up as a difference.
class VisibilityDialog : public SettingsKit {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    // Gives every byte a known value, since whole headers are compared with sameBytes.
    std::memset(&header, 0, sizeof header);
    for (int i = 0; i < 3; ++i) {  // the project defaults
      putShort(header, LAYER_AT + 2 * i, -1);
      putShort(header, MODE_AT + 2 * i, 0);
      putShort(header, START_AT + 2 * i, 3484);
      putShort(header, END_AT + 2 * i, 1161);
    }
    guiHost.projectHeader = &header;
  }
  int run(int overlay) { return showVisibilityDialog(WIDTH, overlay, HEIGHT); }

  ProjectHeader header;
};

// For 2323 the sum is 100 - 2322 / 46.45 = 50.011, shown as 50.01%.
TEST(OverlayHeight, PercentagesOfTheZoomScale) {
  struct Case {
    int height;
    const char16_t* text;
  };
  // 100 - (4645 - v) / 46.45, worked out by hand.
  const Case cases[] = {{4645, u"100.00%"}, {0, u"0.00%"}, {3484, u"75.01%"}, {1161, u"24.99%"},
                        {2323, u"50.01%"}};
  for (const Case& c : cases) {
    char16_t text[32];
    formatOverlayHeight(text, 32, c.height);
    EXPECT_EQ(std::u16string(text), c.text) << c.height;
  }
}

TEST_F(VisibilityDialog, AlwaysVisibleHidesTheHeightsUntilAFadeIsChosen) {
  // The label checks compare drawn text, so they mean nothing without the fonts.
  ASSERT_TRUE(fontsReady);
  bool dashes = false, notPercent = false, percents = false;
  std::vector<bool> disabledAtFirst, disabledAfter;
  const int heights[] = {VD_START, VD_START_DOWN, VD_START_UP, VD_END, VD_END_DOWN, VD_END_UP};
  script({[&] {
            // One percent sign is expected, because the "%%" of the dialog's format prints as one.
            dashes = labelShows(VD_START_VALUE, u"--.--%", &smallFont) &&
                     labelShows(VD_END_VALUE, u"--.--%", &smallFont);
            notPercent = !labelShows(VD_START_VALUE, u"75.01%", &smallFont);
            for (int id : heights) disabledAtFirst.push_back(disabledNow(id));
          },
          chooseStep(VD_MODE, 1),
          [&] {
            // The heights appear without any knob being touched: they were loaded at opening and
            // only hidden.
            percents = labelShows(VD_START_VALUE, u"75.01%", &smallFont) &&
                       labelShows(VD_END_VALUE, u"24.99%", &smallFont);
            for (int id : heights) disabledAfter.push_back(disabledNow(id));
            clickControl(VD_OK);
          }});
  EXPECT_EQ(run(1), 0);
  EXPECT_TRUE(dashes);
  EXPECT_TRUE(notPercent);
  EXPECT_TRUE(percents);
  EXPECT_EQ(disabledAtFirst, std::vector<bool>(6, true));
  EXPECT_EQ(disabledAfter, std::vector<bool>(6, false));
  // Overlay 1 was edited, and each overlay's short is 2 bytes further on, so its mode lies at
  // MODE_AT + 2.
  EXPECT_EQ(shortAt(header, MODE_AT + 2), 1);
}

// Runs the same steps for both buttons, so the click at the end alone decides whether the header
// changes. Comparing the whole header also covers the other two overlays.
TEST_F(VisibilityDialog, CancelLeavesTheHeaderAloneAndOkWritesTheOverlaysThreeFields) {
  struct Case {
    int button, result;
  };
  for (const Case& c : {Case{VD_CANCEL, 1}, Case{VD_OK, 0}}) {
    const ProjectHeader before = header;
    ProjectHeader expected = header;
    if (c.button == VD_OK) {
      // Overlay 2 lies 4 bytes into each group. Two clicks up give 3484 + 2 = 3486, one click down
      // gives 1161 - 1 = 1160.
      putShort(expected, MODE_AT + 4, 2);
      putShort(expected, START_AT + 4, 3486);
      putShort(expected, END_AT + 4, 1160);
    }
    // The fade has to be chosen first, since the arrows are disabled while the overlay is always
    // visible.
    script({chooseStep(VD_MODE, 2), clicksStep(VD_START_UP, 2), clickStep(VD_END_DOWN),
            clickStep(c.button)});
    EXPECT_EQ(run(2), c.result);
    EXPECT_TRUE(sameBytes(header, c.button == VD_OK ? expected : before)) << c.button;
    EXPECT_EQ(shortAt(header, LAYER_AT + 4), -1) << "the layer stays";
    TearDown();
    SetUp();
  }
}

TEST_F(VisibilityDialog, HeightStepsStopAtTheScaleEnds) {
  // A stored fade mode makes the arrows usable from the start. Both heights begin one step from
  // their end, so the first of three clicks reaches 0 or 4645 and the others must change nothing.
  putShort(header, MODE_AT, 1);
  putShort(header, START_AT, 1);
  putShort(header, END_AT, 4644);
  script({clicksStep(VD_START_DOWN, 3), clicksStep(VD_END_UP, 3), clickStep(VD_OK)});
  EXPECT_EQ(run(0), 0);
  EXPECT_EQ(shortAt(header, START_AT), 0);
  EXPECT_EQ(shortAt(header, END_AT), 4645);
}

// The mode is above 0 to 2, the start below 0 and the end above 4645. Ok without any change then
// writes the defaults over the stored values.
TEST_F(VisibilityDialog, StoredValuesOutsideTheirRangeOpenAsTheDefaults) {
  putShort(header, MODE_AT, 5);
  putShort(header, START_AT, -1);
  putShort(header, END_AT, 5000);
  int mode = -1, start = -1, end = -1;
  script({[&] {
    mode = controlNow(VD_MODE).selected;
    start = controlNow(VD_START).value;
    end = controlNow(VD_END).value;
    clickControl(VD_OK);
  }});
  EXPECT_EQ(run(0), 0);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(start, 3484);
  EXPECT_EQ(end, 1161);
  EXPECT_EQ(shortAt(header, MODE_AT), 0);
  EXPECT_EQ(shortAt(header, START_AT), 3484);
  EXPECT_EQ(shortAt(header, END_AT), 1161);
}

// 3 and -1 are the nearest indexes outside 0 to 2. The last run uses a valid overlay, so there the
// absent project alone causes the refusal.
TEST_F(VisibilityDialog, AnOverlayOutsideTheThreeOrNoProjectIsRefused) {
  const ProjectHeader before = header;
  EXPECT_EQ(run(3), -1);
  EXPECT_EQ(run(-1), -1);
  guiHost.projectHeader = nullptr;
  EXPECT_EQ(run(0), -1);
  EXPECT_TRUE(sameBytes(header, before));
  EXPECT_EQ(shell.hides, 0) << "nothing was opened";
}

}  // namespace
