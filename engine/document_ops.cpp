/*
 * Works on the open project's global tables: sets defaults, hands out and frees route points, lets
 * go of scene objects, and copies, pastes, duplicates and reverses point data. Point records and
 * track keys live in separate tables joined by slot and index, so operations have to keep both in
 * step. Scene objects are known by handles stored inside the records, which is why handles are
 * released or detached before a record is overwritten or freed, and zeroed in a copy. Editor and
 * scene work goes through hooks that may be unset.
 */
#include "engine/document_ops.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/point_pool.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "platform/utf16.h"

namespace {

// Control-point icons of a route.
enum ControlPointIcon { ICON_FIRST = 1, ICON_MIDDLE = 2, ICON_STOPOVER = 3, ICON_LAST = 4 };

// Key interpolation types set here.
constexpr int KEY_SMOOTH = 0;
constexpr int KEY_CORNER = 1;
constexpr int KEY_LINEAR = 3;

const char16_t* const DEFAULT_FONT_FILES[FONT_SLOT_COUNT] = {
    u"arial.ttf", u"tahoma.ttf", u"times.ttf", u"verdana.ttf", u"pala.ttf", u"", u"", u"", u"", u""};

// entry is the index in the header's layer table, so the rows need not be consecutive.
struct DefaultMapLayer {
  int entry;
  std::int32_t kind;
  const char16_t* name;
  const char16_t* format;
  double width, height;
  std::int32_t minLevel, maxLevel, tileSize, mode;
};
const DefaultMapLayer DEFAULT_MAP_LAYERS[] = {
    {0, 0, u"SelmaroSat", u"JPG", 65536.0, 32768.0, 0, 7, 256, 1},  // base map
    {4, 3, u"Boundaries", u"PNG", 32768.0, 16384.0, 0, 6, 256, 1},  // mask overlay
    {7, 2, u"LandHeight", u"TIF", 16384.0, 8192.0, 0, 8, 32, 1},
};

// Route line defaults, route by route: body, object 1, object 2 (profile or
// object number, texture, material, unused, height, width).
struct DefaultLineStyles {
  LineStyleEntry body, object1, object2;
};
const DefaultLineStyles DEFAULT_LINE_STYLES[ROUTE_COUNT] = {
    {{0, 0, 0, 0, 100, 100}, {0, 0, 2, 0, 100, 100}, {1, 0, 2, 0, 100, 100}},   // route 1
    {{1, 0, 2, 0, 100, 100}, {1, 0, 2, 0, 100, 100}, {2, 0, 2, 0, 100, 100}},   // route 2
    {{2, 0, 2, 0, 100, 100}, {2, 0, 2, 0, 100, 100}, {3, 0, 2, 0, 100, 100}},   // route 3
    {{3, 0, 2, 0, 100, 100}, {3, 0, 2, 0, 100, 100}, {4, 0, 2, 0, 100, 100}},   // route 4
    {{4, 0, 2, 0, 100, 100}, {4, 0, 2, 0, 100, 100}, {5, 0, 2, 0, 100, 100}},   // route 5
    {{0, 0, 0, 0, 100, 100}, {2, 0, 2, 0, 100, 100}, {6, 0, 2, 0, 100, 100}},   // route 6
    {{1, 0, 2, 0, 100, 100}, {6, 0, 2, 0, 100, 100}, {7, 0, 2, 0, 100, 100}},   // route 7
    {{2, 0, 2, 0, 100, 100}, {7, 0, 2, 0, 100, 100}, {8, 0, 2, 0, 100, 100}},   // route 8
    {{3, 0, 2, 0, 100, 100}, {17, 0, 2, 0, 100, 100}, {9, 0, 2, 0, 100, 100}},  // route 9
    {{4, 0, 2, 0, 100, 100}, {12, 0, 2, 0, 100, 100}, {6, 0, 2, 0, 100, 100}},  // route 10
};
static_assert(std::size(DEFAULT_LINE_STYLES) == ROUTE_COUNT);
const std::int16_t DEFAULT_ROUTE_LINE_KINDS[ROUTE_COUNT] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2};

// Sizes grow with the slot number, from 100 in slot 0 in steps of 20.
void setDefaultFontSlot(FontSlot& slot, int index) {
  u16copy(slot.fontFile, std::size(slot.fontFile), DEFAULT_FONT_FILES[index]);
  slot.textColor = 0xFFE0E0E0;
  slot.outlineColor = 0xFF202020;
  slot.shadowColor = 0x80000000;
  slot.shadowValues[0] = 1;
  slot.shadowValues[1] = 135;
  slot.shadowValues[2] = 10;
  slot.shadowValues[3] = 4;
  slot.outlineOn = 1;
  slot.sizeByDistance = 0;
  slot.size = std::int16_t(100 + 20 * index);
}

