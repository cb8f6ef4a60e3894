/*
 * Carries out the camera page's commands: storing the knobs into camera points, creating and
 * deleting points, copying and pasting settings, and taking a position from a place search. The
 * knob values live in cameraValues and the sun and new-point globals, and reach the project only
 * when a store command copies them into the keys, the point records or the header. Storing
 * branches on the camera mode. Commands that change points then bring the thumbnail strip, and
 * where needed the play head, into line and mark the project modified.
 */
#include "app/camera_point_commands.h"

#include "app/command_dispatch.h"
#include "app/command_steps.h"
#include "app/export_hooks.h"
#include "app/panels_hooks.h"
#include "app/place_loading.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_store.h"
#include "engine/thumbnail_strip.h"
#include "engine/track_eval.h"
#include "gui/gui_window.h"

namespace {

constexpr int TEXT_CAMERA_ON_START_AND_END = 357;
constexpr int PLACE_SEARCH_PLAIN = 0;
constexpr int STRIP_REDRAW = 1;
constexpr int STRIP_ONE_POINT = STRIP_FAST_CAPTURE | STRIP_NO_PROGRESS;  // 12
constexpr int CAMERA_VALUE_COUNT = 6;
constexpr int FIRST_CAMERA_TRACK = TRACK_CAMERA_LONGITUDE;
constexpr int FIRST_VIEW_VALUE = 2;  // range, pitch, heading and horizon follow longitude and latitude
constexpr int SUN_DATE_PER_POINT = 0;

Track* cameraTracks() { return routeSlots[CAMERA_SLOT].tracks; }

// Writes the values from firstValue on: with 2, longitude and latitude keep their keys and the
// other four are replaced. The point must already have a key in each camera track, since nothing
// is checked here.
void setCameraKeys(int point, int firstValue) {
  for (int v = firstValue; v < CAMERA_VALUE_COUNT; ++v) cameraTracks()[FIRST_CAMERA_TRACK + v].keys[point].value = cameraValues[v];
}

void dateFromSunKnobs(RoutePoint& point) {
  point.timeOfDay = std::int16_t(sunTimeOfDay);
  point.dayOfYear = std::int16_t(sunDayOfYear);
  point.year = std::int16_t(sunYear);
}

void projectDateFromSunKnobs() {
  projectHeader.defaultTimeOfDay = std::int16_t(sunTimeOfDay);
  projectHeader.defaultDayOfYear = std::int16_t(sunDayOfYear);
  projectHeader.defaultYear = std::int16_t(sunYear);
}

void markThumbnailsStale() {
  projectHeader.thumbnailsStale = 1;
  drawThumbnailStrip(STRIP_REDRAW);
}

// The static camera's one point: it exists from the first store.
void storeStaticCamera() {
  // Appending needs a point to follow: the first one is inserted.
  if (cameraPointCount() == 0) insertCameraPoint(0, 0.0);
  // Looked up only after the insertion, and checked again because there may still be no point 0.
  RoutePoint* point = routePointAt(CAMERA_SLOT, 0);
  if (!point) {
    drawThumbnailStrip(STRIP_ONE_POINT);
    return;
  }
  setCameraKeys(0, 0);
  dateFromSunKnobs(*point);
  point->travelFrames = 0;
  point->stopFrames = 0;
  point->accelerationPercent = newCameraPointAcceleration;
  point->brakingPercent = newCameraPointBraking;
  freeThumbnail(0);
  drawThumbnailStrip(STRIP_ONE_POINT);
}

void storeSimpleCamera() {
  for (int i = 0; i < cameraPointCount(); ++i) {
    // Each point keeps its own position and takes over the rest of the view, so one store gives
    // the whole flight the same range and angles.
    setCameraKeys(i, FIRST_VIEW_VALUE);
    if (RoutePoint* point = routePointAt(CAMERA_SLOT, i)) dateFromSunKnobs(*point);
  }
  projectDateFromSunKnobs();
  markThumbnailsStale();
}

void storeManualCamera() {
  const int current = projectHeader.currentPoint[CAMERA_SLOT];
  RoutePoint* point = routePointAt(CAMERA_SLOT, current);
  // Overwrites the point in place only when the play head stands exactly where that point ends.
  if (point && cameraPointEndingAt(currentFrame) == current) {
    setCameraKeys(current, 0);
    point->stopFrames = newCameraPointPause;
    point->accelerationPercent = newCameraPointAcceleration;
    point->brakingPercent = newCameraPointBraking;
    if (projectHeader.sunDateFixed == SUN_DATE_PER_POINT) {
      dateFromSunKnobs(*point);
      freeThumbnail(current);
      drawThumbnailStrip(STRIP_ONE_POINT);
    } else {
      projectDateFromSunKnobs();
      // The date applies to the whole project here, so every thumbnail is out of date, not just
      // this point's.
      markThumbnailsStale();
    }
    return;
  }
  // Off the point's end: the point moves to the play head.
  if (point) deleteCameraPoint(current);
  newCameraPointAtCurrentFrame();
}

}  // namespace

