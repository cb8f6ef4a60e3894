// The video settings dialog driven on the headless window over a real
// preferences record and project header.
#include "gui/video_settings.h"

#include "gui/gui_font.h"
#include "gui/settings_test_fixture.h"
#include "gui/ui_text.h"
#include "gui/video_settings_rows.h"

namespace {

// The dialog gets pointers to prefs and header, so both are members that outlive every run. A test
// first adjusts them, then sets its script, and last calls run().
class VideoSettings : public SettingsKit {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    // Zeroing the whole record also gives a known value to the bytes no assignment below reaches,
    // which matters because sameBytes compares records byte for byte.
    std::memset(&prefs, 0, sizeof prefs);
    prefs.viewFlags = VIEW_WINDOW_MODE;
    // Format 6 shows the WMV quality choice at opening, which OkWritesTheTwelveFields relies on
    // for its first step.
    prefs.videoFormat = 6;
    prefs.wmvQuality = 3;
    prefs.quickTimeQuality = 3;
    prefs.imageFields = 1;
    prefs.jpegQuality = 85;
    prefs.deinterlace = 1;
    prefs.deinterlaceThreshold = 50;
    prefs.deinterlacePower = 50;
    prefs.outputEyeDistance = 60;
    std::memset(&header, 0, sizeof header);
    // This size and rate allow DV, so all eight formats are offered and an entry's index equals
    // the stored format unless a test changes the project.
    setProject(720, 576, 25.0);
    guiHost.projectHeader = &header;
    guiHost.viewFlags = &prefs.viewFlags;
  }
  void setProject(int width, int height, double rate) {
    header.videoWidth = width;
    header.videoHeight = height;
    header.frameRate = rate;
  }
  // Returns only once the scripted steps have closed the dialog, so each script has to end with a
  // click on Ok or Cancel.
  int run() { return showVideoSettings(WIDTH, &prefs, HEIGHT); }

  // What a tick saw of the format choice and the option controls.
  struct Seen {
    // The -1 values show that no look was taken, as no real count or entry is negative.
    int formatEntries = -1, formatEntry = -1;
    std::vector<int> shownOptions;
    bool noOptionsText = false;
  };
  // Reads the live controls, so it has to be called from a script step while the dialog is open.
  Seen look() {
    Seen s;
    const GuiControl format = controlNow(VS_FORMAT);
    s.formatEntries = format.groupSize;
    s.formatEntry = format.selected;
    // Visible ids are collected in this order, and the expected lists must name them in the same
    // order to compare equal.
    for (int id : {VS_IMAGE_TYPE, VS_IMAGE_FIELDS, VS_JPEG_QUALITY, VS_JPEG_DOWN, VS_JPEG_UP,
                   VS_WMV_QUALITY, VS_QUICKTIME_CODEC, VS_QUICKTIME_QUALITY})
      if (visibleNow(id)) s.shownOptions.push_back(id);
    s.noOptionsText = showsNoOptionsText();
    return s;
  }
  // The option area shows exactly "No further options available." at
  // (20, 129) on the value-label colour: drawn again here, it must match.
  bool showsNoOptionsText() {
    // The area runs from y 120 to 203 of the box and so covers the three option rows at 121, 149
    // and 177. A control left visible there would spoil the match.
    const int x0 = boxX() + 20, y0 = boxY() + 120, w = 396, h = 84;
    std::vector<std::uint32_t> seen;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) seen.push_back(front(x, y) & 0xFFFFFF);
    // The expected picture is painted into the live window itself, so the pixels have to be saved
    // before this. Afterwards the area keeps the message until the dialog draws it again.
    fillRect(window, x0, y0, w, h, valueLabelColor[0], valueLabelColor[1], valueLabelColor[2]);
    drawText(&textFont, window, uiText(577), boxX() + 20, boxY() + 129);
    // The second pass visits the pixels in the order of the first, so one running index pairs
    // them. After a mismatch the && stops the index too, but by then the result stays false.
    std::size_t i = 0;
    bool same = true;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) same = same && (front(x, y) & 0xFFFFFF) == seen[i++];
    return same;
  }

  Preferences prefs;
  ProjectHeader header;
};

