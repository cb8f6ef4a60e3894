// The project settings dialog on the started program, driven by clicks and
// typing at its timer ticks.
#include "app/project_settings.h"

#include "app/command_test_fixture.h"
#include "app/project_settings_rows.h"
#include "platform/aligned_memory.h"

namespace {

using apptest::CommandTest;

// Sets the five format fields and the output format for each case and expects the template's
// index. One differing field, such as 24.0 in place of 23.976, has to give the own format.
TEST(VideoTemplates, AFormatMatchesOnlyItsWholeTemplate) {
  struct Case {
    int width, height;
    double rate;
    int fieldOrder, pixelAspect, videoFormat, expected;
  };
  const Case cases[] = {
      {1920, 1080, 23.976, 0, 0, 6, 10},  // HDTV 1080/24p
      {1920, 1080, 24.0, 0, 0, 6, OWN_FORMAT_TEMPLATE},
      {1920, 1080, 23.976, 0, 0, 0, OWN_FORMAT_TEMPLATE},  // DV output: only the DV templates
      {1920, 1080, 23.976, 0, 0, 2, OWN_FORMAT_TEMPLATE},
      {720, 576, 25.0, 1, 2, 1, 1},          // PAL DV wide with DV output
      {720, 480, 29.97, 1, 3, 6, 2},         // NTSC DV
      {720, 480, 30000.0 / 1001, 1, 3, 6, OWN_FORMAT_TEMPLATE},
      {3840, 2160, 24.0, 0, 0, 6, 17},
      {1280, 1024, 25.0, 0, 0, 7, 30},
      {1280, 1024, 25.0, 2, 0, 7, OWN_FORMAT_TEMPLATE},
  };
  // Both are globals that other tests also see, so they are saved here and restored at the end.
  // EXPECT_EQ goes on after a failure, so the restoring is still reached.
  const ProjectHeader kept = projectHeader;
  const Preferences keptPreferences = preferences;
  for (const Case& c : cases) {
    projectHeader.videoWidth = c.width;
    projectHeader.videoHeight = c.height;
    projectHeader.frameRate = c.rate;
    projectHeader.fieldOrder = c.fieldOrder;
    projectHeader.pixelAspect = c.pixelAspect;
    preferences.videoFormat = c.videoFormat;
    EXPECT_EQ(matchVideoTemplate(), c.expected) << c.width << "x" << c.height << " at " << c.rate;
  }
  projectHeader = kept;
  preferences = keptPreferences;
}

// 29.0 lies 0.97 from 29.97 but a full 1 from 30, hence entry 6. Rates beyond either end of the
// list give its first or last entry.
TEST(VideoTemplates, ARateOutsideTheListStartsOnTheNearestEntry) {
  EXPECT_EQ(frameRateEntry(23.976), 3);
  EXPECT_EQ(frameRateEntry(120.0), 13);
  EXPECT_EQ(frameRateEntry(29.0), 6);   // 29.97
  EXPECT_EQ(frameRateEntry(1000.0), 13);
  EXPECT_EQ(frameRateEntry(0.0), 0);
}

class ProjectSettingsDialog : public CommandTest {
 protected:
  // Returns only once the dialog has ended, so the script that presses Ok or Cancel has to be set
  // before this call.
  int run(int mapModeFlag) {
    return showProjectSettings(mainWindow->width, &projectHeader, mapModeFlag, mainWindow->height);
  }
  // Gives -1 when the control is absent, a value outside the knob's range of 30 to 60000.
  static int knobNow() {
    const GuiControl* c = dialogControl(PS_ROUTE_TIME);
    return c ? c->value : -1;
  }
};

TEST_F(ProjectSettingsDialog, TheRouteTimeArrowsStopAtTheirBounds) {
  struct Case {
    int start, arrow, clicks, expected;
  };
  // Each case clicks more often than the range allows: from 31 one step down reaches 30 and the
  // other two must change nothing.
  for (const Case c : {Case{31, PS_ROUTE_TIME_DOWN, 3, 30}, Case{59999, PS_ROUTE_TIME_UP, 3, 60000}}) {
    projectHeader.timeMode = 0;
    projectHeader.frameCount = c.start;
    std::vector<Step> list;
    for (int i = 0; i < c.clicks; ++i) list.push_back(clickStep(c.arrow));
    int shown = -1;
    // Reads the knob while the dialog is still open, since its controls do not outlast Ok. The
    // captures by reference are valid because run returns before the locals go away.
    list.push_back([&] {
      shown = knobNow();
      clickId(PS_OK);
    });
    script(list);
    EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), 0);
    EXPECT_EQ(shown, c.expected);
    // The stopped value must also reach the header, not just the knob.
    EXPECT_EQ(projectHeader.frameCount, c.expected);
  }
}

