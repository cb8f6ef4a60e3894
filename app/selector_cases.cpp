/*
 * Carries out what a chosen drop-down entry means beyond storing a number. Functions taking the
 * value before and the new one are run by runRow after the store, as a row's extra step, and the
 * row's finish follows them. Functions taking just the new value replace that sequence, so they do
 * their own store and refresh. Both kinds work on the shared project header and on the current
 * point, object or text, and they test an engine hook before calling it.
 */
#include "app/selector_cases.h"

#include <cmath>

#include "app/camera_viewpoint.h"
#include "app/current_items.h"
#include "app/export_hooks.h"
#include "app/panels_hooks.h"
#include "app/route_lines.h"
#include "app/selector_services.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/point_ids.h"
#include "engine/route_line.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "engine/thumbnail_strip.h"
#include "engine/undo_history.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/message_box.h"
#include "gui/ui_text.h"
#include "scene/text_object.h"

namespace {

// The head object's three angles are track keys, one key per point, and not fields of the point
// record.
constexpr int HEAD_ROTATION_TRACKS[3] = {12, 13, 14};
constexpr int FACE_TO_CAMERA_ON = 1;

// The camera-mode question: text 386, warning with Yes, No and "Do not show
// again"; the answer's bits Yes and the toggle; the preference bit that
// switches the question off.
constexpr int CAMERA_MODE_QUESTION_TEXT = 386;
constexpr int CAMERA_MODE_QUESTION_FLAGS = 0xda;
// The two bits can come together: an answer of 9 is 0x1 + 0x8, Yes with the toggle set, so they
// are tested by mask and not by equality.
constexpr int ANSWER_YES = 0x1, ANSWER_DO_NOT_ASK = 0x8;
constexpr std::int32_t CAMERA_MODE_QUESTION_DISMISSED = 0x4000;
// chooseCameraMode writes these into the project's defaults and into the live sun values alike.
constexpr int SIMPLE_SUN_MINUTE = 720, SIMPLE_SUN_DAY = 181, SIMPLE_SUN_YEAR = 2014;

// Taken by reference to an array of three, so a field with another number of angles does not
// compile.
void zeroAngles(double (&angles)[3]) {
  for (double& angle : angles) angle = 0.0;
}

// The cast gives null for a handle without an object as well as for an object that is no text;
// either way the font is left alone.
void setTextFont(SceneHandle handle, int fontSlot) {
  if (auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(handle))) text->setFont(fontPathOfSlot(fontSlot));
}

// The handle is the record's own field, passed by reference; 0 means nothing is in the scene. The
// field reads 0 once the object is gone.
void dropSceneObject(SceneHandle& handle) {
  if (handle != 0) removePickableSceneObject(handle);
}

// A null object is passed on as it is: an empty list uses it to leave nothing selected.
void selectInView(MRV::Object* object) {
  if (engineHooks.selectSceneObject) engineHooks.selectSceneObject(object);
}

// The camera flies to an item in one second, the play head staying.
void flyToItem(double latitude, double longitude) {
  // When the present viewpoint cannot be read, the flight starts from the editor's, so the start
  // array is filled in both cases.
  CameraViewpoint start;
  if (!getCameraViewpoint(&start)) start = editorViewpoint();
  viewpointToArray(start, cameraFlight.start);
  cameraFlight.active = 1;
  cameraFlight.startTime = shellClock();
  cameraFlight.targetLatitude = latitude;
  cameraFlight.targetLongitude = longitude;
  // The flight record is shared, so both times are set here and none is left over from an earlier
  // flight.
  cameraFlight.frameRouteTime = cameraFlight.pointRouteTime = 0.0;
}

// 0 without a main window, so preparing a dialog call does not dereference null.
int windowWidth() { return mainWindow ? mainWindow->width : 0; }
int windowHeight() { return mainWindow ? mainWindow->height : 0; }

// An entry of the object or text list: the record it names becomes current
// and selected, the camera flies to a placed one, and a link to a point that
// is gone is dropped (the link's route slot with it).
template <auto SceneHandleField, auto LinkSlotField, typename Record>
void chooseListedItem(Record* records, int count, int limit, std::int16_t& current, int value) {
  // The count decides first: with an empty list the value is not looked at. With two records 0 and
  // 1 pass, while -1, 2 and 4999 return before the selection, the flight and the refresh. The
  // limit keeps the index inside the array even if the count were larger.
  if (count > 0) {
    // A value that names no record in use changes nothing.
    if (value < 0 || value >= count || value >= limit) return;
    // This is the header's own field, passed by reference, so the project's current item changes
    // here.
    current = std::int16_t(value);
    Record& item = records[value];
    // The handle is named sceneObject in one record type and sceneText in the other, hence the
    // member pointers as template arguments.
    selectInView(sceneObjectOf(item.*SceneHandleField));
    if (item.isStatic == 0 && projectHeader.viewSwitch == 0) flyToItem(item.latitude, item.longitude);
    // -1 means no link in boundPointId and not found in the search result. Both link fields go to
    // -1 together, without an undo step.
    if (item.boundPointId != -1 && findPointOfPointId(item.boundPointId) == -1) {
      item.boundPointId = -1;
      item.*LinkSlotField = -1;
    }
  } else {
    current = -1;
    selectInView(nullptr);
  }
  // The preview is marked out of date but not rendered here.
  refreshSidePanel();
  previewUpToDate = 0;
}

