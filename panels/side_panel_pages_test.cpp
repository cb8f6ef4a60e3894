// The Route and Objects pages: values, labels, enabled states and the
// project fields the pages mend.
#include "app/selector_dispatch.h"
#include "gui/gui_event.h"
#include "gui/selection_list.h"
#include "gui/sorted_choice.h"
#include "platform/aligned_memory.h"
#include "panels/side_panel_test_fixture.h"

namespace panelstest {
namespace {

using Pages = SidePanelTest;

// The Objects mode's free-objects page on its Position sub-page.
void showFreeObjectsPage() {
  // Mode 1 is PAGE_OBJECTS, and sub-page 2 is the third body of its row, drawFreeObjectsPage.
  projectHeader.editorMode = 1;
  objectsSubPage() = 2;
  freeObjectSubPage() = 0;
}

// Covers both outcomes of drawPointInfoBox that end the page: no current point, then a current
// point of type 0.
TEST_F(Pages, TheRouteInfoBoxesPlaceTheirButtonUnderTheText) {
  projectHeader.editorMode = 0;
  routeSubPage() = 0;
  projectHeader.currentRoute = 0;
  refresh();
  // The offsets 20 and 141 repeat INFO_BUTTON_X and INFO_BUTTON_Y, which are private to the page's
  // file, so moving the button means changing them here as well.
  const int x = mainLayout.sidePanelX + 20, y = mainLayout.topBarHeight + 141;
  EXPECT_TRUE(visible(398));
  EXPECT_FALSE(visible(399));
  EXPECT_EQ(control(398).x, x);
  EXPECT_EQ(control(398).y, y);

  // Two points with index 1 current, so the type is changed on the point the page will read.
  routeOf(2, 1);
  routePoints[0][1]->type = 0;
  refresh();
  EXPECT_FALSE(visible(398));
  EXPECT_TRUE(visible(399));
  EXPECT_EQ(control(399).x, x);
  EXPECT_EQ(control(399).y, y);
  // The arrival choice stays hidden, which shows that the page stopped after the box instead of
  // drawing the stopover controls too.
  EXPECT_FALSE(visible(500));
}

TEST_F(Pages, StopoverTimesFollowTheTimeModeAndTheFirstPoint) {
  projectHeader.editorMode = 0;
  routeSubPage() = 0;
  routeOf(3, 0);
  RoutePoint& first = *routePoints[0][0];
  // The arrival is switched on for the first point on purpose: the page must disable it because of
  // the point's position, not because of this field.
  first.travelSet = 1;
  projectHeader.timeMode = 1;
  refresh();
  // The first point keeps an arrival of 0 and cannot use one.
  EXPECT_EQ(first.travelFrames, 0u);
  EXPECT_TRUE(disabled(500));
  EXPECT_TRUE(disabled(501));
  // The stop time does not depend on an arrival, so its knob stays usable on the first point.
  EXPECT_FALSE(disabled(505));

  // Any later point gets an arrival of at least one frame.
  projectHeader.currentPoint[0] = 1;
  RoutePoint& middle = *routePoints[0][1];
  middle.travelSet = 1;
  refresh();
  // The fixture's 0 has been raised to 1 by the refresh itself; nothing else in the test wrote the
  // field.
  EXPECT_EQ(middle.travelFrames, 1u);
  EXPECT_FALSE(disabled(500));
  EXPECT_FALSE(disabled(501));

  middle.travelSet = 0;
  refresh();
  // With the arrival switched off its knobs close and the label shows dashes, although
  // travelFrames still holds a value.
  EXPECT_TRUE(disabled(501));
  EXPECT_TRUE(disabled(503));
  EXPECT_EQ(labelPixels(1502), valueLabelAs(1502, u"--- : -- . --"));

  // Total route time: the arrival reads frame 0 and cannot be set.
  middle.travelSet = 1;
  middle.travelFrames = 250;
  projectHeader.timeMode = 0;
  refresh();
  // In time mode 0 the choice closes even though travelSet is 1, and the label reads frame 0
  // rather than the stored 250.
  EXPECT_TRUE(disabled(500));
  EXPECT_EQ(labelPixels(1502), valueLabelAs(1502, timecodeText(0)));
  projectHeader.timeMode = 1;
  refresh();
  // A middle stopover in relative time shows its own arrival.
  EXPECT_EQ(labelPixels(1502), valueLabelAs(1502, timecodeText(250)));
}

TEST_F(Pages, StopoverDistancesAndLineSettings) {
  projectHeader.editorMode = 0;
  routeSubPage() = 0;
  routeOf(2, 1);
  RoutePoint& p = *routePoints[0][1];
  // One value at 0 and one above it, so that both branches of percentOrOff are checked.
  p.accelerationPercent = 0;
  p.brakingPercent = 25;
  p.lineElementDistance = 250;
  // The first three fields are the input, the flags the expected enabling: lineStyle is control
  // 2501, colour1 2502, colour2 2503, style 2504, and distance stands for 2505 and 2507. The rows
  // cover line kinds other than 1 and then the three setups, setup 0 both plain and dashed.
  struct Case {
    int lineKind, setup, dash;
    bool lineStyle, colour1, colour2, style, distance;
  } cases[] = {
      {0, 0, 0, false, false, false, false, false},
      {2, 0, 1, false, false, false, false, false},
      {1, 0, 0, true, true, false, true, false},  // a body drawn through
      {1, 0, 2, true, true, true, true, true},    // dashed
      {1, 1, 0, true, true, false, false, true},
      {1, 2, 0, true, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lineKind << " " << c.setup << " " << c.dash);
    p.lineKind = std::int16_t(c.lineKind);
    p.lineStyle = 4;
    // The setup belongs to the line style, not to the point: the point names style 4, so the setup
    // goes into entry 4.
    projectHeader.routeLineKind[4] = std::int16_t(c.setup);
    p.dashKind = std::int16_t(c.dash);
    refresh();
    EXPECT_FALSE(disabled(2500));
    EXPECT_EQ(!disabled(2501), c.lineStyle);
    EXPECT_EQ(!disabled(2502), c.colour1);
    EXPECT_EQ(!disabled(2503), c.colour2);
    EXPECT_EQ(!disabled(2504), c.style);
    EXPECT_EQ(!disabled(2505), c.distance);
    EXPECT_EQ(!disabled(2507), c.distance);
  }
  EXPECT_EQ(labelPixels(1992), valueLabelAs(1992, u"Off"));
  EXPECT_EQ(labelPixels(1995), valueLabelAs(1995, u"25%"));
  // Shows that the pixel comparison can tell two close texts apart; without it, labels that were
  // all drawn blank would pass the checks around it.
  EXPECT_NE(labelPixels(1995), valueLabelAs(1995, u"26%"));
  EXPECT_EQ(labelPixels(3506), valueLabelAs(3506, u"25.00%"));
  // The knob holds the raw 250, while the label shows it divided by ten.
  EXPECT_EQ(value(2505), 250);
}

TEST_F(Pages, LineArtShowsThePartOfTheSelectedStyle) {
  projectHeader.editorMode = 0;
  routeSubPage() = 1;
  selectedLine() = 2;
  // The three parts of style 2 get different widths, 5000, 11 and 22, so the value of knob 2611
  // tells which part the page has read.
  projectHeader.lineBodyStyles[2].width = 5000;
  projectHeader.lineBodyStyles[2].height = 100;
  projectHeader.lineObject1Styles[2].width = 11;
  projectHeader.lineObject2Styles[2].width = 22;
  projectHeader.routeLineKind[2] = 0;
  refresh();
  EXPECT_EQ(value(2611), 5000);
  EXPECT_EQ(labelPixels(3608), valueLabelAs(3608, u"500.00%"));
  EXPECT_EQ(labelPixels(3610), valueLabelAs(3610, u"10.00%"));

  // With setup 2 the entry in lineStyleA acts as the object tab: 1 gives object 2 and its width
  // 22, 0 gives object 1 and its width 11.
  projectHeader.routeLineKind[2] = 2;
  projectHeader.lineStyleA[2] = 1;
  refresh();
  EXPECT_EQ(value(2611), 22);
  EXPECT_TRUE(checked(2605));
  EXPECT_FALSE(checked(2604));
  projectHeader.lineStyleA[2] = 0;
  refresh();
  EXPECT_EQ(value(2611), 11);
  EXPECT_TRUE(checked(2604));
  // A tab value outside both tabs: object 2, neither tab checked.
  projectHeader.lineStyleA[2] = 5;
  refresh();
  // lineStylePart treats a tab other than 0 as object 2, whereas checking a tab needs an exact
  // match, hence the width 22 with both tabs unchecked.
  EXPECT_EQ(value(2611), 22);
  EXPECT_FALSE(checked(2604));
  EXPECT_FALSE(checked(2605));

  // A setup read from a file outside its three kinds shows the body.
  projectHeader.routeLineKind[2] = 7;
  refresh();
  EXPECT_EQ(value(2611), 5000);
  // The choice falls back to 0 and the body's profile control 2606 replaces 2607, so the controls
  // agree with the width read from the body.
  EXPECT_EQ(choice(2603), 0);
  EXPECT_TRUE(visible(2606));
  EXPECT_FALSE(visible(2607));
}

TEST_F(Pages, LineProgressionEnablingAndTheFadeOffTheCourseExcludes) {
  projectHeader.editorMode = 0;
  routeSubPage() = 2;
  projectHeader.routeFadeoffLength = 20;
  // The flags and the fade-off mode go in; the booleans are the expected states of 373, 364, 366,
  // 367 with 369, and 365. storedFadeoff is what the project must hold after the refresh: 0
  // wherever the course bit is set, otherwise the mode that went in.
  struct Case {
    int flags, fadeoff;
    bool staticWidth, course, fadeChoice, fadeLength, colour;
    int storedFadeoff;
  } cases[] = {
      {0, 1, false, true, false, false, false, 1},
      {4, 1, false, true, false, false, false, 1},  // only bits 0 and 1 count
      {1, 1, true, false, true, true, false, 1},
      {1, 0, true, true, true, false, false, 0},
      {2, 2, true, true, false, false, true, 0},
      {3, 1, true, true, false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " " << c.fadeoff);
    projectHeader.routeLineFlags = std::uint8_t(c.flags);
    // Written anew for each row, because the page may have reset it to 0 in the row before.
    projectHeader.routeLineMode = std::uint8_t(c.fadeoff);
    refresh();
    EXPECT_FALSE(disabled(363));
    EXPECT_FALSE(disabled(374));
    EXPECT_EQ(!disabled(373), c.staticWidth);
    EXPECT_EQ(!disabled(364), c.course);
    EXPECT_EQ(!disabled(366), c.fadeChoice);
    EXPECT_EQ(!disabled(367), c.fadeLength);
    EXPECT_EQ(!disabled(369), c.fadeLength);
    EXPECT_EQ(!disabled(365), c.colour);
    EXPECT_EQ(int(projectHeader.routeLineMode), c.storedFadeoff);
    // The choice must show the value after the reset, which fails if the control is filled before
    // the mode is cleared.
    EXPECT_EQ(choice(366), c.storedFadeoff);
  }
  EXPECT_EQ(labelPixels(1359), valueLabelAs(1359, u"20%"));
}

TEST_F(Pages, HeadObjectKindsEnableTheirControls) {
  projectHeader.editorMode = 1;
  objectsSubPage() = 0;
  headObjectSubPage() = 0;
  routeOf(2, 1);
  RoutePoint& p = *routePoints[0][1];
  // The values are read from the tracks' key 1, which goes with the current point 1. The fraction
  // in 10.9 shows that the knob truncates: 617 reads 10, not 11.
  routeSlots[0].tracks[8].keys[1].value = 10.9;
  routeSlots[0].tracks[10].keys[1].value = 250;
  p.headFollowsCourse = 1;
  p.headSizeByDistance = 0;
  // select stands for controls 616 and 644, pose for 617, 620 and 628. Kind 3 separates the two
  // groups: it can be posed but has nothing to select.
  struct Case {
    int kind;
    bool select, pose;
  } cases[] = {{0, false, false}, {1, true, true}, {2, true, true}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    p.headObjectKind = std::int16_t(c.kind);
    refresh();
    EXPECT_EQ(!disabled(616), c.select);
    EXPECT_EQ(!disabled(644), c.select);  // size static: a model's only
    EXPECT_FALSE(disabled(638));          // auto direction stays usable
    EXPECT_FALSE(disabled(615));
    EXPECT_EQ(!disabled(617), c.pose);
    EXPECT_EQ(!disabled(620), c.pose);
    EXPECT_EQ(!disabled(628), c.pose);
  }
  EXPECT_EQ(choice(638), 1);
  EXPECT_EQ(choice(644), 0);
  EXPECT_EQ(value(617), 10);
  EXPECT_EQ(labelPixels(1613), valueLabelAs(1613, u"10%"));
  // This value is stored in hundredths of a percent: 250 reads as 2.50%.
  EXPECT_EQ(labelPixels(1617), valueLabelAs(1617, u"2.50%"));

  // The fades follow their own effects, whatever the kind.
  headObjectSubPage() = 2;
  // Kind 4 had both control groups turned off above, so an enabled fade control here can come just
  // from the effect fields: fade-in effect 0 closes 851, fade-out effect 2 keeps 855 open.
  p.headObjectKind = 4;
  p.headFadeInEffect = 0;
  p.headFadeOutEffect = 2;
  refresh();
  EXPECT_TRUE(disabled(851));
  EXPECT_FALSE(disabled(855));
  EXPECT_FALSE(disabled(850));
}

// Uses the same fade settings twice, first with kind 0 and then with kind 1, so that any
// difference comes from the object kind.
TEST_F(Pages, StopoverObjectFadesWithAndWithoutAnObject) {
  projectHeader.editorMode = 1;
  objectsSubPage() = 1;
  stopoverObjectSubPage() = 2;
  routeOf(2, 1);
  RoutePoint& p = *routePoints[0][1];
  p.stopObjectFadeIn = 30;
  p.stopObjectFadeOut = 40;
  p.stopObjectStop = 50;
  p.stopObjectFadeInEffect = 0;
  p.stopObjectFadeOutEffect = 2;
  p.stopObjectKind = 0;
  refresh();
  // Kind 0 overrides the effects: 805 is off here although the fade-out effect is 2.
  for (int id = 800; id <= 810; ++id) EXPECT_TRUE(disabled(id)) << id;
  EXPECT_TRUE(disabled(521));
  EXPECT_FALSE(disabled(520));
  EXPECT_FALSE(disabled(549));
  // Without an object the knob keeps the stored 40 while its label reads frame 0, so the setting
  // is not lost when an object is chosen again.
  EXPECT_EQ(value(805), 40);
  EXPECT_EQ(labelPixels(1805), valueLabelAs(1805, timecodeText(0)));

  p.stopObjectKind = 1;
  refresh();
  EXPECT_TRUE(disabled(801));
  EXPECT_FALSE(disabled(805));
  EXPECT_FALSE(disabled(808));
  // The fade-in effect is still 0, so this label stays at frame 0 in spite of the stored 30; the
  // fade-out label now shows its 40.
  EXPECT_EQ(labelPixels(1802), valueLabelAs(1802, timecodeText(0)));
  EXPECT_EQ(labelPixels(1805), valueLabelAs(1805, timecodeText(40)));
  EXPECT_EQ(labelPixels(1807), valueLabelAs(1807, timecodeText(50)));
}

TEST_F(Pages, EffectsSubPageValuesAndEnablingByMember) {
  projectHeader.editorMode = 1;
  routeOf(2, 1);
  RoutePoint& p = *routePoints[0][1];
  // Bounce height and the rotation field lie on different effect pages, so the test switches from
  // page 3 to page 0 to see both. The two are scaled differently: 250 reads as 2.50%, -40 as -40%.
  p.headMotionEffect[2] = 250;  // bounce height
  p.headRotationEffect[1] = -40;
  objectsSubPage() = 0;
  headObjectSubPage() = 3;
  headObjectEffectPage() = 3;
  // The stored values are shown even when the kind disables the controls, so the checks below look
  // at states and values separately.
  p.headObjectKind = 4;
  refresh();
  EXPECT_TRUE(disabled(3400));
  EXPECT_TRUE(disabled(3420));
  EXPECT_TRUE(disabled(3426));
  EXPECT_EQ(value(3424), 250);
  EXPECT_EQ(labelPixels(4424), valueLabelAs(4424, u"2.50%"));
  p.headObjectKind = 1;
  refresh();
  EXPECT_FALSE(disabled(3400));
  EXPECT_FALSE(disabled(3424));
  headObjectEffectPage() = 0;
  refresh();
  EXPECT_EQ(value(3402), -40);
  EXPECT_EQ(labelPixels(4403), valueLabelAs(4403, u"-40%"));

  // The stopover object's effects keep whatever state they had.
  objectsSubPage() = 1;
  stopoverObjectSubPage() = 3;
  stopoverObjectEffectPage() = 4;
  p.stopObjectKind = 0;
  // Two opposite states are set by hand. A page that enabled or disabled its controls would
  // overwrite one of them, so both surviving shows that it leaves the states alone.
  setControlDisabled(mainPanel, 3231, 1);
  setControlDisabled(mainPanel, 3234, 0);
  refresh();
  EXPECT_TRUE(disabled(3231));
  EXPECT_FALSE(disabled(3234));
}

// The names are chosen so that the sorted order differs from the record order: "A" is object 1 but
// sorts before "b", object 0, without regard to case. The value table leads from an entry back to
// its object.
TEST_F(Pages, FreeObjectListIsSortedAndValuedByObjectIndex) {
  showFreeObjectsPage();
  addObject(u"b");
  addObject(u"A");
  addObject(u"c|d");
  projectHeader.currentObject = 1;
  refresh();
  const GuiControl& list = control(900);
  // The bar separates the entries, so one inside a name is replaced by the broken bar U+00A6;
  // otherwise "c|d" would count as two entries.
  EXPECT_EQ(std::u16string(choiceTextBuffer), u"A|b|c\u00A6d");
  EXPECT_EQ(list.groupSize, 3);
  ASSERT_NE(list.valueTable, nullptr);
  EXPECT_EQ(list.valueTable[0], 1);
  EXPECT_EQ(list.valueTable[1], 0);  // b is object 0
  EXPECT_EQ(list.valueTable[2], 2);
  EXPECT_EQ(list.selected, 0);
  // Entry 0 is selected and the table turns it into object 1, the current one.
  EXPECT_EQ(getChoiceValue(mainPanel, 900), 1);
  EXPECT_EQ(control(943).text, objectRecords[1].libraryRef.displayName);

  // Rebuilding the list again and again keeps no block behind.
  const int blocks = liveBlockCount();
  for (int i = 0; i < 1000; ++i) refresh();
  EXPECT_EQ(liveBlockCount(), blocks);
}

// A sort short of memory would pick the wrong object: the list keeps the
// objects' own order and no value table instead.
TEST_F(Pages, FreeObjectListWithoutMemoryForTheSortKeepsRecordOrder) {
  // Static, so that the lambda below can use both without a capture and still be assigned as the
  // allocator.
  static std::ptrdiff_t refusedSize;
  static bool refused;
  auto refusing = [](std::ptrdiff_t bytes) -> void* {
    // With a size of 0 or more, the first request of exactly that size is refused and later ones
    // succeed. With -1, refused stays false, so each request is refused.
    if (!refused && (refusedSize < 0 || bytes == refusedSize)) {
      refused = refusedSize >= 0;
      return nullptr;
    }
    return alignedAlloc(bytes);
  };
  showFreeObjectsPage();
  addObject(u"b");
  addObject(u"A");
  addObject(u"c");
  // Each name's copy takes 6 bytes (three units at least), the table 12.
  const struct {
    const char* what;
    std::ptrdiff_t size;
  } cases[] = {{"the table", 12}, {"the copy of b", 6}, {"every block", -1}};
  for (const auto& c : cases) {
    // Set again for each case, because the press at the end of the loop changes it to 0.
    projectHeader.currentObject = 1;
    refusedSize = c.size;
    refused = false;
    sortedChoiceAlloc = refusing;
    refresh();
    // Restored before the checks, so the expectations and the later cases run with the normal
    // allocator.
    sortedChoiceAlloc = alignedAlloc;
    const GuiControl& list = control(900);
    EXPECT_EQ(std::u16string(choiceTextBuffer), u"b|A|c") << c.what;
    EXPECT_EQ(list.valueTable, nullptr) << c.what;
    EXPECT_EQ(list.groupSize, 3) << c.what;
    // Without a table an entry's position is its value. As the names are in record order, entry 1
    // is still object 1.
    EXPECT_EQ(getChoiceValue(mainPanel, 900), 1) << c.what;
    setChoiceValue(900, mainPanel, 0);
    dispatchSelectorPress(900);
    EXPECT_EQ(projectHeader.currentObject, 0) << c.what << ": the first entry is b, object 0";
  }
}

TEST_F(Pages, WithoutACurrentObjectEveryObjectControlIsOff) {
  showFreeObjectsPage();
  refresh();
  // Even with no objects the list keeps one entry.
  EXPECT_EQ(control(900).groupSize, 1);
  for (int id : {943, 903, 902, 925, 926, 927, 904, 905, 906, 907, 913}) EXPECT_TRUE(disabled(id)) << id;
  EXPECT_FALSE(disabled(901));
  EXPECT_FALSE(disabled(944));
  EXPECT_EQ(control(943).text[0], 0);

  // An index past the objects in use is no current object either.
  addObject(u"x");
  projectHeader.currentObject = 1;
  // The record past the count gets a recognisable size: reading 777 instead of 0 from knob 904
  // would mean that the page used a record not in use.
  objectRecords[1].size = 777;
  refresh();
  EXPECT_TRUE(disabled(904));
  EXPECT_EQ(value(904), 0);
  projectHeader.currentObject = -1;
  refresh();
  EXPECT_TRUE(disabled(904));
}

// Takes one object through the page's position modes: on the globe, on the simple map and fixed to
// the screen. The same knobs 907 and 910 change their unit and range between them.
TEST_F(Pages, FreeObjectLinkAndPositions) {
  showFreeObjectsPage();
  ObjectRecord& o = addObject(u"pin");
  o.boundPointId = 4242;  // no route holds it
  o.sidePanelSetting = 3;
  o.longitude = 13.7525;
  o.latitude = -47.5;
  o.altitude = 250;
  refresh();
  // A link to a point that no route holds is dropped by the refresh, and the setting that goes
  // with it is reset too.
  EXPECT_EQ(o.boundPointId, -1);
  EXPECT_EQ(o.sidePanelSetting, -1);
  EXPECT_TRUE(disabled(925));
  EXPECT_TRUE(disabled(927));
  EXPECT_FALSE(disabled(926));
  // Arc minutes, truncated; a latitude spans a quarter turn.
  EXPECT_EQ(value(907), 825);
  EXPECT_EQ(value(910), -2850);
  EXPECT_EQ(control(907).minimum, -10800);
  EXPECT_EQ(control(910).minimum, -5400);
  EXPECT_EQ(control(910).maximum, 5400);
  EXPECT_EQ(labelPixels(1911), valueLabelAs(1911, u"2.50%"));

  // East of the simple map: held to its bound, stored back.
  projectHeader.mapMode = 1;
  // The longitude 13.7525 lies past the bound 11.0, while the latitude 46.0 set below lies between
  // 45.0 and 48.0, so just the longitude has to be moved.
  const double bounds[4] = {5.0, 45.0, 11.0, 48.0};
  std::copy(bounds, bounds + 4, projectHeader.ownMapExtent);
  o.latitude = 46.0;
  refresh();
  EXPECT_EQ(o.longitude, 11.0);
  // 11.0 times 3600 is 39600: on this map the knob counts arc seconds, not minutes.
  EXPECT_EQ(value(907), 39600);
  EXPECT_EQ(control(910).maximum, 10800);
  EXPECT_EQ(labelPixels(1907), valueLabelAs(1907, u"100.00%"));
  // A bound of 0 gives no share rather than a division by it.
  projectHeader.ownMapExtent[2] = 0.0;
  projectHeader.ownMapExtent[0] = -1.0;
  refresh();
  EXPECT_EQ(labelPixels(1907), valueLabelAs(1907, u"0.00%"));

  // On the screen: percent knobs, no altitude, no facing the camera.
  projectHeader.mapMode = 0;
  o.isStatic = 1;
  // Read as a percentage of the screen and truncated: 40.9 shows as 40.
  o.longitude = 40.9;
  refresh();
  EXPECT_FALSE(visible(913));
  EXPECT_EQ(control(907).maximum, 100);
  EXPECT_EQ(value(907), 40);
  EXPECT_EQ(labelPixels(1907), valueLabelAs(1907, u"40%"));
  freeObjectSubPage() = 1;
  refresh();
  // Facing the camera has no meaning for an object on the screen, so 945 is off while its
  // neighbour 916 stays usable.
  EXPECT_TRUE(disabled(945));
  EXPECT_FALSE(disabled(916));
}

TEST_F(Pages, FiveThousandLongNamesWithSeparators) {
  showFreeObjectsPage();
  for (int i = 0; i < MAX_OBJECTS; ++i) {
    std::u16string name = u"object|with a long name";
    // The two letters give 26 * 26 = 676 different names, so many objects share one. The current
    // object therefore has to be found by its index, not by its name.
    name += char16_t(u'a' + i % 26);
    name += char16_t(u'a' + i / 26 % 26);
    // Pads the 25 characters to 30, so the whole list needs a text of about 155,000 characters.
    name.resize(30, u'x');
    addObject(name.c_str());
  }
  projectHeader.currentObject = 4321;
  refresh();
  const GuiControl& list = control(900);
  EXPECT_EQ(list.groupSize, MAX_OBJECTS);
  ASSERT_NE(list.valueTable, nullptr);
  EXPECT_EQ(getChoiceValue(mainPanel, 900), 4321);
  const std::u16string text(choiceTextBuffer);
  // One separator between neighbouring entries and none left over from the names, each of which
  // contained a bar.
  EXPECT_EQ(std::count(text.begin(), text.end(), u'|'), MAX_OBJECTS - 1);
  EXPECT_EQ(text.substr(0, 20), u"object\u00A6with a long n");
}

// The list of 5,000 objects is too long to drop down: it keeps its entry
// texts, and the selection list it opens picks through the value table.
TEST_F(Pages, APickThroughTheSelectionListOfFiveThousandObjects) {
  showFreeObjectsPage();
  // Object i is named for 4999 - i, so the sorted list runs backwards.
  for (int i = 0; i < MAX_OBJECTS; ++i) {
    std::u16string name = u"Name ";
    const int n = MAX_OBJECTS - 1 - i;
    // Four digits with leading zeros, so that sorting as text equals sorting by number. Object
    // 1000 becomes "Name 3999".
    for (int d : {1000, 100, 10, 1}) name += char16_t(u'0' + n / d % 10);
    addObject(name.c_str());
  }
  projectHeader.currentObject = 1000;  // "Name 3999", entry 3999
  refresh();
  const GuiControl& list = control(900);
  ASSERT_NE(list.entryTexts, nullptr);
  EXPECT_EQ(list.selected, 3999);

  installSelectionList();
  const int w = list.width, h = list.height;
  // Repeats the selection list's own layout to find where to click: the box is centred on the
  // control, kept from going below 0, then pulled back from the bottom and right edges. A change
  // to that layout has to be followed here.
  const int bw = w + 68, bh = 11 * h + 106;
  int bx = std::max(0, list.x + w / 2 - bw / 2), by = std::max(0, list.y + h / 2 - bh / 2);
  if (by + bh >= mainWindow->height) by = mainWindow->height - bh;
  if (bx + bw >= mainWindow->width) bx = mainWindow->width - bw;
  // Posts a press and a release without handling them; they are consumed by the event loop below.
  auto click = [&](int x, int y) {
    apptest::headless->postMouse(mainWindow->hwnd, PM_LEFT_DOWN, x, y);
    apptest::headless->postMouse(mainWindow->hwnd, PM_LEFT_UP, x, y);
  };
  click(list.x + w / 2, list.y + h / 2);                    // opens the list
  click(bx + w + 22 + 14, by + 45 + 11 * h - 10 + 9);      // its down arrow: entry 4000
  click(bx + w - 137 + 46, by + bh - 40 + 12);             // Ok
  GuiEvent event{};
  bool pressed = false;
  // Stops at the press on 900, after 100 events or when the posted events run out, so a missed
  // click ends in a failed assertion instead of an endless wait.
  for (int i = 0; i < 100 && !pressed && !apptest::headless->scriptEmpty(); ++i) {
    waitGuiEvent(&event, mainWindow, mainPanel, WAIT_FOR_EVENT);
    pressed = event.code == EVENT_LEFT_PRESS && event.control == findControl(mainPanel, 900);
  }
  // Removed before the assertion, which leaves the test on failure and would otherwise keep the
  // list installed for the tests that follow.
  guiHost.runSelectionList = nullptr;
  ASSERT_TRUE(pressed);
  EXPECT_EQ(control(900).selected, 4000);
  // Entry 4000 carries the number 4000, and 4999 - 4000 is object 999. Taking the entry's position
  // for the object would give 4000 instead.
  EXPECT_EQ(getChoiceValue(mainPanel, 900), 999);  // "Name 4000"
  dispatchSelectorPress(900);
  // The pick alone changed just the control; the dispatch carries its value into the project.
  EXPECT_EQ(projectHeader.currentObject, 999);
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

// Checks that freeing the captions also resets the list, and that the next refresh builds it again
// from the object records.
TEST_F(Pages, NewCaptionsLeaveTheObjectListOneEntryAndNoTable) {
  projectHeader.editorMode = 1;
  objectsSubPage() = 2;
  addObject(u"b");
  addObject(u"A");
  addObject(u"c");
  refresh();
  ASSERT_EQ(control(900).groupSize, 3);
  ASSERT_EQ(control(900).selected, 2);
  // As a change of language does: the captions made anew, the window
  // redrawn, then the panel.
  panels::freeControlCaptions();
  // The table, the entry count and the selection must be reset together: the old selection 2 would
  // point past a list of one entry.
  EXPECT_EQ(control(900).valueTable, nullptr);
  EXPECT_EQ(control(900).groupSize, 1);
  EXPECT_EQ(control(900).selected, 0);
  panels::buildControlCaptions();
  panels::redrawMainWindow();
  refresh();
  EXPECT_EQ(control(900).groupSize, 3);
  // The current object is kept in the project, not in the control, so the rebuilt list finds
  // object 2 again.
  EXPECT_EQ(getChoiceValue(mainPanel, 900), 2);
}

}  // namespace
}  // namespace panelstest