// Writes just the listed entries; the others keep what they hold, which is zero when
// fillHeaderDefaults calls this.
void setDefaultMapLayers(ProjectHeader& h) {
  for (const DefaultMapLayer& d : DEFAULT_MAP_LAYERS) {
    MapLayerEntry& e = h.mapLayers[d.entry];
    e.kind = d.kind;
    u16copy(e.name, std::size(e.name), d.name);
    u16copy(e.format, std::size(e.format), d.format);
    e.width = d.width;
    e.height = d.height;
    e.minLevel = d.minLevel;
    e.maxLevel = d.maxLevel;
    e.tileSize = d.tileSize;
    e.mode = d.mode;
  }
}

// Slots include the camera slot, number 10; routes stop at 9. Code that touches routeObjects or
// routeCurveValid needs the narrower check, because those tables have no camera entry.
bool slotInRange(int slot) { return slot >= 0 && slot < SLOT_COUNT; }
bool routeInRange(int route) { return route >= 0 && route < ROUTE_COUNT; }

// Needed after a whole point is copied: otherwise two points would hold the same handles, and
// releasing one would pull the objects from under the other.
void clearRunTimeHandles(RoutePoint& point) {
  point.stopObject = 0;
  point.headObject = 0;
  point.stopText = 0;
}

// Position goes before type: a stopover at either end still gets the end icon, and a single point
// counts as first.
int iconOfPoint(const RoutePoint& point, int index, int count) {
  if (index == 0) return ICON_FIRST;
  if (index == count - 1) return ICON_LAST;
  return point.type == 1 ? ICON_STOPOVER : ICON_MIDDLE;
}

// Swaps the bytes from from up to, but not including, to. The bounds must fall on member
// boundaries of RoutePoint.
void swapBytes(RoutePoint& a, RoutePoint& b, std::size_t from, std::size_t to) {
  unsigned char* pa = reinterpret_cast<unsigned char*>(&a);
  unsigned char* pb = reinterpret_cast<unsigned char*>(&b);
  std::swap_ranges(pa + from, pa + to, pb + from);
}

}  // namespace

// ------------------------------------------------------------------- defaults

void fillDefaultLineStyles(ProjectHeader& h) {
  // Also resets the selected style route and the view switch, not only the styles.
  h.currentLineStyleRoute = 0;
  h.viewSwitch = 0;
  for (int r = 0; r < ROUTE_COUNT; ++r) {
    h.lineStyleA[r] = 0;
    h.routeLineKind[r] = DEFAULT_ROUTE_LINE_KINDS[r];
    h.lineBodyStyles[r] = DEFAULT_LINE_STYLES[r].body;
    h.lineObject1Styles[r] = DEFAULT_LINE_STYLES[r].object1;
    h.lineObject2Styles[r] = DEFAULT_LINE_STYLES[r].object2;
  }
}

void setDefaultLineStyles() { fillDefaultLineStyles(projectHeader); }

void setDefaultCompassRose(ProjectHeader& h) {
  const std::int16_t place[4] = {15, 77, 75, 100};
  std::copy(std::begin(place), std::end(place), h.compassRose);
}

void setDefaultNavigationGlobe(ProjectHeader& h) {
  const std::int16_t place[4] = {85, 77, 75, 100};
  std::copy(std::begin(place), std::end(place), h.navigationGlobe);
}

// The table is laid out by field and then by overlay slot, so each default fills one row of three.
void setDefaultOverlayVisibility(ProjectHeader& h) {
  const std::int16_t slotDefaults[4] = {-1, 0, 3484, 1161};  // no layer, no fade, start, end
  for (int field = 0; field < 4; ++field)
    for (int slot = 0; slot < 3; ++slot) h.overlayVisibility[field][slot] = slotDefaults[field];
}