// The camera views after the sun or the camera points changed.
void refreshCameraViews() {
  // Both sun functions that call this follow it with drawThumbnailStrip(1).
  applyCameraTrackAtFrame();
  scrollThumbnailStripToCurrent();
}

}  // namespace

int framesOfOneSecond() {
  const double rate = projectHeader.frameRate;
  // The test comes before the cast because converting NaN or a number too large for int is
  // undefined. 1000 itself still passes.
  if (!std::isfinite(rate) || rate < 0.0 || rate > 1000.0) return 0;
  // The cast cuts off the fraction, so adding 0.5 rounds halves up: 12.5 becomes 13.0 and gives
  // 13, 29.97 becomes 30.47 and gives 30.
  return int(rate + 0.5);
}

// The new kind is already stored at this point, so the comparison needs the value from before;
// choosing the same kind again keeps the object.
void dropStopObjectOfOtherKind(const SelectorRow&, int before, int value) {
  if (RoutePoint* point = currentPointRecord(); point && value != before) dropSceneObject(point->stopObject);
}

void dropHeadObjectOfOtherKind(const SelectorRow&, int before, int value) {
  if (RoutePoint* point = currentPointRecord(); point && value != before) dropSceneObject(point->headObject);
}

// Another value leaves the angles as they are. The row's undo step is recorded before this runs,
// so undo can bring the old angles back.
void faceStopObjectToCamera(const SelectorRow&, int, int value) {
  if (RoutePoint* point = currentPointRecord(); point && value == FACE_TO_CAMERA_ON)
    zeroAngles(point->stopObjectRotation);
}

void faceStopTextToCamera(const SelectorRow&, int, int value) {
  if (RoutePoint* point = currentPointRecord(); point && value == FACE_TO_CAMERA_ON)
    zeroAngles(point->stopTextRotation);
}

void faceHeadObjectToCamera(const SelectorRow&, int, int value) {
  // Without a current point the header's route and point numbers are not used as indexes below.
  if (value != FACE_TO_CAMERA_ON || !currentPointRecord()) return;
  const int route = projectHeader.currentRoute;
  const int point = projectHeader.currentPoint[route];
  for (int track : HEAD_ROTATION_TRACKS) {
    // Keys are indexed by point number, so point 1 clears keys[1] in tracks 12, 13 and 14. A track
    // with fewer keys than that is skipped.
    Track& keys = routeSlots[route].tracks[track];
    if (point < keys.keyCount) keys.keys[point].value = 0.0;
  }
}

void faceObjectToCamera(const SelectorRow&, int, int value) {
  if (ObjectRecord* object = currentObjectRecord(); object && value == FACE_TO_CAMERA_ON)
    zeroAngles(object->rotation);
}

void faceTextToCamera(const SelectorRow&, int, int value) {
  if (TextRecord* text = currentTextRecord(); text && value == FACE_TO_CAMERA_ON) zeroAngles(text->rotation);
}

// A change from one effect to another also resets the length: 77 frames become 25 at 25 fps.
void setFadeLength(const SelectorRow& row, int, int value) {
  if (row.second) writeField(row.second(), value != 0 ? framesOfOneSecond() : 0);
}

void setHeadFadeLength(const SelectorRow& row, int before, int value) {
  if (!row.second) return;
  // At 25 fps, going from 0 to 2 writes 25, from 2 to 3 leaves a length of 500 alone, and from 3
  // to 0 writes 0.
  if (value == 0)
    writeField(row.second(), 0);
  else if (before == 0)
    writeField(row.second(), framesOfOneSecond());
}

// Does nothing while the point has no text in the scene; switchStopoverText reads the font slot
// from the point when it makes one.
void applyStopTextFont(const SelectorRow&, int, int value) {
  if (RoutePoint* point = currentPointRecord()) setTextFont(point->stopText, value);
}

