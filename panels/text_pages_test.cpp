// The Texts pages: the font settings, the current point's text and the free
// texts, their values, labels, enabled states and the fields they mend.
#include <cmath>
#include <limits>

#include "gui/sorted_choice.h"
#include "panels/control_captions.h"
#include "panels/main_window_redraw.h"
#include "panels/side_panel_test_fixture.h"
#include "platform/aligned_memory.h"

namespace panelstest {
namespace {

using TextPages = SidePanelTest;

// The pictures of a swatch control.
std::vector<std::uint8_t> swatchImage(const GuiControl& c) {
  // Copies the bytes out, three to a pixel, so that a later paintColorSwatch on the same control
  // cannot change the picture kept for comparison.
  const std::uint8_t* image = c.images[0];
  return std::vector<std::uint8_t>(image, image + std::size_t(c.width) * c.height * 3);
}

// Editor mode 2 with sub-page 2 leads refresh to the font page. The slot is filled before the
// refresh, since the page reads its values from projectHeader each time it is drawn.
TEST_F(TextPages, FontSettingsShowTheCurrentSlot) {
  projectHeader.editorMode = 2;
  textsSubPage() = 2;
  projectHeader.currentFontSlot = 3;
  FontSlot& s = projectHeader.fontSlots[3];
  // Transparent colours tell an opaque swatch from one over the checkerboard.
  s.textColor = 0x00FF8000u;
  s.outlineColor = 0x000080FFu;
  s.outlineOn = 0;
  s.sizeByDistance = 1;
  s.size = 250;
  refresh();
  EXPECT_EQ(value(718), 250);
  EXPECT_EQ(choice(715), 3);
  EXPECT_EQ(choice(721), 1);
  EXPECT_EQ(choice(702), 0);
  // The two arguments may be evaluated in either order, because valueLabelAs puts the shown pixels
  // back after drawing its expected text. The other label checks rely on this too.
  EXPECT_EQ(labelPixels(1719), valueLabelAs(1719, u"250%"));
  EXPECT_TRUE(disabled(703));
  // Both pictures are taken before the direct paints below replace them. Painting 701 once more
  // with flag 1 must give another picture; without that step the equality would also hold if the
  // flag had no effect.
  const std::vector<std::uint8_t> font = swatchImage(control(701)), border = swatchImage(control(703));
  paintColorSwatch(701, mainPanel, 0x00FF8000u, 0);
  paintColorSwatch(703, mainPanel, 0x000080FFu, 1);
  EXPECT_EQ(font, swatchImage(control(701)));
  EXPECT_EQ(border, swatchImage(control(703)));
  paintColorSwatch(701, mainPanel, 0x00FF8000u, 1);
  EXPECT_NE(font, swatchImage(control(701)));

  // The border switched on makes its colour usable again.
  s.outlineOn = 1;
  refresh();
  EXPECT_FALSE(disabled(703));
  EXPECT_EQ(choice(702), 1);
}

// Starts from a live text: three stopovers, the middle one current, its text switched on and tied
// to a scene object. A test then breaks one of these conditions at a time through p.
class StopoverText : public TextPages {
 protected:
  void SetUp() override {
    TextPages::SetUp();
    projectHeader.editorMode = 2;
    textsSubPage() = 0;
    routeOf(3, 1);
    // Has to follow routeOf, which allocates the points, and must use the index made current
    // there, so that changes through p reach the point the page draws.
    p = routePoints[0][1];
    p->stopTextOn = 1;
    p->stopText = sceneItem();
  }
  RoutePoint* p = nullptr;
};

TEST_F(StopoverText, InfoBoxesWithoutAStopover) {
  // Index 5 lies past the three points, so the page has no current point and shows box 398. A
  // point that exists but has type 0 gets box 399 instead. Either way the page returns before the
  // line that may clear stopTextOn.
  projectHeader.currentPoint[0] = 5;
  refresh();
  EXPECT_TRUE(visible(398));
  EXPECT_FALSE(visible(550));
  projectHeader.currentPoint[0] = 1;
  p->type = 0;
  refresh();
  EXPECT_TRUE(visible(399));
  EXPECT_FALSE(visible(550));
  EXPECT_EQ(p->stopTextOn, 1) << "a supporting point's text is left alone";
}

// Drawing the page writes to the project: when the text's handle finds no scene object, stopTextOn
// is set to 0. The second refresh then starts from that stored 0 and must leave it there.
TEST_F(StopoverText, ShowTextWithoutASceneTextTurnsOffAndStaysOff) {
  stopoverTextSubPage() = 0;
  refresh();
  // 565 and 573 are the two ends of the range the position sub-page enables, so they stand for the
  // whole run.
  for (int id : {551, 552, 553, 565, 573}) EXPECT_FALSE(disabled(id)) << id;
  EXPECT_EQ(choice(550), 1);

  p->stopText = 0;
  refresh();
  EXPECT_EQ(p->stopTextOn, 0);
  EXPECT_EQ(choice(550), 0);
  for (int id : {551, 552, 553, 565, 568, 573}) EXPECT_TRUE(disabled(id)) << id;
  refresh();
  EXPECT_EQ(p->stopTextOn, 0);
  EXPECT_EQ(choice(550), 0);

  // Shown but not live: the tabs follow the flag, the effects liveness.
  p->stopText = sceneItem();
  // The value 2 separates the two conditions of the page. Live asks for exactly 1, so 551 and the
  // effects go off, while the sub-page's own flag asks only for non-zero, so 565 stays usable.
  p->stopTextOn = 2;
  refresh();
  EXPECT_TRUE(disabled(551));
  EXPECT_FALSE(disabled(565));
  stopoverTextSubPage() = 3;
  stopoverTextEffectPage() = 3;
  refresh();
  EXPECT_TRUE(disabled(3300));
  EXPECT_TRUE(disabled(3324));
  p->stopTextOn = 1;
  refresh();
  EXPECT_FALSE(disabled(3300));
  EXPECT_FALSE(disabled(3324));
}

TEST_F(StopoverText, TabsAndPositionValues) {
  struct Case {
    int page, tab;
  } cases[] = {{0, 583}, {1, 584}, {2, 585}, {3, 587}};
  for (const Case& c : cases) {
    stopoverTextSubPage() = std::int16_t(c.page);
    refresh();
    for (int tab : {583, 584, 585, 587}) EXPECT_EQ(checked(tab), tab == c.tab) << c.page << " " << tab;
  }
  // Sub-page 4 has no tab and no case in the page's switch, so no tab is checked and no sub-page
  // controls appear.
  stopoverTextSubPage() = 4;
  refresh();
  for (int tab : {583, 584, 585, 587}) EXPECT_FALSE(checked(tab)) << tab;
  EXPECT_FALSE(visible(565));

  stopoverTextSubPage() = 0;
  // Knobs and the degree label cut the fraction, while the percent labels divide by 100 and round
  // to two places. So 1234.5 gives knob 1234 but the label 12.35%, and 45.9 gives 45 in both
  // places.
  p->stopTextDirection = 45.9;
  p->stopTextDistance = 250.0;
  p->stopTextAltitude = 1234.5;
  refresh();
  EXPECT_EQ(value(565), 45);
  EXPECT_EQ(value(568), 250);
  EXPECT_EQ(value(571), 1234);
  EXPECT_EQ(labelPixels(1568), valueLabelAs(1568, u"45°"));
  EXPECT_EQ(labelPixels(1569), valueLabelAs(1569, u"2.50%"));
  EXPECT_EQ(labelPixels(1570), valueLabelAs(1570, u"12.35%"));

  // Values no int holds: the knob's own bounds, 0 for a NaN.
  p->stopTextDirection = std::numeric_limits<double>::quiet_NaN();
  p->stopTextDistance = 1e300;
  p->stopTextAltitude = -std::numeric_limits<double>::infinity();
  refresh();
  EXPECT_EQ(value(565), 0);
  EXPECT_EQ(value(568), control(568).maximum);
  EXPECT_EQ(value(571), control(571).minimum);
  EXPECT_EQ(labelPixels(1568), valueLabelAs(1568, u"0°"));

  stopoverTextSubPage() = 1;
  // The cut goes towards zero: -30.7 becomes -30, where rounding down would give -31.
  p->stopTextRotation[0] = -30.7;
  p->stopTextFacesCamera = 1;
  refresh();
  EXPECT_EQ(value(574), -30);
  EXPECT_EQ(choice(586), 1);
  EXPECT_EQ(labelPixels(1571), valueLabelAs(1571, u"-30°"));
}

// Knobs and labels part here. With the fade-in effect at 0, knob 555 is disabled but keeps the
// stored 45, while its label reads zero. The fade-out effect is 2, so its label still shows the
// stored 60 frames.
TEST_F(StopoverText, FadeTimesOfAnEffectOffOrATextOffReadZero) {
  stopoverTextSubPage() = 2;
  p->stopTextFadeIn = 45;
  p->stopTextFadeOut = 60;
  p->stopTextStop = 500;
  p->stopTextFadeInEffect = 0;
  p->stopTextFadeOutEffect = 2;
  refresh();
  EXPECT_EQ(value(555), 45);
  EXPECT_TRUE(disabled(555));
  EXPECT_TRUE(disabled(557));
  EXPECT_FALSE(disabled(559));
  EXPECT_FALSE(disabled(562));
  EXPECT_EQ(labelPixels(1556), valueLabelAs(1556, u"000:00.00"));
  EXPECT_EQ(labelPixels(1561), valueLabelAs(1561, timecodeText(60)));
  EXPECT_EQ(labelPixels(1558), valueLabelAs(1558, timecodeText(500)));

  // Switching the text off disables the whole run 554 to 564 and turns the labels to zero, yet
  // knob 562 still holds 500, so the stored time is not lost.
  p->stopTextOn = 0;
  refresh();
  for (int id = 554; id <= 564; ++id) EXPECT_TRUE(disabled(id)) << id;
  EXPECT_EQ(value(562), 500);
  EXPECT_EQ(labelPixels(1561), valueLabelAs(1561, timecodeText(0)));
  EXPECT_EQ(labelPixels(1558), valueLabelAs(1558, timecodeText(0)));
}

// Each effect page reads its own elements of the two effect arrays. The numbers set here differ
// from one another, so a control bound to the wrong element would show up.
TEST_F(StopoverText, EffectsShowTheirOwnFields) {
  stopoverTextSubPage() = 3;
  p->stopTextRotationEffect[3] = -40;  // rotate-y speed
  p->stopTextMotionEffect[7] = 1;      // move around on
  p->stopTextMotionEffect[9] = 250;    // move-around distance
  stopoverTextEffectPage() = 1;
  refresh();
  EXPECT_EQ(value(3308), -40);
  EXPECT_EQ(labelPixels(4306), valueLabelAs(4306, u"-40%"));
  stopoverTextEffectPage() = 5;
  refresh();
  EXPECT_EQ(choice(3340), 1);
  EXPECT_EQ(value(3344), 250);
  EXPECT_EQ(labelPixels(4344), valueLabelAs(4344, u"2.50%"));
  // A selector read from a file below 0 shows the choice alone.
  stopoverTextEffectPage() = -3;
  refresh();
  EXPECT_TRUE(visible(3300));
  // These four runs belong to the single effects' controls. With a selector of -3 none of them may
  // stay visible from the page drawn before, and only the choice 3300 remains.
  for (auto [first, last] : {std::pair{3301, 3312}, {3320, 3326}, {3330, 3337}, {3340, 3346}})
    for (int id = first; id <= last; ++id) EXPECT_FALSE(visible(id)) << id;
}

// Adds no text itself, so that a test can also look at the page of an empty project. Tests that
// need texts call addText, which makes the newest one current.
class FreeTexts : public TextPages {
 protected:
  void SetUp() override {
    TextPages::SetUp();
    projectHeader.editorMode = 2;
    textsSubPage() = 1;
    freeTextSubPage() = 0;
  }
};

// The entries cover the naming rules: order ignores case, an empty first line gives way to the
// next filled one, and a text without any line is named by its index plus one, so index 2 reads
// Textnumber 3. A bar inside a text is replaced, since the bar separates the entries.
TEST_F(FreeTexts, TheListIsSortedByFirstLineAndValuedByTextIndex) {
  addText({u"abc"});
  addText({u"ABD"});
  addText({});
  addText({u"", u"second line"});
  addText({u"Abe"});
  addText({u"z|y"});
  refresh();
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"abc|ABD|Abe|second line|Textnumber 3|z\u00A6y");
  const GuiControl& list = control(952);
  EXPECT_EQ(list.groupSize, 6);
  ASSERT_NE(list.valueTable, nullptr);
  // Each entry picks its own text.
  const int expected[] = {0, 1, 4, 3, 2, 5};
  // The value table maps a row to a text index: row 2 shows "Abe", which was added as text 4. The
  // choice therefore reads as the text index and not as the row, as the loop below checks for each
  // text.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.valueTable[i], expected[i]) << i;
  for (int current = 0; current < 6; ++current) {
    projectHeader.currentText = std::int16_t(current);
    refresh();
    EXPECT_EQ(choice(952), current);
  }