// Covers both the entry shown and the format saved, since the two numberings differ once the DV
// formats are left out.
TEST_F(VideoSettings, DvFormatsAreOfferedOnlyForDvVideo) {
  struct Case {
    int width, height;
    double rate;
    int stored, entries, entry, written;
  };
  // With five entries the saved format is the entry plus 3: a stored 7 shows as entry 4 and is
  // saved as 7 again. A stored 0 or 2 has no entry there and becomes format 4, entry 1. A stored
  // -3 becomes the default 6, entry 3.
  const Case cases[] = {
      {720, 576, 25.0, 0, 8, 0, 0},     // PAL DV: all eight
      {1280, 720, 25.0, 0, 5, 1, 4},    // "DV Raw" shown and saved as "AVI (DirectShow)"
      {720, 480, 30.0, 2, 5, 1, 4},     // only 29.97 counts
      {720, 480, 29.97, 2, 8, 2, 2},
      {720, 576, 25.0, 7, 8, 7, 7},
      {1280, 720, 25.0, 7, 5, 4, 7},
      {720, 576, 25.0, 9, 8, 6, 6},     // a stored format beyond the entries: the default
      {1280, 720, 25.0, -3, 5, 3, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.rate << ", " << c.stored);
    setProject(c.width, c.height, c.rate);
    prefs.videoFormat = c.stored;
    Seen seen;
    script({[&] {
      seen = look();
      clickControl(VS_OK);
    }});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(seen.formatEntries, c.entries);
    EXPECT_EQ(seen.formatEntry, c.entry);
    EXPECT_EQ(prefs.videoFormat, c.written);
    // The framework calls these once a test, so the loop calls them itself to give the next case a
    // fresh window and record. The last SetUp is matched by the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// Takes one look at opening and one after each of the eight choices, so controls left over from
// the format before would show up.
TEST_F(VideoSettings, EachFormatShowsItsOptionsOrSaysThereAreNone) {
  const std::vector<int> none;
  const std::vector<int> images = {VS_IMAGE_TYPE, VS_IMAGE_FIELDS, VS_JPEG_QUALITY, VS_JPEG_DOWN, VS_JPEG_UP};
  const std::vector<int> quickTime = {VS_QUICKTIME_CODEC, VS_QUICKTIME_QUALITY};
  const std::vector<int> windowsMedia = {VS_WMV_QUALITY};
  // Indexed by format: 0 to 4 have no options, 5 has the QuickTime pair, 6 the WMV quality and 7
  // the image controls.
  const std::vector<int> shown[8] = {none, none, none, none, none, quickTime, windowsMedia, images};
  // From "Single images" to every format (and so from each to the next).
  prefs.videoFormat = 7;
  std::vector<Seen> seen;
  std::vector<Step> steps = {[&] { seen.push_back(look()); }};
  for (int format = 0; format < 8; ++format) {
    steps.push_back(chooseStep(VS_FORMAT, format));
    // The steps run later, inside run(), when format no longer exists. The lambda may therefore
    // use only seen, which is still alive then.
    steps.push_back([&] { seen.push_back(look()); });
  }
  steps.push_back(clickStep(VS_CANCEL));
  script(steps);
  EXPECT_EQ(run(), 1);
  // Stops the test here if a step was missed, because the checks below index seen up to 8.
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0].shownOptions, images) << "opening on single images";
  for (int format = 0; format < 8; ++format) {
    EXPECT_EQ(seen[format + 1].shownOptions, shown[format]) << "format " << format;
    EXPECT_EQ(seen[format + 1].noOptionsText, shown[format].empty()) << "format " << format;
  }
  EXPECT_EQ(prefs.videoFormat, 7);
}

// The order matters: format 7 shows the image controls, image type 3 enables the JPEG arrows and a
// stereo mode other than 0 enables the eye distance arrows.
TEST_F(VideoSettings, CancelAfterChangesLeavesTheRecordAlone) {
  const Preferences before = prefs;
  script({chooseStep(VS_FORMAT, 7), chooseStep(VS_IMAGE_TYPE, 3), clicksStep(VS_JPEG_UP, 2),
          chooseStep(VS_DEINTERLACE, 0), chooseStep(VS_STEREO_MODE, 2), clicksStep(VS_EYE_DOWN, 4),
          clickStep(VS_CANCEL)});
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(sameBytes(prefs, before));
}