// Does not mark the project modified; both callers do that themselves.
void newCameraPointAtCurrentFrame() {
  const int n = cameraPointAtCurrentFrame();
  const int total = totalFrameCount();
  const double frame = double(std::uint32_t(currentFrame));
  // Calculated in doubles, so nothing is cut off: frame 50 of 200 lands at a quarter of
  // ROUTE_UNITS_END. An empty project gives 0 instead of a division by zero.
  const double position = total > 0 ? frame * ROUTE_UNITS_END / total : 0.0;
  const int count = cameraPointCount();
  // Appending needs a point to follow: the first one is inserted.
  if (n >= count && count > 0)
    appendCameraPoint(position);
  else
    insertCameraPoint(count == 0 ? 0 : n, position);
  drawThumbnailStrip(STRIP_ONE_POINT);
  // Sets the play head to the frame of the point that is now current, so a following store finds
  // the two together.
  currentFrame = framesToCurrentCameraPoint();
  updatePlayHead();
}

// Changes only the knob values and the preview; the keys stay as they are until the settings are
// stored. The window is updated on every path, also after a refusal or a cancelled search.
void cameraPositionFromPlace(int) {
  if (!refusedInSimpleMap()) {
    ChosenPlace place;
    if (choosePlace(PLACE_SEARCH_PLAIN, nullptr, &place)) {
      cameraValues[0] = place.longitude;
      cameraValues[1] = place.latitude;
      invalidatePreview();
      refreshPreview();
    }
  }
  updateWindowNow(mainWindow);
}

void recalculateThumbnails(int) {
  freeAllThumbnails();
  projectHeader.thumbnailsStale = 0;
  drawThumbnailStrip(STRIP_REDRAW);
}

void storeCameraSettings(int) {
  switch (projectHeader.cameraMode) {
    case CAMERA_STATIC: storeStaticCamera(); break;
    case CAMERA_SIMPLE: storeSimpleCamera(); break;
    case CAMERA_MANUAL: storeManualCamera(); break;
    // Any other mode has no camera keys to store, so only the project's date is taken over.
    default:
      projectDateFromSunKnobs();
      markThumbnailsStale();
      break;
  }
  projectModified = 1;
}

void copyCameraSettings(int) {
  if (cameraPointCount() == 0) return;
  copyCameraValues();
  drawThumbnailStrip(STRIP_REDRAW);
}

void pasteCameraSettings(int) {
  // Pasting needs a point to receive the settings and a clipboard filled from a camera point.
  if (cameraPointCount() == 0 || clipboardHoldsCamera != 1) return;
  pastePointSettings();
  initGlobalTracks();
  refreshSidePanel();
  invalidatePreview();
  refreshPreview();
  markThumbnailsStale();
  projectModified = 1;
}

void newCameraPoint(int) {
  newCameraPointAtCurrentFrame();
  projectModified = 1;
}

void deleteCurrentCameraPoint(int) {
  const int current = projectHeader.currentPoint[CAMERA_SLOT];
  // The first point cannot be deleted; the user gets a warning and nothing changes.
  if (cameraPointCount() == 0 || current == 0) {
    askUser(TEXT_CAMERA_ON_START_AND_END, FLAGS_WARNING_OK);
    return;
  }
  if (current < 0 || current >= cameraPointCount()) return;  // no current camera point
  deleteCameraPoint(current);
  drawThumbnailStrip(STRIP_REDRAW);
  // Read after the deletion, so the play head goes to whichever point is current now.
  currentFrame = framesToCurrentCameraPoint();
  updatePlayHead();
  projectModified = 1;
}
