/*
 * Renders the preview again when it is stale and measures the length of the animation. A refresh
 * holds the UI lock, sets the window's place and the highlights, applies the scene settings,
 * evaluates the current frame and then renders it. The length is the longest of the enabled routes
 * and the manual camera's points.
 */
#include "export/preview_refresh.h"

#include <algorithm>
#include <cstdint>

#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/route_timing.h"
#include "export/export_view.h"
#include "export/preview_state.h"
#include "gui/gui_host.h"
#include "platform/ui_lock.h"
#include "scene/itinerary.h"

namespace {

constexpr int MANUAL_CAMERA = 1;
// The range at which the markers have their stored size.
constexpr double MARKER_SCALE_RANGE = 62500.0;

bool showsAnimationCamera() { return projectHeader.viewSwitch == 1 || projectHeader.editorMode == EDITOR_MODE_CAMERA; }

// Fade, travel and stop frames, added in 64 bits so that large values cannot overflow before the
// clamp: 5 + 40 + 10 = 55.
std::int64_t slotLength(int slot, std::int64_t middle) {
  return std::int64_t(routeFadeFramesOf(slot)) + middle + routeStopFramesOf(slot);
}

}  // namespace

void highlightCurrentRoute() {
  if (MRV::Itinerary* route = currentRouteObject())
    route->setScale(projectHeader.routeMarkerScale * projectHeader.editorViewpoint[2] / MARKER_SCALE_RANGE);
  highlightRoute(projectHeader.currentRoute);
}

void refreshStalePreview() {
  UiLockGuard lock;
  if (previewUpToDate) return;
  // Set before the work, so that anything below that clears it again leaves the preview due for
  // another refresh.
  previewUpToDate = 1;
  placePreviewAtLayout(0);
  previewFrame = currentFrame;
  const bool animationCamera = showsAnimationCamera();
  if (animationCamera) {
    clearRouteHighlight();
    if (projectHeader.editorMode == EDITOR_MODE_CAMERA)
      if (MRV::ObjectSelection* selection = exportView().selection()) clearObjectSelection(*selection);
  } else {
    highlightCurrentRoute();
  }
  // The former value is put back at the end, not a plain 0, so a caller that had set the flag
  // keeps it.
  const int rendering = animRendering;
  animRendering = 1;
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA && engineHooks.applySceneSettings)
    engineHooks.applySceneSettings();
  // Frame 7 is field 14; doubling in 64 bits keeps a huge frame number from overflowing before the
  // clamp.
  evaluateExportField(clampToInt(std::int64_t(currentFrame) * 2), 1);
  if (!guiWindowMinimised()) exportView().renderFrame(nullptr, 0, 0, 0, 0, false);
  // Between renders the highlight stays in place; the frame showed none.
  if (animationCamera) highlightCurrentRoute();
  animRendering = rendering;
}

int countTotalFrames() {
  const ProjectHeader& h = projectHeader;
  std::int64_t longest = 0;
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    if (!routeObjects[slot] || h.routeEnabled[slot] != 1) continue;
    // In time mode 0 each route takes frameCount; otherwise its own travel frames are added up.
    const std::int64_t travel = h.timeMode == 0 ? std::int64_t(h.frameCount) : routeTravelFramesOf(slot);
    longest = std::max(longest, slotLength(slot, travel));
  }
  if (slotPointCount(CAMERA_SLOT) >= 1 && h.cameraMode == MANUAL_CAMERA)
    longest = std::max(longest, slotLength(CAMERA_SLOT, cameraTravelFrames()));
  return clampToInt(longest);
}
