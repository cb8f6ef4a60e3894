/*
 * Checks the control group table against lists of ids written out by hand, and the group functions
 * against a real panel. The lists in GROUPS are text that parseIds turns into sets, so the
 * expected members never come from the table under test. The first test compares totals and unions
 * without a window; the fixture tests then call the functions and look at the control records and
 * the pixels. The last test puts a small panel of its own in the global mainPanel and must put the
 * old one back.
 */
#include "panels/control_groups.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gui/gui_panel.h"
#include "panels/panels_test_fixture.h"

namespace {

// Every group function with its members as the lists of the groups read.
struct GroupCase {
  // Used only in failure messages, to tell which group went wrong inside the loops.
  const char* name;
  // Null for hideLineStylePartControls, which takes no argument and does not fit this type. The
  // loop over the functions skips such a row, and a test of its own covers it.
  void (*show)(int);
  // Ids and inclusive ranges separated by commas, in the form parseIds reads.
  const char* members;
};
// The rows do not follow the order of ControlGroup, which begins with the effect blocks, so a
// row's index here is not its group number. A new group needs a row here as well as in the table,
// or the size check fails.
const GroupCase GROUPS[] = {
    {"showStopoverControls", showStopoverControls,
     "500-503, 505-507, 509-511, 513-515, 1502, 1504, 1992, 1995, 2500-2507"},
    {"showRouteLineControls", showRouteLineControls, "363-369, 373, 374"},
    {"showLineStyleControls", showLineStyleControls, "2600-2603"},
    {"hideLineStylePartControls", nullptr, "2604-2609, 2611-2616"},
    {"showStopoverObjectControls", showStopoverObjectControls, "519-524, 545-547, 549, 1523"},
    {"showStopoverObjectPositionControls", showStopoverObjectPositionControls, "526-534, 1527, 1530, 1532"},
    {"showStopoverObjectViewControls", showStopoverObjectViewControls, "536-544, 548, 1535, 1537, 1539"},
    {"showStopoverObjectFadeControls", showStopoverObjectFadeControls, "800-810, 1802, 1805, 1807"},
    {"showStopoverTextControls", showStopoverTextControls, "550-553, 583-585, 587"},
    {"showStopoverTextPositionControls", showStopoverTextPositionControls, "565-573, 1568-1570"},
    {"showStopoverTextViewControls", showStopoverTextViewControls, "574-582, 586, 1571-1573"},
    {"showStopoverTextFadeControls", showStopoverTextFadeControls, "554-564, 1556, 1558, 1561"},
    {"showHeadObjectControls", showHeadObjectControls, "588, 615-619, 638-641, 644"},
    {"showHeadObjectPositionControls", showHeadObjectPositionControls, "620-628"},
    {"showHeadObjectViewControls", showHeadObjectViewControls, "629-637, 643"},
    {"showHeadObjectFadeControls", showHeadObjectFadeControls, "850-857, 1852, 1855"},
    {"showFreeObjectControls", showFreeObjectControls, "898-906, 925-927, 929-931, 943, 944, 1904"},
    {"showFreeObjectPositionControls", showFreeObjectPositionControls, "907-915, 1907, 1909, 1911"},
    {"showFreeObjectViewControls", showFreeObjectViewControls, "916-924, 945, 1914, 1916, 1918, 1945"},
    {"showFreeObjectFadeControls", showFreeObjectFadeControls, "932-942"},
    {"showFreeTextControls", showFreeTextControls, "946, 950, 952-960, 980-982, 3099"},
    {"showFreeTextPositionControls", showFreeTextPositionControls, "961-969"},
    {"showFreeTextViewControls", showFreeTextViewControls, "947, 983-991"},
    {"showFreeTextFadeControls", showFreeTextFadeControls, "948, 949, 971-979"},
    {"showTextDesignControls", showTextDesignControls, "700-703, 715-721"},
    {"showCameraTabs", showCameraTabs, "319, 320"},
    {"showCameraPositionControls", showCameraPositionControls, "321-329"},
    {"showCameraAngleControls", showCameraAngleControls, "330-338"},
    {"showSunTimeControls", showSunTimeControls, "339-347, 1514, 1516, 1518"},
    {"showCameraPointTimeControls", showCameraPointTimeControls, "348-359, 1981, 1982, 1984, 1985"},
    {"showSunAndStereoControls", showSunAndStereoControls, "659, 660, 756-759"},
    {"showGlobalSizeControls", showGlobalSizeControls, "250-258"},
    {"showLightAndShadowControls", showLightAndShadowControls, "658, 665-667, 669-681"},
    {"showParticleAndFlareControls", showParticleAndFlareControls, "668, 695-698"},
    {"showOrientationGuideControls", showOrientationGuideControls, "682-694, 860-870"},
    {"showInvertRouteControls", showInvertRouteControls, "770-772"},
    {"showCopyRouteControls", showCopyRouteControls, "780-785, 787"},
    // The effect blocks: choice B; rotate x B+1-B+4, y B+5-B+8, z B+9-B+12;
    // bounce B+20-B+26; scale B+30-B+37; move around B+40-B+46.
    {"showFreeObjectEffectChoice", showFreeObjectEffectChoice, "3000"},
    {"showFreeObjectRotateXControls", showFreeObjectRotateXControls, "3001-3004"},
    {"showFreeObjectRotateYControls", showFreeObjectRotateYControls, "3005-3008"},
    {"showFreeObjectRotateZControls", showFreeObjectRotateZControls, "3009-3012"},
    {"showFreeObjectBounceControls", showFreeObjectBounceControls, "3020-3026"},
    {"showFreeObjectScaleControls", showFreeObjectScaleControls, "3030-3037"},
    {"showFreeObjectMoveAroundControls", showFreeObjectMoveAroundControls, "3040-3046"},
    {"showFreeTextEffectChoice", showFreeTextEffectChoice, "3100"},
    {"showFreeTextRotateXControls", showFreeTextRotateXControls, "3101-3104"},
    {"showFreeTextRotateYControls", showFreeTextRotateYControls, "3105-3108"},
    {"showFreeTextRotateZControls", showFreeTextRotateZControls, "3109-3112"},
    {"showFreeTextBounceControls", showFreeTextBounceControls, "3120-3126"},
    {"showFreeTextScaleControls", showFreeTextScaleControls, "3130-3137"},
    {"showFreeTextMoveAroundControls", showFreeTextMoveAroundControls, "3140-3146"},
    {"showStopoverObjectEffectChoice", showStopoverObjectEffectChoice, "3200"},
    {"showStopoverObjectRotateXControls", showStopoverObjectRotateXControls, "3201-3204"},
    {"showStopoverObjectRotateYControls", showStopoverObjectRotateYControls, "3205-3208"},
    {"showStopoverObjectRotateZControls", showStopoverObjectRotateZControls, "3209-3212"},
    {"showStopoverObjectBounceControls", showStopoverObjectBounceControls, "3220-3226"},
    {"showStopoverObjectScaleControls", showStopoverObjectScaleControls, "3230-3237"},
    {"showStopoverObjectMoveAroundControls", showStopoverObjectMoveAroundControls, "3240-3246"},
    {"showStopoverTextEffectChoice", showStopoverTextEffectChoice, "3300"},
    {"showStopoverTextRotateXControls", showStopoverTextRotateXControls, "3301-3304"},
    {"showStopoverTextRotateYControls", showStopoverTextRotateYControls, "3305-3308"},
    {"showStopoverTextRotateZControls", showStopoverTextRotateZControls, "3309-3312"},
    {"showStopoverTextBounceControls", showStopoverTextBounceControls, "3320-3326"},
    {"showStopoverTextScaleControls", showStopoverTextScaleControls, "3330-3337"},
    {"showStopoverTextMoveAroundControls", showStopoverTextMoveAroundControls, "3340-3346"},
    {"showHeadObjectEffectChoice", showHeadObjectEffectChoice, "3400"},
    {"showHeadObjectRotateXControls", showHeadObjectRotateXControls, "3401-3404"},
    {"showHeadObjectRotateYControls", showHeadObjectRotateYControls, "3405-3408"},
    {"showHeadObjectRotateZControls", showHeadObjectRotateZControls, "3409-3412"},
    {"showHeadObjectBounceControls", showHeadObjectBounceControls, "3420-3426"},
    {"showHeadObjectScaleControls", showHeadObjectScaleControls, "3430-3437"},
    {"showHeadObjectMoveAroundControls", showHeadObjectMoveAroundControls, "3440-3446"},
};

// Splits at the commas and expands each piece. "363-369, 373" gives the pieces "363-369" and "
// 373", and so the eight ids 363 to 369 and 373. An id written twice in one list counts once, as
// the result is a set.
std::set<int> parseIds(const char* text) {
  std::set<int> ids;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    int first = 0, last = 0;
    // The result is the number of values read: 2 for a range, 1 for a single id. %d skips the
    // blank that follows a comma.
    const int n = std::sscanf(item.c_str(), "%d-%d", &first, &last);
    // Without this a single id would keep last at 0, and the loop below would add nothing.
    if (n == 1) last = first;
    for (int id = first; id <= last; ++id) ids.insert(id);
  }
  return ids;
}

