// The left release in the main window: the end of the drags the press began,
// then the control under the mouse by its kind: push buttons to their
// commands, and here the toggles, the side panels' tabs, the thumbnail strip,
// the free text's field and the editor-mode tabs.
#include <algorithm>
#include <cstdint>

#include "app/camera_viewpoint.h"
#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/command_table.h"
#include "app/drag_state.h"
#include "app/current_items.h"
#include "app/editor_state.h"
#include "app/editor_steps.h"
#include "app/export_hooks.h"
#include "app/knob_arrows.h"
#include "app/main_layout.h"
#include "app/main_loop.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/player_bar.h"
#include "app/route_lines.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/point_ids.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/thumbnail_strip.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "gui/dialog_adapters.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

// The viewpoint to return to when the camera view switch goes off. toggleCameraView stores it on
// switching on; adoptProjectViewSwitch also fills it, as a project can arrive with the switch
// already on.
CameraViewpoint savedEditorViewpoint;
// Set by enterCameraMode when it comes from another mode, and read by leaveCameraMode to make that
// route current again.
int routeBeforeCameraMode = 0;

void resetEditorState() {
  savedEditorViewpoint = CameraViewpoint{};
  routeBeforeCameraMode = 0;
}

namespace {

constexpr int LEFT_BUTTON = 1;
constexpr int UNDO_POINT_CORNER = 16, UNDO_POINT_STOPOVER = 15;
constexpr int TEXT_ROUTE_NEEDED = 370;
constexpr int VIEW_SWITCH = 232;
constexpr int OBJECTS_FOLLOW_TIMELINE_TOGGLE = 235;
constexpr int NEW_STOPOVER_ARRIVAL_FRAMES = 25;
constexpr int THUMBNAIL_STRIP = 219, FREE_TEXT_FIELD = 943;
constexpr int STRIP_REDRAW = 1;
constexpr int FREE_OBJECTS_TAB = 425, FREE_TEXTS_TAB = 427;
constexpr int FIRST_MODE_TAB = 410, CAMERA_MODE_TAB = 413, LAST_MODE_TAB = 415;
constexpr std::int16_t NO_LINKED_ROUTE = -1;

bool dualMonitor() { return (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0; }
MRV::ViewInput* viewInput() { return sceneManager ? sceneManager->viewInput : nullptr; }

// ---------------------------------------------------------------- the drags

void endPlayerScrub(const GuiEvent& event) {
  // Outside dual-monitor mode nothing is ended here and playerBarDragging keeps its value.
  if (playerBarDragging != 1 || !dualMonitor()) return;
  playerBarDragging = 0;
  const int x = event.mouseX, y = event.mouseY;
  int frame = 0;
  // The drag is already over at this point. A release at the position last handled, or where the
  // player strip has no frame, leaves the shown frame alone.
  if ((x == loopState.lastPlayerMouseX && y == loopState.lastPlayerMouseY) || !playerStripFrameAt(x, y, &frame)) return;
  loopState.lastPlayerMouseX = x;
  loopState.lastPlayerMouseY = y;
  showScrubbedFrame(frame, 0);
}

// Runs before the control under the mouse is looked at, so a drag that began in the preview is
// closed even when the button comes up over another control or over none.
void endDrags(const GuiEvent& event) {
  pointDragArmed = 0;
  dragUndoPending = 0;
  endPlayerScrub(event);
  if (leftDragActive != 1) return;
  // The view counts from the preview's corner: a release at x 500 with the preview at 300 is
  // passed on as 200.
  if (MRV::ViewInput* input = viewInput())
    input->mouseButtonRelease(event.mouseX - mainLayout.previewX, event.mouseY - mainLayout.previewY, LEFT_BUTTON);
  leftDragActive = 0;
  draggedObject = nullptr;
  draggedItemKind = 0;
  CameraViewpoint view;
  if (getCameraViewpoint(&view)) setCameraViewpoint(view);
  previewUpToDate = 0;
}

// ---------------------------------------------------------------- toggles

void toggleCorner(bool checked) {
  // The stored value is the reverse of the toggle: checked gives 0, unchecked gives 1. It goes
  // into the point and into the types of its longitude and latitude keys so that all three agree.
  // The curve is invalidated before the route line is brought up to date.
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  // Recorded before the first change, while the point still has its old value.
  recordUndoStep(UNDO_POINT_CORNER);
  const int slot = projectHeader.currentRoute, index = currentRoutePoint();
  const std::int16_t corner = checked ? 0 : 1;
  point->cornerPoint = corner;
  routeSlots[slot].tracks[TRACK_LONGITUDE].keys[index].type = corner;
  routeSlots[slot].tracks[TRACK_LATITUDE].keys[index].type = corner;
  invalidateRouteCurve();
  if (engineHooks.updateRouteLineRange) engineHooks.updateRouteLineRange(slot, 0.0, double(ROUTE_UNITS_END));
  previewUpToDate = 0;
}

void toggleStopover(bool checked) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  recordUndoStep(UNDO_POINT_STOPOVER);
  const int index = currentRoutePoint();
  MRV::Itinerary* route = currentRouteObject();
  // Only waypoint and stopover markers are exchanged below. Any other marker, such as the end
  // marker of the last point, keeps its icon although the point's type changes.
  const int icon = route ? route->getControlPointIcon(unsigned(index)) : 0;
  if (!checked) {
    point->type = 0;
    point->stopObjectKind = 0;
    point->stopFrames = 0;
    if (route && icon == MARKER_STOPOVER) route->setControlPointIcon(unsigned(index), MARKER_WAYPOINT);
    removePickableSceneObject(point->stopObject);
  } else {
    point->type = 1;
    point->stopObjectKind = 0;
    point->travelFrames = NEW_STOPOVER_ARRIVAL_FRAMES;
    point->travelSet = 0;
    if (route && icon == MARKER_WAYPOINT) route->setControlPointIcon(unsigned(index), MARKER_STOPOVER);
  }
  // The point's type and frame counts have changed, so the curve and the tracks are renewed before
  // the camera track is applied or the panel is refreshed.
  invalidateRouteCurve();
  recomputeAllTracks();
  initGlobalTracks();
  if (inCameraModeTab()) applyCameraTrackAtFrame();
  else previewUpToDate = 0;
  refreshSidePanel();
}

// A flight to target that leaves the play head where it stands.
void flyTo(const CameraViewpoint& start, const CameraViewpoint& target) {
  cameraFlight.active = 1;
  cameraFlight.startTime = shellClock();
  viewpointToArray(start, cameraFlight.start);
  cameraFlight.wholeTarget = 1;
  viewpointToArray(target, cameraFlight.target);
  cameraFlight.targetLatitude = target.latitude;
  cameraFlight.targetLongitude = target.longitude;
  const int frames = projectHeader.frameCount;
  // The product is formed in 64 bits so that a high frame number cannot overflow it. Frame 100 of
  // 400 gives 100 * 20000 / 400 = 5000; a project without frames gives 0.
  const double position = frames != 0 ? double(std::int64_t(currentFrame) * ROUTE_UNITS_END / frames) : 0.0;
  cameraFlight.frameRouteTime = cameraFlight.pointRouteTime = position;
}

void toggleCameraView(bool checked) {
  // The switch stays off while the message is up: the message box puts the
  // camera back by the switch, and the camera track of a route without
  // points would take the user's view away.
  if (checked && currentRoutePointCount() == 0) {
    projectHeader.viewSwitch = 0;
    showMessageBoxText(TEXT_ROUTE_NEEDED, FLAGS_INFORMATION_OK);
    // The control already reads as checked when the release arrives, so the refusal has to uncheck
    // it as well as clear the header's flag.
    setControlChecked(VIEW_SWITCH, 0);
    return;
  }
  projectHeader.viewSwitch = checked ? 1 : 0;
  // The editor viewpoint is the fallback: getCameraViewpoint leaves start as it is when there is
  // no view, which is why its result can be ignored.
  CameraViewpoint start = editorViewpoint();
  getCameraViewpoint(&start);
  if (checked) {
    setControlDisabled(mainPanel, OBJECTS_FOLLOW_TIMELINE_TOGGLE, 1);
    initGlobalTracks();
    savedEditorViewpoint = editorViewpoint();
    // Raised only around this one call and lowered straight after, so that later evaluations do
    // not run with it.
    exactFrameEvaluation = 1;
    gotoCameraPoint(-1);
    exactFrameEvaluation = 0;
    // cameraValues must be read after gotoCameraPoint, and they are converted because the flight
    // keeps another order.
    flyTo(start, viewpointFromCameraValues(cameraValues));
  } else {
    setControlDisabled(mainPanel, OBJECTS_FOLLOW_TIMELINE_TOGGLE, 0);
    flyTo(start, savedEditorViewpoint);
  }
}

// Takes the state the control already shows and writes it to the setting belonging to the id. An
// id without a case changes nothing.
void releaseToggle(int id) {
  const bool checked = getControlChecked(mainPanel, id) != 0;
  const std::int16_t flag = checked ? 1 : 0;
  switch (id) {
    case 200:
      projectHeader.showRouteCourse = flag;
      previewUpToDate = 0;
      refreshPreview();
      break;
    case 201: projectHeader.showObjects = flag; previewUpToDate = 0; break;
    case 202: projectHeader.showHeadObject = flag; previewUpToDate = 0; break;
    case 203: projectHeader.showTexts = flag; previewUpToDate = 0; break;
    case 213: endPointsOn() = flag; break;
    // Stored in reverse, like the corner toggle: checked gives 0.
    case 225: nextPointSmooth() = checked ? 0 : 1; break;
    case 227: nextPointIsBase() = flag; break;
    case 235: projectHeader.objectsFollowTimeline = flag; break;
    case 214: toggleCorner(checked); break;
    case 216: toggleStopover(checked); break;
    case VIEW_SWITCH: toggleCameraView(checked); break;
    default: break;
  }
}

// ---------------------------------------------------------------- tabs of the side panels

// A tab of a side panel: the page variable it sets and its value there.
struct PageTab {
  int id;
  // A function returning a reference, so that the variable is settled when the tab is released and
  // not when the table is built.
  std::int16_t& (*page)();
  std::int16_t value;
};

// Releasing tab 433, for instance, sets effectsSubPage() to 1. The ids of one page need not follow
// each other, so each row states its value.
const PageTab PAGE_TABS[] = {
    {419, routeSubPage, 0},          {420, routeSubPage, 1},          {421, routeSubPage, 2},
    {423, objectsSubPage, 0},        {424, objectsSubPage, 1},        {425, objectsSubPage, 2},
    {426, textsSubPage, 0},          {427, textsSubPage, 1},          {428, textsSubPage, 2},
    {432, effectsSubPage, 0},        {433, effectsSubPage, 1},        {434, effectsSubPage, 2},
    {435, effectsSubPage, 3},        {442, cameraSubPage, 0},         {443, cameraSubPage, 1},
    {319, cameraPointSubPage, 0},    {320, cameraPointSubPage, 1},    {545, stopoverObjectSubPage, 0},
    {546, stopoverObjectSubPage, 1}, {547, stopoverObjectSubPage, 2}, {519, stopoverObjectSubPage, 3},
    {583, stopoverTextSubPage, 0},   {584, stopoverTextSubPage, 1},   {585, stopoverTextSubPage, 2},
    {587, stopoverTextSubPage, 3},   {639, headObjectSubPage, 0},     {640, headObjectSubPage, 1},
    {641, headObjectSubPage, 2},     {588, headObjectSubPage, 3},     {929, freeObjectSubPage, 0},
    {930, freeObjectSubPage, 1},     {931, freeObjectSubPage, 2},     {898, freeObjectSubPage, 3},
    {980, freeTextSubPage, 0},       {981, freeTextSubPage, 1},       {982, freeTextSubPage, 2},
    {3099, freeTextSubPage, 3},
};
// The tools page's tabs keep a 32-bit value; the line-art page's object
// tabs one value a line style.
constexpr int TOOLS_TABS[] = {440, 441};
// The place in the list is the value stored: 2604 gives 0 and 2605 gives 1.
constexpr int LINE_OBJECT_TABS[] = {2604, 2605};

// A free object or text linked to a route point that no longer exists is
// unlinked.
void dropStaleLinks(int tab) {
  if (tab == FREE_OBJECTS_TAB) {
    ObjectRecord* r = currentObjectRecord();
    // A bound id of -1 means no link. The link is dropped only when the lookup finds no point with
    // that id, and both fields are reset together.
    if (r && r->boundPointId != -1 && findPointOfPointId(r->boundPointId) < 0) {
      r->boundPointId = -1;
      r->sidePanelSetting = NO_LINKED_ROUTE;
    }
  } else if (tab == FREE_TEXTS_TAB) {
    TextRecord* r = currentTextRecord();
    if (r && r->boundPointId != -1 && findPointOfPointId(r->boundPointId) < 0) {
      r->boundPointId = -1;
      r->sidePanelSetting = -1;
    }
  }
}

// Tries the tools tabs, the line-art tabs and then the page table; the first match does its work
// and returns, and an id found in none of them is ignored.
void releaseRadio(int id) {
  for (int i = 0; i < 2; ++i)
    if (TOOLS_TABS[i] == id) {
      toolsSubPage() = i;
      refreshSidePanel();
      return;
    }
  for (int i = 0; i < 2; ++i)
    if (LINE_OBJECT_TABS[i] == id) {
      const int line = selectedLine();
      // The line is used as an index into lineStyleA, so it is checked before the write.
      if (line < 0 || line >= ROUTE_COUNT) return;
      projectHeader.lineStyleA[line] = std::int16_t(i);
      refreshSidePanel();
      return;
    }
  for (const PageTab& tab : PAGE_TABS) {
    if (tab.id != id) continue;
    // Must come before the refresh, which would otherwise still show the link to the missing
    // point.
    dropStaleLinks(id);
    tab.page() = tab.value;
    refreshSidePanel();
    if (id == FREE_OBJECTS_TAB || id == FREE_TEXTS_TAB) invalidatePreview();
    return;
  }
}

// ---------------------------------------------------------------- the thumbnail strip

void releaseThumbnailStrip(const GuiEvent& event) {
  const int cell = thumbnailCellAt(event.mouseX);
  // The cell number serves directly as the index of the camera point, so with 3 points only cells
  // 0 to 2 are accepted.
  if (cell < 0 || cell >= slotPointCount(CAMERA_SLOT)) return;
  projectHeader.currentPoint[CAMERA_SLOT] = cell;
  // The order counts: the frame follows from the point just made current, and the camera track and
  // the play head then follow from that frame.
  currentFrame = framesToCurrentCameraPoint();
  applyCameraTrackAtFrame();
  updatePlayHead();
  scrollThumbnailStripToCurrent();
  drawThumbnailStrip(STRIP_REDRAW);
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
  if (mainWindow) updateWindowNow(mainWindow);
}

// ---------------------------------------------------------------- editor-mode tabs

// Back from the camera mode tab: the route that was current before it.
void leaveCameraMode() {
  const int route = routeBeforeCameraMode;
  // The remembered route is checked against the range before use. The line of the route being left
  // is restored first, while currentRoute still names it.
  if (route >= 0 && route < ROUTE_COUNT && route != projectHeader.currentRoute) {
    showRouteLineInFull(projectHeader.currentRoute);
    setCurrentRouteHighlighted(route);
  }
  relayoutForEditor();
  redrawEditorArea();
  refreshSidePanel();
  setCameraViewpoint(editorViewpoint());
  previewUpToDate = 0;
  refreshPreview();
}

// editorMode is changed only once a camera point is known to exist, so a refusal leaves the
// project in its former mode.
void enterCameraMode() {
  const int from = projectHeader.editorMode;
  initGlobalTracks();
  if (projectHeader.cameraMode == CAMERA_MANUAL && slotPointCount(CAMERA_SLOT) == 0) {
    // The automatic track is built once to start the manual one from.
    projectHeader.cameraMode = CAMERA_AUTOMATIC;
    initGlobalTracks();
    // Put back at once, so the project keeps its manual setting and only the building of the track
    // ran as automatic.
    projectHeader.cameraMode = CAMERA_MANUAL;
  }
  if (slotPointCount(CAMERA_SLOT) == 0) {
    showMessageBoxText(TEXT_ROUTE_NEEDED, FLAGS_INFORMATION_OK);
    // Puts the radio back on the tab of the mode still in force: mode 1 belongs to tab 411. A mode
    // without a tab is left alone.
    if (mainPanel && from >= 0 && from <= LAST_MODE_TAB - FIRST_MODE_TAB)
      checkRadioControl(mainPanel, FIRST_MODE_TAB + from, mainWindow);
    return;
  }
  // Skipped when the camera tab is released again in camera mode; otherwise route 0, made current
  // on entering, would overwrite the remembered route.
  if (from != EDITOR_MODE_CAMERA) {
    routeBeforeCameraMode = projectHeader.currentRoute;
    if (routeBeforeCameraMode != 0) {
      showRouteLineInFull(projectHeader.currentRoute);
      setCurrentRouteHighlighted(0);
    }
  }
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  relayoutForEditor();
  redrawEditorArea();
  applyCameraTrackAtFrame();
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

void releaseModeTab(int id) {
  if (id < FIRST_MODE_TAB || id > LAST_MODE_TAB) return;
  if (id == CAMERA_MODE_TAB) {
    enterCameraMode();
    return;
  }
  // Asked before editorMode is overwritten, as the answer afterwards would concern the new mode.
  const bool fromCamera = inCameraModeTab();
  projectHeader.editorMode = std::int16_t(id - FIRST_MODE_TAB);
  if (fromCamera) {
    leaveCameraMode();
  } else {
    refreshSidePanel();
    previewUpToDate = 0;
  }
}

}  // namespace

// Brings the control and the return viewpoint in line with the project header. Without this,
// switching off a view that the project had switched on would fly to an old or empty viewpoint.
void adoptProjectViewSwitch() {
  setControlChecked(VIEW_SWITCH, projectHeader.viewSwitch != 0 ? 1 : 0);
  savedEditorViewpoint = editorViewpoint();
}

void dispatchLeftRelease(const GuiEvent& event) {
  endDrags(event);
  // event.control is an index into the panel's controls, not an id; outside the range there is no
  // control to act on.
  if (!mainPanel || event.control < 0 || event.control >= mainPanel->count) return;
  const GuiControl& control = mainPanel->controls[event.control];
  const int id = control.id;
  switch (control.kind) {
    case KIND_BUTTON:
      // The command table is asked only for buttons that the knob arrows do not take.
      if (!runKnobArrow(id)) runCommand(id);
      break;
    case KIND_TOGGLE: releaseToggle(id); break;
    case KIND_RADIO: releaseRadio(id); break;
    case KIND_FRAME:
      if (id == THUMBNAIL_STRIP) releaseThumbnailStrip(event);
      break;
    case KIND_TEXT_FIELD:
      if (id == FREE_TEXT_FIELD) refreshSidePanel();
      break;
    case KIND_MODE_TAB: releaseModeTab(id); break;
    default: break;
  }
}
