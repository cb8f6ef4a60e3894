/*
 * Checks the document operations by running them on the engine's global document and reading the
 * results back from the same globals. Header and point defaults are read by numeric byte offset,
 * so a field that moves or changes width fails even when code using its name still compiles. The
 * route tests fill slots through makeRoute, whose values encode track and point, which shows where
 * each copied or swapped value came from. Ownership is followed through fake scene objects and the
 * deletedObjects log, and engine hooks are replaced by small recorders.
 */
#include "engine/document_ops.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/testkit/engine_test_env.h"

using namespace enginetest;

namespace {

// Copies the bytes out instead of casting the pointer, so the read is valid whatever the alignment
// or declared type at that offset. T must have the width of the stored field, since a wider type
// would take in its neighbour.
template <typename T>
T at(const void* record, std::size_t offset) {
  T v;
  std::memcpy(&v, static_cast<const std::uint8_t*>(record) + offset, sizeof v);
  return v;
}

// Reads up to the first zero character, so the field must be terminated within the record.
std::u16string textAt(const void* record, std::size_t offset) {
  return std::u16string(reinterpret_cast<const char16_t*>(static_cast<const std::uint8_t*>(record) + offset));
}

// Adds no state of its own. The first test reads projectHeader without any setup, so the base
// fixture has to leave a document with its defaults in place.
class DocumentOpsTest : public EngineTest {};

TEST_F(DocumentOpsTest, NewProjectHeaderHoldsTheDefaultsAtTheirOffsets) {
  const ProjectHeader* h = &projectHeader;
  struct I32 { std::size_t offset; std::int32_t value; };
  const I32 ints[] = {{0, 0x4D504E35}, {4, 1280}, {12, 0}, {28, 1920}, {32, 1080}, {104, 0}, {116, 5000},
                      {120, 20}, {124, -1}, {128, std::int32_t(0xFF646464)}, {136, std::int32_t(0xFF808080)},
                      {140, 1}, {2400, 1}, {2420, 300}, {2428, std::int32_t(0xFFFF0000)}, {2436, 20},
                      {3340, std::int32_t(0xFF000000)}, {3440, 1}, {3448, std::int32_t(0xFF000000)},
                      {3460, 100}, {3464, 100}, {3468, 100}, {3532, 5000}, {3536, 7000}, {12824, 500},
                      {12832, 60}};
  // The offset is streamed into the message because the line number alone would not tell which row
  // failed.
  for (const I32& c : ints) EXPECT_EQ(at<std::int32_t>(h, c.offset), c.value) << c.offset;
  struct I16 { std::size_t offset; std::int16_t value; };
  const I16 shorts[] = {{154, 1}, {178, -1}, {180, 0}, {182, -1}, {184, 50}, {188, 50}, {216, 50}, {512, 25},
                        {514, 50}, {516, 25}, {2408, 1}, {2418, 1}, {2432, 1}, {2434, 135}, {3338, 1000},
                        {3346, 2}, {3348, 2}, {3350, 2}, {3352, 2014}, {3354, 1}, {3386, 15}, {3388, 77},
                        {3390, 75}, {3392, 100}, {3400, 85}, {3406, 100}, {3416, -1}, {3420, -1}, {3422, 0},
                        {3428, 3484}, {3434, 1161}, {3512, 64}, {3514, 64}, {3518, 720}, {3520, 181},
                        {12836, 0}, {12858 + 2 * 5, 1}, {12858 + 2 * 9, 2}};
  for (const I16& c : shorts) EXPECT_EQ(at<std::int16_t>(h, c.offset), c.value) << c.offset;
  EXPECT_EQ(at<double>(h, 16), 25.0);
  EXPECT_EQ(at<double>(h, 3312), 1.0);
  EXPECT_EQ(at<double>(h, 3328), 80.0);
  EXPECT_EQ(at<double>(h, 3472), 50.0);
  EXPECT_EQ(at<double>(h, 3480), 10.0);
  EXPECT_EQ(at<double>(h, 3488), 10000000.0);
  EXPECT_EQ(at<std::uint8_t>(h, 108), 1);
  EXPECT_EQ(at<std::uint8_t>(h, 2404), 1);
  EXPECT_EQ(at<std::uint8_t>(h, 2406), 4);
  // Font slots of 188 bytes from 520.
  const char16_t* fonts[] = {u"arial.ttf", u"tahoma.ttf", u"times.ttf", u"verdana.ttf", u"pala.ttf", u""};
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(textAt(h, 520 + 188 * slot), fonts[slot]);
  // Slot 9 starts at 520 + 9 * 188 = 2212 and ends at 2400, exactly where the next integer checked
  // above lies, so a change in slot size would shift both.
  EXPECT_EQ(at<std::int16_t>(h, 520 + 188 * 9 + 184), 280);
  EXPECT_EQ(at<std::uint32_t>(h, 520 + 160), 0xFFE0E0E0u);
  EXPECT_EQ(at<std::uint32_t>(h, 520 + 168), 0x80000000u);
  EXPECT_EQ(at<std::int16_t>(h, 520 + 174), 135);
  // Map layers of 1160 bytes from 3544.
  EXPECT_EQ(textAt(h, 3544 + 4), u"SelmaroSat");
  EXPECT_EQ(textAt(h, 3544 + 68), u"JPG");
  EXPECT_EQ(at<double>(h, 3544 + 1128), 65536.0);
  EXPECT_EQ(at<std::int32_t>(h, 3544 + 1148), 7);
  EXPECT_EQ(at<std::int32_t>(h, 3544 + 4 * 1160), 3);
  EXPECT_EQ(textAt(h, 3544 + 4 * 1160 + 4), u"Boundaries");
  EXPECT_EQ(at<std::int32_t>(h, 3544 + 4 * 1160 + 1148), 6);
  EXPECT_EQ(textAt(h, 3544 + 7 * 1160 + 68), u"TIF");
  // Layer 7 starts at 3544 + 7 * 1160 = 11664 and ends at 12824, the offset of the value 500
  // checked above.
  EXPECT_EQ(at<std::int32_t>(h, 3544 + 7 * 1160 + 1152), 32);
  EXPECT_EQ(textAt(h, 3544 + 1160 + 4), u"");
}

// Three tables follow each other from 12878, each with ten routes of six 16-bit values. One table
// takes 10 * 12 = 120 bytes, which gives the starts 12998 and 13118. Route 8 thus has its first
// object style at 12998 + 96 = 13094.
TEST_F(DocumentOpsTest, DefaultLineStylesFollowTheRouteTable) {
  const ProjectHeader* h = &projectHeader;
  struct Case { int route; std::int16_t body[6], object1[6], object2[6]; };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 100, 100}, {0, 0, 2, 0, 100, 100}, {1, 0, 2, 0, 100, 100}},
      {5, {0, 0, 0, 0, 100, 100}, {2, 0, 2, 0, 100, 100}, {6, 0, 2, 0, 100, 100}},
      {8, {3, 0, 2, 0, 100, 100}, {17, 0, 2, 0, 100, 100}, {9, 0, 2, 0, 100, 100}},
      {9, {4, 0, 2, 0, 100, 100}, {12, 0, 2, 0, 100, 100}, {6, 0, 2, 0, 100, 100}},
  };
  for (const Case& c : cases)
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(at<std::int16_t>(h, 12878 + 12 * c.route + 2 * k), c.body[k]) << c.route;
      EXPECT_EQ(at<std::int16_t>(h, 12998 + 12 * c.route + 2 * k), c.object1[k]) << c.route;
      EXPECT_EQ(at<std::int16_t>(h, 13118 + 12 * c.route + 2 * k), c.object2[k]) << c.route;
    }
}

