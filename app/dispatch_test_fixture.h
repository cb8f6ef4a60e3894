#pragma once
// The started program for the tests of the main window's press, release,
// key and character handling: real route objects (made for a scene host
// without a view), controls clicked and keys typed through the window
// system's queue, and the calls of the players and of the side panels
// recorded.
#include <string>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/command_dispatch.h"
#include "app/editor_state.h"
#include "app/page_state.h"
#include "app/player_bar.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/route_object_binding.h"
#include "engine/undo_history.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

namespace apptest {

// What the stand-ins of the players and of the side panels were asked.
struct DispatchCalls {
  std::vector<int> shownPlayerFrames;
  std::vector<int> playerFlags;
  std::vector<int> previewPlayerRuns;
  int sidePanelRefreshes = 0;
};
inline DispatchCalls calls;

class DispatchTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    for (int i = 0; i < 20; ++i) mainLoopPass();
    loopState = MainLoopState{};
    calls = DispatchCalls{};
    keptRouteHooks_ = routeObjectHooks;
    installRouteObjectBinding(&host_, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
    exportHooks.showPlayerFrame = [](int frame, int flag) {
      // as the player does: a frame outside the animation shows frame 0
      const int total = totalFrameCount();
      playerFrame = frame < 0 || frame >= total ? 0 : frame;
      calls.shownPlayerFrames.push_back(frame);
      calls.playerFlags.push_back(flag);
    };
    exportHooks.runPreviewPlayer = [](int range) {
      calls.previewPlayerRuns.push_back(range);
      return 0;
    };
    panelsHooks.refreshSidePanel = [] { ++calls.sidePanelRefreshes; };
    playerFrame = playerRangeStart = playerRangeEnd = 0;
    nextPointIsBase() = endPointsOn() = 0;
    nextPointSmooth() = 1;
    resetEditorState();
    clearUndoHistory();
    for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = 0;
  }
  void TearDown() override {
    for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
      delete routeObjects[slot];
      routeObjects[slot] = nullptr;
    }
    freeAllRoutePoints();
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
      for (Track& track : routeSlots[slot].tracks) track.keyCount = 0;
    routeObjectHooks = keptRouteHooks_;
    playerFrame = playerRangeStart = playerRangeEnd = 0;
    nextPointIsBase() = endPointsOn() = 0;
    nextPointSmooth() = 1;
    resetEditorState();
    clearUndoHistory();
    calls = DispatchCalls{};
    ShellTest::TearDown();
  }

  // A route in slot of count points one degree apart along 47 degrees
  // north, its route object made; the slot becomes current.
  MRV::Itinerary* makeRoute(int slot, int count) {
    projectHeader.currentRoute = slot;
    MRV::Itinerary* route = createRouteWithStart(8.0, 47.0);
    for (int i = 1; i < count; ++i) {
      appendRouteWaypoint(0, 8.0 + i, 47.0);
      route->addControlPoint(47.0, 8.0 + i, i == count - 1 ? MARKER_END : MARKER_WAYPOINT, 1.0f);
    }
    recomputeAllTracks();
    return route;
  }
  // Camera points in slot 10: only their keys (a static camera needs no more).
  void makeCameraPoints(int count) {
    for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = count;
  }

  // Shows the control and clicks its middle; the passes run until the
  // release was handled.
  void click(int id) {
    const int index = findControl(mainPanel, id);
    ASSERT_GE(index, 0) << id;
    setControlVisible(mainPanel, id, 1);
    setControlDisabled(mainPanel, id, 0);
    const GuiControl& c = mainPanel->controls[index];
    const int x = c.x + c.width / 2, y = c.y + c.height / 2;
    // The controls are made where their pages' layout will move them from:
    // those made later over the same place are put aside for the click.
    std::vector<int> covering;
    for (int i = index + 1; i < mainPanel->count; ++i) {
      GuiControl& other = mainPanel->controls[i];
      if (other.visible && x >= other.x && x < other.x + other.width && y >= other.y && y < other.y + other.height) {
        covering.push_back(i);
        other.visible = 0;
      }
    }
    headless->postMouse(mainWindow->hwnd, PM_LEFT_DOWN, x, y);
    headless->postMouse(mainWindow->hwnd, PM_LEFT_UP, x, y);
    drain();
    for (int i : covering) mainPanel->controls[i].visible = 1;
  }
  // A key pressed (virtual key) or a character typed, handled.
  void pressKey(int virtualKey) {
    headless->postKey(mainWindow->hwnd, virtualKey);
    drain();
  }
  void type(char16_t character) {
    headless->postChar(mainWindow->hwnd, character);
    drain();
  }
  void drain() {
    for (int i = 0; i < 40 && !headless->scriptEmpty(); ++i) mainLoopPass();
    mainLoopPass();
  }
  // The press of a control as the main loop hands it on.
  void pressControl(int id) {
    GuiEvent event;
    event.code = EVENT_LEFT_PRESS;
    event.control = findControl(mainPanel, id);
    ASSERT_GE(event.control, 0) << id;
    const GuiControl& c = mainPanel->controls[event.control];
    event.mouseX = c.x + 1;
    event.mouseY = c.y + 1;
    dispatchLeftPress(event);
  }
  int checked(int id) { return getControlChecked(mainPanel, id); }

  testkit::GlobeTestHost host_;
  RouteObjectHooks keptRouteHooks_;
};

}  // namespace apptest
