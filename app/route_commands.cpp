/*
 * Carries out the commands on routes and their points: creating, replacing and removing a route,
 * adding or moving a waypoint at a place, stepping through the points and turning one into a
 * stopover. The commands share the current slot in projectHeader and the current point stored for
 * each slot. A route can exist as stored points, as tracks and as a scene object with markers, so
 * an edit has to keep these in step. After an edit the tracks are recomputed first; the play head,
 * camera, preview and side panel follow, because they depend on the result.
 */
#include "app/route_commands.h"

#include <string>

#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/drag_state.h"
#include "app/export_hooks.h"
#include "app/maps_hooks.h"
#include "app/panels_hooks.h"
#include "app/place_loading.h"
#include "app/shell_dialogs.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_strip.h"
#include "engine/track_eval.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "gui/dialog_adapters.h"
#include "gui/file_dialog.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/waypoint_optimiser.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"
#include "scene/itinerary.h"

namespace {

constexpr int TEXT_RESET_ROUTE = 352, TEXT_DELETE_ROUTE = 369, TEXT_UNKNOWN_GPS = 368;
constexpr int TEXT_GPS_FILTER = 440;
constexpr int DISMISS_ROUTE_REMOVAL = 0x2;
constexpr int PLACE_SEARCH_PLAIN = 0, PLACE_SEARCH_WITH_TEXT = 1;
constexpr int STOPOVER = 1;
constexpr int STOPOVER_TRAVEL_FRAMES = 25;
constexpr int TEXT_SIZE_ON_PLACE = 24;
constexpr double TEXT_ALTITUDE_AT_PLACE = 100.0;
constexpr int STRIP_REDRAW = 1;

enum GoToId { GO_FIRST = 204, GO_PREVIOUS_STOPOVER = 205, GO_PREVIOUS = 206, GO_NEXT = 207, GO_NEXT_STOPOVER = 208, GO_LAST = 209 };

int routeSlot() { return projectHeader.currentRoute; }
// Tested before the slot is used as an index into the per-slot arrays.
bool routeSlotValid() { return routeSlot() >= 0 && routeSlot() < ROUTE_COUNT; }
bool inCameraMode() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }

void flyToCurrentPoint() { beginCameraFlight(0, 0.0, 0.0); }

// The route must not be null, because the fallback calls it directly.
void selectPoint(MRV::Itinerary* route, int point) {
  if (routeObjectHooks.selectControlPoint)
    routeObjectHooks.selectControlPoint(route, point);
  else
    route->selectControlPoint(point);
}

void afterRouteRemoved() {
  // While camera points remain, the view is left alone. Without any, the editor is laid out anew
  // and the camera returns to the editor's viewpoint.
  if (cameraPointCount() >= 1) {
    redrawMainWindow();
    refreshSidePanel();
    return;
  }
  relayoutForEditor();
  redrawMainWindow();
  refreshSidePanel();
  setCameraViewpoint(editorViewpoint());
  invalidatePreview();
}

// The question before a route with its objects is replaced; true to go on
// (the route is gone then).
bool replaceRouteAfterQuestion(bool fullAftermath) {
  // An empty slot needs no question and counts as replaced.
  if (!currentRouteObject()) return true;
  if (askUser(TEXT_DELETE_ROUTE, FLAGS_YES_NO) != MESSAGE_FIRST_BUTTON) return false;
  projectModified = 1;
  emptyUndoHistory();
  // Removing a route makes route 1 the current one; the new route belongs in
  // the slot the user is on, or it would replace route 1.
  const std::int32_t slot = projectHeader.currentRoute;
  deleteCurrentRoute();
  projectHeader.currentRoute = slot;
  // startNewRoute passes false because it reads the camera position next. afterRouteRemoved may
  // move the camera to the editor's viewpoint, and the new route would then start there.
  if (fullAftermath) {
    afterRouteRemoved();
  } else {
    redrawMainWindow();
    refreshSidePanel();
  }
  return true;
}

