// A left press on a knob stores the value it shows once more.
#include <gtest/gtest.h>

#include "app/dispatch_test_fixture.h"
#include "engine/camera_track.h"
#include "scene/route_style.h"
#include "view/route_style_setup.h"

namespace {

using apptest::DispatchTest;

struct KnobCall {
  int id, value;
};
std::vector<KnobCall> knobCalls;

// The stopover object's size callback as the side panel has it: its undo
// step, the store and the label.
void onSize(GuiControl*, int id, int value) {
  knobCalls.push_back({id, value});
  recordUndoStep(26);
  if (RoutePoint* point = routePointAt(projectHeader.currentRoute, projectHeader.currentPoint[projectHeader.currentRoute]))
    point->stopObjectSize = std::int16_t(value);
}
void recordCall(GuiControl*, int id, int value) { knobCalls.push_back({id, value}); }

class KnobPressTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    knobCalls.clear();
    panelsHooks.knobs.onStopoverObjectSizeChanged = onSize;
    panelsHooks.knobs.onHeadObjectSizeChanged = recordCall;
    panelsHooks.knobs.onFreeObjectLongitudeChanged = recordCall;
    panelsHooks.knobs.onRouteMarkerScaleChanged = recordCall;
  }
  void TearDown() override {
    knobCalls.clear();
    DispatchTest::TearDown();
  }
};

// Pressed and let go without turning, the knob stores what it shows with one
// undo step of its kind; a second press merges into that step.
TEST_F(KnobPressTest, AnUnturnedKnobStoresItsValueWithOneUndoStep) {
  makeRoute(0, 3);
  projectHeader.currentPoint[0] = 1;
  setControlValue(522, mainPanel, 240);
  pressControl(522);
  ASSERT_EQ(knobCalls.size(), 1u);
  EXPECT_EQ(knobCalls[0].id, 522);
  EXPECT_EQ(knobCalls[0].value, 240);
  EXPECT_EQ(routePointAt(0, 1)->stopObjectSize, 240);
  ASSERT_EQ(undoCount, 1);
  EXPECT_EQ(newestUndoStep()->kind, 26);
  EXPECT_EQ(previewUpToDate, 0);
  pressControl(522);
  EXPECT_EQ(undoCount, 1) << "the second press merges";
  EXPECT_EQ(knobCalls.size(), 2u);
}

// Without the item the knob edits, and for the knobs outside the table, a
// press does nothing.
TEST_F(KnobPressTest, APressWithoutItsItemOrOutsideTheTableDoesNothing) {
  struct Case {
    int knob;
    const char* what;
  };
  projectHeader.currentObject = -1;
  for (const Case c : {Case{522, "no route point"}, Case{907, "no free object"}, Case{617, "not in the table"},
                       Case{229, "the view zoom"}}) {
    projectModified = 0;
    pressControl(c.knob);
    EXPECT_TRUE(knobCalls.empty()) << c.what;
    EXPECT_EQ(undoCount, 0) << c.what;
    EXPECT_EQ(projectModified, 0) << c.what;
  }
}

// The marker size goes to the route's markers, or the camera's on the camera
// page, without an undo step; the next camera point's settings likewise.
TEST_F(KnobPressTest, TheMarkerAndCameraPointKnobsStoreWithoutUndo) {
  setControlValue(222, mainPanel, 150);
  pressControl(222);
  EXPECT_EQ(projectHeader.routeMarkerScale, 150);
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  setControlValue(222, mainPanel, 60);
  pressControl(222);
  EXPECT_EQ(projectHeader.cameraMarkerScale, 60);
  EXPECT_EQ(projectHeader.routeMarkerScale, 150);
  EXPECT_EQ(knobCalls.size(), 2u);
  setControlValue(348, mainPanel, 30);
  setControlValue(351, mainPanel, 0);
  pressControl(348);
  pressControl(351);
  EXPECT_EQ(newCameraPointAcceleration, 30);
  EXPECT_EQ(newCameraPointBraking, 0);
  EXPECT_EQ(undoCount, 0);
  setNewCameraPointDefaults(0, 25, 25);
}

// The width and height knobs edit the part of the line style the line-art
// page shows: the body of a plain line, object 1 of a one-object line
// whatever its tab says, object 1 or 2 by the tab of a two-object line.
TEST_F(KnobPressTest, TheLineStyleKnobsEditThePartThePageShows) {
  ProjectHeader& h = projectHeader;
  struct Case {
    int kind, tab;
    LineStyleEntry* edited;
    const char* what;
  };
  const Case cases[] = {
      {0, 1, &h.lineBodyStyles[3], "a plain line: its body"},
      {1, 1, &h.lineObject1Styles[3], "one object: object 1"},
      {2, 0, &h.lineObject1Styles[3], "two objects, tab 0: object 1"},
      {2, 1, &h.lineObject2Styles[3], "two objects, tab 1: object 2"},
  };
  LineStyleEntry* const parts[] = {&h.lineBodyStyles[3], &h.lineObject1Styles[3], &h.lineObject2Styles[3]};
  selectedLine() = 3;
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    for (LineStyleEntry* e : parts) e->width = e->height = 100;
    projectHeader.routeLineKind[3] = std::int16_t(c.kind);
    projectHeader.lineStyleA[3] = std::int16_t(c.tab);
    setControlValue(2611, mainPanel, 700 + i);
    setControlValue(2614, mainPanel, 300 + i);
    pressControl(2611);
    pressControl(2614);
    for (LineStyleEntry* e : parts) {
      EXPECT_EQ(e->width, e == c.edited ? 700 + i : 100) << c.what;
      EXPECT_EQ(e->height, e == c.edited ? 300 + i : 100) << c.what;
    }
  }
  EXPECT_EQ(undoCount, 0);
}

// The picture's line style follows on the press, not while the knob turns.
TEST_F(KnobPressTest, TheLineStyleIsRebuiltOnThePress) {
  selectedLine() = 3;
  projectHeader.routeLineKind[3] = 0;
  projectHeader.lineBodyStyles[3].width = 100;
  MRV::buildRouteStyle(projectHeader, 3);
  ASSERT_NE(MRV::routeLineStyles[3], nullptr);
  setControlValue(2611, mainPanel, 4000);  // turned: the knob shows it, nothing else yet
  EXPECT_FLOAT_EQ(MRV::routeLineStyles[3]->getStyle().widthScale, 1.0f);
  pressControl(2611);
  ASSERT_NE(MRV::routeLineStyles[3], nullptr);
  EXPECT_FLOAT_EQ(MRV::routeLineStyles[3]->getStyle().widthScale, 40.0f);
  // The knob's largest width is kept in the 16 bits of the field, unsigned.
  setControlValue(2611, mainPanel, 40000);
  pressControl(2611);
  EXPECT_EQ(std::uint16_t(projectHeader.lineBodyStyles[3].width), 40000);
  EXPECT_FLOAT_EQ(MRV::routeLineStyles[3]->getStyle().widthScale, 400.0f);
  projectHeader.lineBodyStyles[3].width = 100;
  MRV::buildRouteStyle(projectHeader, 3);
}

}  // namespace
