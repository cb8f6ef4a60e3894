// The program settings dialog driven on the headless window over a real
// preferences record.
#include "gui/program_settings.h"

#include "gui/program_settings_rows.h"
#include "gui/settings_test_fixture.h"

namespace {

// Gives each test a fresh record whose values all lie inside their ranges, so that Ok without a
// change leaves it as it was. The steps are queued with script first; run then opens the dialog
// and returns once they have closed it.
class ProgramSettings : public SettingsKit {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    // Clears the padding as well as the members, because the tests compare whole records with
    // sameBytes.
    std::memset(&prefs, 0, sizeof prefs);
    prefs.viewFlags = VIEW_WINDOW_MODE;
    prefs.windowRect[0] = 0x10000, prefs.windowRect[1] = 0x10000;
    prefs.windowRect[2] = 1280, prefs.windowRect[3] = 800;
    // A size left at 0 would lie outside 5 to 25, be replaced by 10 and show up as a changed field
    // after Ok.
    prefs.safeAreaSize = 10;
    prefs.previewCalculation = 1;
    prefs.quickHelp = 1;
    // Differs from the default 0, so a language reset by mistake would be noticed.
    prefs.language = 2;
    prefs.modalLayerFlag7236 = 1;
    // The shell points the kit at the record: the window's own bits change
    // there while the dialog is open.
    guiHost.viewFlags = &prefs.viewFlags;
  }
  int run() { return showProgramSettings(WIDTH, &prefs, HEIGHT); }

  Preferences prefs;
};

// The steps include a new language and a new display mode, the two changes that would ask for a
// relayout on Ok; Cancel has to drop them with the rest.
TEST_F(ProgramSettings, CancelAfterChangesLeavesTheRecordAndTheRelayoutAlone) {
  const Preferences before = prefs;
  script({chooseStep(PS_LANGUAGE, 3), chooseStep(PS_DUAL_MONITOR, 1), chooseStep(PS_GPS_FORMAT, 2),
          clicksStep(PS_SAFE_AREA_UP, 3), chooseStep(PS_ROTARY_MODE, 1), clickStep(PS_CANCEL)});
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(sameBytes(prefs, before));
  EXPECT_EQ(relayoutRequested, 0);
  EXPECT_FALSE(fullRelayoutRan());
}

