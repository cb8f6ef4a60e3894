// The left press in the preview on a rendered globe: route points picked and
// armed for dragging, points put into the line or appended, and the camera
// page's press, with the places of the points taken from the view itself.
#include <gtest/gtest.h>

#include <cmath>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/editor_state.h"
#include "app/main_layout.h"
#include "app/page_state.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/route_curve.h"
#include "engine/route_line.h"
#include "engine/route_object_binding.h"
#include "engine/route_timing.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "engine/undo_history.h"
#include "engine/scene_handles.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "view/scene_manager_test_window.h"

namespace {

// Where the preview lies in the main window.
constexpr int PREVIEW_X = 100, PREVIEW_Y = 50, WIDTH = 480, HEIGHT = 360;
// Markers some pixels wide at the camera's range, as the evaluation sizes them.
constexpr double MARKER_SCALE = 800.0;

class GlPreviewPicking : public viewtest::GlobeViewWindow {
 protected:
  void SetUp() override {
    openView(WIDTH, HEIGHT);
    if (!viewOpen()) return;
    sceneManager = manager.get();
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    setProjectDefaults();
    clearUndoHistory();
    clearDragState();
    resetEditorState();
    endPointsOn() = nextPointIsBase() = 0;
    mainLayout = MainLayout{};
    mainLayout.previewX = PREVIEW_X;
    mainLayout.previewY = PREVIEW_Y;
    mainLayout.previewWidth = WIDTH;
    mainLayout.previewHeight = HEIGHT;
    keptRoutes_ = routeObjectHooks;
    keptTracks_ = trackViewHooks;
    keptEngine_ = engineHooks;
    installRouteObjectBinding(manager.get(), std::string(MAREVIA_DATA_ROOT) + "/gfx/");
    routeObjectHooks.addToScene = addRouteToView;
    routeObjectHooks.highlightRouteObject = highlightRouteObject;
    trackViewHooks.latLongHeightToXYZ = viewLatLongHeightToXYZ;
    trackViewHooks.xyzToLatLongHeight = viewXyzToLatLongHeight;
    trackViewHooks.pickLatLon = viewPickLatLon;
    trackViewHooks.latLonToWindow = viewLatLonToWindow;
    trackViewHooks.computeEyeDistance = viewEyeFacing;
    engineHooks.updateRouteLineRange = showRouteLineAt;
    projectHeader.frameCount = 200;
    setCameraViewpoint({47.0, 10.0, 900000.0, 0.0, 0.0, 0.0});
  }
  void TearDown() override {
    if (viewOpen()) {
      for (MRV::Itinerary*& route : routeObjects) {
        if (route) manager->removeSceneObject(route);
        route = nullptr;
      }
      freeAllRoutePoints();
      resetPointClipboardAndTracks();
      setProjectDefaults();
      clearUndoHistory();
      clearDragState();
      endPointsOn() = 0;
      mainLayout = MainLayout{};
      currentFrame = 0;
      routeObjectHooks = keptRoutes_;
      trackViewHooks = keptTracks_;
      engineHooks = keptEngine_;
      cameraFlight = CameraFlight{};
      sceneManager = nullptr;
    }
    GlobeViewWindow::TearDown();
  }

  // A route of count points from 8 to 12 degrees east along 47 north.
  MRV::Itinerary* makeRoute(int slot, int count, double latitude = 47.0) {
    projectHeader.currentRoute = slot;
    MRV::Itinerary* route = createRouteWithStart(8.0, latitude);
    for (int i = 1; i < count; ++i) {
      const double longitude = 8.0 + 4.0 * i / (count - 1);
      appendRouteWaypoint(0, longitude, latitude);
      route->addControlPoint(latitude, longitude, i == count - 1 ? MARKER_END : MARKER_WAYPOINT, 1.0f);
    }
    recomputeAllTracks();
    route->setScale(MARKER_SCALE);
    showRouteLineAt(slot, 0.0, ROUTE_UNITS_END);
    highlightRouteObject(route);
    return route;
  }