void applyFreeTextFont(const SelectorRow&, int, int value) {
  if (TextRecord* text = currentTextRecord()) setTextFont(text->sceneText, value);
}

void recomputeArrivalTimes(const SelectorRow&, int, int) {
  refreshSidePanel();
  const int route = projectHeader.currentRoute;
  // Marked invalid before the tracks are recomputed; the range check keeps a bad route number from
  // writing outside the array.
  if (route >= 0 && route < ROUTE_COUNT) routeCurveValid[route] = 0;
  recomputeAllTracks();
}

void redrawOtherRouteLines(const SelectorRow&, int, int) {
  // Each other route is drawn where its line stands now.
  const std::int32_t kept = projectHeader.currentRoute;
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    if (slot == kept || !routeObjects[slot]) continue;
    projectHeader.currentRoute = slot;
    updateRouteLineRange(routeObjects[slot], 0.0, double(ROUTE_UNITS_END));
  }
  // The row's finish and the side panel work on the current route, so the user's own must be back
  // before returning.
  projectHeader.currentRoute = kept;
}

void recomputeRouteCurves(const SelectorRow&, int, int) {
  // The old curves are invalidated before the lines are drawn again. The current route is not
  // among those lines; the row's finish renders the preview.
  invalidateAllRouteCurves();
  showOtherRoutesInFull();
}

void markCameraPointsChanged(const SelectorRow&, int, int) {
  // Set before the row's finish runs, so a finish that draws the strip finds the flag already up.
  projectHeader.thumbnailsStale = 1;
  refreshToolbarStates();
}

void showSunTimeZone(const SelectorRow&, int, int) {
  refreshCameraViews();
  drawThumbnailStrip(1);
  invalidatePreview();
  refreshPreview();
  refreshSidePanel();
}

// With another value the camera points keep the dates they have. A project date of day 200, minute
// 615, year 2021 overwrites these three fields in every camera point when 0 is chosen.
void showSunPosition(const SelectorRow&, int, int value) {
  if (value == 0) {
    // A dynamic sun starts from the project's date at every camera point.
    const int count = slotPointCount(CAMERA_SLOT);
    for (int i = 0; i < count; ++i)
      if (RoutePoint* point = routePointAt(CAMERA_SLOT, i)) {
        point->dayOfYear = projectHeader.defaultDayOfYear;
        point->timeOfDay = projectHeader.defaultTimeOfDay;
        point->year = projectHeader.defaultYear;
      }
  }
  refreshCameraViews();
  // Raised before the strip is drawn, so that the drawing can take it into account.
  projectHeader.thumbnailsStale = 1;
  drawThumbnailStrip(1);
  previewUpToDate = 0;
  refreshPreview();
  refreshSidePanel();
}

void rebuildWaterSurface(const SelectorRow&, int, int) {
  freeAllThumbnails();
  // The old layers go before new ones are built, so the two sets do not stand in the map together.
  if (engineHooks.removeMapLayers) engineHooks.removeMapLayers();
  if (engineHooks.buildMapLayers) engineHooks.buildMapLayers();
  projectModified = 1;
}

// This step just removes the globe and builds nothing in its place.
void dropChangedNavigationGlobe(const SelectorRow&, int before, int value) {
  if (value != before && engineHooks.removeNavigationGlobe) engineHooks.removeNavigationGlobe();
}

void chooseRoute(const SelectorRow&, int value) {
  const int left = projectHeader.currentRoute;
  // Choosing the current route again costs no redraw, and a value outside the slots never becomes
  // an index.
  if (value == left || value < 0 || value >= ROUTE_COUNT) return;
  // The route being left shows its whole line again.
  if (left >= 0 && left < ROUTE_COUNT && engineHooks.updateRouteLineRange)
    engineHooks.updateRouteLineRange(left, 0.0, projectHeader.routeLineMode != 0 ? 0.0 : double(ROUTE_UNITS_END));
  projectHeader.currentRoute = value;
  // Null leaves no route highlighted: that is what a slot gets when it is not enabled or has no
  // object.
  highlightRouteObject(projectHeader.routeEnabled[value] == 1 ? routeObjects[value] : nullptr);
  initGlobalTracks();
  refreshSidePanel();
  previewUpToDate = 0;
  refreshPreview();
}

