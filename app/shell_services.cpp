/*
 * Connects the engine, the track evaluation and the widget kit to the 3-D view and the window
 * through plain functions that fit their hook tables. Most of them forward to sceneManager or
 * sceneHosts, which are null before the view exists and after it is dropped; the functions then do
 * nothing or return a failure value, so callers may run at any stage of start-up and shutdown.
 * Route functions work on the shared slot arrays and rebuild scene objects from them. The date
 * helpers turn a date into a day count and back, which lets the sky and the sun take days beyond a
 * month's end.
 */
#include "app/shell_services.h"

#include <cmath>

#include "app/camera_viewpoint.h"
#include "app/drag_state.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_editing.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "engine/sun_position.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/gui_font.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/utf16.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "view/map_layers.h"
#include "view/route_style_setup.h"
#include "view/scene_settings.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"
#include "view/screen_overlays.h"

namespace {

constexpr float TEXT_CHARACTER_SIZE = 24.0f;
constexpr int UNDO_BUTTON = 464;

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar; the
// day may run past the month's ends (it counts on from day 1).
long long daysOfDate(long long year, long long month, long long day) {
  // Years are counted from March, so that a leap day falls at the very end of a year; January and
  // February belong to the year before.
  year -= month <= 2;
  // Rounds down for negative years too, where plain division would round towards zero: year -1
  // gives era -1, and year of era 399.
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  // Days before the month, with March as 0: April gives (153 + 2) / 5 = 31 and May (306 + 2) / 5 =
  // 61.
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 the year becomes 1969, so era 4 gives 584388 and the day of era is 135080; the
  // sum less 719468 is 0. The day is added last and unchecked, which is why 0 or 32 simply counts
  // on.
  return era * 146097 + dayOfEra - 719468 + (day - 1);
}

// The inverse of daysOfDate, with the same March-based years and eras.
void dateOfDays(long long days, int* year, int* month, int* day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. The last term matters on the final day of an
  // era: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // The month counted from March as 0: day 306 gives 1532 / 153 = 10, which is January, and the
  // year then moves up by one.
  const long long mp = (5 * dayOfYear + 2) / 153;
  *day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
  *month = int(mp < 10 ? mp + 3 : mp - 9);
  *year = int(yearOfEra + era * 400 + (*month <= 2));
}

}  // namespace

// ---- scene objects

MRV::Object* createPictureObject(const char16_t* picturePath, int screenFixed) {
  // A screen-fixed picture is made without a scene host; the same happens to others while there is
  // no view.
  MRV::SceneHost* host = screenFixed ? nullptr : sceneManager;
  return createImage(host, picturePath ? std::u16string(picturePath) : std::u16string());
}

// Null text or font path is passed on as an empty string, and null is returned if the object
// cannot be made. The object is not yet in the view; addObjectToView does that.
MRV::Object* createTextObject(const char16_t* text, const char* fontPath, int screenFixed) {
  MRV::Text* object = createText(screenFixed ? nullptr : sceneManager);
  if (!object) return nullptr;
  object->setFont(fontPath ? fontPath : "");
  object->setText(text ? text : u"");
  object->setDepthTest(true);
  object->setCharacterSize(TEXT_CHARACTER_SIZE);
  return object;
}

void addObjectToView(MRV::Object* object) {
  if (sceneManager && object) sceneManager->addSceneObject(object);
}

void renderFrameForProgress() { renderPreviewFrame(); }

int mainWindowIsMinimised() { return guiWindowMinimised() ? 1 : 0; }

void selectObjectInView(MRV::Object* object) {
  if (sceneManager && sceneManager->viewInput) MRV::selectObject(*sceneManager->viewInput, object);
}

// ---- route objects

void createRouteObject(int slot) {
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  // Only the route object goes; the slot's points stay for the new one.
  if (MRV::Itinerary* old = routeObjects[slot]) {
    // The slot is cleared before the object is deleted, so code that runs during the deletion
    // finds no pointer to it.
    routeObjects[slot] = nullptr;
    deleteSceneObject(old);
  }
  rebuildRouteObject(slot);
}

void rebuildRouteControlPoints(int slot, int selectedPoint) {
  if (slot < 0 || slot >= ROUTE_COUNT || !routeObjects[slot]) return;
  MRV::Itinerary* route = routeObjects[slot];
  // The old points must go first, or each rebuild would add a second set.
  route->clearControlPoints();
  const int count = slotPointCount(slot);
  const Track* tracks = routeSlots[slot].tracks;
  for (int i = 0; i < count; ++i) {
    const RoutePoint* point = routePoints[slot][i];
    // Track 1 is passed before track 0. A missing point record counts as type 0, so its marker is
    // still added and the indices stay in step with the keys.
    route->addControlPoint(tracks[1].keys[i].value, tracks[0].keys[i].value,
                           markerIconOf(i, count, point ? point->type : 0), 1.0f);
  }
  // Selected only after the loop, when the new points exist.
  route->selectControlPoint(selectedPoint);
}