void fillHeaderDefaults(ProjectHeader& h) {
  // Everything not named below is therefore zero, and the clearing has to come before the helper
  // calls that fill their own parts.
  std::memset(&h, 0, sizeof h);
  h.magic = PROJECT_MAGIC;
  h.version = PROJECT_VERSION;
  h.frameRate = 25.0;
  h.videoWidth = 1920;
  h.videoHeight = 1080;
  h.routeLineFlags = 1;
  h.reserved116 = 5000;
  h.routeFadeoffLength = 20;
  h.sunDiffuseColor = 0xFFFFFFFF;
  h.sunAmbientColor = 0xFF646464;
  h.routeRestColor = 0xFF808080;
  h.routeRadiusByRange = 1;
  h.autoCameraAllPoints = 1;
  // Index 0 is a valid record, so -1 stands for no selection.
  h.currentObject = -1;
  h.currentText = -1;
  h.dynamicShadowIntensity = 50;
  h.staticShadowIntensity = 50;
  h.undoKept216 = 50;
  h.undoKept512[0] = 25;
  h.undoKept512[1] = 50;
  h.undoKept512[2] = 25;
  for (int i = 0; i < FONT_SLOT_COUNT; ++i) setDefaultFontSlot(h.fontSlots[i], i);
  h.dynamicShadows = 1;
  h.lightingOn = 1;
  h.reserved2405 = 1;
  h.reserved2406 = 4;
  h.particlesOn = 1;
  h.lensFlaresOn = 1;
  h.showRouteCourse = 1;
  h.showObjects = 1;
  h.showHeadObject = 1;
  h.showTexts = 1;
  h.frameCount = 300;
  h.boundariesColor = 0xFFFF0000;
  h.staticShadows = 1;
  h.staticShadowAngle = 135;
  h.staticShadowDistance = 20;
  h.ownMapExtent[2] = 1.0;
  h.ownMapExtent[3] = 1.0;
  h.value3328 = 80.0;
  h.zoomCorrection = 1000;
  h.mapBackgroundColor = 0xFF000000;
  h.textGloss = 2;
  h.objectGloss = 2;
  h.sunReflection = 2;
  h.defaultYear = 2014;
  h.autoCameraPreset = 1;
  setDefaultCompassRose(h);
  setDefaultNavigationGlobe(h);
  setDefaultOverlayVisibility(h);
  h.routeCourseKind = 1;
  h.cityNamesColor = 0xFF000000;
  h.objectSizePercent = 100;
  h.imageSizePercent = 100;
  h.textSizePercent = 100;
  h.editorViewpoint[0] = 50.0;
  h.editorViewpoint[1] = 10.0;
  h.editorViewpoint[2] = 10000000.0;
  h.routeMarkerScale = 64;
  h.cameraMarkerScale = 64;
  h.defaultTimeOfDay = 720;
  h.defaultDayOfYear = 181;
  h.undoKept3528[1] = 5000;
  h.undoKept3528[2] = 7000;
  setDefaultMapLayers(h);
  h.reserved12824 = 500;
  h.stereoMode = 0;
  h.eyeDistance = 60;
  h.thumbnailsStale = 0;
  fillDefaultLineStyles(h);
}

void setProjectDefaults() {
  fillHeaderDefaults(projectHeader);
  // Only the pointers are dropped; no route object is destroyed here.
  std::fill(std::begin(routeObjects), std::end(routeObjects), nullptr);
  currentFrame = 0;
  zoomRangeFactor = 1.0;
}

// Date and time come from the project header, so the header's defaults must be in place before
// this is called.
void setDefaultPoint(RoutePoint& p) {
  std::memset(&p, 0, sizeof p);
  p.type = 0;
  p.lineColor = 0xFFFFFF00;
  p.stopObjectSize = 50;
  p.stopObjectFadeIn = 25;
  p.stopObjectStop = 50;
  p.stopObjectFadeOut = 25;
  p.headFollowsCourse = 1;
  p.stopTextFadeIn = 25;
  p.stopTextStop = 50;
  p.stopTextFadeOut = 25;
  p.headFadeInFrames = 0;
  p.headFadeOutFrames = 0;
  p.travelFrames = 25;
  p.travelSet = 0;
  p.timeOfDay = projectHeader.defaultTimeOfDay;
  p.dayOfYear = projectHeader.defaultDayOfYear;
  p.lineColorB = 0xFFFF0000;
}

// Emptying the key counts makes slotPointCount report zero for each slot. The point records
// themselves are not freed here.
void resetPointClipboardAndTracks() {
  setDefaultPoint(pointClipboard);
  for (RouteSlot& slot : routeSlots)
    for (Track& track : slot.tracks) track.keyCount = 0;
}