TEST_F(DocumentOpsTest, DefaultPointHoldsItsSettingsAtTheirOffsets) {
  // Has to be set before the reset, because the clipboard record takes its time from the header at
  // that moment; 615 is then expected at offset 2194.
  projectHeader.defaultTimeOfDay = 615;
  resetPointClipboardAndTracks();
  const RoutePoint* p = &pointClipboard;
  EXPECT_EQ(at<std::uint32_t>(p, 16), 0xFFFFFF00u);
  EXPECT_EQ(at<std::int16_t>(p, 48), 50);
  EXPECT_EQ(at<std::uint16_t>(p, 360), 25);
  EXPECT_EQ(at<std::uint16_t>(p, 364), 50);
  EXPECT_EQ(at<std::int16_t>(p, 912), 1);
  EXPECT_EQ(at<std::uint16_t>(p, 2158), 25);
  EXPECT_EQ(at<std::int32_t>(p, 2188), 25);
  EXPECT_EQ(at<std::int16_t>(p, 2192), 0);
  EXPECT_EQ(at<std::int16_t>(p, 2194), 615);
  EXPECT_EQ(at<std::int16_t>(p, 2196), 181);
  EXPECT_EQ(at<std::uint32_t>(p, 2296), 0xFFFF0000u);
}

// A route of count points with a head object, a stopover object and a text
// each, its keys at 1000 route units a point and value 10 x track + point.
void makeRoute(int slot, int count) {
  for (int i = 0; i < count; ++i) {
    RoutePoint* p = allocRoutePoint();
    setDefaultPoint(*p);
    p->pointId = 10 * slot + i;
    // Only point 1 differs in type, so a test can see whether the type moved with a point or
    // stayed at its index.
    p->type = i == 1 ? 1 : 0;
    p->headObjectKind = 1;
    p->stopObjectKind = 2;
    p->stopTextOn = 1;
    p->stopObjectSize = std::int16_t(100 + i);
    u16copy(p->stopTextLines[0], 41, i == 0 ? u"Start" : u"Later");
    p->stopTextFontSlot = std::int16_t(i % 5);
    p->headObject = attachSceneObject(makeFakeObject());
    p->stopObject = attachSceneObject(makeFakeObject());
    p->stopText = attachSceneObject(makeFakeObject());
    routePoints[slot][i] = p;
    // Track 5 of point 1 gets 51 and track 5 of point 2 gets 52, so a value names its origin.
    for (int t = 0; t < TRACK_COUNT; ++t) routeSlots[slot].tracks[t].keys[i] = {1000.0 * i, 10.0 * t + i, 0, 0};
  }
  // slotPointCount takes the number of points from the key count, so the records alone would not
  // make the slot count as filled.
  for (Track& track : routeSlots[slot].tracks) track.keyCount = count;
  if (slot >= ROUTE_COUNT) return;  // camera points have no route object
  // Stands in as a non-null pointer, which is enough for the slot to count as an existing route in
  // these tests.
  routeObjects[slot] = reinterpret_cast<MRV::Itinerary*>(&fakeObjectPool[4000 + slot]);
  projectHeader.routeEnabled[slot] = 1;
}

