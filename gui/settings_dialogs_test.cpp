// What every settings dialog does when its control list cannot be made: the
// error box, the layer closed again, nothing written.
#include "engine/project_records.h"
#include "gui/color_requester.h"
#include "gui/font_chooser.h"
#include "gui/program_settings.h"
#include "gui/settings_test_fixture.h"
#include "gui/video_settings.h"
#include "gui/visibility_dialog.h"
#include "gui/waypoint_optimiser.h"

namespace {

class SettingsDialogs : public SettingsKit {};

TEST_F(SettingsDialogs, WithoutAControlListEachShowsTheErrorBoxAndWritesNothing) {
  // Static, like the header and the point count below, whose addresses are put into guiHost and so
  // must not depend on the stack frame of this test.
  static Preferences prefs;
  static ProjectHeader header;
  // Nonzero fill patterns make a stray write show up, even one that only stores zeros.
  std::memset(&prefs, 0x11, sizeof prefs);
  std::memset(&header, 0x22, sizeof header);
  std::uint8_t colour[4] = {1, 2, 3, 4};
  struct Case {
    const char* name;
    // Reduces the different failure values to one bool: the font chooser reports nullptr, the
    // others -1.
    std::function<bool()> failed;
  };
  const Case cases[] = {
      {"program settings", [&] { return showProgramSettings(WIDTH, &prefs, HEIGHT) == -1; }},
      {"video settings", [&] { return showVideoSettings(WIDTH, &prefs, HEIGHT) == -1; }},
      {"visibility", [&] { return showVisibilityDialog(WIDTH, 1, HEIGHT) == -1; }},
      {"waypoint optimiser", [&] { return showWaypointOptimiser(WIDTH, HEIGHT) == -1; }},
      {"colour requester", [&] { return showColorRequester(1, colour, WIDTH, HEIGHT) == -1; }},
      {"font chooser", [&] { return showFontChooser(u"arial.ttf", WIDTH, HEIGHT) == nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on every pass, because each one ends by tearing the fixture down and building it again.
    guiHost.projectHeader = &header;
    static int points = 40;
    guiHost.gpsTrackPointCount = &points;
    // Makes every request for a control panel fail, which is the condition under test.
    dialogPanelFactory = [](int) -> GuiPanel* { return nullptr; };
    const Preferences prefsBefore = prefs;
    const ProjectHeader headerBefore = header;
    EXPECT_TRUE(c.failed());
    EXPECT_TRUE(sameBytes(prefs, prefsBefore));
    EXPECT_TRUE(sameBytes(header, headerBefore));
    // 1 + 2 + 3 + 4 = 10, the colour as it was handed in.
    EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 10);
    // An ASSERT, because the next line indexes the first box.
    ASSERT_EQ(shell.errorBoxes.size(), 1u);
    EXPECT_EQ(shell.errorBoxes[0][0], u"Error, can't init buttons!");
    // Every layer that was shown has to be hidden again, even on the failure path.
    EXPECT_EQ(shell.hides, shell.shows);
    TearDown();  // the layer is closed again and no block is left
    SetUp();
  }
}

}  // namespace