  // Rebuilding the list again and again keeps no block behind.
  const int blocks = liveBlockCount();
  // Each refresh builds the value table anew, so the block count stays level only if the former
  // table is released every time.
  for (int i = 0; i < 200; ++i) refresh();
  EXPECT_EQ(liveBlockCount(), blocks);
}

// The first text fills its line field to the last unit, so reading on to a terminator would run
// into the y of the next line. The second text has 21 characters and loses its last one.
TEST_F(FreeTexts, ALineIsReadWithinItsFieldAndCutToTwentyCharacters) {
  TextRecord& t = addText({});
  // A full field with no terminating 0, followed by the next line.
  std::fill(std::begin(t.lines[0]), std::end(t.lines[0]), u'x');
  t.lines[1][0] = u'y';
  addText({u"", u"", u"Twenty-one characters"});
  refresh();
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"Twenty-one character|xxxxxxxxxxxxxxxxxxxx");
}

TEST_F(FreeTexts, WithoutATextEveryTextControlIsOff) {
  refresh();
  // Even with no text the list keeps one entry, so its group size is 1 and not 0.
  EXPECT_EQ(control(952).groupSize, 1);
  for (int id : {955, 956, 957, 954, 958, 960, 959, 961, 964, 967, 969}) EXPECT_TRUE(disabled(id)) << id;
  EXPECT_EQ(labelPixels(1962), valueLabelAs(1962, u"0"));
  EXPECT_EQ(labelPixels(1966), valueLabelAs(1966, u"0.00%"));

  // An index past the texts in use names no text: nothing of the stale
  // record is shown or mended.
  addText({u"one"});
  TextRecord& stale = textRecords[1];
  stale.boundPointId = 4242;
  stale.longitude = 50.0;
  // Longitude 50 lies outside the extent of 5 to 11 set below, and no route holds point 4242. Were
  // the record treated as a current text, the refresh would move the longitude and clear the link,
  // so unchanged fields prove that it was not touched.
  projectHeader.mapMode = 1;
  const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  for (int current : {1, 2499, -1}) {
    projectHeader.currentText = std::int16_t(current);
    refresh();
    EXPECT_TRUE(disabled(961)) << current;
    EXPECT_TRUE(disabled(954)) << current;
    EXPECT_EQ(value(961), 0);
  }
  EXPECT_EQ(stale.boundPointId, 4242);
  EXPECT_EQ(stale.longitude, 50.0);
}

