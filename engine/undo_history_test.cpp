// The undo history: merging, the 1000-step ring, what recording and undoing
// mark, items that do not exist, the undo button on a real kit panel, the
// rebuilds that reach beyond the records, and scene handles kept in steps.
#include "engine/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/point_editing.h"
#include "engine/testkit/undo_fixture.h"
#include "engine/undo_kinds.h"
#include "gui/gui_test_fixture.h"

using namespace enginetest;
using namespace undotest;

namespace {

class UndoHistoryTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    calls.clear();
    fillDocument(3);
    clearUndoHistory();
    projectModified = 0;
  }
  static std::vector<std::string> calls;
};
std::vector<std::string> UndoHistoryTest::calls;

RoutePoint& currentPoint() { return *routePoints[CURRENT_ROUTE][CURRENT_POINT]; }

// ---------------------------------------------------------------- merging

TEST_F(UndoHistoryTest, AKnobDraggedOnOneItemGivesOneStepWithTheValueFromBefore) {
  const std::int32_t before = currentPoint().stopFrames;
  for (int value : {10, 20, 30}) {
    recordUndoStep(UNDO_POINT_STOP_FRAMES);
    currentPoint().stopFrames = value;
  }
  EXPECT_EQ(undoCount, 1);
  undoLastStep();
  EXPECT_EQ(currentPoint().stopFrames, before);
  EXPECT_EQ(undoCount, 0);
}