  // The press (and its release) at a place on the globe, as the main window
  // gets it.
  void clickAt(double latitude, double longitude) {
    GuiEvent event = pressAt(latitude, longitude);
    event.code = EVENT_LEFT_RELEASE;
    dispatchLeftRelease(event);
  }
  GuiEvent pressAt(double latitude, double longitude) {
    manager->renderFrame(nullptr, 0, 0, 0, 0, false);
    double wx = 0, wy = 0;
    EXPECT_TRUE(viewLatLonToWindow(latitude, longitude, 0.0, &wx, &wy));
    GuiEvent event;
    event.code = EVENT_LEFT_PRESS;
    event.mouseX = PREVIEW_X + int(wx);
    event.mouseY = PREVIEW_Y + HEIGHT - 1 - int(wy);
    dispatchLeftPress(event);
    return event;
  }
  void clickPoint(int slot, int index) {
    const Track* tracks = routeSlots[slot].tracks;
    clickAt(tracks[TRACK_LATITUDE].keys[index].value, tracks[TRACK_LONGITUDE].keys[index].value);
  }
  // A place on the route's line at a route position.
  void clickLine(int slot, int position) {
    double latitude = 0, longitude = 0;
    ASSERT_TRUE(routeCurveSample(slot, position, &latitude, &longitude));
    clickAt(latitude, longitude);
  }
  // The line alone under the mouse.
  static void hideMarkers(MRV::Itinerary& route) {
    route.setControlPointsVisible(false);
    route.setPickable(false);
  }
  double keyTime(int slot, int index) { return routeSlots[slot].tracks[TRACK_LONGITUDE].keys[index].time; }

  RouteObjectHooks keptRoutes_;
  TrackViewHooks keptTracks_;
  EngineHooks keptEngine_;
};

// A press on a point of the current route makes it current and arms its
// drag, also when it was current already; the first move of the drag then
// takes its undo step.
TEST_F(GlPreviewPicking, APointOfTheCurrentRouteIsPickedAndArmed) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute(0, 4);
  settle();
  for (int round = 0; round < 2; ++round) {
    clickPoint(0, 2);
    EXPECT_EQ(projectHeader.currentPoint[0], 2) << round;
    EXPECT_EQ(pickedPointIndex, 2) << round;
    EXPECT_EQ(route->getSelectedControlPoint(), 2) << round;
  }
  EXPECT_EQ(slotPointCount(0), 4);
  // Armed by the press, until the release.
  manager->renderFrame(nullptr, 0, 0, 0, 0, false);
  double wx = 0, wy = 0;
  ASSERT_TRUE(viewLatLonToWindow(47.0, 8.0 + 4.0 / 3.0, 0.0, &wx, &wy));
  GuiEvent press;
  press.code = EVENT_LEFT_PRESS;
  press.mouseX = PREVIEW_X + int(wx);
  press.mouseY = PREVIEW_Y + HEIGHT - 1 - int(wy);
  dispatchLeftPress(press);
  EXPECT_EQ(projectHeader.currentPoint[0], 1);
  EXPECT_EQ(pointDragArmed, 1);
  EXPECT_EQ(leftDragActive, 1);
  EXPECT_TRUE(takeDragUndoPending());
  EXPECT_FALSE(takeDragUndoPending()) << "once a drag";
  press.code = EVENT_LEFT_RELEASE;
  dispatchLeftRelease(press);
  EXPECT_EQ(pointDragArmed, 0);
  EXPECT_EQ(leftDragActive, 0);
}

// A point of another route is not picked: the current route stays and the
// press turns the globe.
TEST_F(GlPreviewPicking, APointOfAnotherRouteTurnsTheGlobe) {
  if (!viewOpen()) return;
  makeRoute(1, 3, 46.0);
  makeRoute(0, 3, 48.0);
  // Its markers shown and pickable as well, as though both routes were.
  routeObjects[1]->setControlPointsVisible(true);
  routeObjects[1]->setPickable(true);
  settle();
  projectHeader.currentPoint[0] = 0;
  double wx = 0, wy = 0;
  manager->renderFrame(nullptr, 0, 0, 0, 0, false);
  ASSERT_TRUE(viewLatLonToWindow(46.0, 10.0, 0.0, &wx, &wy));
  int index = -1;
  ASSERT_EQ(manager->viewInput->pickControlPoint(int(wx), int(wy), &index), routeObjects[1]) << "route 1 is hit";
  clickPoint(1, 1);
  EXPECT_EQ(projectHeader.currentRoute, 0);
  EXPECT_EQ(projectHeader.currentPoint[0], 0);
  EXPECT_EQ(pickedPointIndex, -1);
  EXPECT_EQ(slotPointCount(0), 3);
  EXPECT_EQ(slotPointCount(1), 3);
}

