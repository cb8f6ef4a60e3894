// The main window's keyboard shortcuts: stepping through route points,
// camera points and frames, deleting a point, undo, copy and paste of point
// settings, the route keys, the player's marks and frames, play, and the
// four show toggles. A shortcut whose conditions are not met does nothing.
#include <cstdint>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/editor_steps.h"
#include "app/export_hooks.h"
#include "app/hook_call.h"
#include "app/panels_hooks.h"
#include "app/player_bar.h"
#include "app/project_commands.h"
#include "app/preview_window.h"
#include "app/route_lines.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_state.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/window_system.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

namespace {

constexpr int EDITOR_MODE_ROUTE = 0;
constexpr int UNDO_BUTTON = 464;  // Ctrl+Z does what the undo button does
constexpr int STRIP_REDRAW = 1;
constexpr int STRIP_REDRAW_NO_CURRENT = STRIP_REDRAW | STRIP_NO_CURRENT_POINT;

// Characters of the shortcuts (control characters with Ctrl).
enum {
  // Ctrl with a letter arrives as the letter's place in the alphabet, so D gives 4 and Z gives 26.
  CHAR_COPY_CAMERA = 4,     // Ctrl+D
  CHAR_COPY_POINT = 3,      // Ctrl+C
  CHAR_PLAY_RANGE = 16,     // Ctrl+P
  CHAR_PASTE = 22,          // Ctrl+V
  CHAR_UNDO = 26,           // Ctrl+Z
  CHAR_PLAY = 'p',          // 112
};

bool dualMonitor() { return (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0; }
bool shiftHeld() { return mainWindow && (mainWindow->buttonState & STATE_SHIFT) != 0; }

// ---------------------------------------------------------------- key down

// The camera point to go to for a key on the camera page, or -1.
int cameraPointForKey(int key) {
  const int count = cameraPointCount();
  const int current = projectHeader.currentPoint[CAMERA_SLOT];
  // A static camera has point 0 as its one target, whichever of the four keys is pressed.
  const bool still = projectHeader.cameraMode == CAMERA_STATIC;
  switch (key) {
    case VK_PRIOR:
      if (count <= 1) return -1;
      // With five points, current 4 goes to 3, while current 0 has nothing before it and gives -1.
      // A current index outside the list also gives -1.
      return still ? 0 : current > 0 && current < count ? current - 1 : -1;
    case VK_NEXT:
      if (count <= 1) return -1;
      return still ? 0 : current >= 0 && current < count - 1 ? current + 1 : -1;
    // Home and End accept a single camera point, where the page keys need two.
    case VK_HOME: return count >= 1 ? 0 : -1;
    case VK_END: return count < 1 ? -1 : still ? 0 : count - 1;
    default: return -1;
  }
}

void goToCameraPoint(int key, int point) {
  projectHeader.currentPoint[CAMERA_SLOT] = point;
  // currentFrame is set before the next two calls because they take no frame argument. The frame
  // follows from the point here; stepCameraFrame goes the other way, from frame to point.
  currentFrame = frameOfKey(CAMERA_SLOT, point);
  applyCameraTrackAtFrame();
  updatePlayHead();
  const bool pageKey = key == VK_PRIOR || key == VK_NEXT;
  // Page keys under a static camera leave the thumbnail strip as it is; Home and End still scroll
  // and redraw it.
  if (!(pageKey && projectHeader.cameraMode == CAMERA_STATIC)) {
    scrollThumbnailStripToCurrent();
    drawThumbnailStrip(STRIP_REDRAW);
  }
  previewUpToDate = 0;
  refreshPreview();
  refreshSidePanel();
}

// One frame on or back on the camera page; the play head stays on the
// animation's frames.
void stepCameraFrame(int delta) {
  const int total = totalFrameCount();
  const int frame = currentFrame + delta;
  // Frames run from 0 to total - 1: with 100 frames, a step forward from 99 is refused. With no
  // frames every step is refused.
  if (frame < 0 || frame >= total) return;
  currentFrame = frame;
  updatePlayHead();
  // A point becomes current only when it ends exactly on the new frame. Between points the stored
  // index keeps its old value, and the strip is drawn with the no-current flag instead.
  const int point = cameraPointEndingAt(currentFrame);
  if (point >= 0) projectHeader.currentPoint[CAMERA_SLOT] = point;
  drawThumbnailStrip(point >= 0 ? STRIP_REDRAW : STRIP_REDRAW_NO_CURRENT);
  previewUpToDate = 0;
  refreshPreview();
  drawFrameCounter();
  showCameraValues();
  drawOverviewMap();
}

void keyOnCameraPage(int key) {
  if (key == VK_RIGHT) return stepCameraFrame(1);
  if (key == VK_LEFT) return stepCameraFrame(-1);
  const int point = cameraPointForKey(key);
  if (point >= 0) goToCameraPoint(key, point);
}

// The route point to go to for a key, or -1.
int routePointForKey(int key) {
  const int count = currentRoutePointCount();
  const int current = currentRoutePoint();
  // Unlike on the camera page, a lone point is no target even for Home and End.
  if (count <= 1) return -1;
  switch (key) {
    case VK_PRIOR: return current > 0 ? current - 1 : -1;
    case VK_NEXT: return current >= 0 && current < count - 1 ? current + 1 : -1;
    case VK_HOME: return 0;
    case VK_END: return count - 1;
    default: return -1;
  }
}

// Delete and the arrows return from the switch whether or not their conditions hold, so they never
// reach the point selection below. Delete needs the route page, the arrows the dual monitor view
// and at least two points; the remaining keys work in every editor mode.
void keyInEditor(int key) {
  switch (key) {
    case VK_DELETE:
      if (projectHeader.editorMode == EDITOR_MODE_ROUTE) deleteCurrentRoutePoint(UNDO_DELETE_WAYPOINT);
      return;
    case VK_RIGHT:
    case VK_LEFT:
      if (dualMonitor() && currentRoutePointCount() > 1)
        runPlayerStep(key == VK_RIGHT ? PLAYER_FORWARD_ONE : PLAYER_BACK_ONE);
      return;
    default: break;
  }
  const int point = routePointForKey(key);
  if (point < 0) return;
  projectHeader.currentPoint[projectHeader.currentRoute] = point;
  // The stored index changes even if the route has no scene object; then there is just no control
  // point to select.
  if (MRV::Itinerary* route = currentRouteObject()) route->selectControlPoint(point);
  beginCameraFlight(0, 0.0, 0.0);
  refreshSidePanel();
}

// ---------------------------------------------------------------- characters

void pasteIntoPoint() {
  const bool holdsCamera = clipboardHoldsCamera == 1;
  // The clipboard's kind must match the page: camera settings paste only on the camera page, point
  // settings only off it.
  if (holdsCamera != inCameraModeTab() || currentRoutePointCount() < 1) return;
  pastePointSettings();
  initGlobalTracks();
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

// mode is the typed character itself, 112 for p or 16 for Ctrl+P. The realtime preview gets it
// unchanged, while the preview player gets 0 for p and 1 for Ctrl+P.
void play(int mode) {
  if (dualMonitor()) {
    callHook(exportHooks.runPreviewPlayer, mode == CHAR_PLAY ? 0 : 1);
  } else {
    const int route = projectHeader.currentRoute;
    // currentRoute is checked because it indexes routeTimeRaw directly.
    if (route >= 0 && route < SLOT_COUNT) routeTimeRaw[route] = 0.0;
    if (mainWindow) callHook(exportHooks.runRealtimePreview, mode, mainWindow->width, mainWindow->height);
    showOtherRoutesInFull();
    highlightRoute(projectHeader.currentRoute);
    resetAllParticleSystems();
  }
  // Once the hooks have returned, the view is set again: from the editor's viewpoint off the
  // camera page with viewSwitch 0, otherwise from the camera track at currentFrame.
  if (!inCameraModeTab() && projectHeader.viewSwitch == 0) setCameraViewpoint(editorViewpoint());
  else applyCameraTrackAtFrame();
  if (sceneManager) sceneManager->startClock();
  placePreviewAtLayout(0);
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

// The show flag of a toolbar toggle flipped, and the toggle with it.
void flipShowFlag(std::int16_t& flag, int toggle) {
  // Any nonzero flag becomes 0, so after a flip the flag is exactly 0 or 1 and can be handed to
  // the toggle as it is.
  flag = flag ? 0 : 1;
  setControlChecked(toggle, flag);
  invalidatePreview();
}

void showToggleKey(int character) {
  if (currentRoutePointCount() < 1 || inCameraModeTab()) return;
  switch (character) {
    case 'q':
      flipShowFlag(projectHeader.showRouteCourse, 200);
      // Only this toggle refreshes the preview at once; the other three stop at invalidating it.
      refreshPreview();
      break;
    case 'w': flipShowFlag(projectHeader.showHeadObject, 202); break;
    case 'e': flipShowFlag(projectHeader.showObjects, 201); break;
    case 'r': flipShowFlag(projectHeader.showTexts, 203); break;
    default: break;
  }
}

void playerKey(int character) {
  // Marks and ten-frame steps share the condition of the arrow keys in keyInEditor: dual monitor
  // view and at least two points.
  if (!dualMonitor() || currentRoutePointCount() <= 1) return;
  switch (character) {
    case 'i': markPlayerIn(); break;
    case 'o': markPlayerOut(); break;
    case '-': runPlayerStep(PLAYER_BACK_TEN); break;
    case '+': runPlayerStep(PLAYER_FORWARD_TEN); break;
    default: break;
  }
}

}  // namespace

void dispatchKeyDown(const GuiEvent& event) {
  const int key = event.key;
  // Page keys with Shift are dropped here, before the page is chosen, so neither page sees them.
  if ((key == VK_PRIOR || key == VK_NEXT) && shiftHeld()) return;
  if (inCameraModeTab()) keyOnCameraPage(key);
  else keyInEditor(key);
}

// Each shortcut returns from its case even when its conditions fail. Only characters without a
// case reach the digit test at the end.
void dispatchCharacter(const GuiEvent& event) {
  const int character = event.key;
  switch (character) {
    case CHAR_UNDO: undoCommand(UNDO_BUTTON); return;
    case CHAR_COPY_POINT:
      if (currentRoutePointCount() >= 1) copyPointSettings();
      return;
    case CHAR_COPY_CAMERA:
      if (inCameraModeTab() && currentRoutePointCount() >= 1) copyCameraValues();
      return;
    case CHAR_PASTE: pasteIntoPoint(); return;
    case CHAR_PLAY:
    case CHAR_PLAY_RANGE:
      // Playing needs a stretch between points, so one point is not enough, though copying
      // settings accepts it.
      if (currentRoutePointCount() > 1) play(character);
      return;
    case 'i':
    case 'o':
    case '-':
    case '+': playerKey(character); return;
    case 'q':
    case 'w':
    case 'e':
    case 'r': showToggleKey(character); return;
    default: break;
  }
  // Digits follow the keyboard row: 1 gives route index 0, 9 gives 8, and 0 stands for the tenth
  // route, index 9.
  if (character >= '0' && character <= '9' && !inCameraModeTab()) makeRouteCurrent(character == '0' ? 9 : character - '1');
}
