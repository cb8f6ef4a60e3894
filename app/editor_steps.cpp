/*
 * Switches the current route in the shared project header and answers questions about the current
 * route and its point. Both setters ignore a route outside the table, so routeObjects is indexed
 * only in range, and the getters check the header's stored values again before they use them.
 */
#include "app/editor_steps.h"

#include "app/export_hooks.h"
#include "app/panels_hooks.h"
#include "app/route_lines.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"

namespace {
constexpr int ROUTE_CHOICE = 151;

bool isRoute(int route) { return route >= 0 && route < ROUTE_COUNT; }
}  // namespace

void setCurrentRouteHighlighted(int route) {
  if (!isRoute(route)) return;
  projectHeader.currentRoute = route;
  highlightRouteObject(routeObjects[route]);
}

void makeRouteCurrent(int route) {
  if (!isRoute(route)) return;
  // Comes before currentRoute is overwritten, because it needs the route being left.
  showRouteLineInFull(projectHeader.currentRoute);
  projectHeader.currentRoute = route;
  if (mainPanel) setChoiceValue(ROUTE_CHOICE, mainPanel, route);
  highlightRouteObject(routeObjects[route]);
  initGlobalTracks();
  refreshSidePanel();
  // Cleared first, as refreshPreview renders only while this is 0.
  previewUpToDate = 0;
  refreshPreview();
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
  // A stored point at or past the count, such as 4 on a route of 4 points, gives -1.
  return point >= 0 && point < slotPointCount(route) ? point : -1;
}