// On the camera page a press never picks points: it records the camera's
// undo step and turns the camera.
TEST_F(GlPreviewPicking, TheCameraPageNeverPicksPoints) {
  if (!viewOpen()) return;
  makeRoute(0, 3);
  settle();
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  projectHeader.currentPoint[0] = 0;
  clickPoint(0, 1);
  EXPECT_EQ(projectHeader.currentPoint[0], 0);
  EXPECT_EQ(pickedPointIndex, -1);
  ASSERT_NE(newestUndoStep(), nullptr);
  EXPECT_EQ(newestUndoStep()->kind, 3);
}

// A press on the line between points 2 and 3 puts a new point 3 there and
// moves the play head to its key.
TEST_F(GlPreviewPicking, APressOnTheLinePutsAPointIntoIt) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute(0, 5);
  hideMarkers(*route);
  settle();
  const int between = int((keyTime(0, 2) + keyTime(0, 3)) / 2);
  clickLine(0, between);
  ASSERT_EQ(slotPointCount(0), 6);
  EXPECT_EQ(route->getControlPointCount(), 6u);
  EXPECT_EQ(projectHeader.currentPoint[0], 3);
  EXPECT_EQ(pickedPointIndex, 3);
  EXPECT_EQ(route->getSelectedControlPoint(), 3);
  EXPECT_EQ(route->getControlPointIcon(3), int(MARKER_WAYPOINT));
  EXPECT_EQ(currentFrame, int(200 * keyTime(0, 3) / ROUTE_UNITS_END));
  ASSERT_NE(newestUndoStep(), nullptr);
  EXPECT_EQ(newestUndoStep()->kind, 13);
}

// Beside the line a press appends a point only to a route of one point, or
// with the end-point toggle on.
TEST_F(GlPreviewPicking, APressBesideTheLineAppendsOnlyWhenItMay) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute(0, 1);
  settle();
  clickAt(46.0, 9.0);
  ASSERT_EQ(slotPointCount(0), 2);
  EXPECT_NEAR(routeSlots[0].tracks[TRACK_LATITUDE].keys[1].value, 46.0, 0.05);
  EXPECT_NEAR(routeSlots[0].tracks[TRACK_LONGITUDE].keys[1].value, 9.0, 0.05);
  EXPECT_EQ(route->getControlPointCount(), 2u);
  EXPECT_EQ(route->getControlPointIcon(1), int(MARKER_END));
  EXPECT_EQ(projectHeader.currentPoint[0], 1);
  clickAt(47.5, 11.5);
  EXPECT_EQ(slotPointCount(0), 2) << "two points: the globe turns";
  endPointsOn() = 1;
  clickAt(47.5, 11.5);
  ASSERT_EQ(slotPointCount(0), 3);
  EXPECT_EQ(route->getControlPointIcon(1), int(MARKER_WAYPOINT)) << "the old end";
  EXPECT_EQ(route->getControlPointIcon(2), int(MARKER_END));
}