void clearCurrentRouteTracks() {
  const int route = projectHeader.currentRoute;
  // The current route may also be the camera slot, so the wider slot check applies.
  if (!slotInRange(route)) return;
  for (Track& track : routeSlots[route].tracks) track.keyCount = 0;
}

// ------------------------------------------------------------------- records

RoutePoint* allocRoutePoint() {
  // The block is cleared before use, so a new point starts with no handles, effects or text. The
  // result is null when the pool has no block to give, and callers must check for that.
  void* block = takePointBlock();
  if (!block) return nullptr;
  std::memset(block, 0, sizeof(RoutePoint));
  return static_cast<RoutePoint*>(block);
}

void freeRoutePoint(RoutePoint* point) { givePointBlock(point); }

// Walks the whole pointer row and not just the counted points, so records past the key count are
// freed as well. The key counts stay as they are, and the caller has to set them.
void freeRoutePoints(int slot) {
  if (!slotInRange(slot)) return;
  for (RoutePoint*& point : routePoints[slot]) {
    freeRoutePoint(point);
    point = nullptr;
  }
}

void freeAllRoutePoints() {
  for (int slot = 0; slot < SLOT_COUNT; ++slot) freeRoutePoints(slot);
}

// The number of points is the key count of the first track. The clamp keeps it usable as a loop
// bound for the MAX_POINTS tables even if the stored count is out of range.
int slotPointCount(int slot) {
  if (!slotInRange(slot)) return 0;
  return std::clamp<int>(routeSlots[slot].tracks[0].keyCount, 0, MAX_POINTS);
}

// Checks against the table size, not the point count, so an index past the last point may yield
// null.
RoutePoint* routePointAt(int slot, int index) {
  if (!slotInRange(slot) || index < 0 || index >= MAX_POINTS) return nullptr;
  return routePoints[slot][index];
}

// ------------------------------------------------------------------- scene objects

void releaseRouteSceneObjects(int slot) {
  // Must run while the points still exist, as the handles are read from them.
  if (!slotInRange(slot)) return;
  for (RoutePoint* point : routePoints[slot]) {
    if (!point) continue;
    releaseSceneObject(point->headObject);
    releaseSceneObject(point->stopObject);
    releaseSceneObject(point->stopText);
  }
}

void releaseAllSceneObjects() {
  // Highlights are cleared before the objects are released, so that none outlasts its object.
  if (engineHooks.clearHighlights) engineHooks.clearHighlights();
  releaseSceneObject(projectHeader.extraObject);
  for (int slot = 0; slot < SLOT_COUNT; ++slot) releaseRouteSceneObjects(slot);
  for (ObjectRecord& record : objectRecords) releaseSceneObject(record.sceneObject);
  for (TextRecord& record : textRecords) releaseSceneObject(record.sceneText);
}

// Detaches scene objects where releaseAllSceneObjects releases them, then clears the object and
// text records. Point records stay allocated, and the camera slot is passed over: camera points
// are built with their handles at zero.
void clearDocumentData() {
  detachSceneObject(projectHeader.extraObject);
  projectHeader.extraObject = 0;
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    for (RoutePoint* point : routePoints[slot]) {
      if (!point) continue;
      detachSceneObject(point->headObject);
      detachSceneObject(point->stopObject);
      point->headObject = 0;
      point->stopObject = 0;
    }
  }
  for (ObjectRecord& record : objectRecords) {
    // The handle sits in the record, so it must be detached before the record is wiped.
    detachSceneObject(record.sceneObject);
    std::memset(&record, 0, sizeof record);
  }
  for (TextRecord& record : textRecords) {
    detachSceneObject(record.sceneText);
    std::memset(&record, 0, sizeof record);
  }
}

void invalidateRouteCurve() {
  // The camera slot can be the current route but has no curve flag, hence the check.
  if (routeInRange(projectHeader.currentRoute)) routeCurveValid[projectHeader.currentRoute] = 0;
}

void invalidateAllRouteCurves() {
  std::fill(std::begin(routeCurveValid), std::end(routeCurveValid), 0);
}

// ------------------------------------------------------------------- clipboard

void copyCameraValues() {
  // Copies what the camera shows now, not the keys of a point. Tracks 2 to 7 take cameraValues 0
  // to 5, and only value and type are set because the paste uses nothing else.
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA) return;
  for (int t = 2; t <= 7; ++t) {
    clipboardKeys[t].value = cameraValues[t - 2];
    clipboardKeys[t].type = t == 4 ? KEY_LINEAR : KEY_SMOOTH;  // the range moves linearly
  }
  clipboardHoldsCamera = 1;
}