TEST_F(DocumentOpsTest, PastedSettingsNeverShareObjectsAndKeepPositionAndId) {
  makeRoute(0, 3);
  projectHeader.currentPoint[0] = 1;
  routePoints[0][1]->cornerPoint = 1;
  copyPointSettings();
  // The clipboard must not keep handles: an object held by both the clipboard and a point could be
  // deleted twice.
  EXPECT_EQ(pointClipboard.headObject, 0u);
  EXPECT_EQ(pointClipboard.stopObject, 0u);
  EXPECT_EQ(pointClipboard.stopText, 0u);
  EXPECT_EQ(pointClipboard.stopTextLines[0][0], 0);
  EXPECT_EQ(clipboardHoldsCamera, 0);

  // Both pointers are fetched before the paste, which deletes the target's old object and replaces
  // its handle.
  MRV::Object* copiedHead = sceneObjectOf(routePoints[0][1]->headObject);
  MRV::Object* oldHead = sceneObjectOf(routePoints[0][2]->headObject);
  auto* pixels = static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES));
  storeThumbnail(2, pixels);
  projectHeader.currentPoint[0] = 2;
  pastePointSettings();
  const RoutePoint& pasted = *routePoints[0][2];
  EXPECT_EQ(pasted.pointId, 2);
  EXPECT_EQ(pasted.stopObjectSize, 101);
  EXPECT_EQ(pasted.headFadeInEffect, 0);  // the last point
  EXPECT_EQ(pasted.headFadeInFrames, 25);
  EXPECT_EQ(pasted.stopText, 0u);
  EXPECT_NE(pasted.headObject, 0u);
  EXPECT_NE(sceneObjectOf(pasted.headObject), copiedHead);
  EXPECT_NE(std::find(deletedObjects.begin(), deletedObjects.end(), oldHead), deletedObjects.end());
  EXPECT_EQ(deletedObjects.size(), 3u);  // head, stopover object and text of the target
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].time, 2000.0);
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].value, 2.0);  // position stays
  EXPECT_EQ(routeSlots[0].tracks[0].keys[2].type, 1);     // corner key
  // 10 * 5 + 1 comes from the copied point; the target's own value was 52. The time beside it
  // stays that of the target.
  EXPECT_EQ(routeSlots[0].tracks[5].keys[2].value, 51.0);  // settings from the copied point
  EXPECT_EQ(routeSlots[0].tracks[5].keys[2].time, 2000.0);
  // The stored picture shows the point before the paste, so it has to go.
  EXPECT_EQ(thumbnails[2], nullptr);
  EXPECT_EQ(projectModified, 1);
  // Releasing both points deletes each object once.
  deletedObjects.clear();
  releaseRouteSceneObjects(0);
  // Sorting puts equal pointers side by side, so adjacent_find reaches the end only if no object
  // was deleted twice.
  std::vector<MRV::Object*> sorted = deletedObjects;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