// The same knob on another item: a step each, and each undo makes its own
// item current again.
TEST_F(UndoHistoryTest, TheSameKnobOnAnotherItemGivesASecondStep) {
  struct Case {
    int kind;
    void (*chooseSecond)();
    void (*change)(int value);
    int (*value)();
    int (*current)();  // which item is current
  };
  const Case cases[] = {
      // point 3 of route 1, then point 3 of route 2
      {UNDO_POINT_STOP_FRAMES, [] { projectHeader.currentRoute = 2; },
       [](int v) { routePoints[projectHeader.currentRoute][3]->stopFrames = v; },
       [] { return int(routePoints[projectHeader.currentRoute][3]->stopFrames); },
       [] { return int(projectHeader.currentRoute); }},
      // two font slots
      {UNDO_FONT_SIZE, [] { projectHeader.currentFontSlot = 7; },
       [](int v) { projectHeader.fontSlots[projectHeader.currentFontSlot].size = std::int16_t(v); },
       [] { return int(projectHeader.fontSlots[projectHeader.currentFontSlot].size); },
       [] { return int(projectHeader.currentFontSlot); }},
      // the sun year at two camera points
      {UNDO_CAMERA_POINT_YEAR, [] { projectHeader.currentPoint[CAMERA_SLOT] = 3; }, [](int v) { sunYear = v; },
       [] { return sunYear; }, [] { return int(projectHeader.currentPoint[CAMERA_SLOT]); }},
      // two free objects
      {UNDO_OBJECT_SIZE, [] { projectHeader.currentObject = 4; },
       [](int v) { objectRecords[projectHeader.currentObject].size = std::int16_t(v); },
       [] { return int(objectRecords[projectHeader.currentObject].size); },
       [] { return int(projectHeader.currentObject); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fillDocument(unsigned(c.kind));
    clearUndoHistory();
    projectHeader.currentPoint[CURRENT_ROUTE] = 3;
    projectHeader.currentPoint[2] = 3;
    const int firstItem = c.current(), firstValue = c.value();
    recordUndoStep(c.kind);
    c.change(111);
    c.chooseSecond();
    const int secondItem = c.current(), secondValue = c.value();
    recordUndoStep(c.kind);
    c.change(222);
    ASSERT_EQ(undoCount, 2);
    undoLastStep();
    EXPECT_EQ(c.current(), secondItem);
    EXPECT_EQ(c.value(), secondValue);
    undoLastStep();
    EXPECT_EQ(c.current(), firstItem);
    EXPECT_EQ(c.value(), firstValue);
  }
}

// ---------------------------------------------------------------- the ring

TEST_F(UndoHistoryTest, AThousandAndOneEditsKeepTheLastThousand) {
  RoutePoint& point = currentPoint();
  point.lineColor = 0;
  for (std::uint32_t value = 1; value <= 1001; ++value) {
    recordUndoStep(UNDO_POINT_LINE_COLOR);  // never merges
    point.lineColor = value;
  }
  EXPECT_EQ(undoCount, UNDO_HISTORY_STEPS);
  while (undoCount > 0) undoLastStep();
  EXPECT_EQ(point.lineColor, 1u);  // the first edit can no longer be undone
}

TEST_F(UndoHistoryTest, AFullHistoryLosesItsOldestStepAlsoWhenTheEditKeepsNothing) {
  for (int kind : {int(UNDO_POINT_STOP_FRAMES), int(UNDO_STOP_ARRIVAL_TIME), 5}) {
    SCOPED_TRACE(kind);
    clearUndoHistory();
    for (int i = 0; i < UNDO_HISTORY_STEPS; ++i) recordUndoStep(i % 2 ? UNDO_POINT_STOP_FRAMES : UNDO_POINT_LINE_COLOR);
    ASSERT_EQ(undoCount, UNDO_HISTORY_STEPS);
    recordUndoStep(kind);  // merges with the newest step, keeps nothing, or has no row
    EXPECT_EQ(undoCount, UNDO_HISTORY_STEPS - 1);
  }
}

// ---------------------------------------------------------------- what is marked

TEST_F(UndoHistoryTest, RecordingMarksModifiedAndOnlyKindsAboveTenMarkTheThumbnailsStale) {
  struct Case {
    int kind;
    bool stale, step;
  };
  const Case cases[] = {{3, false, true},   {4, false, true},  {6, false, true},    {7, false, true},
                        {8, false, true},   {9, false, true},  {5, false, false},   {11, true, true},
                        {17, true, true},   {120, true, false}, {263, true, false}, {279, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    clearUndoHistory();
    projectModified = 0;
    projectHeader.thumbnailsStale = 0;
    recordUndoStep(c.kind);
    EXPECT_EQ(projectModified, 1);
    EXPECT_EQ(projectHeader.thumbnailsStale, c.stale ? 1 : 0);
    EXPECT_EQ(undoCount, c.step ? 1 : 0);
    if (!c.step) continue;
    projectModified = 0;
    projectHeader.thumbnailsStale = 0;
    undoLastStep();
    EXPECT_EQ(projectModified, 1);  // also when it gives back the saved state
    EXPECT_EQ(projectHeader.thumbnailsStale, c.stale ? 1 : 0);
  }
}

// ---------------------------------------------------------------- items

TEST_F(UndoHistoryTest, AnEditOfAnItemThatDoesNotExistKeepsNoStep) {
  struct Case {
    const char* what;
    int kind;
    void (*make)();
  };
  const Case cases[] = {
      {"no current object", UNDO_OBJECT_SIZE, [] { projectHeader.currentObject = -1; }},
      {"object past the count", UNDO_OBJECT_SIZE, [] { projectHeader.currentObject = OBJECTS; }},
      {"no current text", UNDO_TEXT_FADE_IN, [] { projectHeader.currentText = -1; }},
      {"point past the count", UNDO_POINT_STOP_FRAMES, [] { projectHeader.currentPoint[CURRENT_ROUTE] = 4; }},
      {"point without a record",
       UNDO_POINT_STOP_FRAMES,
       [] {
         freeRoutePoint(routePoints[CURRENT_ROUTE][CURRENT_POINT]);
         routePoints[CURRENT_ROUTE][CURRENT_POINT] = nullptr;
       }},
      {"camera point past the count", UNDO_CAMERA_VALUES_PASTED, [] { projectHeader.currentPoint[CAMERA_SLOT] = -1; }},
      {"font slot outside the ten", UNDO_FONT_SIZE, [] { projectHeader.currentFontSlot = 10; }},
      {"deleting a route's only point", UNDO_POINT_DELETED,
       [] {
         for (Track& track : routeSlots[CURRENT_ROUTE].tracks) track.keyCount = 1;
         projectHeader.currentPoint[CURRENT_ROUTE] = 0;
       }},
  };
  static int buttonCalls;
  engineHooks.setUndoButtonEnabled = [](int, int) { ++buttonCalls; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fillDocument(5);
    clearUndoHistory();
    projectModified = 0;
    projectHeader.thumbnailsStale = 0;
    buttonCalls = 0;
    c.make();
    recordUndoStep(c.kind);
    EXPECT_EQ(undoCount, 0);
    EXPECT_EQ(projectModified, 1);
    EXPECT_EQ(projectHeader.thumbnailsStale, c.kind > 10 ? 1 : 0);
    EXPECT_EQ(buttonCalls, 1);
  }
}

// Camera points are rebuilt without a step in the automatic camera modes, so a
// step may name one that has gone: it is dropped with nothing restored.
TEST_F(UndoHistoryTest, AStepWhoseItemHasGoneIsDroppedWithNothingRestored) {
  projectHeader.currentPoint[CAMERA_SLOT] = 3;
  recordUndoStep(UNDO_CAMERA_VALUES_PASTED);
  TrackKey& pasted = routeSlots[CAMERA_SLOT].tracks[TRACK_CAMERA_LONGITUDE].keys[3];
  pasted.value = 19.99;
  recordUndoStep(UNDO_OBJECT_SIZE);
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 2;
  projectHeader.objectCount = CURRENT_OBJECT;
  const DocumentCopy before = copyDocument();
  undoLastStep();
  undoLastStep();
  EXPECT_EQ(undoCount, 0);
  expectSameDocument(before, copyDocument(), "dropped steps");
  EXPECT_EQ(pasted.value, 19.99);
}

// The sun knobs turn the scene's date, which a camera point takes only when
// the camera is stored: undo gives back the value the knob turned, with or
// without camera points, makes the camera point current again while it
// exists and leaves every point's own date alone. Turned again after the
// undo, the knob records a new step that undoes the same way.
TEST_F(UndoHistoryTest, SunKnobStepsGiveBackTheDateTheKnobTurned) {
  struct Knob {
    int kind;
    int* value;
    int first, second;  // two values of a drag, inside the knob's range
  };
  const Knob knobs[] = {{UNDO_CAMERA_POINT_TIME_OF_DAY, &sunTimeOfDay, 75, 1439},
                        {UNDO_CAMERA_POINT_DAY_OF_YEAR, &sunDayOfYear, 0, 364},
                        {UNDO_CAMERA_POINT_YEAR, &sunYear, 1900, 2100}};
  for (const bool cameraPoints : {true, false})
    for (const Knob& k : knobs) {
      SCOPED_TRACE(std::to_string(k.kind) + (cameraPoints ? " with camera points" : " without camera points"));
      fillDocument(unsigned(k.kind));
      clearUndoHistory();
      if (!cameraPoints)
        for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 0;
      const int before = *k.value;
      const DocumentCopy start = copyDocument();

      recordUndoStep(k.kind);  // a drag: one step
      *k.value = k.first;
      recordUndoStep(k.kind);
      *k.value = k.second;
      ASSERT_EQ(undoCount, 1);
      undoLastStep();
      EXPECT_EQ(*k.value, before);

      recordUndoStep(k.kind);
      *k.value = k.first;
      projectHeader.currentPoint[CAMERA_SLOT] = 1;  // another camera point chosen
      ASSERT_EQ(undoCount, 1);
      undoLastStep();
      EXPECT_EQ(*k.value, before);
      EXPECT_EQ(undoCount, 0);

      DocumentCopy expected = start;
      applyExpectedPage(expected.header, *partRow(k.kind));
      expected.header.currentPoint[CAMERA_SLOT] = cameraPoints ? CURRENT_CAMERA_POINT : 1;
      expectSameDocument(expected, copyDocument(), "after the undo");
    }
}

// A route's only point cannot be deleted: undoing its addition keeps it.
TEST_F(UndoHistoryTest, UndoingTheAdditionOfARoutesOnlyPointKeepsIt) {
  for (Track& track : routeSlots[CURRENT_ROUTE].tracks) track.keyCount = 1;
  projectHeader.currentPoint[CURRENT_ROUTE] = 0;
  static int removedControlPoints;
  removedControlPoints = 0;
  engineHooks.removeControlPoint = [](int, int) { ++removedControlPoints; };
  recordUndoStep(UNDO_POINT_ADDED);
  ASSERT_EQ(undoCount, 1);
  undoLastStep();
  EXPECT_EQ(undoCount, 0);
  EXPECT_EQ(slotPointCount(CURRENT_ROUTE), 1);
  EXPECT_NE(routePoints[CURRENT_ROUTE][0], nullptr);
  EXPECT_EQ(removedControlPoints, 0);
}

TEST_F(UndoHistoryTest, AReinsertedObjectNeedsRoomInTheTable) {
  recordUndoStep(UNDO_OBJECT_DELETED);
  projectHeader.objectCount = MAX_OBJECTS;
  const DocumentCopy before = copyDocument();
  undoLastStep();
  DocumentCopy expected = before;
  expected.header.editorMode = 1;  // only the page
  expected.header.objectsTarget = 2;
  expectSameDocument(expected, copyDocument(), "full object table");
}

// ---------------------------------------------------------------- rebuilds

TEST_F(UndoHistoryTest, SettingsWhoseUndoReachesTheView) {
  engineHooks.removeMapLayers = [] { calls.push_back("remove layers"); };
  engineHooks.buildMapLayers = [] { calls.push_back("build layers"); };
  engineHooks.removeNavigationGlobe = [] { calls.push_back("remove globe"); };

  // The course kind marks every route's curve out of date.
  std::fill(std::begin(routeCurveValid), std::end(routeCurveValid), 1);
  recordUndoStep(UNDO_ROUTE_COURSE_KIND);
  undoLastStep();
  EXPECT_EQ(std::count(std::begin(routeCurveValid), std::end(routeCurveValid), 0), ROUTE_COUNT);

  // The sun reflection drops every thumbnail and builds the map layers again.
  for (int i : {0, 7}) storeThumbnail(i, static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES)));
  recordUndoStep(UNDO_SUN_REFLECTION);
  undoLastStep();
  EXPECT_EQ(countThumbnails(), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"remove layers", "build layers"}));

  // The navigation globe goes only when the value undo writes back differs.
  for (int kind : {int(UNDO_NAVIGATION_GLOBE), int(UNDO_NAVIGATION_GLOBE_MARKER)}) {
    std::int16_t& field =
        kind == UNDO_NAVIGATION_GLOBE ? projectHeader.navigationGlobeOn : projectHeader.navigationGlobeMarker;
    field = 2;
    for (int changed : {2, 3}) {
      calls.clear();
      recordUndoStep(kind);
      field = std::int16_t(changed);
      undoLastStep();
      EXPECT_EQ(field, 2);
      EXPECT_EQ(calls.size(), changed == 2 ? 0u : 1u) << kind;
    }
  }
}