// Each control is used while it is shown and enabled: WMV quality under the opening format 6, the
// image options under 7, the deinterlace arrows before entry 0 disables them, the QuickTime
// options last under 5. From the SetUp values the clicks give 85 + 2 = 87, 50 - 1 = 49, 50 + 2 =
// 52 and 60 + 1 = 61. Options of formats no longer chosen are saved too.
TEST_F(VideoSettings, OkWritesTheTwelveFields) {
  Preferences expected = prefs;
  expected.videoFormat = 5;
  expected.quickTimeCodec = 4;
  expected.quickTimeQuality = 5;
  expected.wmvQuality = 1;
  expected.imageFormat = 3;
  expected.imageFields = 0;
  expected.jpegQuality = 87;
  expected.deinterlaceThreshold = 49;
  expected.deinterlacePower = 52;
  expected.deinterlace = 0;
  expected.outputStereo = 3;
  expected.outputEyeDistance = 61;
  script({chooseStep(VS_WMV_QUALITY, 1), chooseStep(VS_FORMAT, 7), chooseStep(VS_IMAGE_TYPE, 3),
          chooseStep(VS_IMAGE_FIELDS, 0), clicksStep(VS_JPEG_UP, 2), clicksStep(VS_THRESHOLD_DOWN, 1),
          clicksStep(VS_POWER_UP, 2), chooseStep(VS_DEINTERLACE, 0), chooseStep(VS_STEREO_MODE, 3),
          clicksStep(VS_EYE_UP, 1), chooseStep(VS_FORMAT, 5), chooseStep(VS_QUICKTIME_CODEC, 4),
          chooseStep(VS_QUICKTIME_QUALITY, 5), clickStep(VS_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(sameBytes(prefs, expected));
}

TEST_F(VideoSettings, ControlsAreEnabledByTheirSwitch) {
  struct Case {
    int choice, entry;
    std::vector<int> controls;
    bool enabled;
  };
  const std::vector<int> jpeg = {VS_JPEG_QUALITY, VS_JPEG_DOWN, VS_JPEG_UP};
  const std::vector<int> deinterlace = {VS_THRESHOLD, VS_THRESHOLD_DOWN, VS_THRESHOLD_UP,
                                        VS_POWER,     VS_POWER_DOWN,     VS_POWER_UP};
  const std::vector<int> stereo = {VS_EYE_DISTANCE, VS_EYE_DOWN, VS_EYE_UP};
  const Case cases[] = {
      {VS_IMAGE_TYPE, 0, jpeg, false}, {VS_IMAGE_TYPE, 1, jpeg, false}, {VS_IMAGE_TYPE, 2, jpeg, false},
      {VS_IMAGE_TYPE, 3, jpeg, true},  {VS_DEINTERLACE, 0, deinterlace, false},
      {VS_DEINTERLACE, 1, deinterlace, true}, {VS_STEREO_MODE, 0, stereo, false},
      {VS_STEREO_MODE, 4, stereo, true},
  };
  for (const Case& c : cases) {
    prefs.videoFormat = 7;
    // Integer division gives 3 for entries 0 to 2 and 0 for entry 3, so choosing the entry always
    // has to switch the JPEG controls over. The next two lines do the same for the other choices.
    prefs.imageFormat = c.choice == VS_IMAGE_TYPE ? 3 - c.entry / 3 * 3 : 0;  // start on the other side
    prefs.deinterlace = static_cast<std::int16_t>(c.choice == VS_DEINTERLACE ? 1 - c.entry : 1);
    prefs.outputStereo = static_cast<std::int16_t>(c.choice == VS_STEREO_MODE && c.entry == 0 ? 1 : 0);
    std::vector<bool> disabled;
    script({chooseStep(c.choice, c.entry), [&] {
              for (int id : c.controls) disabled.push_back(disabledNow(id));
              clickControl(VS_CANCEL);
            }});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(disabled, std::vector<bool>(c.controls.size(), !c.enabled))
        << "choice " << c.choice << " entry " << c.entry;
    TearDown();
    SetUp();
  }
}

// Each arrow is clicked at its bound and must change nothing. Power then goes down from 100 to 99,
// which shows that the arrows do work. Stereo mode 1 is needed to enable the eye distance arrows.
TEST_F(VideoSettings, StepArrowsStopAtTheKnobsBounds) {
  prefs.deinterlaceThreshold = 1;
  prefs.outputEyeDistance = 1000;
  prefs.outputStereo = 1;
  prefs.deinterlacePower = 100;
  script({clickStep(VS_THRESHOLD_DOWN), clickStep(VS_EYE_UP), clickStep(VS_POWER_UP),
          clickStep(VS_POWER_DOWN), clickStep(VS_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(prefs.deinterlaceThreshold, 1);
  EXPECT_EQ(prefs.outputEyeDistance, 1000);
  EXPECT_EQ(prefs.deinterlacePower, 99);
}

// Most values lie just outside their range, such as 0 and 101 for knobs of 1 to 100. The default
// replaces them at opening, so a step starts from it: 101 opens as 50 and one click down saves 49.
TEST_F(VideoSettings, StoredValuesOutsideTheirRangeOpenAndSaveAsTheDefault) {
  prefs.wmvQuality = 6;
  prefs.quickTimeCodec = -1;
  prefs.imageFormat = 4;
  prefs.jpegQuality = 0;
  prefs.deinterlaceThreshold = 101;
  prefs.deinterlacePower = -7;
  prefs.outputStereo = 6;
  prefs.outputEyeDistance = 1001;
  int jpegShown = -1;
  script({[&] {
            jpegShown = controlNow(VS_JPEG_QUALITY).value;
            clickControl(VS_THRESHOLD_DOWN);
          },
          clickStep(VS_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(jpegShown, 85);
  EXPECT_EQ(prefs.wmvQuality, 3);
  EXPECT_EQ(prefs.quickTimeCodec, 0);
  EXPECT_EQ(prefs.imageFormat, 0);
  EXPECT_EQ(prefs.jpegQuality, 85);
  EXPECT_EQ(prefs.deinterlaceThreshold, 49) << "stepped down from the default";
  EXPECT_EQ(prefs.deinterlacePower, 50);
  EXPECT_EQ(prefs.outputStereo, 0);
  EXPECT_EQ(prefs.outputEyeDistance, 60);
}

// Having no project counts as not allowing DV, so the stored DV format 1 is saved as 4, just as
// with a project of another size.
TEST_F(VideoSettings, WithoutAProjectOnlyTheFormatsWithoutDvAreOffered) {
  guiHost.projectHeader = nullptr;
  prefs.videoFormat = 1;
  int entries = -1;
  script({[&] {
    entries = controlNow(VS_FORMAT).groupSize;
    clickControl(VS_OK);
  }});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(entries, 5);
  EXPECT_EQ(prefs.videoFormat, 4);
}

}  // namespace