TEST_F(DocumentOpsTest, CameraValuesCopyAndPasteOnlyOnTheCameraPage) {
  makeRoute(CAMERA_SLOT, 2);
  for (int k = 0; k < 6; ++k) cameraValues[k] = 1.5 + k;
  copyCameraValues();
  EXPECT_EQ(clipboardHoldsCamera, 0);  // not on the camera page
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  copyCameraValues();
  EXPECT_EQ(clipboardHoldsCamera, 1);
  EXPECT_EQ(clipboardKeys[4].type, 3);
  EXPECT_EQ(clipboardKeys[5].type, 0);
  projectHeader.currentPoint[CAMERA_SLOT] = 1;
  pastePointSettings();
  // Track t takes camera value t - 2: track 2 gets 1.5 and track 7 gets 6.5. The key time stays at
  // 1000, that of the target point.
  for (int t = 2; t <= 7; ++t) {
    EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[t].keys[1].value, 1.5 + (t - 2));
    EXPECT_EQ(routeSlots[CAMERA_SLOT].tracks[t].keys[1].time, 1000.0);
  }
}

TEST_F(DocumentOpsTest, CopyRouteWithoutPartsCopiesLineAndTimingOnly) {
  makeRoute(0, 3);
  // Static, so that a lambda without captures can reach it; it is reset below because a static
  // keeps its value if the test is repeated in one process.
  static int routesMade = 0;
  routesMade = 0;
  engineHooks.createRouteObject = [](int slot) {
    ++routesMade;
    routeObjects[slot] = reinterpret_cast<MRV::Itinerary*>(&fakeObjectPool[4000 + slot]);
  };
  // Taken after makeRoute, so the objects of the source route are not counted against the copy.
  const int madeBefore = fakeObjectsMade;
  ASSERT_EQ(copyRoute(0, 4, 0, 0, 0, 0), 0);
  EXPECT_EQ(fakeObjectsMade, madeBefore);
  EXPECT_EQ(routesMade, 1);
  EXPECT_EQ(projectHeader.routeEnabled[4], 1);
  EXPECT_EQ(slotPointCount(4), 3);
  for (int i = 0; i < 3; ++i) {
    const RoutePoint& p = *routePoints[4][i];
    EXPECT_NE(&p, routePoints[0][i]);
    EXPECT_EQ(p.headObjectKind, 0);
    EXPECT_EQ(p.stopObjectKind, 0);
    EXPECT_EQ(p.stopTextOn, 0);
    // The OR is zero only when all three handles are zero.
    EXPECT_EQ(p.headObject | p.stopObject | p.stopText, 0u);
    EXPECT_EQ(p.stopObjectSize, 100 + i);
    for (int t = 0; t < TRACK_COUNT; ++t)
      EXPECT_EQ(std::memcmp(&routeSlots[4].tracks[t].keys[i], &routeSlots[0].tracks[t].keys[i], 24), 0);
  }
  EXPECT_EQ(copyRoute(0, 4, 0, 1, 1, 1), -1);  // the target is in use
  EXPECT_EQ(copyRoute(2, 5, 0, 1, 1, 1), -1);  // no source route
}