// Asks nothing and checks no slot, so callers first make sure that the slot is valid and holds no
// route.
void startRouteAtCamera() {
  CameraViewpoint view;
  // Falls back to the editor's viewpoint when the camera gives none.
  if (!getCameraViewpoint(&view)) view = editorViewpoint();
  routeFromCoordinates(nullptr, 0, 0, view.longitude, view.latitude);
  projectModified = 1;
  redrawMainWindow();
  refreshSidePanel();
}

// Clearing the pointer and the count makes a second call harmless and leaves no stale track for
// the next import.
void freeImportedTrack() {
  if (gpsTrackPoints) alignedFree(gpsTrackPoints);
  gpsTrackPoints = nullptr;
  gpsTrackPointCount = 0;
}

// The place's name as the point's text: at most one line's units, never a
// half character.
void labelPointWithPlace(RoutePoint& point, const char16_t* name) {
  MRV::Object* text = nullptr;
  // All lines are emptied, so older text cannot remain below the place's name.
  for (auto& line : point.stopTextLines) line[0] = 0;
  std::size_t units = u16nlen(name, TEXT_LINE_UNITS - 1);
  // A first half of a surrogate pair (0xD800 to 0xDBFF) in the last possible unit means the cut
  // fell inside a character, so that half is dropped. A shorter name is left as it is.
  if (units > 0 && units == TEXT_LINE_UNITS - 1 && name[units - 1] >= 0xD800 && name[units - 1] <= 0xDBFF) --units;
  for (std::size_t i = 0; i < units; ++i) point.stopTextLines[0][i] = name[i];
  point.stopTextLines[0][units] = 0;
  const std::string font = fontPathOfSlot(point.stopTextFontSlot);
  if (engineHooks.createText) text = engineHooks.createText(point.stopTextLines[0], font.c_str(), 0);
  point.stopText = attachSceneObject(text);
  // A text that could not be attached has no owner, so it is deleted here and the point's text is
  // switched off.
  if (!point.stopText) {
    if (text && engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(text);
    point.stopTextOn = 0;
    return;
  }
  if (engineHooks.addSceneObject) engineHooks.addSceneObject(text);
  point.stopTextFacesCamera = 0;
  point.stopTextOn = 1;
  point.stopTextAltitude = TEXT_ALTITUDE_AT_PLACE;
}

// Appends the place as a stopover with its marker; true when it was added.
bool appendPlaceToRoute(const ChosenPlace& place) {
  const int slot = routeSlot();
  // Taken before the append, so before - 1 is the point that was last until now.
  const int before = slotPointCount(slot);
  if (appendRouteWaypoint(STOPOVER, place.longitude, place.latitude) != 1) return false;
  MRV::Itinerary* route = currentRouteObject();
  int current = slotPointCount(slot) - 1;
  if (route) {
    const unsigned markers = route->getControlPointCount();
    // The former last marker now lies inside the route and needs an inner icon, chosen by its
    // point's type. With three markers, marker 2 changes and the new end becomes index 3. A single
    // marker is the start and keeps its icon.
    if (markers > 1) {
      const RoutePoint* previous = routePointAt(slot, before - 1);
      route->setControlPointIcon(markers - 1, previous && previous->type == STOPOVER ? MARKER_STOPOVER : MARKER_WAYPOINT);
    }
    // Markers take the latitude first, while appendRouteWaypoint takes the longitude first.
    route->addControlPoint(place.latitude, place.longitude, MARKER_END, 1.0f);
    current = int(route->getControlPointCount()) - 1;
  }
  recomputeAllTracks();
  if (engineHooks.updateRouteLineRange) engineHooks.updateRouteLineRange(slot, 0.0, double(ROUTE_UNITS_END));
  // Set before anything reads the current point: addWaypointAtPlace labels the point stored here.
  projectHeader.currentPoint[slot] = current;
  pickedPointIndex = current;
  if (route) selectPoint(route, current);
  recordUndoStep(UNDO_POINT_ADDED);
  return true;
}

// Brings a stored point into range: 9 with four points gives 3, and a negative one gives 0. The
// count must be at least 1, otherwise the result can be -1.
int heldCurrentPoint(int slot, int count) {
  const int point = projectHeader.currentPoint[slot];
  return point < 0 ? 0 : point >= count ? count - 1 : point;
}

void stepCameraPoints(int id) {
  const int count = cameraPointCount();
  if (count == 0) {
    refreshSidePanel();  // no camera point to go to
    return;
  }
  int point = heldCurrentPoint(CAMERA_SLOT, count);
  switch (id) {
    case GO_FIRST: point = 0; break;
    case GO_PREVIOUS: point = point > 0 ? point - 1 : point; break;
    case GO_NEXT: point = point < count - 1 ? point + 1 : point; break;
    default: point = count - 1; break;
  }
  // Compared with the stored value, not the held one, so a correction of an out-of-range point
  // also counts as a move. First and last show their point even when it is already the current
  // one.
  const bool moved = point != projectHeader.currentPoint[CAMERA_SLOT] || id == GO_FIRST || id == GO_LAST;
  // Stored before showCurrentCameraPoint, which works from the current point.
  projectHeader.currentPoint[CAMERA_SLOT] = point;
  if (moved) showCurrentCameraPoint();
  refreshSidePanel();
}

void stepRoutePoints(int id) {
  MRV::Itinerary* route = currentRouteObject();
  const int slot = routeSlot();
  const int count = routeSlotValid() ? slotPointCount(slot) : 0;
  // Both are needed: moving selects a marker on the route object, and an empty slot has no index
  // to hold.
  if (!route || count == 0) {
    refreshSidePanel();
    return;
  }
  int point = heldCurrentPoint(slot, count);
  // Each call stores the point, selects its marker and starts a flight, so a search for a stopover
  // does this at every point it passes.
  auto moveTo = [&](int to) {
    point = to;
    projectHeader.currentPoint[slot] = point;
    selectPoint(route, point);
    flyToCurrentPoint();
  };
  auto isStopover = [&](int p) {
    const RoutePoint* r = routePointAt(slot, p);
    return r && r->type == STOPOVER;
  };
  switch (id) {
    case GO_FIRST: moveTo(0); break;
    case GO_PREVIOUS_STOPOVER:
      // From point 5 with a stopover at 2 this visits 4, 3 and 2. Without a stopover on the way it
      // ends at point 0.
      while (point > 0) {
        moveTo(point - 1);
        if (isStopover(point)) break;
      }
      break;
    case GO_PREVIOUS:
      if (point > 0) moveTo(point - 1);
      break;
    case GO_NEXT:
      if (point < count - 1) moveTo(point + 1);
      break;
    case GO_NEXT_STOPOVER:
      // The same walk forwards; it ends at the last point when no stopover follows.
      while (point < count - 1) {
        moveTo(point + 1);
        if (isStopover(point)) break;
      }
      break;
    default: moveTo(count - 1); break;
  }
  refreshSidePanel();
}

}  // namespace

