// The knob table against the knobs as the value callbacks, the press
// dispatch, the step arrows and the effect blocks each describe them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/main_control_table.h"
#include "engine/undo_kinds.h"

namespace {

using Callback = RotaryValueCallback KnobCallbacks::*;
// Marks a row whose start is not a fixed number. It is compared before the start value is used, so
// -1 can never serve as a real constant start in these rows; the constant starts listed run from 0
// upwards. Only knobs 222 and 718 carry it.
constexpr int PROJECT = -1;  // a start taken from the project

// Looks a descriptor up by id and hands back a reference in every case, so the callers can read
// fields without a null test of their own. An unknown id is recorded as a failure with the id
// printed, and the caller's comparisons then run against an empty descriptor.
const KnobDescriptor& knob(int id) {
  const KnobDescriptor* k = knobDescriptorOf(id);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
  // return type cannot do. Execution therefore goes on after a null, and the fallback below is
  // needed.
  EXPECT_NE(k, nullptr) << id;
  // Static, because a reference to it leaves the function; a plain local would be gone by the time
  // the caller reads it.
  static const KnobDescriptor none{};
  return k ? *k : none;
}

// ---- the value callbacks: range, start, undo kind, label and refresh

struct CallbackRow {
  // A pointer to a member of KnobCallbacks, not a callable. It says which callback slot the knob
  // uses, and can be compared for equality without any KnobCallbacks object or handler being set
  // up.
  Callback callback;
  // Five plain ints filled by position, so two swapped numbers still compile. The order is id,
  // minimum, maximum, start, undo: knob 501 reads as range 1 to 60000, start 25, undo kind 263.
  int id, minimum, maximum, start, undo;
  KnobLabel label;
  // The id of the label that belongs to the knob, as opposed to the KnobLabel above, which many
  // knobs share. It follows no fixed distance from the knob id (501 has 1502, 505 has 1504), so it
  // is written out in each row.
  int valueLabel;
  bool refresh;
};
// Forms the pointer to member from the bare member name. A misspelt name fails to compile, so a
// row cannot refer to a callback that does not exist.
#define CB(name) &KnobCallbacks::name

// The expected values for the 87 knobs outside the effect blocks, written out by hand so that they
// do not depend on the table under test. Built on the first call and kept for the rest of the run.
// A new knob needs a row here or an entry in the effect lists, or the count at the end of the
// callback test fails.
const std::vector<CallbackRow>& callbackRows() {
  static const std::vector<CallbackRow> rows = {
      // route-point knobs
      {CB(onStopoverArrivalTimeChanged), 501, 1, 60000, 25, 263, LABEL_ARRIVAL_TIME, 1502, false},
      {CB(onStopoverPauseChanged), 505, 0, 15000, 10, 17, LABEL_TIMECODE, 1504, false},
      {CB(onStopoverAccelerationDistanceChanged), 509, 0, 100, 25, 111, LABEL_PERCENT_OR_OFF, 1992, false},
      {CB(onStopoverBrakeDistanceChanged), 513, 0, 100, 25, 112, LABEL_PERCENT_OR_OFF, 1995, false},
      {CB(onStopoverObjectSizeChanged), 522, 1, 1000, 10, 26, LABEL_PERCENT, 1523, true},
      {CB(onStopoverObjectRotationChanged), 526, 0, 359, 0, 27, LABEL_DEGREES, 1527, true},
      {CB(onStopoverObjectDistanceChanged), 529, 0, 10000, 0, 28, LABEL_HUNDREDTHS_PERCENT, 1530, true},
      {CB(onStopoverObjectAltitudeChanged), 532, 0, 10000, 0, 29, LABEL_HUNDREDTHS_PERCENT, 1532, true},
      {CB(onStopoverObjectRotationXChanged), 536, -180, 180, 0, 30, LABEL_DEGREES, 1535, true},
      {CB(onStopoverObjectRotationYChanged), 539, -180, 180, 0, 31, LABEL_DEGREES, 1537, true},
      {CB(onStopoverObjectRotationZChanged), 542, -180, 180, 0, 32, LABEL_DEGREES, 1539, true},
      {CB(onStopoverObjectFadeInTimeChanged), 801, 0, 300, 30, 36, LABEL_TIMECODE, 1802, false},
      {CB(onStopoverObjectFadeOutTimeChanged), 805, 0, 300, 30, 37, LABEL_TIMECODE, 1805, false},
      {CB(onStopoverObjectStopTimeChanged), 808, 0, 15000, 50, 38, LABEL_TIMECODE, 1807, false},
      {CB(onStopoverTextRotationChanged), 565, 0, 359, 0, 87, LABEL_DEGREES, 1568, true},
      {CB(onStopoverTextDistanceChanged), 568, 0, 10000, 0, 88, LABEL_HUNDREDTHS_PERCENT, 1569, true},
      {CB(onStopoverTextAltitudeChanged), 571, 0, 10000, 0, 89, LABEL_HUNDREDTHS_PERCENT, 1570, true},
      {CB(onStopoverTextRotationXChanged), 574, -180, 180, 0, 90, LABEL_DEGREES, 1571, true},
      {CB(onStopoverTextRotationYChanged), 577, -180, 180, 0, 91, LABEL_DEGREES, 1572, true},
      {CB(onStopoverTextRotationZChanged), 580, -180, 180, 0, 92, LABEL_DEGREES, 1573, true},
      {CB(onStopoverTextFadeInTimeChanged), 555, 0, 300, 30, 122, LABEL_TIMECODE, 1556, false},
      {CB(onStopoverTextStopTimeChanged), 562, 0, 15000, 50, 124, LABEL_TIMECODE, 1558, false},
      {CB(onStopoverTextFadeOutTimeChanged), 559, 0, 300, 30, 125, LABEL_TIMECODE, 1561, false},
      {CB(onHeadObjectSizeChanged), 617, 1, 1000, 10, 99, LABEL_PERCENT, 1613, true},
      {CB(onHeadObjectRotationChanged), 620, 0, 359, 10, 100, LABEL_DEGREES, 1615, true},
      {CB(onHeadObjectDistanceChanged), 623, 0, 10000, 10, 101, LABEL_HUNDREDTHS_PERCENT, 1617, true},
      {CB(onHeadObjectAltitudeChanged), 626, 0, 10000, 0, 102, LABEL_HUNDREDTHS_PERCENT, 1619, true},
      {CB(onHeadObjectRotationXChanged), 629, -1800, 1800, 10, 103, LABEL_DEGREES, 1621, true},
      {CB(onHeadObjectRotationYChanged), 632, -1800, 1800, 10, 104, LABEL_DEGREES, 1623, true},
      {CB(onHeadObjectRotationZChanged), 635, -1800, 1800, 10, 105, LABEL_DEGREES, 1625, true},
      {CB(onHeadObjectFadeInTimeChanged), 851, 0, 300, 30, 108, LABEL_TIMECODE, 1852, false},
      {CB(onHeadObjectFadeOutTimeChanged), 855, 0, 300, 30, 110, LABEL_TIMECODE, 1855, false},
      // free objects and free texts
      {CB(onFreeObjectSizeChanged), 904, 1, 1000, 10, 131, LABEL_PERCENT, 1904, true},
      {CB(onFreeObjectLongitudeChanged), 907, -10800, 10800, 0, 132, LABEL_LONGITUDE, 1907, true},
      {CB(onFreeObjectLatitudeChanged), 910, -5400, 5400, 0, 133, LABEL_LATITUDE, 1909, true},
      {CB(onFreeObjectAltitudeChanged), 913, 0, 10000, 0, 134, LABEL_HUNDREDTHS_PERCENT, 1911, true},
      {CB(onFreeObjectRotationXChanged), 916, -180, 180, 0, 136, LABEL_DEGREES, 1914, true},
      {CB(onFreeObjectRotationYChanged), 919, -180, 180, 0, 137, LABEL_DEGREES, 1916, true},
      {CB(onFreeObjectRotationZChanged), 922, -180, 180, 0, 138, LABEL_DEGREES, 1918, true},
      {CB(onFreeObjectFadeInTimeChanged), 933, 0, 300, 30, 159, LABEL_TIMECODE, 1926, false},
      {CB(onFreeObjectFadeOutTimeChanged), 937, 0, 300, 30, 160, LABEL_TIMECODE, 1927, false},
      {CB(onFreeObjectStopTimeChanged), 940, 0, 300, 50, 161, LABEL_TIMECODE, 1928, false},
      {CB(onFreeTextLongitudeChanged), 961, -10800, 10800, 0, 174, LABEL_LONGITUDE, 1962, true},
      {CB(onFreeTextLatitudeChanged), 964, -5400, 5400, 0, 175, LABEL_LATITUDE, 1964, true},
      {CB(onFreeTextAltitudeChanged), 967, 0, 10000, 0, 176, LABEL_HUNDREDTHS_PERCENT, 1966, true},
      {CB(onFreeTextRotationXChanged), 983, -180, 180, 0, 178, LABEL_DEGREES, 1975, true},
      {CB(onFreeTextRotationYChanged), 986, -180, 180, 0, 179, LABEL_DEGREES, 1977, true},
      {CB(onFreeTextRotationZChanged), 989, -180, 180, 0, 180, LABEL_DEGREES, 1979, true},
      {CB(onFreeTextFadeInTimeChanged), 971, 0, 300, 30, 268, LABEL_TIMECODE, 1971, false},
      {CB(onFreeTextFadeOutTimeChanged), 974, 0, 300, 30, 269, LABEL_TIMECODE, 1972, false},
      {CB(onFreeTextStopTimeChanged), 977, 0, 300, 50, 270, LABEL_TIMECODE, 1973, false},
      // camera page and view
      {CB(onCameraLongitudeChanged), 321, -10800, 10800, 0, NO_UNDO, LABEL_LONGITUDE, 1322, true},
      {CB(onCameraLatitudeChanged), 324, -5400, 5400, 0, NO_UNDO, LABEL_LATITUDE, 1324, true},
      {CB(onCameraZoomChanged), 327, 0, 4645, 1000, NO_UNDO, LABEL_CAMERA_ZOOM, 1326, true},
      {CB(onCameraAzimuthChanged), 330, -36000, 36000, 0, NO_UNDO, LABEL_TENTHS_DEGREES, 1328, true},
      {CB(onCameraPitchChanged), 333, 0, 900, 0, NO_UNDO, LABEL_TENTHS_DEGREES, 1330, true},
      {CB(onCameraHorizonChanged), 336, -900, 900, 0, NO_UNDO, LABEL_TENTHS_DEGREES, 1332, true},
      {CB(onSunTimeChanged), 339, 0, 1439, 720, 7, LABEL_SUN_TIME, 1514, true},
      {CB(onSunDayChanged), 342, 0, 364, 181, 8, LABEL_DAY_OF_YEAR, 1516, true},
      {CB(onSunYearChanged), 345, 1900, 2100, 2014, 9, LABEL_YEAR, 1518, true},
      {CB(onCameraPointAccelerationDistanceChanged), 348, 0, 100, 25, NO_UNDO, LABEL_PERCENT_OR_OFF, 1982, false},
      {CB(onCameraPointBrakeDistanceChanged), 351, 0, 100, 25, NO_UNDO, LABEL_PERCENT_OR_OFF, 1985, false},
      {CB(onCurrentFrameChanged), 354, 0, 60000, 25, NO_UNDO, LABEL_TIMECODE, 1987, true},
      {CB(onCameraPointPauseChanged), 357, 0, 15000, 10, NO_UNDO, LABEL_TIMECODE, 1989, false},
      {CB(onZoomCorrectionChanged), 753, 0, 2000, 1000, NO_UNDO, LABEL_ZOOM_CORRECTION, 1754, true},
      {CB(onStereoEyeDistanceChanged), 757, 0, 1000, 60, NO_UNDO, LABEL_MILLIMETRES, 1757, true},
      {CB(onRouteMarkerScaleChanged), 222, 1, 200, PROJECT, NO_UNDO, LABEL_PERCENT, 1200, true},
      {CB(onViewZoomChanged), 229, 0, 4645, 1000, NO_UNDO, LABEL_VIEW_ZOOM, 1201, true},
      // scene settings
      {CB(onGlobalObjectSizeChanged), 250, 1, 1000, 100, 234, LABEL_PERCENT, 1251, true},
      {CB(onGlobalImageSizeChanged), 253, 1, 1000, 100, 235, LABEL_PERCENT, 1253, true},
      {CB(onGlobalTextSizeChanged), 256, 1, 1000, 100, 236, LABEL_PERCENT, 1255, true},
      {CB(onRouteFadeoffLengthChanged), 367, 1, 100, 20, 208, LABEL_PERCENT, 1359, true},
      {CB(onDynamicShadowIntensityChanged), 669, 0, 100, 50, 275, LABEL_PERCENT, 1669, true},
      {CB(onStaticShadowDistanceChanged), 673, 0, 100, 20, 278, LABEL_PERCENT, 1672, true},
      {CB(onStaticShadowAngleChanged), 676, 0, 359, 135, 279, LABEL_DEGREES, 1674, true},
      {CB(onStaticShadowIntensityChanged), 679, 0, 100, 50, 276, LABEL_PERCENT, 1676, true},
      {CB(onCompassRosePositionXChanged), 683, 0, 100, 15, 250, LABEL_PERCENT, 1680, true},
      {CB(onCompassRosePositionYChanged), 686, 0, 100, 75, 251, LABEL_PERCENT, 1682, true},
      {CB(onCompassRoseSizeChanged), 689, 0, 100, 75, 252, LABEL_PERCENT, 1684, true},
      {CB(onCompassRoseTransparencyChanged), 692, 0, 100, 100, 253, LABEL_PERCENT, 1686, true},
      {CB(onFontSizeChanged), 718, 1, 1000, PROJECT, 216, LABEL_PERCENT, 1719, true},
      {CB(onOrientationGlobePositionXChanged), 862, 0, 100, 15, 256, LABEL_PERCENT, 1864, true},
      {CB(onOrientationGlobePositionYChanged), 865, 0, 100, 75, 257, LABEL_PERCENT, 1867, true},
      {CB(onOrientationGlobeSizeChanged), 868, 0, 100, 75, 258, LABEL_PERCENT, 1870, true},
      {CB(onStopoverLineDistanceChanged), 2505, 1, 1000, 250, 22, LABEL_TENTHS_PERCENT, 3506, true},
      {CB(onLineStyleWidthChanged), 2611, 1, 40000, 5000, NO_UNDO, LABEL_TENTHS_PERCENT, 3608, false},
      {CB(onLineStyleHeightChanged), 2614, 1, 10000, 100, NO_UNDO, LABEL_TENTHS_PERCENT, 3610, false},
  };
  return rows;
}

// The effect blocks: nine knob kinds a block, ids, labels and undo kinds
// by pattern.
struct EffectKind {
  // Both offsets are added to an owner's block number. With block 3000, offset 2 and labelOffset
  // 1003 give knob 3002 and label 4003; with block 3400, offset 44 and labelOffset 1044 give knob
  // 3444 and label 4444.
  int offset, minimum, maximum, labelOffset;
  KnobLabel label;
};
// The position in this array is the key that ties the effect lists together: undo kinds, callbacks
// and arrow offsets are all read with the same index. Reordering or inserting an entry here means
// doing the same in each of them, for every owner; otherwise a knob is checked against its
// neighbour's values.
constexpr EffectKind EFFECT_KINDS[9] = {
    {2, -200, 200, 1003, LABEL_PERCENT},  {8, -200, 200, 1006, LABEL_PERCENT},
    {10, -200, 200, 1009, LABEL_PERCENT}, {21, -200, 200, 1022, LABEL_PERCENT},
    {24, 0, 10000, 1024, LABEL_HUNDREDTHS_PERCENT}, {31, -200, 200, 1032, LABEL_PERCENT},
    {34, 0, 200, 1034, LABEL_PERCENT},    {41, -200, 200, 1042, LABEL_PERCENT},
    {44, 0, 10000, 1044, LABEL_HUNDREDTHS_PERCENT},
};
// One effect block with what cannot be computed from its number. The undo kinds have gaps that
// differ between blocks (141 is followed by 146 in block 3000, 41 by 46 and 49 by 53 in block
// 3200), so they are listed and not derived.
struct EffectOwner {
  int block;
  // Too few initialisers would compile and leave the remaining entries zero, or null pointers to
  // member in the callbacks below, so each owner has to list all nine of both.
  int undo[9];
  Callback callbacks[9];
};
// Five owners with nine knobs each, 45 in all. Both the callback test and the arrow test expand
// this list, so a block added here also has to follow the shared arrow offsets.
const std::vector<EffectOwner>& effectOwners() {
  static const std::vector<EffectOwner> owners = {
      {3000, {139, 140, 141, 146, 147, 150, 151, 153, 154},
       {CB(onFreeObjectEffectRotateXSpeedChanged), CB(onFreeObjectEffectRotateYSpeedChanged),
        CB(onFreeObjectEffectRotateZSpeedChanged), CB(onFreeObjectEffectBounceSpeedChanged),
        CB(onFreeObjectEffectBounceHeightChanged), CB(onFreeObjectEffectScaleSpeedChanged),
        CB(onFreeObjectEffectScaleRangeChanged), CB(onFreeObjectEffectMoveAroundSpeedChanged),
        CB(onFreeObjectEffectMoveAroundDistanceChanged)}},
      {3100, {181, 182, 183, 188, 189, 192, 193, 195, 196},
       {CB(onFreeTextEffectRotateXSpeedChanged), CB(onFreeTextEffectRotateYSpeedChanged),
        CB(onFreeTextEffectRotateZSpeedChanged), CB(onFreeTextEffectBounceSpeedChanged),
        CB(onFreeTextEffectBounceHeightChanged), CB(onFreeTextEffectScaleSpeedChanged),
        CB(onFreeTextEffectScaleRangeChanged), CB(onFreeTextEffectMoveAroundSpeedChanged),
        CB(onFreeTextEffectMoveAroundDistanceChanged)}},
      {3200, {39, 40, 41, 46, 47, 48, 49, 53, 54},
       {CB(onStopoverObjectEffectRotateXSpeedChanged), CB(onStopoverObjectEffectRotateYSpeedChanged),
        CB(onStopoverObjectEffectRotateZSpeedChanged), CB(onStopoverObjectEffectBounceSpeedChanged),
        CB(onStopoverObjectEffectBounceHeightChanged), CB(onStopoverObjectEffectScaleSpeedChanged),
        CB(onStopoverObjectEffectScaleRangeChanged), CB(onStopoverObjectEffectMoveAroundSpeedChanged),
        CB(onStopoverObjectEffectMoveAroundDistanceChanged)}},
      {3300, {71, 72, 73, 78, 79, 82, 83, 85, 86},
       {CB(onStopoverTextEffectRotateXSpeedChanged), CB(onStopoverTextEffectRotateYSpeedChanged),
        CB(onStopoverTextEffectRotateZSpeedChanged), CB(onStopoverTextEffectBounceSpeedChanged),
        CB(onStopoverTextEffectBounceHeightChanged), CB(onStopoverTextEffectScaleSpeedChanged),
        CB(onStopoverTextEffectScaleRangeChanged), CB(onStopoverTextEffectMoveAroundSpeedChanged),
        CB(onStopoverTextEffectMoveAroundDistanceChanged)}},
      {3400, {55, 56, 57, 62, 63, 64, 65, 69, 70},
       {CB(onHeadObjectEffectRotateXSpeedChanged), CB(onHeadObjectEffectRotateYSpeedChanged),
        CB(onHeadObjectEffectRotateZSpeedChanged), CB(onHeadObjectEffectBounceSpeedChanged),
        CB(onHeadObjectEffectBounceHeightChanged), CB(onHeadObjectEffectScaleSpeedChanged),
        CB(onHeadObjectEffectScaleRangeChanged), CB(onHeadObjectEffectMoveAroundSpeedChanged),
        CB(onHeadObjectEffectMoveAroundDistanceChanged)}},
  };
  return owners;
}

// Compares one expected row with its descriptor, field by field. The checks are non-fatal and
// print the knob id, so a single run reports every differing field of every knob instead of
// stopping at the first. Rows from the hand-written list and rows assembled from the effect blocks
// both pass through here.
void expectCallbackRow(const CallbackRow& c) {
  const KnobDescriptor& k = knob(c.id);
  EXPECT_EQ(k.callback, c.callback) << c.id;
  EXPECT_EQ(k.minimum, c.minimum) << c.id;
  EXPECT_EQ(k.maximum, c.maximum) << c.id;
  // For a project start only the absence of a constant is checked here, and startValue is not
  // compared. Which project value is meant is pinned down by the callback test for 222 and 718
  // separately.
  if (c.start == PROJECT) {
    EXPECT_NE(k.start, KNOB_START_CONSTANT) << c.id;
  } else {
    // Both fields matter: a matching startValue proves nothing if the descriptor's start kind
    // takes the number from somewhere else.
    EXPECT_EQ(k.start, KNOB_START_CONSTANT) << c.id;
    EXPECT_EQ(k.startValue, c.start) << c.id;
  }
  EXPECT_EQ(k.undoKind, c.undo) << c.id;
  EXPECT_EQ(k.label, c.label) << c.id;
  EXPECT_EQ(k.valueLabel, c.valueLabel) << c.id;
  EXPECT_EQ(k.refreshes, c.refresh) << c.id;
}

// Checks in one direction, from the expected rows to the table, and then uses the number of
// distinct ids to show that the table holds no knob the rows leave out.
TEST(KnobDescriptors, AgreeWithTheValueCallbacks) {
  std::set<int> seen;
  for (const CallbackRow& c : callbackRows()) {
    expectCallbackRow(c);
    seen.insert(c.id);
  }
  for (const EffectOwner& owner : effectOwners())
    for (int i = 0; i < 9; ++i) {
      const EffectKind& e = EFFECT_KINDS[i];
      // For block 3100 and index 3 this is 3100 + 21 = 3121, whose label is 3100 + 1022 = 4122 and
      // whose undo kind is 188.
      const int id = owner.block + e.offset;
      // The two literals are shared by all effect knobs: they start at 0 and they refresh. An
      // effect knob that differs in either would need a field of its own in EffectKind or
      // EffectOwner.
      expectCallbackRow({owner.callbacks[i], id, e.minimum, e.maximum, 0, owner.undo[i], e.label,
                         owner.block + e.labelOffset, true});
      seen.insert(id);
    }
  // A set drops repeated ids, so a row entered twice leaves the size short just as a forgotten one
  // does. The lists give 87 + 45 = 132 distinct ids.
  EXPECT_EQ(seen.size(), std::size_t(KNOB_COUNT));
  // The row check accepts any start that is not constant, so the exact source is asserted here.
  // Without these two lines, swapping the sources of 222 and 718 would go unnoticed.
  EXPECT_EQ(knob(222).start, KNOB_START_ROUTE_MARKER_SCALE);
  EXPECT_EQ(knob(718).start, KNOB_START_FONT_SLOT_SIZE);
  // Knob 229 also names a second label, 1326, which is the value label that knob 327 has in the
  // rows above.
  EXPECT_EQ(knob(229).secondValueLabel, 1326);
  // 116 record an undo step and 109 render the preview.
  int undo = 0, refresh = 0;
  // Walks the table itself and not the expected rows. The totals can be cross-checked against the
  // lists: 16 of the 132 rows have NO_UNDO, leaving 116, and 23 do not refresh, leaving 109.
  // Changing either property of a knob means updating its row and the total.
  for (const KnobDescriptor& k : knobDescriptors) undo += k.undoKind != NO_UNDO, refresh += k.refreshes;
  EXPECT_EQ(undo, 116);
  EXPECT_EQ(refresh, 109);
}

// ---- the press dispatch: 49 knobs re-apply their value on a press

TEST(KnobDescriptors, FortyNineKnobsReapplyTheirValueOnAPress) {
  struct Press {
    int id, undo, label;
  };
  // The 42 knobs whose press applies the value again. Membership does not follow from the kind of
  // knob: 620 is listed but 617 is not, and 964 is listed but 967 is not, so do not complete the
  // list by analogy.
  const Press common[] = {
      {501, 263, 1502}, {505, 17, 1504},  {509, 111, 1992}, {513, 112, 1995}, {522, 26, 1523},  {526, 27, 1527},
      {529, 28, 1530},  {532, 29, 1532},  {536, 30, 1535},  {539, 31, 1537},  {542, 32, 1539},  {565, 87, 1568},
      {568, 88, 1569},  {571, 89, 1570},  {574, 90, 1571},  {577, 91, 1572},  {580, 92, 1573},  {620, 100, 1615},
      {623, 101, 1617}, {626, 102, 1619}, {629, 103, 1621}, {632, 104, 1623}, {635, 105, 1625}, {801, 36, 1802},
      {805, 37, 1805},  {851, 108, 1852}, {855, 110, 1855}, {904, 131, 1904}, {907, 132, 1907}, {910, 133, 1909},
      {913, 134, 1911}, {916, 136, 1914}, {919, 137, 1916}, {922, 138, 1918}, {933, 159, 1926}, {937, 160, 1927},
      {961, 174, 1962}, {964, 175, 1964}, {983, 178, 1975}, {986, 179, 1977}, {989, 180, 1979}, {367, 208, 1359},
  };
  std::map<int, KnobPress> presses;
  for (const Press& p : common) {
    // The undo kind and label are stated a second time, apart from the callback rows, so a change
    // to either value has to be made in both lists.
    EXPECT_EQ(knob(p.id).undoKind, p.undo) << p.id;
    EXPECT_EQ(knob(p.id).valueLabel, p.label) << p.id;
    presses[p.id] = PRESS_REAPPLY;
  }
  // This and the next line replace entries the loop has just made, so they must come after it;
  // placed before, they would be reset to PRESS_REAPPLY. They do not add to the size of the map.
  presses[501] = PRESS_REAPPLY_RECOMPUTE_TRACKS;
  presses[367] = PRESS_REAPPLY_REFRESH;
  // From here on the assignments create new keys, seven in all: 348, 351, 222, 718, 753, 2611 and
  // 2614.
  presses[348] = presses[351] = PRESS_NEXT_CAMERA_POINT;
  presses[222] = PRESS_MARKER_SCALE;
  presses[718] = PRESS_FONT_SIZE;
  presses[753] = PRESS_ZOOM_CORRECTION;
  presses[2611] = presses[2614] = PRESS_LINE_STYLE;
  // 42 common knobs plus the seven added ones. An id repeated in the list, or a special case that
  // already stood in it, would make the map smaller than 49.
  EXPECT_EQ(presses.size(), 49u);
  // Of the seven added knobs only this one has an undo kind. The callback row gives the same field
  // as 216, so the two tests hold together only while UNDO_FONT_SIZE is 216.
  EXPECT_EQ(knob(718).undoKind, UNDO_FONT_SIZE);
  for (int id : {348, 351, 222, 753, 2611, 2614}) EXPECT_EQ(knob(id).undoKind, NO_UNDO) << id;
  for (const KnobDescriptor& k : knobDescriptors) {
    // Uses find because operator[] would insert a value-initialised entry for each knob that is
    // not in the map and compare against that, instead of against PRESS_NOTHING.
    const auto it = presses.find(k.id);
    EXPECT_EQ(k.press, it == presses.end() ? PRESS_NOTHING : it->second) << k.id;
  }
}

// ---- the step arrows

struct ArrowRow {
  // The arrow ids are spelled out because their order varies: 223 is down and 224 up for knob 222,
  // but 323 is down and 322 up for knob 321. The range and undo kind here are compared with the
  // descriptor's arrow fields, which are separate from the knob's own, so a changed range has to
  // be entered in both lists.
  int down, up, id, minimum, maximum, undo;
  KnobArrows pattern;
  bool invalidates;
  ArrowExtra extra;
};

// Gathers one expected row per knob, the fixed ones first and then those computed for the effect
// blocks, and compares them all in a single loop. The vector is not const because the effect rows
// are appended to it.
TEST(KnobDescriptors, AgreeWithTheStepArrows) {
  // Short names to keep the rows narrow; patterns used by few rows are written in full.
  constexpr KnobArrows L = ARROWS_LABEL, C = ARROWS_CALLBACK, CAM = ARROWS_CAMERA;
  constexpr ArrowExtra P = ARROW_PLAIN;
  std::vector<ArrowRow> rows = {
      // the toolbar, the camera page, the route line and the global sizes
      {223, 224, 222, 1, 200, NO_UNDO, C, false, P},
      {230, 231, 229, 0, 4645, NO_UNDO, CAM, false, P},
      {251, 252, 250, 1, 1000, 234, C, false, P},
      {254, 255, 253, 1, 1000, 235, C, false, P},
      {257, 258, 256, 1, 1000, 236, C, false, P},
      {323, 322, 321, -10800, 10800, NO_UNDO, CAM, false, P},
      {326, 325, 324, -5400, 5400, NO_UNDO, CAM, false, P},
      {329, 328, 327, 0, 4645, NO_UNDO, CAM, false, P},
      {332, 331, 330, -36000, 36000, NO_UNDO, CAM, false, P},
      {335, 334, 333, 0, 900, NO_UNDO, CAM, false, P},
      {338, 337, 336, -900, 900, NO_UNDO, CAM, false, P},
      {340, 341, 339, 0, 1439, 7, C, false, ARROW_FLARE_OFF_ON_DOWN},
      {343, 344, 342, 0, 364, 8, C, false, P},
      {346, 347, 345, 1900, 2100, 9, C, false, P},
      {349, 350, 348, 0, 100, NO_UNDO, L, false, P},
      {352, 353, 351, 0, 100, NO_UNDO, L, false, P},
      {355, 356, 354, 0, 60000, NO_UNDO, L, true, ARROW_PLAY_HEAD_LABEL},
      {358, 359, 357, 0, 15000, NO_UNDO, L, false, P},
      {368, 369, 367, 1, 100, 208, L, true, P},
      // stopover point, stopover object, stopover text
      {502, 503, 501, 1, 60000, 263, ARROWS_ARRIVAL_TIME, true, P},
      {506, 507, 505, 0, 15000, 17, L, false, P},
      {510, 511, 509, 0, 100, 111, L, false, P},
      {514, 515, 513, 0, 100, 112, L, false, P},
      {523, 524, 522, 1, 1000, 26, L, true, P},
      {527, 528, 526, 0, 359, 27, L, true, P},
      {530, 531, 529, 0, 10000, 28, L, true, P},
      {533, 534, 532, 0, 10000, 29, L, true, P},
      {537, 538, 536, -180, 180, 30, L, true, P},
      {540, 541, 539, -180, 180, 31, L, true, P},
      {543, 544, 542, -180, 180, 32, L, true, P},
      {802, 803, 801, 0, 300, 36, L, false, P},
      {806, 807, 805, 0, 300, 37, L, false, P},
      {809, 810, 808, 0, 15000, 38, L, true, P},
      {556, 557, 555, 0, 300, 122, L, true, P},
      {560, 561, 559, 0, 300, 125, L, true, P},
      {563, 564, 562, 0, 15000, 124, L, true, P},
      {566, 567, 565, 0, 359, 87, L, true, P},
      {569, 570, 568, 0, 10000, 88, L, true, P},
      {572, 573, 571, 0, 10000, 89, L, true, P},
      {575, 576, 574, -180, 180, 90, L, true, P},
      {578, 579, 577, -180, 180, 91, L, true, P},
      {581, 582, 580, -180, 180, 92, L, true, P},
      // head object
      {618, 619, 617, 1, 1000, 99, C, false, P},
      {621, 622, 620, 0, 359, 100, C, false, P},
      {624, 625, 623, 0, 10000, 101, C, false, P},
      {627, 628, 626, 0, 10000, 102, C, false, P},
      {630, 631, 629, -1800, 1800, 103, C, false, P},
      {633, 634, 632, -1800, 1800, 104, C, false, P},
      {636, 637, 635, -1800, 1800, 105, C, false, P},
      {852, 853, 851, 0, 300, 108, L, false, P},
      {856, 857, 855, 0, 300, 110, L, false, P},
      // light, shadow, orientation guide, text design, camera settings
      {670, 671, 669, 0, 100, 275, C, false, P},
      {674, 675, 673, 0, 100, 278, C, false, P},
      {677, 678, 676, 0, 359, 279, C, false, P},
      {680, 681, 679, 0, 100, 276, C, false, P},
      {685, 684, 683, 0, 100, 250, C, false, P},
      {688, 687, 686, 0, 100, 251, C, false, P},
      {691, 690, 689, 0, 100, 252, C, false, P},
      {694, 693, 692, 0, 100, 253, C, false, P},
      {864, 863, 862, 0, 100, 256, C, false, P},
      {867, 866, 865, 0, 100, 257, C, false, P},
      {870, 869, 868, 0, 100, 258, C, false, P},
      {719, 720, 718, 1, 1000, 216, C, false, P},
      {754, 755, 753, 0, 2000, NO_UNDO, C, false, ARROW_REDRAW_THUMBNAILS},
      // free objects and free texts
      {905, 906, 904, 1, 1000, 131, L, true, P},
      {908, 909, 907, -10800, 10800, 132, L, true, P},
      {911, 912, 910, -5400, 5400, 133, L, true, P},
      {914, 915, 913, 0, 10000, 134, L, true, P},
      {917, 918, 916, -180, 180, 136, L, true, P},
      {920, 921, 919, -180, 180, 137, L, true, P},
      {923, 924, 922, -180, 180, 138, L, true, P},
      {934, 935, 933, 0, 300, 159, L, false, P},
      {938, 939, 937, 0, 300, 160, L, false, P},
      {941, 942, 940, 0, 300, 161, L, false, P},
      {962, 963, 961, -10800, 10800, 174, L, true, P},
      {965, 966, 964, -5400, 5400, 175, L, true, P},
      {968, 969, 967, 0, 10000, 176, L, true, P},
      {972, 973, 971, 0, 300, 268, L, false, P},
      {975, 976, 974, 0, 300, 269, L, false, P},
      {978, 979, 977, 0, 300, 270, L, false, P},
      {984, 985, 983, -180, 180, 178, L, true, P},
      {987, 988, 986, -180, 180, 179, L, true, P},
      {990, 991, 989, -180, 180, 180, L, true, P},
      // the line art and the stopover line
      {2613, 2612, 2611, 1, 40000, NO_UNDO, ARROWS_LINE_STYLE, false, P},
      {2616, 2615, 2614, 1, 10000, NO_UNDO, ARROWS_LINE_STYLE, false, P},
      {2506, 2507, 2505, 1, 1000, 22, C, false, P},
      // the eye distance: as the other camera settings (no command of its own)
      {758, 759, 757, 0, 1000, NO_UNDO, C, false, P},
  };
  // The effect blocks' arrows lie beside their knobs by offset.
  const int arrowOffsets[9][2] = {{3, 4}, {6, 7}, {11, 12}, {22, 23}, {25, 26}, {32, 33}, {35, 36}, {42, 43}, {45, 46}};
  // Knob, down arrow and up arrow come from the same index. In block 3000, index 0 gives knob 3002
  // with arrows 3003 and 3004, while index 1 gives knob 3008 with arrows 3006 and 3007, so the
  // arrows do not always come after their knob.
  for (const EffectOwner& owner : effectOwners())
    for (int i = 0; i < 9; ++i) {
      const EffectKind& e = EFFECT_KINDS[i];
      // Effect arrows are expected to carry NO_UNDO even though the knobs themselves have an undo
      // kind, such as 139 for 3002. The agreement check below does not reach them, since their
      // pattern is not ARROWS_CALLBACK.
      rows.push_back({owner.block + arrowOffsets[i][0], owner.block + arrowOffsets[i][1], owner.block + e.offset,
                      e.minimum, e.maximum, NO_UNDO, ARROWS_EFFECT, false, P});
    }
  std::set<int> seen;
  for (const ArrowRow& a : rows) {
    const KnobDescriptor& k = knob(a.id);
    EXPECT_EQ(k.leftArrow, a.down) << a.id;
    EXPECT_EQ(k.rightArrow, a.up) << a.id;
    EXPECT_EQ(k.arrowMinimum, a.minimum) << a.id;
    EXPECT_EQ(k.arrowMaximum, a.maximum) << a.id;
    EXPECT_EQ(k.arrowUndoKind, a.undo) << a.id;
    EXPECT_EQ(k.arrows, a.pattern) << a.id;
    EXPECT_EQ(k.arrowInvalidates, a.invalidates) << a.id;
    EXPECT_EQ(k.arrowExtra, a.extra) << a.id;
    // A callback that records an undo step is handed the arrow's kind again.
    if (a.pattern == ARROWS_CALLBACK && k.undoKind != NO_UNDO) {
      // Knob 250 has 234 in both places. Knobs such as 222, which use the callback pattern but
      // record no undo step, are skipped by the condition.
      EXPECT_EQ(k.undoKind, a.undo) << a.id;
    }
    // insert reports false for an id that is already present, so a duplicate row is named here and
    // not merely noticed as a wrong total.
    EXPECT_TRUE(seen.insert(a.id).second) << a.id;
  }
  // With duplicates already reported by id, a size below KNOB_COUNT means that some knob has no
  // arrow row.
  EXPECT_EQ(seen.size(), std::size_t(KNOB_COUNT));
}

}  // namespace