void copyPointSettings() {
  const int route = projectHeader.currentRoute;
  if (!slotInRange(route)) return;
  const int index = projectHeader.currentPoint[route];
  // An index at or past the count is refused here, and routePointAt refuses a negative one, so the
  // keys below are read with a valid index.
  const RoutePoint* point = index < slotPointCount(route) ? routePointAt(route, index) : nullptr;
  if (!point) return;
  pointClipboard = *point;
  for (int t = 0; t < TRACK_COUNT; ++t) clipboardKeys[t] = routeSlots[route].tracks[t].keys[index];
  clipboardHoldsCamera = 0;
  // The clipboard holds settings only: no text and no scene object of the
  // copied point, so a paste never shares them.
  std::memset(pointClipboard.stopTextLines, 0, sizeof pointClipboard.stopTextLines);
  clearRunTimeHandles(pointClipboard);
}

// Writes value and type but leaves the key's time, so the point keeps its place along the track.
static void pasteCameraValues() {
  if (projectHeader.editorMode != EDITOR_MODE_CAMERA) return;
  const int index = projectHeader.currentPoint[CAMERA_SLOT];
  if (index < 0 || index >= slotPointCount(CAMERA_SLOT)) return;
  // Recorded after the checks and before the first change, so a paste that does nothing leaves no
  // undo step and the step holds the old values.
  recordUndoStep(UNDO_CAMERA_VALUES_PASTED);
  for (int t = 2; t <= 7; ++t) {
    TrackKey& key = routeSlots[CAMERA_SLOT].tracks[t].keys[index];
    key.value = clipboardKeys[t].value;
    key.type = clipboardKeys[t].type;
  }
}

// Replaces the settings of the current route point but keeps its identity and its place: the id is
// put back, and the values of tracks 0 and 1 are not pasted.
static void pasteSettingsOntoPoint() {
  if (projectHeader.editorMode == EDITOR_MODE_CAMERA) return;
  const int route = projectHeader.currentRoute;
  if (!routeInRange(route)) return;
  const int count = slotPointCount(route);
  const int index = projectHeader.currentPoint[route];
  RoutePoint* point = index < count ? routePointAt(route, index) : nullptr;
  if (!point) return;
  recordUndoStep(UNDO_POINT_SETTINGS_PASTED);
  // The old objects must go first; the assignment below overwrites their handles, and they could
  // not be found again.
  removePickableSceneObject(point->stopObject);
  removePickableSceneObject(point->headObject);
  removePickableSceneObject(point->stopText);
  const std::int32_t ownId = point->pointId;
  *point = pointClipboard;
  point->pointId = ownId;
  clearRunTimeHandles(*point);
  // The first point loses its fade-out and the last its fade-in, whatever the clipboard holds. A
  // route with a single point loses both.
  if (index == 0) {
    point->headFadeOutEffect = 0;
    point->headFadeOutFrames = 25;
  }
  if (index == count - 1) {
    point->headFadeInEffect = 0;
    point->headFadeInFrames = 25;
  }
  Track* tracks = routeSlots[route].tracks;
  // The position keys take their type from the pasted corner flag, so the route line bends or
  // smooths as the copied point did.
  const int cornerType = point->cornerPoint ? KEY_CORNER : KEY_SMOOTH;
  tracks[0].keys[index].type = cornerType;
  tracks[1].keys[index].type = cornerType;
  if (engineHooks.setControlPointIcon)
    engineHooks.setControlPointIcon(route, index, iconOfPoint(*point, index, count));
  // Objects are created only now, from the pasted settings and with the handles already zero.
  createHeadObject(*point);
  createStopObject(*point);
  for (int t = 2; t < TRACK_COUNT; ++t) {
    tracks[t].keys[index].value = clipboardKeys[t].value;
    tracks[t].keys[index].type = clipboardKeys[t].type;
  }
}

void pastePointSettings() {
  if (clipboardHoldsCamera == 1)
    pasteCameraValues();
  else
    pasteSettingsOntoPoint();
  // The thumbnails belong to the points of route 0, and the one of the current point may no longer
  // match its look.
  if (projectHeader.currentRoute == 0) freeThumbnail(projectHeader.currentPoint[0]);
}

// ------------------------------------------------------------------- routes