// A full route keeps its points: a press on its line changes nothing.
TEST_F(GlPreviewPicking, AFullRouteTakesNoPointFromItsLine) {
  if (!viewOpen()) return;
  MRV::Itinerary* route = makeRoute(0, MAX_POINTS);
  hideMarkers(*route);
  settle();
  projectHeader.currentPoint[0] = 7;
  double latitude = 0, longitude = 0, wx = 0, wy = 0;
  ASSERT_TRUE(routeCurveSample(0, 10001, &latitude, &longitude));
  manager->renderFrame(nullptr, 0, 0, 0, 0, false);
  ASSERT_TRUE(viewLatLonToWindow(latitude, longitude, 0.0, &wx, &wy));
  ASSERT_GE(pickRouteSample(int(wx), int(wy)), 0) << "the line is under the mouse";
  clickLine(0, 10001);
  EXPECT_EQ(slotPointCount(0), MAX_POINTS);
  EXPECT_EQ(route->getControlPointCount(), unsigned(MAX_POINTS));
  EXPECT_EQ(projectHeader.currentPoint[0], 7);
  EXPECT_EQ(undoCount, 0);
}

// A picture on the globe, 40 km across.
MRV::Image* pictureAt(MRV::SceneManager& view, double latitude, double longitude) {
  static unsigned char white[2 * 2 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                           255, 255, 255, 255, 255, 255, 255, 255};
  MRV::Image* picture = createImage(&view, u"");
  if (!picture) return nullptr;
  picture->setPixels(white, 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
  picture->setLatitude(latitude);
  picture->setLongitude(longitude);
  picture->setScale(20000);
  view.addSceneObject(picture);
  return picture;
}

// A free object is picked only on the free-object page, a free text only on
// the free-text page; the pick makes it current and takes its undo step.
TEST_F(GlPreviewPicking, FreeItemsArePickedOnlyOnTheirOwnPages) {
  if (!viewOpen()) return;
  MRV::Image* object = pictureAt(*manager, 47.0, 9.0);
  MRV::Image* text = pictureAt(*manager, 47.0, 11.0);
  ASSERT_TRUE(object && text);
  projectHeader.objectCount = projectHeader.textCount = 1;
  objectRecords[0].sceneObject = attachSceneObject(object);
  textRecords[0].sceneText = attachSceneObject(text);
  settle();
  struct Case {
    int mode, objectsPage, textsPage;
    bool onText;
    int kind, undo;
  };
  const Case cases[] = {
      {1, 2, 0, false, PICKED_FREE_OBJECT, 135}, {1, 0, 0, false, 0, 0}, {1, 2, 0, true, 0, 0},
      {2, 0, 1, true, PICKED_FREE_TEXT, 177},    {2, 0, 0, true, 0, 0},  {2, 0, 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    clearUndoHistory();
    projectHeader.currentObject = projectHeader.currentText = -1;
    manager->viewInput->selectedObject = nullptr;
    projectHeader.editorMode = std::int16_t(c.mode);
    objectsSubPage() = std::int16_t(c.objectsPage);
    textsSubPage() = std::int16_t(c.textsPage);
    GuiEvent event = c.onText ? pressAt(47.0, 11.0) : pressAt(47.0, 9.0);
    MRV::Object* wanted = c.kind == 0 ? nullptr : c.onText ? static_cast<MRV::Object*>(text) : object;
    EXPECT_EQ(draggedItemKind, c.kind) << c.mode << " " << c.onText;
    EXPECT_EQ(draggedObject, wanted) << c.mode << " " << c.onText;
    EXPECT_EQ(manager->viewInput->selectedObject, wanted) << c.mode << " " << c.onText;
    EXPECT_EQ(undoCount, c.undo ? 1 : 0) << c.mode << " " << c.onText;
    if (c.undo) { EXPECT_EQ(newestUndoStep()->kind, c.undo); }
    if (c.kind == PICKED_FREE_OBJECT) { EXPECT_EQ(projectHeader.currentObject, 0); }
    if (c.kind == PICKED_FREE_TEXT) { EXPECT_EQ(projectHeader.currentText, 0); }
    event.code = EVENT_LEFT_RELEASE;
    dispatchLeftRelease(event);
    EXPECT_EQ(draggedObject, nullptr);
  }
  manager->viewInput->selectedObject = nullptr;
  detachSceneObject(objectRecords[0].sceneObject);
  detachSceneObject(textRecords[0].sceneText);
  objectRecords[0] = ObjectRecord{};
  textRecords[0] = TextRecord{};
}

}  // namespace