// Expects the current camera point to be stored already, as stepCameraPoints does before calling.
void showCurrentCameraPoint() {
  // The play head goes to the point first: on the Camera page the camera is
  // evaluated at the play head, and would otherwise show the point left.
  currentFrame = framesToCurrentCameraPoint();
  applyCameraTrackAtFrame();
  updatePlayHead();
  scrollThumbnailStripToCurrent();
  drawThumbnailStrip(STRIP_REDRAW);
  invalidatePreview();
  refreshPreview();
}

void removeCurrentRoute(int) {
  if (!confirmUnlessDismissed(TEXT_RESET_ROUTE, DISMISS_ROUTE_REMOVAL)) return;
  projectModified = 1;
  emptyUndoHistory();
  deleteCurrentRoute();
  // No new route follows here, so the camera may be moved, unlike in startNewRoute.
  afterRouteRemoved();
}

void startNewRoute(int) {
  if (!routeSlotValid()) return;
  if (!replaceRouteAfterQuestion(false)) return;
  startRouteAtCamera();
}

// Does nothing when the slot already has a route, which is why no question is needed.
void createStartingPoint(int) {
  if (routeSlotValid() && !currentRouteObject()) startRouteAtCamera();
}

void routeFromGpsTrack(int) {
  if (refusedInSimpleMap() || !routeSlotValid()) return;
  if (!replaceRouteAfterQuestion(true)) return;
  // The dialog starts in the folder of the last path: everything after the last separator is cut
  // from the copy, and the preference itself stays unchanged.
  u16copy(fileDialogPath, FILE_DIALOG_PATH_LENGTH, preferences.shellPath);
  cutAfterLastSeparator(fileDialogPath, FILE_DIALOG_PATH_LENGTH);
  if (showFileDialogForText(TEXT_GPS_FILTER, FILE_DIALOG_OPEN) == 0) return;
  // A path too long for the preferences' field is used, not kept.
  if (u16len(fileDialogPath) < std::size(preferences.shellPath))
    u16copy(preferences.shellPath, std::size(preferences.shellPath), fileDialogPath);
  // A file that holds no point has nothing to make a route of.
  if (!mapsHooks.importGpsFile || mapsHooks.importGpsFile() != 0 || !gpsTrackPoints || gpsTrackPointCount <= 0) {
    // A failed import may still have left points behind, so they are freed on this path as well.
    freeImportedTrack();
    askUser(TEXT_UNKNOWN_GPS, FLAGS_WARNING_OK);
    return;
  }
  // Any result other than 0 makes no route, but the track is still freed below.
  if (shellDialogs.showWaypointOptimiser(mainWindowWidth(), mainWindowHeight()) == 0) {
    optimiseWaypoints(fieldNumber(optimiserTargetText));
    // A track of one point starts the route at that point.
    const GpsTrackPoint& first = gpsTrackPoints[0];
    routeFromCoordinates(gpsTrackPoints, gpsTrackPointCount, fieldNumber(optimiserStopoverText), first.longitude,
                         first.latitude);
    projectModified = 1;
    redrawMainWindow();
    refreshSidePanel();
  }
  freeImportedTrack();
}