// With no route, time mode 1 gives a route time of 0; back to the total
// route it starts again from 300.
TEST_F(ProjectSettingsDialog, TotalRouteFromAShortRouteTimeStartsAt300) {
  // In mode 1 the dialog takes the route's travel frames, so the 500 below is not what it starts
  // from.
  projectHeader.timeMode = 1;
  projectHeader.frameCount = 500;
  bool knobDisabledBefore = false, knobEnabledAfter = false;
  script({[&] {
            const GuiControl* knob = dialogControl(PS_ROUTE_TIME);
            // Read before the mode changes, as the choice enables the knob at once.
            knobDisabledBefore = knob && (knob->flags & FLAG_DISABLED);
            // chooseStep returns a step; the trailing parentheses carry it out right here.
            chooseStep(PS_TIME_MODE, 0)();
          },
          [&] {
            const GuiControl* knob = dialogControl(PS_ROUTE_TIME);
            knobEnabledAfter = knob && !(knob->flags & FLAG_DISABLED);
            clickId(PS_OK);
          }});
  EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), 0);
  EXPECT_TRUE(knobDisabledBefore);
  EXPECT_TRUE(knobEnabledAfter);
  EXPECT_EQ(projectHeader.timeMode, 0);
  // The time was 0, at or below the threshold of 25, and so was reset to 300.
  EXPECT_EQ(projectHeader.frameCount, 300);
}

// A template rebuilds the dialog: its format is taken, the map mode, time
// calculation and route time chosen before stay.
TEST_F(ProjectSettingsDialog, ATemplateKeepsTheOtherChoices) {
  projectHeader.timeMode = 0;
  projectHeader.frameCount = 400;
  projectHeader.mapMode = 0;
  bool mapModeEnabled = false;
  // Counted before the dialog opens, so blocks left over from either pass would show up in the
  // comparison after it.
  const int blocks = liveBlockCount();
  script({[&] {
            const GuiControl* choice = dialogControl(PS_MAP_MODE);
            mapModeEnabled = choice && !(choice->flags & FLAG_DISABLED);
            // Entry 0 is written back as 1 - 0, which is the mapMode of 1 expected below.
            chooseStep(PS_MAP_MODE, 0)();  // simple map mode
          },
          clickStep(PS_ROUTE_TIME_UP), chooseStep(PS_TIME_MODE, 2), setLongChoiceStep(PS_TEMPLATE, 10),
          clickStep(PS_OK)});
  EXPECT_EQ(run(PROJECT_SETTINGS_NEW), 0);
  EXPECT_EQ(liveBlockCount(), blocks) << "every image of both passes is freed";
  EXPECT_TRUE(mapModeEnabled);
  EXPECT_EQ(projectHeader.videoWidth, 1920);
  EXPECT_EQ(projectHeader.videoHeight, 1080);
  // Exact equality is right here because the rate is copied from frameRates without any
  // calculation.
  EXPECT_EQ(projectHeader.frameRate, 23.976);
  EXPECT_EQ(projectHeader.fieldOrder, 0);
  EXPECT_EQ(projectHeader.pixelAspect, 0);
  EXPECT_EQ(projectHeader.mapMode, 1);
  EXPECT_EQ(projectHeader.timeMode, 2);
  EXPECT_EQ(projectHeader.frameCount, 0) << "absolute time: the route's travel frames, none without a route";
}

TEST_F(ProjectSettingsDialog, TheMapModeIsLockedForTheProjectCommand) {
  bool disabled = false;
  script({[&] {
    const GuiControl* choice = dialogControl(PS_MAP_MODE);
    disabled = choice && (choice->flags & FLAG_DISABLED);
    clickId(PS_CANCEL);
  }});
  // Copied after the script is set but before the dialog runs, so the comparison covers just what
  // the dialog did.
  const ProjectHeader before = projectHeader;
  EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), 1);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(std::memcmp(&before, &projectHeader, sizeof before), 0) << "Cancel writes nothing";
}

// Sizes beyond the limits are held to them, also when Ok confirms a text
// still being edited.
TEST_F(ProjectSettingsDialog, SizesAreHeldToTheirLimits) {
  // 99999 is cut to the maximum width of 4096, and 12 is raised to the minimum height of 240.
  script({typeStep(PS_WIDTH, u"99999"), typeStep(PS_HEIGHT, u"12"), clickStep(PS_OK)});
  EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), 0);
  EXPECT_EQ(projectHeader.videoWidth, 4096);
  EXPECT_EQ(projectHeader.videoHeight, 240);

  // Typed and confirmed with Ok at once.
  script({[] {
    typeStep(PS_HEIGHT, u"5000", false)();
    clickId(PS_OK);
  }});
  EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), 0);
  // writeHeader holds the texts itself, so 5000 ends as 3072 even if no field event came before
  // Ok.
  EXPECT_EQ(projectHeader.videoHeight, 3072);
}

TEST_F(ProjectSettingsDialog, AListThatCannotBeMadeWritesNothing) {
  // A factory that returns null makes buildControls fail, which ends the dialog with -1 before
  // writeHeader can be reached.
  dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
  const ProjectHeader before = projectHeader;
  EXPECT_EQ(run(PROJECT_SETTINGS_EDIT), -1);
  // The factory is global, so the real one goes back before the checks that follow.
  dialogPanelFactory = createPanel;
  EXPECT_EQ(std::memcmp(&before, &projectHeader, sizeof before), 0);
  EXPECT_EQ(apptest::errorLine(0, 0), uiText(3));
}

}  // namespace
