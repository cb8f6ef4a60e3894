// The waypoint optimiser: its two fields, the limits of the waypoint count
// and what it hands back to the caller on Ok.
#include "gui/waypoint_optimiser.h"

#include "gui/gui_font.h"
#include "gui/settings_test_fixture.h"
#include "gui/waypoint_optimiser_rows.h"

namespace {

// The dialog reads the track length through guiHost, which points at this fixture's member, so a
// test sets points before run() and the dialog sees it.
class WaypointOptimiser : public SettingsKit {
 protected:
  void SetUp() override {
    SettingsKit::SetUp();
    guiHost.gpsTrackPointCount = &points;
  }
  int run() { return showWaypointOptimiser(WIDTH, HEIGHT); }
  static std::u16string target() { return optimiserTargetText; }

  int points = 40;
};

TEST_F(WaypointOptimiser, FieldsStartFromTheTrack) {
  ASSERT_TRUE(fontsReady);
  struct Case {
    int points;
    const char16_t* target;
    const char16_t* heading;
  };
  // The cases lie below, on and above the 100 offered for a long track: 3000 points still start at
  // 100, while the heading shows the full count.
  const Case cases[] = {{40, u"40", u"Route contains 40 waypoints"},
                        {100, u"100", u"Route contains 100 waypoints"},
                        {3000, u"100", u"Route contains 3000 waypoints"}};
  for (const Case& c : cases) {
    points = c.points;
    std::u16string startTarget, startStopovers;
    bool heading = false;
    script({[&] {
      startTarget = optimiserTargetText;
      startStopovers = optimiserStopoverText;
      heading = labelShows(WO_HEADING, c.heading, &smallFont, FIXED_LABEL);
      clickControl(WO_CANCEL);
    }});
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(startTarget, c.target);
    EXPECT_EQ(startStopovers, u"0");
    EXPECT_TRUE(heading) << c.points;
    // Each case gets a fresh fixture; the SetUp after the last one is matched by the TearDown that
    // gtest runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(WaypointOptimiser, TheWaypointCountIsHeldToTheLimitsWhenTheFieldIsLeft) {
  struct Case {
    const char* name;
    int points;
    std::u16string typed;
    int leave;  // how the field is left: Return, a click into the other field, or Ok at once
    std::u16string shownBeforeOk, result;
  };
  enum { RETURN, OTHER_FIELD, OK_AT_ONCE };
  // A click into the other field leaves 5000 standing until Ok, unlike Return, which limits it at
  // once. 123456 is cut to 12345 by the six-unit buffer and then capped at 2500.
  const Case cases[] = {
      {"40 points, Return", 40, u"5000", RETURN, u"40", u"40"},
      {"40 points, Ok at once", 40, u"5000", OK_AT_ONCE, u"", u"40"},
      {"40 points, into the other field", 40, u"5000", OTHER_FIELD, u"5000", u"40"},
      {"3000 points", 3000, u"2600", RETURN, u"2500", u"2500"},
      {"below both limits", 3000, u"1234", RETURN, u"1234", u"1234"},
      {"only five digits fit", 3000, u"123456", RETURN, u"2500", u"2500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    points = c.points;
    std::u16string shown;
    const Step leave = c.leave == RETURN        ? returnKey()
                       : c.leave == OTHER_FIELD ? Step([this] {
                           // The Return posted after this click ends the typing in the stopover
                           // field, so that the next step can click Ok.
                           clickControl(WO_STOPOVERS);
                           system.postKey(hwnd(), VK_RETURN);
                         })
                                                : clickStep(WO_OK);
    std::vector<Step> steps = {typeStep(WO_TARGET, c.typed, leave)};
    // With Ok at once the dialog is already over, so no step reads the text and shown stays empty,
    // as that case expects.
    if (c.leave != OK_AT_ONCE) steps.push_back([&] {
      shown = target();
      clickControl(WO_OK);
    });
    script(steps);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(shown, c.shownBeforeOk);
    EXPECT_EQ(target(), c.result);
    TearDown();
    SetUp();
  }
}

TEST_F(WaypointOptimiser, TheStopoverFieldIsPassedOnAsTyped) {
  points = 300;
  script({typeStep(WO_STOPOVERS, u"12", returnKey()), clickStep(WO_OK)});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(std::u16string(optimiserStopoverText), u"12");
  // 300 points start the field at 100, and typing stopovers leaves it alone.
  EXPECT_EQ(target(), u"100");
}

TEST_F(WaypointOptimiser, TheBoxStandsInTheMiddleOfTheWholeWindow) {
  // Even with the dual monitor flag set, the box is centred on the full WIDTH.
  viewFlags = VIEW_WINDOW_MODE | VIEW_DUAL_MONITOR;
  int x = -1, y = -1;
  script({[&] {
    x = boxX(), y = boxY();
    clickControl(WO_CANCEL);
  }});
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(x, (WIDTH - 400) / 2);
  EXPECT_EQ(y, (HEIGHT - 177) / 2);
}

TEST(WaypointFieldNumber, LeadingDigits) {
  EXPECT_EQ(fieldNumber(u"2500"), 2500);
  EXPECT_EQ(fieldNumber(u""), 0);
  // The letter ends the number, so the 3 behind it is not read.
  EXPECT_EQ(fieldNumber(u"12a3"), 12);
  EXPECT_EQ(fieldNumber(nullptr), 0);
}

}  // namespace