// Expands a table row in the same way as setGroupVisible does, both ends included, so that unused
// runs add nothing.
std::set<int> tableIds(const ControlGroupRow& row) {
  std::set<int> ids;
  for (const ControlIdRun& run : row.runs)
    for (int id = run.first; id <= run.last; ++id) ids.insert(id);
  return ids;
}

TEST(ControlGroups, SeventyTwoGroupsOfFiveHundredNinetyTwoIds) {
  // ASSERT rather than EXPECT: with a row missing or extra the totals below would fail too and say
  // less about the cause.
  ASSERT_EQ(std::size(GROUPS), std::size_t(CONTROL_GROUP_COUNT));
  std::set<int> all;
  // Sums the sizes of the groups, while all holds their union; the two differ as soon as groups
  // overlap.
  std::size_t members = 0;
  for (const GroupCase& g : GROUPS) {
    const std::set<int> ids = parseIds(g.members);
    members += ids.size();
    all.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(all.size(), 592u);
  // Holds together with the check above. Were 363 also listed in a second group, the union would
  // stay at 592 but this sum would be 593.
  EXPECT_EQ(members, 592u);  // no id in two groups
  std::set<int> table;
  // Only the unions are compared, because the two lists are ordered differently. This shows that
  // no id is lost or added; that each id sits in the right group is left to the test on the
  // window.
  for (const ControlGroupRow& row : controlGroups) {
    const std::set<int> ids = tableIds(row);
    table.insert(ids.begin(), ids.end());
  }
  EXPECT_EQ(table, all);
}

using ControlGroupsOnTheWindow = panelstest::PanelsTest;

// Each function hides, then shows exactly its members; the records keep
// every other byte and nothing is drawn.
TEST_F(ControlGroupsOnTheWindow, EachFunctionSwitchesOnlyItsMembersVisibleFlag) {
  // Gives every group the same starting point, whatever page the fixture left visible, and makes
  // before a record of the panel with all flags at 0.
  for (int i = 0; i < mainPanel->count; ++i) mainPanel->controls[i].visible = 0;
  const std::vector<GuiControl> before(mainPanel->controls, mainPanel->controls + mainPanel->count);
  // The whole window is read before the first call, and compared once after the last.
  const std::vector<std::uint32_t> front = pixels(0, 0, mainWindow->width, mainWindow->height);
  for (const GroupCase& g : GROUPS) {
    if (!g.show) continue;
    const std::set<int> ids = parseIds(g.members);
    g.show(1);
    for (int i = 0; i < mainPanel->count; ++i) {
      // A copy, so that clearing its flag below leaves the panel's own control as the function set
      // it.
      GuiControl c = mainPanel->controls[i];
      // Controls outside the group are checked as well, so a function that shows too much fails
      // just as one that shows too little. Since only the first control with an id is switched, a
      // member id must occur once in this panel.
      const bool member = ids.count(c.id) != 0;
      EXPECT_EQ(c.visible, member ? 1 : 0) << g.name << " " << c.id;
      // With the flag back at its starting value the record has to equal the saved one; a
      // difference means some other field was changed.
      c.visible = 0;
      EXPECT_EQ(std::memcmp(&c, &before[std::size_t(i)], sizeof c), 0) << g.name << " " << c.id;
    }
    // Hiding has to bring back the starting state exactly. The next group depends on it, as its
    // check expects all other controls to be hidden.
    g.show(0);
    for (int i = 0; i < mainPanel->count; ++i)
      EXPECT_EQ(std::memcmp(&mainPanel->controls[i], &before[std::size_t(i)], sizeof(GuiControl)), 0)
          << g.name << " " << mainPanel->controls[i].id;
  }
  EXPECT_EQ(pixels(0, 0, mainWindow->width, mainWindow->height), front);
}

TEST_F(ControlGroupsOnTheWindow, TheLineArtPartsAreHiddenWhateverTheirState) {
  // The odd ids start visible and the even ones hidden: 2604 gets 0, 2605 gets 1. The call is thus
  // tried on both states.
  for (int id : parseIds("2604-2609, 2611-2616")) setControlVisible(mainPanel, id, id % 2);
  // 2600 belongs to the line style group, next to the parts by number, and must survive the call.
  setControlVisible(mainPanel, 2600, 1);  // not a member
  hideLineStylePartControls();
  for (int id : parseIds("2604-2609, 2611-2616")) EXPECT_FALSE(visible(id)) << id;
  EXPECT_TRUE(visible(2600));
}

// A list of its own: one member missing, one id twice.
TEST(ControlGroups, AnAbsentIdIsSkippedAndOnlyTheFirstOfTwoChanges) {
  // This test runs without the fixture, so it keeps and restores the global itself for the tests
  // that come after it.
  GuiPanel* saved = mainPanel;
  mainPanel = createPanel(10);
  ASSERT_NE(mainPanel, nullptr);
  // Of the group's ids, 365, 367-369, 373 and 374 are absent, 364 is there twice, and 999 is in no
  // group. The checks index the controls in the order they are added here, and the zeros expected
  // below rely on a new label starting hidden.
  for (int id : {363, 364, 364, 366, 999}) addLabel(mainPanel, 0, 0, 10, 10, 0, id);
  showRouteLineControls(1);
  const GuiControl* c = mainPanel->controls;
  EXPECT_EQ(c[0].visible, 1);
  EXPECT_EQ(c[1].visible, 1);
  EXPECT_EQ(c[2].visible, 0);  // the second 364
  // 366 comes after the absent 365, so this shows that a missing id does not end the walk.
  EXPECT_EQ(c[3].visible, 1);
  EXPECT_EQ(c[4].visible, 0);
  // Destroyed while mainPanel still points at it; after the next line nothing would refer to the
  // small panel any more.
  destroyPanel(mainPanel);
  mainPanel = saved;
}

}  // namespace
