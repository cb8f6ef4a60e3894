/*
 * Ties the current route point to the play head. Deleting a point takes it out of the document and
 * the route object, then moves currentFrame to the point that is current afterwards and redraws
 * the timeline, side panel and preview from it.
 */
#include "app/command_dispatch.h"

#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/undo_history.h"
#include "gui/raster.h"
#include "scene/itinerary.h"

namespace {
// Where the timeline's progress bar lies in the timeline area.
constexpr int BAR_OFFSET_X = 8, BAR_OFFSET_Y = 4, BAR_WIDTH_LESS = 91, BAR_HEIGHT = 8;
}  // namespace

void updatePlayHead() {
  const int total = totalFrameCount();
  const float percent = total > 0 ? float(double(currentFrame) / total * 100.0) : 0.0f;
  const MainLayout& m = mainLayout;
  drawProgressBar(&timelineBarStyle, percent, m.timelineX + BAR_OFFSET_X, m.timelineY + BAR_OFFSET_Y,
                  m.timelineWidth - BAR_WIDTH_LESS, BAR_HEIGHT);
  drawFrameCounter();
}

int frameOfKey(int slot, int point) {
  if (point < 0 || point >= slotPointCount(slot)) return 0;
  const double time = routeSlots[slot].tracks[0].keys[point].time;
  // With 500 frames a key at time 10,000 lies at frame 250.
  return truncToInt(double(projectHeader.frameCount) * time / ROUTE_UNITS_END);
}

int deleteCurrentRoutePoint(int undoKind) {
  MRV::Itinerary* route = currentRouteObject();
  if (!route) return 0;
  const int slot = projectHeader.currentRoute;
  const int count = slotPointCount(slot);
  const int point = projectHeader.currentPoint[slot];
  if (count <= 2 || point < 1 || point >= count) return 0;
  recordUndoStep(undoKind);
  deleteRouteWaypoint(point);
  // The unchanged count is the sign that the waypoint stayed; its marker must then stay too, or
  // markers and points would no longer share their indices.
  if (slotPointCount(slot) == count) return 0;
  route->removeControlPoint(unsigned(point));
  const int current = projectHeader.currentPoint[slot];
  pickedPointIndex = current;
  route->selectControlPoint(current);
  // When the last point went, the point now last takes over the end marker.
  if (current == slotPointCount(slot) - 1) route->setControlPointIcon(unsigned(current), MARKER_END);
  currentFrame = frameOfKey(slot, current);
  updatePlayHead();
  refreshSidePanel();
  invalidatePreview();
  refreshPreview();
  return 1;
}