TEST_F(UndoHistoryTest, GlobalSizesAreKeptAsDoublesAndWrittenBackAsWholeNumbers) {
  for (std::int32_t value : {100, -7, 2147483647, -2147483647 - 1}) {
    projectHeader.imageSizePercent = value;
    recordUndoStep(UNDO_IMAGE_SIZE_PERCENT);
    EXPECT_EQ(newestUndoStep()->savedDouble, double(value));
    projectHeader.imageSizePercent = 5;
    undoLastStep();
    EXPECT_EQ(projectHeader.imageSizePercent, value);
  }
}

// The camera values pasted are those of the current camera point: undo
// gives them back to it and drops its thumbnail, not route 1's.
TEST_F(UndoHistoryTest, PastedCameraValuesGoBackToTheCameraPointAndDropItsThumbnail) {
  projectHeader.editorMode = 3;
  projectHeader.currentRoute = 0;
  projectHeader.currentPoint[0] = 1;
  projectHeader.currentPoint[CAMERA_SLOT] = 3;
  for (int i : {1, 3}) storeThumbnail(i, static_cast<std::uint8_t*>(alignedAlloc(THUMBNAIL_BYTES)));
  const DocumentCopy before = copyDocument();
  copyCameraValues();
  pastePointSettings();
  ASSERT_EQ(undoCount, 1);
  ASSERT_NE(thumbnails[3], nullptr);
  undoLastStep();
  expectSameDocument(before, copyDocument(), "camera values");
  EXPECT_EQ(thumbnails[3], nullptr);
}