TEST_F(ProgramSettings, OkWritesExactlyTheFieldsThatWereChanged) {
  prefs.gpsFormat = 1;
  // Starts as a copy of the record, so the comparison also covers the fields the dialog must leave
  // alone. Two steps up from 10 give the expected size 12.
  Preferences expected = prefs;
  expected.showSafeArea = 1;
  expected.safeAreaSize = 12;
  expected.gpsFormat = 2;
  expected.graphicsMode = 1;
  expected.previewCalculation = 0;
  expected.previewCalculationMode = 1;
  expected.quickHelp = 0;
  expected.rotaryControlMode = 1;
  script({chooseStep(PS_SAFE_AREA_SHOWN, 1), clicksStep(PS_SAFE_AREA_UP, 2),
          chooseStep(PS_GPS_FORMAT, 2), chooseStep(PS_GRAPHICS_MODE, 1),
          chooseStep(PS_PREVIEW_CALCULATION, 0), chooseStep(PS_PREVIEW_CALCULATION_MODE, 1),
          chooseStep(PS_QUICK_HELP, 0), chooseStep(PS_ROTARY_MODE, 1), clickStep(PS_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(sameBytes(prefs, expected));
  // Neither the language nor the display mode changed, so the result is 0 and no relayout is asked
  // for.
  EXPECT_EQ(relayoutRequested, 0);
  EXPECT_FALSE(fullRelayoutRan());
}

// Covers both reasons for result 2 and the rectangle rule. Going from 0x3 to preview left clears
// the display bits to 0x1, adds 0x6 and gives 0x7 with a width of 2048; from 0x0 the flags become
// 0x6, but the rectangle stays 1280 x 800 because the window mode bit is off.
TEST_F(ProgramSettings, LanguageAndDisplayModeChangesLayTheWindowOutOnce) {
  struct Case {
    const char* name;
    int viewFlags, language, dualEntry;
    int result, flagsAfter, rectWidth, rectHeight;
  };
  const Case cases[] = {
      {"another language", 0x1, 4, 0, 2, 0x1, 1280, 800},
      {"the same language", 0x1, 2, 0, 0, 0x1, 1280, 800},
      {"dual monitor on in window mode", 0x1, 2, 1, 2, 0x3, 2048, 720},
      {"dual monitor off in window mode", 0x3, 2, 0, 2, 0x1, 1024, 720},
      {"preview left in window mode", 0x3, 2, 2, 2, 0x7, 2048, 720},
      {"dual monitor on, maximised", 0x0, 2, 2, 2, 0x6, 1280, 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.viewFlags = c.viewFlags;
    script({chooseStep(PS_LANGUAGE, c.language), chooseStep(PS_DUAL_MONITOR, c.dualEntry),
            clickStep(PS_OK)});
    EXPECT_EQ(run(), c.result);
    EXPECT_EQ(prefs.language, c.language);
    EXPECT_EQ(prefs.viewFlags, c.flagsAfter);
    EXPECT_EQ(prefs.windowRect[2], c.rectWidth);
    EXPECT_EQ(prefs.windowRect[3], c.rectHeight);
    EXPECT_EQ(shell.count("other routes"), c.result == 2 ? 1 : 0);
    EXPECT_EQ(relayoutRequested, 0) << "the close carried the relayout out";
    // Each case changes the record and the shell's counts, so the fixture is rebuilt; the last
    // SetUp pairs with the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

// The dialog opens with flags 0x1 and the bit is cleared before Ok. writeRecord compares with the
// flags as they are then, 0x0 against 0x0, so it sees no display change.
TEST_F(ProgramSettings, WindowStateChangedDuringTheDialogIsNeitherAChangeNorWrittenBack) {
  const Preferences before = prefs;
  script({[this] { prefs.viewFlags &= ~VIEW_WINDOW_MODE; },  // the window is maximised meanwhile
          clickStep(PS_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(prefs.viewFlags, 0);
  EXPECT_EQ(prefs.windowRect[2], before.windowRect[2]);
  EXPECT_EQ(prefs.windowRect[3], before.windowRect[3]);
  EXPECT_FALSE(fullRelayoutRan());
}

TEST_F(ProgramSettings, SizeStepsStopAtTheirBounds) {
  struct Case {
    int start, stepId, clicks, after;
  };
  // Three clicks from 6 stop at 5 and three from 24 stop at 25, while one click from 10 gives 11,
  // so a click is one unit.
  const Case cases[] = {{6, PS_SAFE_AREA_DOWN, 3, 5}, {24, PS_SAFE_AREA_UP, 3, 25}, {10, PS_SAFE_AREA_UP, 1, 11}};
  for (const Case& c : cases) {
    prefs.safeAreaSize = static_cast<std::int16_t>(c.start);
    int knob = -1;
    script({clicksStep(c.stepId, c.clicks), [&] {
              // Read inside the script, while the dialog and its controls still exist.
              knob = controlNow(PS_SAFE_AREA_SIZE).value;
              clickControl(PS_OK);
            }});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(knob, c.after);
    EXPECT_EQ(prefs.safeAreaSize, c.after) << c.start;
    TearDown();
    SetUp();
  }
}

// Five stored values lie outside their ranges; the controls have to show the defaults, and Ok has
// to write those defaults to the record.
TEST_F(ProgramSettings, StoredValuesOutsideTheirRangeOpenAsTheDefault) {
  prefs.safeAreaSize = 3;  // below the knob's range
  prefs.gpsFormat = 9;
  prefs.previewCalculation = -1;
  prefs.language = 7;
  prefs.quickHelp = 5;
  int entryShown = -1, sizeShown = -1;
  script({[&] {
            entryShown = controlNow(PS_GPS_FORMAT).selected;
            sizeShown = controlNow(PS_SAFE_AREA_SIZE).value;
            clickControl(PS_SAFE_AREA_DOWN);
          },
          clickStep(PS_OK)});
  // The stored 7 differs from the corrected 0, which counts as a change of language.
  EXPECT_EQ(run(), 2) << "the language became Automatic";
  EXPECT_EQ(entryShown, 0);
  EXPECT_EQ(sizeShown, 10);
  EXPECT_EQ(prefs.safeAreaSize, 9) << "the step went down from the default, not from 3";
  EXPECT_EQ(prefs.gpsFormat, 0);
  EXPECT_EQ(prefs.previewCalculation, 1);
  EXPECT_EQ(prefs.language, 0);
  EXPECT_EQ(prefs.quickHelp, 1);
}

TEST_F(ProgramSettings, TheBoxStandsInTheControlHalfWithASecondMonitor) {
  struct Case {
    int viewFlags, x;
  };
  // With the dual-monitor bit the box is centred in half the window's width; its height is centred
  // the same way in both cases.
  const Case cases[] = {{0x1, (WIDTH - 458) / 2}, {0x3, (WIDTH / 2 - 458) / 2}};
  for (const Case& c : cases) {
    prefs.viewFlags = c.viewFlags;
    int x = -1, y = -1;
    script({[&] {
      x = boxX(), y = boxY();
      clickControl(PS_CANCEL);
    }});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, (HEIGHT - 568) / 2);
    TearDown();
    SetUp();
  }
}

}  // namespace