TEST_F(DocumentOpsTest, CopyRouteWithPartsMakesObjectsOfItsOwnAndMoveDeletesTheSource) {
  makeRoute(1, 2);
  static int deletedRoute = -1;
  // Records which route was current instead of deleting it. copyRoute must therefore select the
  // source before the call, and the source points remain readable for the comparisons below.
  engineHooks.deleteCurrentRoute = [] { deletedRoute = projectHeader.currentRoute; };
  // Neither source nor target, so the final check shows that the selection was restored.
  projectHeader.currentRoute = 7;
  ASSERT_EQ(copyRoute(1, 3, 1, 1, 1, 1), 0);
  for (int i = 0; i < 2; ++i) {
    const RoutePoint& p = *routePoints[3][i];
    EXPECT_NE(sceneObjectOf(p.headObject), nullptr);
    EXPECT_NE(sceneObjectOf(p.headObject), sceneObjectOf(routePoints[1][i]->headObject));
    EXPECT_NE(p.stopText, routePoints[1][i]->stopText);
  }
  EXPECT_EQ(deletedRoute, 1);
  EXPECT_EQ(projectHeader.currentRoute, 7);
}

TEST_F(DocumentOpsTest, InvertRouteReversesPositionsAndSwapsParts) {
  struct Case { const char* name; int count; int keepObjects; int keepTexts; };
  // An odd count has a middle point that pairs with itself, an even count has none, and a single
  // point has nothing to swap.
  const Case cases[] = {{"one point", 1, 0, 0}, {"odd count", 3, 0, 0}, {"even, keep objects", 4, 1, 0},
                        {"even, keep texts", 4, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case fills slot 2 anew, so the points of the previous case must be gone first.
    newDocument();
    makeRoute(2, c.count);
    projectHeader.currentRoute = 2;
    projectHeader.currentPoint[2] = c.count - 1;
    static int rebuilt = -1;
    rebuilt = -1;
    engineHooks.rebuildControlPoints = [](int slot, int) { rebuilt = slot; };
    // The clipboard is user data that an inversion must leave untouched, byte for byte.
    const RoutePoint clipboardBefore = pointClipboard;
    invertRoute(c.keepObjects, c.keepTexts);
    EXPECT_EQ(rebuilt, 2);
    EXPECT_EQ(projectHeader.currentPoint[2], 0);
    EXPECT_EQ(std::memcmp(&clipboardBefore, &pointClipboard, sizeof pointClipboard), 0);
    for (int i = 0; i < c.count; ++i) {
      const int from = c.count - 1 - i;
      // With three points, key 0 now holds time 2000 and key 2 holds 0. The times stay in this
      // descending order here because the rebuild hook only records its slot.
      EXPECT_EQ(routeSlots[2].tracks[0].keys[i].time, 1000.0 * from);
      EXPECT_EQ(routeSlots[2].tracks[1].keys[i].value, 10.0 + from);
      EXPECT_EQ(routeSlots[2].tracks[2].keys[i].value, 20.0 + i);  // other tracks stay
      const RoutePoint& p = *routePoints[2][i];
      // With four points, index 0 shows 103 when objects travel and 100 when they are kept. The
      // point id goes with the objects, the font slot with the texts.
      EXPECT_EQ(p.stopObjectSize, 100 + (c.keepObjects ? i : from));
      EXPECT_EQ(p.pointId, 20 + (c.keepObjects ? i : from));
      EXPECT_EQ(p.stopTextFontSlot, (c.keepTexts ? i : from) % 5);
      // Only the four-point cases can reveal a moved type: with three points, index 1 is its own
      // partner.
      EXPECT_EQ(p.type, i == 1 ? 1 : 0);  // the point's own settings stay
    }
  }
}

TEST_F(DocumentOpsTest, ReleasingTheDocumentDeletesEveryObjectOnce) {
  makeRoute(0, 2);
  objectRecords[0].sceneObject = attachSceneObject(makeFakeObject());
  textRecords[3].sceneText = attachSceneObject(makeFakeObject());
  projectHeader.extraObject = attachSceneObject(makeFakeObject());
  static int highlightsCleared = 0;
  engineHooks.clearHighlights = [] { ++highlightsCleared; };
  releaseAllSceneObjects();
  // Two points with three objects each, plus one object record, one text record and the extra
  // object, make nine.
  EXPECT_EQ(deletedObjects.size(), 2u * 3 + 3);
  EXPECT_EQ(liveSceneHandleCount(), 0);
  EXPECT_EQ(highlightsCleared, 1);
  // The point record outlives its objects, and its cleared handle keeps a later release from
  // finding them again.
  EXPECT_EQ(routePoints[0][0]->headObject, 0u);
}

TEST_F(DocumentOpsTest, HandlesFromOutsideTheTableFindNoObject) {
  EXPECT_EQ(sceneObjectOf(0), nullptr);
  EXPECT_EQ(sceneObjectOf(0xFFFFFFFFu), nullptr);
  SceneHandle stale = attachSceneObject(makeFakeObject());
  releaseSceneObject(stale);
  // The release also zeroes the caller's handle, so it takes it by reference.
  EXPECT_EQ(stale, 0u);
  SceneHandle bogus = 12345;
  releaseSceneObject(bogus);  // nothing to delete
  EXPECT_EQ(deletedObjects.size(), 1u);
}

// Records of a few routes, written full, given back and taken again: each
// comes zeroed, on 32 bytes at least, and no two share a byte.
TEST_F(DocumentOpsTest, PointRecordsComeZeroedAlignedAndApartAlsoWhenTakenAgain) {
  static const RoutePoint zero{};
  // The second round shows that returned memory, left full of 0xA5, is cleared before it is handed
  // out again.
  for (int round = 0; round < 2; ++round) {
    std::vector<RoutePoint*> points;
    for (int i = 0; i < 6000; ++i) {
      RoutePoint* p = allocRoutePoint();
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 32, 0u);
      ASSERT_EQ(std::memcmp(p, &zero, sizeof zero), 0) << "round " << round << ", record " << i;
      // Filling the whole record also exposes an overlap, since a later record sharing bytes with
      // it would not arrive zeroed.
      std::memset(p, 0xA5, sizeof *p);
      points.push_back(p);
    }
    std::vector<RoutePoint*> sorted = points;
    std::sort(sorted.begin(), sorted.end());
    // In sorted order, comparing neighbours is enough: if each starts at least one record size
    // after the one before, no pair overlaps.
    for (std::size_t k = 1; k < sorted.size(); ++k)
      ASSERT_GE(reinterpret_cast<char*>(sorted[k]) - reinterpret_cast<char*>(sorted[k - 1]),
                std::ptrdiff_t(sizeof(RoutePoint)));
    for (RoutePoint* p : points) freeRoutePoint(p);
  }
  freeRoutePoint(nullptr);
}

}  // namespace