// ---------------------------------------------------------------- handles

TEST_F(UndoHistoryTest, AReleasedHandleNeverNamesTheObjectThatTakesItsPlace) {
  SceneHandle first = attachSceneObject(makeFakeObject());
  const SceneHandle kept = first;
  releaseSceneObject(first);
  MRV::Object* newer = makeFakeObject();
  const SceneHandle second = attachSceneObject(newer);
  EXPECT_NE(second, kept);
  EXPECT_EQ(sceneObjectOf(kept), nullptr);
  EXPECT_EQ(detachSceneObject(kept), nullptr);
  EXPECT_EQ(sceneObjectOf(second), newer);
  SceneHandle copy = second;
  releaseSceneObject(copy);
}

// A deleted object's step keeps its handle; a new object then takes the
// table entry. Undo must neither give the re-inserted record the new object
// nor take it from the record that owns it.
TEST_F(UndoHistoryTest, UndoAcrossADeleteAndANewObjectKeepsEachObjectWithItsRecord) {
  ProjectHeader& h = projectHeader;
  objectRecords[CURRENT_OBJECT].sceneObject = attachSceneObject(makeFakeObject());
  const SceneHandle deletedHandle = objectRecords[CURRENT_OBJECT].sceneObject;
  recordUndoStep(UNDO_OBJECT_DELETED);
  releaseSceneObject(objectRecords[CURRENT_OBJECT].sceneObject);
  std::memmove(&objectRecords[CURRENT_OBJECT], &objectRecords[CURRENT_OBJECT + 1],
               sizeof(ObjectRecord) * (OBJECTS - CURRENT_OBJECT - 1));
  h.objectCount = OBJECTS - 1;
  MRV::Object* newer = makeFakeObject();  // appended, in the entry the deleted object left
  objectRecords[OBJECTS - 1].sceneObject = attachSceneObject(newer);
  h.objectCount = OBJECTS;
  undoLastStep();
  ASSERT_EQ(h.objectCount, OBJECTS + 1);
  EXPECT_EQ(objectRecords[CURRENT_OBJECT].sceneObject, 0u);  // no loader: nothing could be made
  EXPECT_EQ(sceneObjectOf(objectRecords[OBJECTS].sceneObject), newer);
  EXPECT_EQ(sceneObjectOf(deletedHandle), nullptr);
  EXPECT_EQ(liveSceneHandleCount(), 1);
  EXPECT_EQ(deletedObjects.size(), 1u);
}

