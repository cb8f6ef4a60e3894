#pragma once
// The started program for the tests of the button commands: the headless
// shell of app_test_fixture.h with the program running, real route objects
// on a small test globe, scripted places and dialogs, and steps run at the
// timer ticks of a dialog that draws (the project settings).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app_test_fixture.h"
#include "app/command_table.h"
#include "app/shell_dialogs.h"
#include "engine/point_editing.h"
#include "engine/route_object_binding.h"
#include "engine/undo_history.h"
#include "gui/gui_dialog.h"
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

namespace apptest {

// A place the scripted place search gives.
struct ScriptedPlace {
  double longitude = 0, latitude = 0;
  std::u16string name;
  int withText = 0;
};

class CommandTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    clearDocument();  // whatever a test before left in the tables
    ASSERT_EQ(startProgram(), EXIT_STATUS_OK);
    keptRouteHooks_ = routeObjectHooks;
    installRouteObjectBinding(&host_, std::string(MAREVIA_DATA_ROOT) + "/gfx/");
    routeObjectHooks.addToScene = nullptr;
    // as the program's wiring has them
    engineHooks.createRouteObject = createRouteObject;
    engineHooks.rebuildControlPoints = rebuildRouteControlPoints;
    places().clear();
    mapsHooks.showPlaceSearch = [](int, int, int, int* option) -> const PlaceRecord* {
      if (places().empty()) return nullptr;
      current() = places().front();
      places().pop_front();
      if (option) *option = current().withText;
      return reinterpret_cast<const PlaceRecord*>(&current());
    };
    mapsHooks.describePlace = [](const PlaceRecord* p, const char16_t** name, double* longitude, double* latitude) {
      const auto* place = reinterpret_cast<const ScriptedPlace*>(p);
      *longitude = place->longitude;
      *latitude = place->latitude;
      *name = place->name.c_str();
      return true;
    };
    steps().clear();
    guiHost.renderPreviewFrame = [] {
      if (steps().empty()) {
        // A script that ran out leaves the dialog by Cancel, never hangs.
        if (const GuiDialog* d = topDialog(); d && d->panel) clickId(101);
        return;
      }
      auto step = steps().front();
      steps().pop_front();
      step();
    };
  }

  void TearDown() override {
    steps().clear();
    shellDialogs = defaultShellDialogs();
    ShellTest::TearDown();  // the program released, its routes with it
    routeObjectHooks = keptRouteHooks_;
    clearDocument();
  }

  // No points, tracks, clipboard, undo steps or changes.
  static void clearDocument() {
    freeAllRoutePoints();
    resetPointClipboardAndTracks();
    clipboardHoldsCamera = 0;
    clearUndoHistory();
    setProjectDefaults();
    projectModified = 0;
  }

  static std::deque<ScriptedPlace>& places() {
    static std::deque<ScriptedPlace> queue;
    return queue;
  }
  static ScriptedPlace& current() {
    static ScriptedPlace place;
    return place;
  }
  using Step = std::function<void()>;
  static std::deque<Step>& steps() {
    static std::deque<Step> queue;
    return queue;
  }
  void script(std::vector<Step> list) { steps().assign(list.begin(), list.end()); }

  static const GuiControl* dialogControl(int id) {
    const GuiDialog* d = topDialog();
    if (!d || !d->panel) return nullptr;
    const int index = findControl(d->panel, id);
    return index < 0 ? nullptr : &d->panel->controls[index];
  }
  static void click(int x, int y) {
    headless->postMouse(mainWindow->hwnd, PM_LEFT_DOWN, x, y);
    headless->postMouse(mainWindow->hwnd, PM_LEFT_UP, x, y);
  }
  static void clickId(int id) {
    if (const GuiControl* c = dialogControl(id)) click(c->x + c->width / 2, c->y + c->height / 2);
  }
  static Step clickStep(int id) {
    return [id] { clickId(id); };
  }
  // Clicks into a text field, clears it, types and presses Return (or
  // leaves the editing to whatever the script does next).
  static Step typeStep(int id, const std::u16string& text, bool pressReturn = true) {
    return [id, text, pressReturn] {
      const GuiControl* c = dialogControl(id);
      if (!c) return;
      click(c->x + c->width - 2, c->y + c->height / 2);
      headless->postKey(mainWindow->hwnd, VK_END);
      for (int i = 0; i < 8; ++i) headless->postKey(mainWindow->hwnd, VK_BACK, 0x08);
      headless->postText(mainWindow->hwnd, text);
      if (pressReturn) headless->postKey(mainWindow->hwnd, VK_RETURN);
    };
  }
  // A choice's entry chosen from its drop-down list.
  static Step chooseStep(int id, int entry) {
    return [id, entry] {
      const GuiControl* c = dialogControl(id);
      if (!c) return;
      const int frame = c->frameSize, height = c->groupSize * c->height;
      int top = std::max(c->y - c->selected * c->height, frame);
      if (top + frame + height >= mainWindow->height) top = mainWindow->height - frame - height;
      const int x = c->x + c->width / 2, y = top + entry * c->height + c->height / 2;
      click(c->x + c->width / 2, c->y + c->height / 2);
      click(x, y);
    };
  }
  // A choice too long for the window keeps the entry set here when it is
  // pressed (the program's full list is not installed in these tests).
  static Step setLongChoiceStep(int id, int entry) {
    return [id, entry] {
      setChoiceValue(id, topDialog()->panel, entry);
      clickId(id);
    };
  }

  // A route in slot 0 with its route object: the start and then points of
  // the given types, each at one degree further east.
  MRV::Itinerary* makeRoute(const std::vector<int>& types) {
    projectHeader.currentRoute = 0;
    MRV::Itinerary* route = createRouteWithStart(8.0, 47.0);
    for (std::size_t i = 0; i < types.size(); ++i) {
      appendRouteWaypoint(types[i], 9.0 + double(i), 47.0);
      route->addControlPoint(47.0, 9.0 + double(i), i + 1 == types.size() ? MARKER_END : MARKER_WAYPOINT, 1.0f);
    }
    return route;
  }

  testkit::GlobeTestHost host_;
  RouteObjectHooks keptRouteHooks_;
};

}  // namespace apptest