// No route has a point here, so the id cannot be found. The refresh writes -1 back into the link
// and into the side panel setting, and disables 955 and 957 while 956 stays usable.
TEST_F(FreeTexts, ADeadLinkIsCleared) {
  TextRecord& t = addText({u"pin"});
  t.boundPointId = 4242;  // no route holds it
  t.sidePanelSetting = 0;
  refresh();
  EXPECT_EQ(t.boundPointId, -1);
  EXPECT_EQ(t.sidePanelSetting, -1);
  EXPECT_TRUE(disabled(955));
  EXPECT_TRUE(disabled(957));
  EXPECT_FALSE(disabled(956));
}

TEST_F(FreeTexts, PositionsOnTheGlobeTheSimpleMapAndTheScreen) {
  TextRecord& t = addText({u"here"});
  t.altitude = 250;
  struct Case {
    double longitude, latitude;
    int knob961, knob964;
  } cases[] = {
      {10.0, -10.0, 600, -600},
      {-0.375, 0.375, -23, 23},  // half a minute rounds away from zero
      {13.7525, 89.9999, 825, 5400},
  };
  // On the globe the knobs count minutes of arc, degrees times 60, rounded to the nearest. So
  // -0.375 gives -22.5 and then -23, and 89.9999 gives 5399.994 and then 5400, the top of the
  // knob's range.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    t.longitude = c.longitude;
    t.latitude = c.latitude;
    refresh();
    EXPECT_EQ(value(961), c.knob961);
    EXPECT_EQ(value(964), c.knob964);
  }
  EXPECT_EQ(control(961).minimum, -10800);
  EXPECT_EQ(control(964).minimum, -5400);
  EXPECT_EQ(control(964).maximum, 5400);
  EXPECT_EQ(value(967), 250);
  EXPECT_EQ(labelPixels(1966), valueLabelAs(1966, u"2.50%"));

  // Outside the simple map: moved onto its edge and stored.
  projectHeader.mapMode = 1;
  const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  t.longitude = 20.0;
  t.latitude = 40.0;
  refresh();
  EXPECT_EQ(t.longitude, 11.0);
  EXPECT_EQ(t.latitude, 45.0);
  // On the simple map the knobs count seconds of arc: 11 * 3600 = 39600 and 45 * 3600 = 162000.
  // The labels give the share of the upper bound, 11 / 11 and 45 / 48.
  EXPECT_EQ(value(961), 39600);
  EXPECT_EQ(value(964), 162000);
  EXPECT_EQ(control(964).maximum, 10800);
  EXPECT_EQ(labelPixels(1962), valueLabelAs(1962, u"100.00%"));
  EXPECT_EQ(labelPixels(1964), valueLabelAs(1964, u"93.75%"));
  // Bounds the wrong way round give the greatest; a bound of 0 no share.
  projectHeader.ownMapExtent[0] = 12.0;
  projectHeader.ownMapExtent[3] = 0.0;
  refresh();
  EXPECT_EQ(t.longitude, 11.0);
  EXPECT_EQ(t.latitude, 0.0);
  EXPECT_EQ(labelPixels(1964), valueLabelAs(1964, u"0.00%"));

  // Fixed on the screen: percent knobs, no altitude row.
  projectHeader.mapMode = 0;
  t.isStatic = 1;
  // Screen positions are percentages from 0 to 100. The fraction of 40.9 is cut, and 1e12, which
  // no int holds, ends at the knob's maximum.
  t.longitude = 40.9;
  t.latitude = 1e12;
  refresh();
  EXPECT_FALSE(visible(967));
  EXPECT_FALSE(visible(969));
  EXPECT_EQ(control(961).maximum, 100);
  EXPECT_EQ(value(961), 40);
  EXPECT_EQ(value(964), 100);
  EXPECT_EQ(labelPixels(1962), valueLabelAs(1962, u"40%"));
  freeTextSubPage() = 1;
  refresh();
  EXPECT_TRUE(disabled(947));
  EXPECT_FALSE(disabled(983));
}