void addWaypointAtPlace(int) {
  if (refusedInSimpleMap() || !routeSlotValid()) return;
  int withText = 0;
  ChosenPlace place;
  if (!choosePlace(PLACE_SEARCH_WITH_TEXT, &withText, &place)) {
    updateWindowNow(mainWindow);
    return;
  }
  const int slot = routeSlot();
  bool added = true;
  // The first place starts a route with that one point; later places are appended as stopovers.
  if (slotPointCount(slot) == 0)
    routeFromCoordinates(nullptr, 0, 0, place.longitude, place.latitude);
  else
    added = appendPlaceToRoute(place);
  // A place that was not added gets no label, since the current point would then be an older one.
  if (added && withText == 1) {
    const int count = slotPointCount(slot);
    if (RoutePoint* point = count > 0 ? routePointAt(slot, heldCurrentPoint(slot, count)) : nullptr)
      labelPointWithPlace(*point, place.name);
  }
  if (inCameraMode()) {
    applyCameraTrackAtFrame();
    currentFrame = frameOfKey(CAMERA_SLOT, projectHeader.currentPoint[CAMERA_SLOT]);
    updatePlayHead();
    invalidatePreview();
    refreshPreview();
  } else {
    flyToCurrentPoint();
  }
  projectModified = 1;
  redrawMainWindow();
  refreshSidePanel();
  updateWindowNow(mainWindow);
}

