// The left press in the main window: the player bar's scrub, then the
// picking in the preview (a route point armed for dragging, a free object
// or text picked, a point inserted into the line or appended at the clicked
// place, or the press handed to the camera), then the control under the
// mouse.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/command_dispatch.h"
#include "app/drag_state.h"
#include "app/knob_press.h"
#include "app/editor_steps.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/main_loop.h"
#include "app/page_state.h"
#include "app/panels_hooks.h"
#include "app/player_bar.h"
#include "app/selector_dispatch.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/route_curve.h"
#include "engine/route_timing.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

namespace {

constexpr int LEFT_BUTTON = 1;
constexpr int EDITOR_MODE_OBJECTS = 1, EDITOR_MODE_TEXTS = 2;
constexpr int OBJECTS_PAGE_FREE_OBJECTS = 2, TEXTS_PAGE_FREE_TEXTS = 1;
constexpr int UNDO_CAMERA_TURNED = 3, UNDO_WAYPOINT_ADDED = 13;
constexpr int UNDO_FREE_OBJECT_PICKED = 135, UNDO_FREE_TEXT_PICKED = 177;
constexpr float NEW_MARKER_SCALE = 1.0f;

MRV::ViewInput* viewInput() { return sceneManager ? sceneManager->viewInput : nullptr; }

// Positions in the view: x from the preview's left, y from its bottom row
// for the picks and from its top for the camera's buttons.
int viewX(int x) { return x - mainLayout.previewX; }
int viewPickY(int y) { return mainLayout.previewY + mainLayout.previewHeight - 1 - y; }
int viewButtonY(int y) { return y - mainLayout.previewY; }

bool dualMonitor() { return (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0; }

void toCamera(MRV::ViewInput* input, const GuiEvent& event) {
  if (input) input->mouseButtonPress(viewX(event.mouseX), viewButtonY(event.mouseY), LEFT_BUTTON);
}

bool pressPlayerBar(const GuiEvent& event) {
  int frame = 0;
  if (!dualMonitor() || !playerStripFrameAt(event.mouseX, event.mouseY, &frame)) return false;
  loopState.lastPlayerMouseX = event.mouseX;
  loopState.lastPlayerMouseY = event.mouseY;
  showScrubbedFrame(frame, 1);
  playerBarDragging = 1;
  return true;
}

// A control point of the current route under the mouse becomes the current
// point and arms its drag. True when it did.
bool pickRoutePoint(MRV::ViewInput& input, const GuiEvent& event) {
  int index = -1;
  MRV::Itinerary* hit = input.pickControlPoint(viewX(event.mouseX), viewPickY(event.mouseY), &index);
  pickedPointIndex = index;
  MRV::Itinerary* route = currentRouteObject();
  const bool counts = hit && hit == route && projectHeader.viewSwitch == 0 && !inCameraModeTab() && index >= 0 &&
                      index < currentRoutePointCount();
  if (!counts) {
    pickedPointIndex = -1;
    return false;
  }
  projectHeader.currentPoint[projectHeader.currentRoute] = index;
  currentFrame = framesToCurrentPoint();
  updatePlayHead();
  previewUpToDate = 0;
  refreshPreview();
  pointDragArmed = 1;
  dragUndoPending = 1;
  route->selectControlPoint(index);
  pickedPointIndex = index;
  refreshSidePanel();
  return true;
}

// A free object on the free-object page, or a free text on the free-text
// page, becomes current and follows the drag.
void pickItem(MRV::ViewInput& input, const GuiEvent& event) {
  MRV::Object* object = input.pickObject(viewX(event.mouseX), viewPickY(event.mouseY));
  draggedObject = object;
  draggedItemKind = 0;
  if (!object) {
    toCamera(&input, event);
    return;
  }
  const int mode = projectHeader.editorMode;
  if (mode == EDITOR_MODE_OBJECTS && objectsSubPage() == OBJECTS_PAGE_FREE_OBJECTS &&
      selectPickedItem(object, 1) == PICKED_FREE_OBJECT) {
    recordUndoStep(UNDO_FREE_OBJECT_PICKED);
    draggedItemKind = PICKED_FREE_OBJECT;
  } else if (mode == EDITOR_MODE_TEXTS && textsSubPage() == TEXTS_PAGE_FREE_TEXTS &&
             selectPickedItem(object, 1) == PICKED_FREE_TEXT) {
    recordUndoStep(UNDO_FREE_TEXT_PICKED);
    draggedItemKind = PICKED_FREE_TEXT;
  }
  if (draggedItemKind == 0) {
    draggedObject = nullptr;
    return;
  }
  MRV::selectObject(input, object);
}

// The icon a new marker gets: a base point or a stopover.
int newMarkerIcon() { return nextPointIsBase() ? MARKER_STOPOVER : MARKER_WAYPOINT; }

// A click on the line puts a point into it before the first point whose key
// lies beyond the clicked sample; beyond the last key nothing happens. The
// waypoint goes first: its marker only when the route took it.
void insertPointIntoLine(MRV::Itinerary& route, int sample) {
  const int slot = projectHeader.currentRoute;
  const int count = slotPointCount(slot);
  const TrackKey* keys = routeSlots[slot].tracks[TRACK_LONGITUDE].keys;
  int index = 0;
  while (index < count && !(keys[index].time > sample)) ++index;
  if (index >= count) return;
  double latitude = 0.0, longitude = 0.0;
  if (!routeCurveSample(slot, sample, &latitude, &longitude)) return;
  if (insertRouteWaypoint(index, longitude, latitude, nextPointIsBase()) != 1) return;
  route.insertControlPoint(unsigned(index), latitude, longitude, newMarkerIcon(), NEW_MARKER_SCALE);
  recomputeAllTracks();
  projectHeader.currentPoint[slot] = index;
  recordUndoStep(UNDO_WAYPOINT_ADDED);
  pickedPointIndex = index;
  route.selectControlPoint(index);
  refreshSidePanel();
  currentFrame = frameOfKey(slot, index);
  updatePlayHead();
  previewUpToDate = 0;
  refreshPreview();
}

// A click beside the line appends a point at the clicked place.
void appendPointAt(MRV::ViewInput& input, MRV::Itinerary& route, const GuiEvent& event) {
  double latitude = NAN, longitude = NAN;
  input.pickLatLon(viewX(event.mouseX), viewPickY(event.mouseY), &latitude, &longitude);
  if (!std::isfinite(latitude) || !std::isfinite(longitude)) return;  // nothing of the globe there
  const int slot = projectHeader.currentRoute;
  if (appendRouteWaypoint(nextPointIsBase(), longitude, latitude) != 1) return;
  const int last = slotPointCount(slot) - 1;
  const unsigned markers = route.getControlPointCount();
  if (markers > 1) {
    const RoutePoint* before = routePointAt(slot, last - 1);
    route.setControlPointIcon(markers - 1, before && before->type == 1 ? MARKER_STOPOVER : MARKER_WAYPOINT);
  }
  route.addControlPoint(latitude, longitude, MARKER_END, NEW_MARKER_SCALE);
  recomputeAllTracks();
  if (engineHooks.updateRouteLineRange) engineHooks.updateRouteLineRange(slot, 0.0, double(ROUTE_UNITS_END));
  projectHeader.currentPoint[slot] = last;
  pickedPointIndex = last;
  route.selectControlPoint(last);
  recordUndoStep(UNDO_WAYPOINT_ADDED);
  refreshSidePanel();
}

void pressLineOrGlobe(MRV::ViewInput& input, MRV::Itinerary& route, const GuiEvent& event) {
  const int sample = pickRouteSample(viewX(event.mouseX), viewPickY(event.mouseY));
  if (sample >= 0) insertPointIntoLine(route, sample);
  else if (currentRoutePointCount() < 2 || endPointsOn() == 1) appendPointAt(input, route, event);
  else toCamera(&input, event);
}

void pressPreview(const GuiEvent& event) {
  leftDragActive = 1;
  cameraFlight.active = 0;
  MRV::ViewInput* input = viewInput();
  if (input && !pickRoutePoint(*input, event)) {
    const int mode = projectHeader.editorMode;
    MRV::Itinerary* route = currentRouteObject();
    if (mode == EDITOR_MODE_OBJECTS || mode == EDITOR_MODE_TEXTS) {
      pickItem(*input, event);
    } else if (mode == EDITOR_MODE_CAMERA) {
      recordUndoStep(UNDO_CAMERA_TURNED);
      toCamera(input, event);
    } else if (!route || projectHeader.viewSwitch != 0) {
      toCamera(input, event);
    } else {
      pressLineOrGlobe(*input, *route, event);
    }
  }
  previewUpToDate = 0;
}

}  // namespace

void dispatchLeftPress(const GuiEvent& event) {
  if (!pressPlayerBar(event) && inPreview(event.mouseX, event.mouseY)) pressPreview(event);
  if (!mainPanel || event.control < 0 || event.control >= mainPanel->count) return;
  const GuiControl& control = mainPanel->controls[event.control];
  if (control.kind == KIND_CHOICE) dispatchSelectorPress(control.id);
  else if (control.kind == KIND_ROTARY) pressKnob(control.id);
}
