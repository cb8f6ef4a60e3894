// The Optical FX and Tools pages: the look settings' values and labels, the
// light's colour buttons, and the tools' options kept across their tabs.
#include <functional>

#include "gui/skin.h"
#include "panels/side_panel_test_fixture.h"

namespace panelstest {
namespace {

using OpticalFxPage = SidePanelTest;

// Each block picks a sub-page, fills the header fields it shows and refreshes before checking,
// because the checks read what the refresh leaves in the controls and on the screen. Labels are
// compared as pixels with what valueLabelAs gives for the expected text, so a wrong format fails
// just as a wrong number does.
TEST_F(OpticalFxPage, ValuesShowAsPercentagesAndTheAngleInDegrees) {
  ProjectHeader& h = projectHeader;
  h.editorMode = 4;
  effectsSubPage() = 1;
  // The percentages 50, 35 and 20 and the angle 135 all differ, so a label or knob fed from a
  // neighbouring field fails.
  h.dynamicShadowIntensity = 50;
  h.staticShadowIntensity = 35;
  h.staticShadowDistance = 20;
  h.staticShadowAngle = 135;
  h.dynamicShadows = 1;
  h.staticShadows = 0;
  refresh();
  EXPECT_EQ(labelPixels(1674), valueLabelAs(1674, u"135°"));
  EXPECT_EQ(labelPixels(1669), valueLabelAs(1669, u"50%"));
  EXPECT_EQ(labelPixels(1676), valueLabelAs(1676, u"35%"));
  EXPECT_EQ(labelPixels(1672), valueLabelAs(1672, u"20%"));
  EXPECT_EQ(value(676), 135);
  EXPECT_EQ(value(673), 20);
  EXPECT_EQ(choice(667), 1);
  EXPECT_EQ(choice(672), 0);

  effectsSubPage() = 0;
  h.objectSizePercent = 100;
  h.imageSizePercent = 250;
  h.textSizePercent = 1;
  refresh();
  EXPECT_EQ(labelPixels(1251), valueLabelAs(1251, u"100%"));
  EXPECT_EQ(labelPixels(1253), valueLabelAs(1253, u"250%"));
  EXPECT_EQ(labelPixels(1255), valueLabelAs(1255, u"1%"));
  EXPECT_EQ(value(253), 250);

  effectsSubPage() = 2;
  // All seven values differ, so a knob fed from the wrong array element is caught. The parallel
  // lists below pair up by index: rose[2] is 60 and belongs to knob 689, label 1684 and the text
  // 60%.
  const std::int16_t rose[4] = {15, 75, 60, 100}, guide[3] = {5, 80, 33};
  std::copy(rose, rose + 4, h.compassRose);
  std::copy(guide, guide + 3, h.navigationGlobe);
  h.compassRoseOn = 1;
  // 14 and 2 are the last entries of choices 860 and 861: the fallback test below stores 15 and 3
  // there and gets the default 0.
  h.navigationGlobeOn = 14;
  h.navigationGlobeMarker = 2;
  refresh();
  const int knobs[] = {683, 686, 689, 692, 862, 865, 868};
  const int labels[] = {1680, 1682, 1684, 1686, 1864, 1867, 1870};
  const char16_t* texts[] = {u"15%", u"75%", u"60%", u"100%", u"5%", u"80%", u"33%"};
  const int values[] = {15, 75, 60, 100, 5, 80, 33};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(value(knobs[i]), values[i]) << knobs[i];
    EXPECT_EQ(labelPixels(labels[i]), valueLabelAs(labels[i], texts[i])) << labels[i];
  }
  EXPECT_EQ(choice(682), 1);
  EXPECT_EQ(choice(860), 14);
  EXPECT_EQ(choice(861), 2);