void switchStopoverText(const SelectorRow& row, int value) {
  RoutePoint* point = currentPointRecord();
  if (!point) return;
  // This case bypasses runRow, so it records its own step, before the first write to the point.
  recordUndoStep(row.undoKind);
  point->stopTextOn = std::int16_t(value);
  // With a text already in the scene, choosing On again skips both branches: no text is made and
  // no input opens.
  const bool hasText = sceneObjectOf(point->stopText) != nullptr;
  if (value == 0) {
    dropSceneObject(point->stopText);
  } else if (!hasText) {
    for (auto& line : point->stopTextLines) line[0] = 0;
    const int fontSlot = point->stopTextFontSlot;
    MRV::Object* text =
        engineHooks.createText ? engineHooks.createText(u"", fontPathOfSlot(fontSlot).c_str(), 0) : nullptr;
    if (text) placeSceneObject(text, point->stopText);
    // Without a text in the scene the switch goes back to off, so the field does not claim one.
    // The finish still runs, and the panel shows the stored state.
    if (!text || point->stopText == 0) {
      point->stopTextOn = 0;
      finishSelector(FINISH_PANEL_MARK);
      return;
    }
    point->stopTextFacesCamera = 0;
    // The panel and the window are brought up to date before the input opens; finishSelector
    // refreshes the panel a second time at the end.
    refreshSidePanel();
    if (mainWindow) updateWindowNow(mainWindow);
    auto& lines = point->stopTextLines;
    const int answer = selectorServices.showTextInput
                           ? selectorServices.showTextInput(lines[0], lines[1], lines[2], lines[3], lines[4],
                                                            windowWidth(), windowHeight())
                           : -1;
    // 0 means confirmed. The point was fetched before the input opened, so it is written to
    // further only if it is still the current one. Any other answer, also the -1 for a missing
    // service, leaves the empty text in the scene.
    if (answer == 0 && currentPointRecord() == point) {
      if (auto* label = dynamic_cast<MRV::Text*>(sceneObjectOf(point->stopText))) {
        // Five lines make one string with four line feeds: "North", "", "Cape", "", "" gives
        // "North\n\nCape\n\n".
        label->setText(joinedTextLines(lines).c_str());
        label->setFont(fontPathOfSlot(fontSlot));
      }
    }
  }
  finishSelector(FINISH_PANEL_MARK);
}

void chooseCameraMode(const SelectorRow&, int value) {
  const int old = projectHeader.cameraMode;
  if (value == old) return;
  if (old != CAMERA_AUTOMATIC && !(preferences.dismissedMessages & CAMERA_MODE_QUESTION_DISMISSED)) {
    const int answer = showMessageBox(windowWidth(), uiText(CAMERA_MODE_QUESTION_TEXT), CAMERA_MODE_QUESTION_FLAGS,
                                      windowHeight());
    // A box that could not be shown (-1) counts as No, not as every bit set.
    if (answer < 0 || !(answer & ANSWER_YES)) {
      // The list already shows the entry chosen; it shows the stored mode again.
      setChoiceValue(750, mainPanel, old);
      return;
    }
    // Reached after a Yes, so the toggle set together with No is not remembered.
    if (answer & ANSWER_DO_NOT_ASK) preferences.dismissedMessages |= CAMERA_MODE_QUESTION_DISMISSED;
  }
  projectHeader.thumbnailsStale = 1;
  // The static mode may leave the camera slot without points. Passing through the automatic mode
  // first builds them from the route, and then the mode really chosen is stored.
  if (old == CAMERA_STATIC) {
    projectHeader.cameraMode = CAMERA_AUTOMATIC;
    initGlobalTracks();
  }
  projectHeader.cameraMode = std::int16_t(value);
  // Other modes leave the sun alone: going from static to manual keeps the project's date and
  // time.
  if (value == CAMERA_STATIC || value == CAMERA_SIMPLE) {
    projectHeader.sunTimeGmt = 0;
    projectHeader.sunDateFixed = 1;
    projectHeader.defaultTimeOfDay = SIMPLE_SUN_MINUTE;
    sunTimeOfDay = SIMPLE_SUN_MINUTE;
    projectHeader.defaultDayOfYear = SIMPLE_SUN_DAY;
    sunDayOfYear = SIMPLE_SUN_DAY;
    projectHeader.defaultYear = SIMPLE_SUN_YEAR;
    sunYear = SIMPLE_SUN_YEAR;
  }
  // Rebuilds the tracks once more, now under the mode just stored.
  finishSelector(FINISH_CAMERA);
}

void chooseFreeObject(const SelectorRow&, int value) {
  chooseListedItem<&ObjectRecord::sceneObject, &ObjectRecord::sidePanelSetting>(
      objectRecords, projectHeader.objectCount, MAX_OBJECTS, projectHeader.currentObject, value);
}

void chooseFreeText(const SelectorRow&, int value) {
  chooseListedItem<&TextRecord::sceneText, &TextRecord::sidePanelSetting>(textRecords, projectHeader.textCount,
                                                                           MAX_TEXTS, projectHeader.currentText, value);
}