// ---------------------------------------------------------------- the button

class UndoButtonTest : public HeadlessKit {
 protected:
  static constexpr int UNDO_BUTTON = 464;
  void SetUp() override {
    HeadlessKit::SetUp();
    engineHooks = EngineHooks{};
    engineHooks.setUndoButtonEnabled = [](int enabled, int redraw) {
      setControlDisabled(mainPanel, UNDO_BUTTON, enabled ? 0 : 1);
      if (redraw && guiHost.drawControl)
        guiHost.drawControl(findControl(mainPanel, UNDO_BUTTON), mainWindow, mainPanel->controls);
    };
    newDocument();
    fillDocument(4);
    addButton(panel, 10, 10, 24, 24, UNDO_BUTTON, nullptr, nullptr, nullptr, nullptr);
    setControlDisabled(panel, UNDO_BUTTON, 1);
  }
  void TearDown() override {
    newDocument();
    engineHooks = EngineHooks{};
    HeadlessKit::TearDown();
  }
  bool disabled() { return (control(findControl(panel, UNDO_BUTTON)).flags & FLAG_DISABLED) != 0; }
};

TEST_F(UndoButtonTest, TheButtonFollowsTheHistory) {
  undoLastStep();  // nothing to undo
  EXPECT_TRUE(disabled());
  recordUndoStep(UNDO_STOP_ARRIVAL_TIME);  // keeps nothing
  EXPECT_TRUE(disabled());
  recordUndoStep(UNDO_POINT_LINE_COLOR);
  EXPECT_FALSE(disabled());
  undoLastStep();
  EXPECT_TRUE(disabled());
}

}  // namespace