  effectsSubPage() = 3;
  h.particlesOn = 1;
  h.lensFlaresOn = 0;
  h.sunReflection = 2;
  h.objectGloss = 1;
  h.textGloss = 0;
  refresh();
  EXPECT_EQ(choice(668), 1);
  EXPECT_EQ(choice(695), 0);
  EXPECT_EQ(choice(696), 2);
  EXPECT_EQ(choice(697), 1);
  EXPECT_EQ(choice(698), 0);
}

TEST_F(OpticalFxPage, TheLightsColourButtonsShowTheirColourWhetherOnOrOff) {
  ProjectHeader& h = projectHeader;
  h.editorMode = 4;
  effectsSubPage() = 1;
  auto swatchPixels = [&](int id) { return labelPixels(id); };
  // The colours must be painted in both states, while the buttons are disabled only for light 0.
  for (int light : {0, 1}) {
    SCOPED_TRACE(light);
    h.lightingOn = std::uint8_t(light);
    h.sunDiffuseColor = 0xFFFF0000u;
    h.sunAmbientColor = 0xFF0000FFu;
    refresh();
    EXPECT_EQ(disabled(665), light == 0);
    EXPECT_EQ(disabled(666), light == 0);
    EXPECT_EQ(choice(658), light);
    // These pixels are the reference for both changes below: a new diffuse colour must alter 665
    // and leave 666 alone, and red with alpha 0 must match opaque red again.
    const std::vector<std::uint32_t> red = swatchPixels(665), blue = swatchPixels(666);
    // Another colour paints another button.
    h.sunDiffuseColor = 0xFF00FF00u;
    refresh();
    EXPECT_NE(swatchPixels(665), red);
    EXPECT_EQ(swatchPixels(666), blue);
    // Opaque: the colour's alpha shows no checkerboard.
    h.sunDiffuseColor = 0x00FF0000u;
    refresh();
    EXPECT_EQ(swatchPixels(665), red);
  }
}

// A value without an entry has to be replaced in two places, the header field and the control, so
// both are checked.
TEST_F(OpticalFxPage, ChoiceValuesBeyondTheirEntriesShowAndKeepTheDefault) {
  ProjectHeader& h = projectHeader;
  h.editorMode = 4;
  struct Case {
    int sub, choice;
    std::function<void(int)> set;
    std::function<int()> get;
    // stored has no entry in its choice, either past the end like 15 for 860 or negative like -1
    // for 667; fallback is the value expected in its place.
    int stored, fallback;
  };
  const Case cases[] = {
      {1, 658, [&](int v) { h.lightingOn = std::uint8_t(v); }, [&] { return int(h.lightingOn); }, 7, 1},
      {1, 667, [&](int v) { h.dynamicShadows = v; }, [&] { return int(h.dynamicShadows); }, -1, 1},
      {2, 860, [&](int v) { h.navigationGlobeOn = std::int16_t(v); }, [&] { return int(h.navigationGlobeOn); }, 15, 0},
      {2, 861, [&](int v) { h.navigationGlobeMarker = std::int16_t(v); }, [&] { return int(h.navigationGlobeMarker); }, 3, 0},
      {3, 696, [&](int v) { h.sunReflection = std::int16_t(v); }, [&] { return int(h.sunReflection); }, -2, 2},
  };
  // Traced for 860: entry 1 is shown first, then 15 is stored, and the refresh must bring field
  // and control to 0. For 658 it is entry 0, then 7, and the result is 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    effectsSubPage() = std::int16_t(c.sub);
    // Another entry shown first: the page must not keep it.
    c.set(c.fallback == 0 ? 1 : 0);
    refresh();
    c.set(c.stored);
    refresh();
    EXPECT_EQ(c.get(), c.fallback);
    EXPECT_EQ(choice(c.choice), c.fallback);
  }
  // The light switched on again by the default enables its colours.
  EXPECT_FALSE(disabled(665));
}

using ToolsPage = SidePanelTest;

// The options are written to the controls alone and to no header field, so a refresh that set
// these controls anew would lose them.
TEST_F(ToolsPage, TheToolsKeepTheirOptionsAcrossTabsAndRefreshes) {
  projectHeader.editorMode = 5;
  toolsSubPage() = 0;
  refresh();
  // The options as the user left them, none of them the start state.
  setControlChecked(771, 1);
  setControlChecked(772, 0);
  setControlChecked(783, 0);
  setControlChecked(784, 1);
  setControlChecked(785, 0);
  setChoiceValue(780, mainPanel, 1);
  setChoiceValue(781, mainPanel, 3);
  setChoiceValue(782, mainPanel, 9);
  // The walk returns to tab 0 from both 1 and 2 and checks all eight options at each stop,
  // whichever tab is showing.
  for (int sub : {1, 0, 1, 2, 0}) {
    SCOPED_TRACE(sub);
    toolsSubPage() = sub;
    refresh();
    EXPECT_TRUE(checked(771));
    EXPECT_FALSE(checked(772));
    EXPECT_FALSE(checked(783));
    EXPECT_TRUE(checked(784));
    EXPECT_FALSE(checked(785));
    EXPECT_EQ(choice(780), 1);
    EXPECT_EQ(choice(781), 3);
    EXPECT_EQ(choice(782), 9);
    // On tab 2 both 770 and 787 must be hidden. This proves that the tabs really switched, so the
    // options were not kept merely because the page stood still.
    EXPECT_EQ(visible(770), sub == 0);
    EXPECT_EQ(visible(787), sub == 1);
  }
}

}  // namespace
}  // namespace panelstest