int copyRoute(int source, int target, int move, int withHead, int withStopObject, int withText) {
  // Returns -1 and changes nothing unless both routes are valid and different, the source exists
  // and the target is free.
  if (!routeInRange(source) || !routeInRange(target) || source == target) return -1;
  if (!routeObjects[source] || routeObjects[target]) return -1;
  if (engineHooks.clearHighlights) engineHooks.clearHighlights();
  // The target may still hold leftovers; its handles are released before the points that store
  // them are freed.
  releaseRouteSceneObjects(target);
  freeRoutePoints(target);
  const int count = slotPointCount(source);
  for (int i = 0; i < count; ++i) {
    const RoutePoint* from = routePoints[source][i];
    RoutePoint* copy = allocRoutePoint();
    // A missing source point or an exhausted pool undoes the copy: the points made so far are
    // freed and the key counts zeroed, so the target is left empty and not half filled.
    if (!from || !copy) {
      freeRoutePoint(copy);
      freeRoutePoints(target);
      for (Track& track : routeSlots[target].tracks) track.keyCount = 0;
      return -1;
    }
    *copy = *from;
    // The copy gets scene objects of its own below.
    clearRunTimeHandles(*copy);
    // Parts that are not wanted are switched off in the copy before the rebuild below creates
    // scene objects from it.
    if (!withHead) copy->headObjectKind = 0;
    if (!withStopObject) copy->stopObjectKind = 0;
    if (!withText) copy->stopTextOn = 0;
    routePoints[target][i] = copy;
  }
  for (int t = 0; t < TRACK_COUNT; ++t) {
    const Track& from = routeSlots[source].tracks[t];
    Track& to = routeSlots[target].tracks[t];
    // The count is set for each track, and just the used keys are copied.
    to.keyCount = count;
    std::copy(from.keys, from.keys + count, to.keys);
  }
  projectHeader.routeEnabled[target] = 1;
  if (engineHooks.createRouteObject) engineHooks.createRouteObject(target);
  rebuildRouteSceneObjects(target);
  if (move == 1 && engineHooks.deleteCurrentRoute) {
    // The delete hook works on the current route, so the source is made current for the call. The
    // copy is complete by then, as the source's data is needed until here.
    const std::int32_t kept = projectHeader.currentRoute;
    projectHeader.currentRoute = source;
    engineHooks.deleteCurrentRoute();
    projectHeader.currentRoute = kept;
  }
  return 0;
}

// Byte ranges of a point that travel with its stopover object and its text.
constexpr std::size_t STOP_OBJECT_PART_BEGIN = offsetof(RoutePoint, stopObjectKind);
constexpr std::size_t STOP_OBJECT_PART_END = offsetof(RoutePoint, headObjectKind);
constexpr std::size_t STOP_TEXT_PART_BEGIN = offsetof(RoutePoint, stopTextOn);
constexpr std::size_t STOP_TEXT_PART_END = offsetof(RoutePoint, headFadeInFrames);

// Reverses the route by exchanging position keys from the ends inwards while the point records
// stay where they are. Kept objects and texts therefore stay with their point number; otherwise
// their bytes are exchanged too, and they follow their place on the map.
void invertRoute(int keepObjects, int keepTexts) {
  const int route = projectHeader.currentRoute;
  if (!routeInRange(route) || !routeObjects[route]) return;
  if (engineHooks.clearHighlights) engineHooks.clearHighlights();
  const int count = slotPointCount(route);
  Track* tracks = routeSlots[route].tracks;
  // Half the count is enough, and a middle point stays: with 5 points 0 and 4 are exchanged, then
  // 1 and 3.
  for (int j = 0; j < count / 2; ++j) {
    const int i = count - 1 - j;
    std::swap(tracks[0].keys[j], tracks[0].keys[i]);
    std::swap(tracks[1].keys[j], tracks[1].keys[i]);
    RoutePoint* a = routePoints[route][j];
    RoutePoint* b = routePoints[route][i];
    // The positions are already exchanged here; a missing record only skips the object and text
    // parts.
    if (!a || !b) continue;
    if (!keepObjects) swapBytes(*a, *b, STOP_OBJECT_PART_BEGIN, STOP_OBJECT_PART_END);
    if (!keepTexts) swapBytes(*a, *b, STOP_TEXT_PART_BEGIN, STOP_TEXT_PART_END);
  }
  // The old selection would now name a different place, so the first point is selected before the
  // control points are rebuilt.
  projectHeader.currentPoint[route] = 0;
  if (engineHooks.rebuildControlPoints) engineHooks.rebuildControlPoints(route, 0);
}