// Unlike the stopover text's page, this one shows the stored time in the label even when the
// effect is 0. Only the controls 971 and 973 go off.
TEST_F(FreeTexts, FadeLabelsReadTheStoredTimesAlsoWithTheEffectOff) {
  freeTextSubPage() = 2;
  TextRecord& t = addText({u"fade"});
  t.fadeInFrames = 45;
  t.fadeOutFrames = 60;
  t.stopFrames = 70;
  t.fadeInEffect = 0;
  t.fadeOutEffect = 3;
  refresh();
  EXPECT_TRUE(disabled(971));
  EXPECT_TRUE(disabled(973));
  EXPECT_FALSE(disabled(974));
  EXPECT_FALSE(disabled(948));
  EXPECT_FALSE(disabled(977));
  EXPECT_EQ(value(971), 45);
  EXPECT_EQ(choice(949), 3);
  EXPECT_EQ(labelPixels(1971), valueLabelAs(1971, timecodeText(45)));
  EXPECT_EQ(labelPixels(1972), valueLabelAs(1972, timecodeText(60)));
  EXPECT_EQ(labelPixels(1973), valueLabelAs(1973, timecodeText(70)));
}

// With no text the effect controls are shown disabled and at 0. Once a text is current, element 8
// of its effects feeds knob 3124, and the label shows it divided by 100.
TEST_F(FreeTexts, EffectsOfTheCurrentTextOrNone) {
  freeTextSubPage() = 3;
  freeTextEffectPage() = 3;
  refresh();
  EXPECT_TRUE(disabled(3100));
  EXPECT_TRUE(disabled(3124));
  EXPECT_EQ(value(3124), 0);
  TextRecord& t = addText({u"jump"});
  t.effects[8] = 250;  // bounce height
  refresh();
  EXPECT_FALSE(disabled(3100));
  EXPECT_FALSE(disabled(3124));
  EXPECT_EQ(value(3124), 250);
  EXPECT_EQ(labelPixels(4124), valueLabelAs(4124, u"2.50%"));
}

TEST_F(FreeTexts, NewCaptionsLeaveTheTextListOneEntryAndNoTable) {
  addText({u"b"});
  addText({u"A"});
  refresh();
  ASSERT_EQ(control(952).groupSize, 2);
  // Releasing the captions must also drop the list's value table and set the list back to one
  // entry, so that nothing points into released memory. Captions are built again before the window
  // is redrawn and the list refilled.
  panels::freeControlCaptions();
  EXPECT_EQ(control(952).valueTable, nullptr);
  EXPECT_EQ(control(952).groupSize, 1);
  panels::buildControlCaptions();
  panels::redrawMainWindow();
  refresh();
  EXPECT_EQ(control(952).groupSize, 2);
  // "A" sorts first but is text 1 and the current one, so the choice reads 1 although the entry
  // stands in row 0.
  EXPECT_EQ(choice(952), 1);
}

}  // namespace
}  // namespace panelstest
