#include "app/editor_steps.h"

#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/export_hooks.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {
constexpr int ROUTE_CHOICE = 151;

bool isRoute(int route) { return route >= 0 && route < ROUTE_COUNT; }
}  // namespace

void showCurrentRouteLineInFull() {
  const int slot = projectHeader.currentRoute;
  if (!isRoute(slot) || !routeObjects[slot] || !engineHooks.updateRouteLineRange) return;
  const double whole = projectHeader.routeLineMode != 0 ? 0.0 : double(ROUTE_UNITS_END);
  engineHooks.updateRouteLineRange(slot, 0.0, whole);
}

void setCurrentRouteHighlighted(int route) {
  if (!isRoute(route)) return;
  projectHeader.currentRoute = route;
  highlightRouteObject(routeObjects[route]);
}

void makeRouteCurrent(int route) {
  if (!isRoute(route)) return;
  showCurrentRouteLineInFull();
  projectHeader.currentRoute = route;
  if (mainPanel) setChoiceValue(ROUTE_CHOICE, mainPanel, route);
  highlightRouteObject(routeObjects[route]);
  initGlobalTracks();
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

void relayoutEditor() {
  if (mainWindow) layoutMainWindow(mainWindow->width, mainWindow->height);
  placePreviewAtLayout(0);
  placeMainWindowControls();
}

bool inCameraModeTab() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }

int currentRoutePointCount() {
  const int route = projectHeader.currentRoute;
  return isRoute(route) ? slotPointCount(route) : 0;
}

int currentRoutePoint() {
  const int route = projectHeader.currentRoute;
  if (!isRoute(route)) return -1;
  const int point = projectHeader.currentPoint[route];
  return point >= 0 && point < slotPointCount(route) ? point : -1;
}