void moveWaypointToPlace(int id) {
  MRV::Itinerary* route = currentRouteObject();
  // Without a route there is nothing to move, so the command adds the place instead.
  if (!route) {
    addWaypointAtPlace(id);
    return;
  }
  if (refusedInSimpleMap()) return;
  ChosenPlace place;
  if (!choosePlace(PLACE_SEARCH_PLAIN, nullptr, &place)) {
    updateWindowNow(mainWindow);
    return;
  }
  const int slot = routeSlot();
  const int point = projectHeader.currentPoint[slot];
  // An out-of-range point is refused here rather than held to the nearest one, which would move a
  // point the user did not select.
  if (point < 0 || point >= slotPointCount(slot)) {
    updateWindowNow(mainWindow);
    return;
  }
  // Recorded while the keys still hold the old position.
  recordUndoStep(UNDO_POINT_MOVED);
  Track* tracks = routeSlots[slot].tracks;
  double longitude = place.longitude;
  // The track's longitude stays within half a turn of its neighbour; the
  // marker keeps the place's own.
  longitude = neighbourLongitude(slot, point, longitude);
  tracks[TRACK_LONGITUDE].keys[point].value = longitude;
  tracks[TRACK_LATITUDE].keys[point].value = place.latitude;
  route->setControlPoint(point, place.latitude, place.longitude);
  invalidateRouteCurve();
  initGlobalTracks();
  recomputeAllTracks();
  // Asked for after the tracks are recomputed, so the play head goes to the key's frame as it is
  // after the move.
  currentFrame = frameOfKey(slot, point);
  updatePlayHead();
  if (inCameraMode())
    applyCameraTrackAtFrame();
  else
    flyToCurrentPoint();
  invalidatePreview();
  refreshPreview();
  refreshSidePanel();
  updateWindowNow(mainWindow);
}

void flyToPlace(int) {
  if (refusedInSimpleMap()) return;
  ChosenPlace place;
  // Only the camera moves; neither the route nor the modified flag is touched.
  if (choosePlace(PLACE_SEARCH_PLAIN, nullptr, &place)) beginCameraFlight(1, place.longitude, place.latitude);
  updateWindowNow(mainWindow);
}

void goToPoint(int id) {
  // The two stopover commands go to the route even in camera mode. In stepCameraPoints they would
  // fall into the default case and jump to the last camera point.
  const bool cameraVariant = id != GO_PREVIOUS_STOPOVER && id != GO_NEXT_STOPOVER;
  if (inCameraMode() && cameraVariant)
    stepCameraPoints(id);
  else
    stepRoutePoints(id);
}

void convertToStopover(int) {
  if (!routeSlotValid()) return;
  const int slot = routeSlot();
  const int index = projectHeader.currentPoint[slot];
  RoutePoint* point = routePointAt(slot, index);
  if (!point) return;
  // Recorded before the type and travel values below are overwritten.
  recordUndoStep(UNDO_POINT_TYPE);
  point->type = STOPOVER;
  point->stopObjectKind = 0;
  point->travelFrames = STOPOVER_TRAVEL_FRAMES;
  point->travelSet = 0;
  // Only a plain waypoint marker changes its icon, so the start and end markers of a route keep
  // theirs. The bounds test comes first because the icon is read by that index.
  if (MRV::Itinerary* route = currentRouteObject(); route && unsigned(index) < route->getControlPointCount() &&
                                                      route->getControlPointIcon(unsigned(index)) == MARKER_WAYPOINT)
    route->setControlPointIcon(unsigned(index), MARKER_STOPOVER);
  // The new travel frames shift the timing, so the tracks are recomputed before the camera or
  // preview uses them.
  recomputeAllTracks();
  initGlobalTracks();
  if (inCameraMode())
    applyCameraTrackAtFrame();
  else
    invalidatePreview();
  refreshSidePanel();
}