// ---- the undo history's view of the shell

void removeNavigationGlobeFromView() {
  if (sceneHosts) MRV::removeNavigationGlobe(*sceneHosts);
}

void setUndoButtonEnabled(int enabled, int redraw) {
  if (!mainPanel) return;
  // The state changes even when nothing is redrawn; painting at once also needs redraw to be
  // exactly 1, the button to be in the panel, and a window.
  setControlDisabled(mainPanel, UNDO_BUTTON, enabled ? 0 : 1);
  const int index = findControl(mainPanel, UNDO_BUTTON);
  if (redraw == 1 && index >= 0 && mainWindow) repaintControl(mainWindow, mainPanel->controls, index);
}

// ---- map layers

void removeProjectMapLayers() {
  if (sceneHosts) MRV::removeMapLayers(*sceneHosts);
}

void buildProjectMapLayers() {
  if (sceneHosts) MRV::buildMapLayers(projectHeader, preferences, *sceneHosts);
}

// ---- start-up

void setPreviewPlacementHold(int hold) { previewPlacementHold = hold; }

// Returns 0 on success; on -1 the outputs are left as they were.
int desktopSize(int* width, int* height) {
  WindowSystem* system = windowSystem();
  if (!system || !width || !height) return -1;
  *width = system->screenWidth();
  *height = system->screenHeight();
  return 0;
}

void applyLanguageSetting(int language) { languageSetting = language; }

// ---- the view for the track evaluation

bool viewLatLongHeightToXYZ(double latitude, double longitude, double height, double xyz[3]) {
  if (!sceneManager) return false;
  sceneManager->latLongHeightToXYZ(latitude, longitude, height, &xyz[0], &xyz[1], &xyz[2]);
  return true;
}

bool viewXyzToLatLongHeight(const double xyz[3], double* latitude, double* longitude, double* height) {
  if (!sceneManager) return false;
  // The conversion takes pointers to its input, so it gets copies and the caller's array stays
  // const.
  double x = xyz[0], y = xyz[1], z = xyz[2];
  sceneManager->xyzToLatLongHeight(&x, &y, &z, latitude, longitude, height);
  return true;
}

void viewFlyToViewpoint(double latitude, double longitude, double range, double heading, double pitch, double roll) {
  setCameraViewpoint({latitude, longitude, range, heading, pitch, roll});
}

bool viewGetViewpoint(double values[6]) {
  CameraViewpoint view;
  if (!getCameraViewpoint(&view)) return false;
  viewpointToArray(view, values);
  return true;
}

// The fields are read before any is written, so the same variables can be input and output.
// 2024-02-30 becomes 2024-03-01, and day 0 of March 2024 becomes 29 February.
void normaliseCalendarDate(int* year, int* month, int* day) {
  dateOfDays(daysOfDate(*year, *month, *day), year, month, day);
}

void setSkyAndSunDate(int year, int month, int day, int hour, int minute, int second) {
  SunDateTime utc{year, month, day, hour, minute, second, 0};
  // Must come before both uses below. Only the date is carried over; the time of day passes
  // through as given.
  normaliseCalendarDate(&utc.year, &utc.month, &utc.day);
  if (sceneManager) sceneManager->setEphemerisDateTime(utc.year, utc.month, utc.day, utc.hour, utc.minute, utc.second);
  double latitude = 0.0, longitude = 0.0;
  sunZenithPoint(utc, &latitude, &longitude);
  setSunZenith(latitude, longitude);
}

void setSunZenith(double latitudeRadians, double longitudeRadians) {
  if (!sceneManager) return;
  sceneManager->sunLatitude = latitudeRadians;
  sceneManager->sunLongitude = longitudeRadians;
}

bool viewPickLatLon(int x, int y, double* latitude, double* longitude) {
  if (!sceneManager || !sceneManager->viewInput) return false;
  // Starting from NaN makes a pick that writes nothing fail the test below, so the caller's values
  // change only on a real hit.
  double lat = NAN, lon = NAN;
  sceneManager->viewInput->pickLatLon(x, y, &lat, &lon);
  if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
  *latitude = lat;
  *longitude = lon;
  return true;
}

// The height is not used. The window position comes back in whole pixels, although the outputs are
// doubles.
bool viewLatLonToWindow(double latitude, double longitude, double, double* wx, double* wy) {
  if (!sceneManager || !sceneManager->viewInput || !sceneManager->mainView.valid()) return false;
  int x = 0, y = 0;
  sceneManager->viewInput->latLonToWindow(latitude, longitude, &x, &y);
  *wx = x;
  *wy = y;
  return true;
}

// Gives 0 without a view; viewEyeDistance reports that case as false instead.
double viewEyeFacing(double latitude, double longitude, double height) {
  double distance = 0.0, facing = 0.0;
  if (sceneManager) sceneManager->computeEyeDistance(latitude, longitude, height, &distance, &facing);
  return facing;
}

void showEditorSun() { setSunFromLocalTime(SUN_AT_LOCAL_NOON, 0.0); }

// ---- the field evaluation and the camera-point strip

void setViewSimulationTime(double seconds) {
  if (sceneManager) sceneManager->setSimulationTime(seconds);
}

void updateViewOverlays() {
  // The context is filled again on each call, so the overlays follow the present preferences,
  // playback flags and viewport size.
  if (!sceneHosts) return;
  MRV::OverlayContext context;
  context.project = &projectHeader;
  context.showSafeArea = preferences.showSafeArea;
  context.safeAreaMargin = preferences.safeAreaSize;
  context.animRendering = animRendering != 0;
  context.exactFrameEvaluation = exactFrameEvaluation != 0;
  context.realtimePlayback = realtimePlayback != 0;
  context.viewWidth = viewportWidth;
  context.viewHeight = viewportHeight;
  context.dataRoot = utf16ToUtf8(dataRoot);
  MRV::updateSafeAreaOverlay(context, *sceneHosts);
  MRV::updateNavigationGlobe(context, *sceneHosts);
  MRV::updateCompassRose(context, *sceneHosts);
}

void applyProjectSceneSettings() {
  if (sceneHosts) MRV::applySceneSettings(projectHeader, viewportWidth, routeObjects, ROUTE_COUNT, *sceneHosts);
}

bool viewEyeDistance(double latitude, double longitude, double altitude, double* distance, double* facing) {
  if (!sceneManager || !sceneManager->manipulator.valid()) return false;
  sceneManager->computeEyeDistance(latitude, longitude, altitude, distance, facing);
  return true;
}

MRV::RouteStyleImplementation* projectLineStyle(int lineStyle, int second) {
  // Both tables have kLineStyleCount entries, so one range check serves either; a style outside it
  // gives null.
  if (lineStyle < 0 || lineStyle >= MRV::kLineStyleCount) return nullptr;
  return second ? MRV::routeSecondObjectStyles[lineStyle] : MRV::routeLineStyles[lineStyle];
}

MRV::RouteStyleImplementation* projectPreviewLineStyle() { return MRV::routePreviewStyle; }

void setViewPixelAspect(float aspect) {
  if (sceneManager) sceneManager->setPixelAspect(aspect);
}

int renderViewFrame(unsigned char* bgrBuffer, int width, int height, bool waitForMap) {
  return sceneManager ? sceneManager->renderFrame(bgrBuffer, width, height, 0, 0, waitForMap) : 0;
}

float viewStarPointSize() {
  // Stays 1 when the view or its star uniform is missing.
  float size = 1.0f;
  if (sceneManager && sceneManager->starPointSize.valid()) sceneManager->starPointSize->get(size);
  return size;
}

void setViewStarPointSize(float size) {
  if (sceneManager && sceneManager->starPointSize.valid()) sceneManager->starPointSize->set(size);
}

const unsigned char* skinPieceOfRow(int row) { return skinPiece(row); }

void renderThumbnailCaptionText(const char16_t* text, unsigned char* rgbaImage, int rows) {
  // The renderer takes no arguments and works from the shared thumbnailTarget, so all three fields
  // must be set before the call.
  thumbnailTarget.text = text;
  thumbnailTarget.image = rgbaImage;
  thumbnailTarget.rows = rows;
  renderTextToThumbnail();
}

// ---- route objects in the view

void addRouteToView(MRV::Itinerary* route) { addObjectToView(route); }

bool previewViewportSize(int* width, int* height) {
  // Refuses an empty viewport, so a caller told true has a size it can divide by.
  if (viewportWidth <= 0 || viewportHeight <= 0) return false;
  *width = viewportWidth;
  *height = viewportHeight;
  return true;
}

// ---- the kit's dialogs

void previewAreaOfLayout(int* x, int* y, int* width, int* height) {
  *x = mainLayout.previewX;
  *y = mainLayout.previewY;
  *width = mainLayout.previewWidth;
  *height = mainLayout.previewHeight;
}

void placePreviewForDialogs(int x, int y, int width, int height, int playerFlag) {
  placePreviewWindow(x, y, width, height, playerFlag);
}

void restoreEditorCamera() {
  if (projectHeader.editorMode == EDITOR_MODE_CAMERA || projectHeader.viewSwitch != 0) applyCameraTrackAtFrame();
  else setCameraViewpoint(editorViewpoint());
}

void stopCameraFlight() { cameraFlight.active = 0; }

void setRelayoutInProgress(int inProgress) { relayoutInProgress = inProgress; }

void scrollThumbnailStrip() {
  if (panelsHooks.onThumbnailStripScrolled) panelsHooks.onThumbnailStripScrolled();
}
