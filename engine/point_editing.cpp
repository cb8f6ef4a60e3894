/*
 * Edits the points of the camera slot and of the current route: appending, inserting, deleting,
 * dragging, building a route from coordinates and thinning out a GPS track. A point is spread over
 * parallel arrays (one key in each track, its record, its distance position and, for the camera, a
 * thumbnail), and each edit has to keep them in step. Camera edits also shift travel frames
 * between neighbours so that later points keep their arrival. The route object in the scene is
 * separate and is reached through hooks. Deletions recompute the tracks themselves; appends and
 * inserts leave that to the caller, as routeFromCoordinates does once after its loop.
 */
#include "engine/point_editing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/route_curve.h"
#include "engine/route_line.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/scene_rebuild.h"
#include "engine/thumbnail_store.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "engine/undo_history.h"
#include "engine/undo_kinds.h"
#include "platform/utf16.h"
#include "scene/object.h"
#include "scene/object3d.h"
#include "scene/text_object.h"

// optimiseWaypoints removes entries inside this array and then lowers the count; it does not
// reallocate.
GpsTrackPoint* gpsTrackPoints = nullptr;
int gpsTrackPointCount = 0;
RouteObjectHooks routeObjectHooks;

namespace {

constexpr double NEW_WAYPOINT_RANGE = 1000000.0;
constexpr int TEXT_OPTIMISING_WAYPOINTS = 724;
constexpr double PICK_RADIUS = 5.0;
constexpr int CURVE_SAMPLES = 20000;

Track* tracksOf(int slot) { return routeSlots[slot].tracks; }
// The clamp admits slots that are not routes, so the result has to be compared with ROUTE_COUNT
// before routeObjects is indexed with it.
int routeSlot() { return std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1); }

// The tracks of a slot hold one key per point each, so their counts change together.
void setCounts(int slot, int count) {
  for (Track& track : routeSlots[slot].tracks) track.keyCount = count;
}

// Opens a gap at index: keys of all tracks, points and the distance row.
void shiftUp(int slot, int index, int count) {
  // There must be room for one more element, so count has to be below MAX_POINTS. Inserting at 1
  // among 3 points moves two elements; at index == count nothing moves. The key counts stay as
  // they were, and the keys in the gap keep their old values until the caller sets them.
  for (Track& track : routeSlots[slot].tracks)
    std::memmove(&track.keys[index + 1], &track.keys[index], sizeof(TrackKey) * (count - index));
  std::memmove(&routePoints[slot][index + 1], &routePoints[slot][index], sizeof(RoutePoint*) * (count - index));
  std::memmove(&distancePositions[slot][index + 1], &distancePositions[slot][index], sizeof(double) * (count - index));
  // The record now also stands at index + 1; clearing this copy keeps one record from being held
  // by two points.
  routePoints[slot][index] = nullptr;
}

// Closes the gap at index and overwrites the record pointer there, so the caller must have freed
// that record before. Key counts are left to the caller.
void shiftDown(int slot, int index, int count) {
  const int moved = count - index - 1;
  for (Track& track : routeSlots[slot].tracks)
    std::memmove(&track.keys[index], &track.keys[index + 1], sizeof(TrackKey) * moved);
  std::memmove(&routePoints[slot][index], &routePoints[slot][index + 1], sizeof(RoutePoint*) * moved);
  std::memmove(&distancePositions[slot][index], &distancePositions[slot][index + 1], sizeof(double) * moved);
  // The last pointer was copied one place down, or belonged to the removed point; either way it
  // must not stay here.
  routePoints[slot][count - 1] = nullptr;
}

void setKey(int slot, int index, int track, double time, double value, int type) {
  tracksOf(slot)[track].keys[index] = TrackKey{time, value, type, 0};
}

// Keys of a waypoint: its place, the camera above it, the head object plain.
void setWaypointKeys(int slot, int index, double time, double longitude, double latitude) {
  const int shape = projectHeader.newPointShape == 1 ? KEY_LINEAR : KEY_SMOOTH;
  setKey(slot, index, TRACK_LONGITUDE, time, longitude, shape);
  setKey(slot, index, TRACK_LATITUDE, time, latitude, shape);
  setKey(slot, index, TRACK_CAMERA_LONGITUDE, time, longitude, KEY_SMOOTH);
  setKey(slot, index, TRACK_CAMERA_LATITUDE, time, latitude, KEY_SMOOTH);
  setKey(slot, index, TRACK_CAMERA_RANGE, time, NEW_WAYPOINT_RANGE, KEY_LINEAR);
  // Relies on every track from the camera pitch on being one that starts neutral: 0, or 100 for
  // the head size.
  for (int t = TRACK_CAMERA_PITCH; t < TRACK_COUNT; ++t)
    setKey(slot, index, t, time, t == TRACK_HEAD_SIZE ? 100.0 : 0.0, KEY_SMOOTH);
}

void setCameraKeys(int index, double time) {
  // The camera's place is written twice, into the plain longitude and latitude tracks here and
  // into the camera tracks below.
  setKey(CAMERA_SLOT, index, TRACK_LONGITUDE, time, cameraValues[0], KEY_SMOOTH);
  setKey(CAMERA_SLOT, index, TRACK_LATITUDE, time, cameraValues[1], KEY_SMOOTH);
  // The six tracks from TRACK_CAMERA_LONGITUDE on must stay in the order of cameraValues; the
  // value at 2 runs linearly, the others smoothly.
  for (int i = 0; i < 6; ++i)
    setKey(CAMERA_SLOT, index, TRACK_CAMERA_LONGITUDE + i, time, cameraValues[i],
           i == 2 ? KEY_LINEAR : KEY_SMOOTH);
  for (int t = TRACK_HEAD_SIZE; t < TRACK_COUNT; ++t)
    setKey(CAMERA_SLOT, index, t, time, t == TRACK_HEAD_SIZE ? 100.0 : 0.0, KEY_SMOOTH);
}

// The settings every new point starts with.
void setNewPointDefaults(RoutePoint& point, int type) {
  // Comes first, since the lines below replace some of what it sets.
  setDefaultPoint(point);
  point.type = std::int16_t(type);
  point.lineColor = 0xFFFFFF00;
  point.lineColorB = 0xFFFF0000;
  point.lineElementDistance = 250;
  point.headFollowsCourse = 1;
  point.stopTextAlignment = 1;
  // Free items are bound to a point by this number, not by its index, so the binding survives
  // inserts and deletes before the point.
  point.pointId = projectHeader.nextPointId++;
}

void setCameraPointDefaults(RoutePoint& point) {
  // Type 1 makes it a stopover, and the travel starts at 0 until the caller has worked it out.
  setNewPointDefaults(point, 1);
  point.travelFrames = 0;
  point.travelSet = 1;
  point.stopFrames = newCameraPointPause;
  point.accelerationPercent = newCameraPointAcceleration;
  point.brakingPercent = newCameraPointBraking;
  point.timeOfDay = std::int16_t(sunTimeOfDay);
  point.dayOfYear = std::int16_t(sunDayOfYear);
  point.year = std::int16_t(sunYear);
}

// Travel frames so that the camera point at index is reached at currentFrame.
int framesUntilCurrentFrame(int index) {
  // framesToCurrentCameraPoint goes by the header's current point, so the index is swapped in for
  // the call and the old one put back. Both callers have set the point's own travel to 0 by then.
  // If the sum is 120 and the current frame 200, the travel becomes 80.
  const std::int32_t kept = projectHeader.currentPoint[CAMERA_SLOT];
  projectHeader.currentPoint[CAMERA_SLOT] = index;
  const int before = framesToCurrentCameraPoint();
  projectHeader.currentPoint[CAMERA_SLOT] = kept;
  return currentFrame - before;
}

void fixedDateFromSun() {
  if (projectHeader.sunDateFixed != 1) return;
  projectHeader.defaultTimeOfDay = std::int16_t(sunTimeOfDay);
  projectHeader.defaultDayOfYear = std::int16_t(sunDayOfYear);
  projectHeader.defaultYear = std::int16_t(sunYear);
}

// Has to run before the record is freed, because the handles are stored in it.
void releasePointObjects(RoutePoint& point) {
  releaseSceneObject(point.stopObject);
  releaseSceneObject(point.stopText);
  releaseSceneObject(point.headObject);
}

// A stopover text made from a GPS name (cut to one text line).
void attachNameText(RoutePoint& point, const char16_t* name) {
  for (int line = 0; line < 4; ++line) point.stopTextLines[line][0] = 0;
  // One unit of the line is kept back for the terminating zero.
  const std::size_t units = u16nlen(name, TEXT_LINE_UNITS - 1);
  std::memcpy(point.stopTextLines[0], name, units * sizeof(char16_t));
  point.stopTextLines[0][units] = 0;
  point.stopTextFacesCamera = 0;
  point.stopTextAltitude = 100.0;
  MRV::Object* text = engineHooks.createText
                          ? engineHooks.createText(point.stopTextLines[0], fontPathOfSlot(0).c_str(), 0)
                          : nullptr;
  point.stopText = attachSceneObject(text);
  // Without a handle nothing else holds the text, so it is deleted here and the point stays
  // without one. A text enters the scene only after its handle is stored.
  if (!point.stopText) {
    if (text && engineHooks.deleteSceneObject) engineHooks.deleteSceneObject(text);
    point.stopTextOn = 0;
    return;
  }
  point.stopTextOn = 1;
  if (engineHooks.addSceneObject) engineHooks.addSceneObject(text);
}

void addControlPoint(MRV::Itinerary* route, double latitude, double longitude, int icon) {
  if (route && routeObjectHooks.addControlPoint) routeObjectHooks.addControlPoint(route, latitude, longitude, icon, 1.0);
}

void setEditable(MRV::Itinerary* route, bool on) {
  if (route && routeObjectHooks.setEditable) routeObjectHooks.setEditable(route, on);
}

void highlight(int slot) {
  if (slot < ROUTE_COUNT && routeObjects[slot] && routeObjectHooks.highlightRouteObject)
    routeObjectHooks.highlightRouteObject(routeObjects[slot]);
}

// The route object of a slot made from its points.
void buildRouteObject(int slot) {
  // A disabled slot gets no object and its routeObjects entry is not touched; both rebuild
  // functions therefore clear that entry first.
  if (projectHeader.routeEnabled[slot] != 1 || !routeObjectHooks.newItinerary) return;
  MRV::Itinerary* route = routeObjectHooks.newItinerary();
  if (!route) return;
  routeObjects[slot] = route;
  const int count = slotPointCount(slot);
  for (int i = 0; i < count; ++i) {
    const RoutePoint* point = routePoints[slot][i];
    addControlPoint(route, tracksOf(slot)[TRACK_LATITUDE].keys[i].value, tracksOf(slot)[TRACK_LONGITUDE].keys[i].value,
                    markerIconOf(i, count, point ? point->type : 0));
  }
  if (routeObjectHooks.selectControlPoint) routeObjectHooks.selectControlPoint(route, projectHeader.currentPoint[slot]);
  if (routeObjectHooks.addToScene) routeObjectHooks.addToScene(route);
  // Only the current route can be edited. The comparison needs the real current route, which
  // deleteRouteObjectsKeepingSlots has put back by now.
  setEditable(route, slot == projectHeader.currentRoute);
}

// Runs a shell deletion of route objects but keeps the slots in use, so that
// they can be built again.
template <typename Delete>
void deleteRouteObjectsKeepingSlots(Delete remove) {
  // buildRouteObject skips slots that are not enabled, so a deletion that clears these flags would
  // otherwise leave nothing to rebuild.
  std::int16_t enabled[ROUTE_COUNT];
  std::copy(std::begin(projectHeader.routeEnabled), std::end(projectHeader.routeEnabled), enabled);
  const std::int32_t keptRoute = projectHeader.currentRoute;
  remove();
  projectHeader.currentRoute = keptRoute;
  std::copy(enabled, enabled + ROUTE_COUNT, projectHeader.routeEnabled);
}

// Takes latitude and longitude as a plane vector from (0, 0) and gives the angle between two such
// vectors in radians: (10, 0) and (0, 10) are a quarter turn apart, (10, 10) and (20, 20) not at
// all.
double angleBetween(const GpsTrackPoint& a, const GpsTrackPoint& b) {
  const double lengths = std::hypot(a.latitude, a.longitude) * std::hypot(b.latitude, b.longitude);
  // A point at (0, 0) has no direction, and the division below would fail on its zero length.
  if (!(lengths > 0.0)) return 0.0;
  const double cosine = (a.latitude * b.latitude + a.longitude * b.longitude) / lengths;
  // Rounding can carry the cosine slightly past 1, where acos gives no number.
  return std::acos(std::clamp(cosine, -1.0, 1.0));
}

}  // namespace

void openPointGap(int slot, int index, int count) {
  // A full slot is refused because the shift writes the element at count. The caller still has to
  // raise the key counts and fill the gap.
  if (slot < 0 || slot >= SLOT_COUNT || index < 0 || index > count || count >= MAX_POINTS) return;
  shiftUp(slot, index, count);
}

int markerIconOf(int index, int count, int type) {
  // Tested before the end, so the only point of a route gets the start marker.
  if (index == 0) return MARKER_START;
  if (index == count - 1) return MARKER_END;
  return type == 1 ? MARKER_STOPOVER : MARKER_WAYPOINT;
}

int appendCameraPoint(double position) {
  const int n = slotPointCount(CAMERA_SLOT);
  // An empty camera slot is refused here, while insertCameraPoint accepts it with index 0.
  if (n < 1 || n >= MAX_POINTS) return 0;
  RoutePoint* point = allocRoutePoint();
  if (!point) return 0;
  routePoints[CAMERA_SLOT][n] = point;
  setCounts(CAMERA_SLOT, n + 1);
  projectHeader.currentPoint[CAMERA_SLOT] = n;
  setCameraKeys(n, position);
  freeThumbnail(n);
  distancePositions[CAMERA_SLOT][n] = position;
  // Must come before the travel frames are worked out, since it resets them to 0.
  setCameraPointDefaults(*point);
  point->travelFrames = framesUntilCurrentFrame(n);
  fixedDateFromSun();
  return 1;
}

int insertCameraPoint(int index, double position) {
  const int n = slotPointCount(CAMERA_SLOT);
  if (n >= MAX_POINTS || index < 0 || index > n) return 0;
  RoutePoint* point = allocRoutePoint();
  if (!point) return 0;
  shiftUp(CAMERA_SLOT, index, n);
  // A thumbnail can outlive its point (kept under the manual refresh when the
  // camera mode changed); the shift writes over the one at n.
  freeThumbnail(n);
  std::memmove(&thumbnails[index + 1], &thumbnails[index], sizeof(thumbnails[0]) * (n - index));
  // The pointer was copied to index + 1, so this one is cleared without being freed.
  thumbnails[index] = nullptr;
  routePoints[CAMERA_SLOT][index] = point;
  setCounts(CAMERA_SLOT, n + 1);
  projectHeader.currentPoint[CAMERA_SLOT] = index;
  setCameraKeys(index, position);
  distancePositions[CAMERA_SLOT][index] = position;
  setCameraPointDefaults(*point);
  // Say the points before end at frame 100, the current frame is 150 and the pause is 25. The new
  // point travels 50 frames, and a next point with 200 goes down to 125; it still arrives at 150 +
  // 25 + 125 = 300, as it did at 100 + 200.
  point->travelFrames = framesUntilCurrentFrame(index);
  // The following point keeps its arrival frame: the new point's travel and
  // its pause now come before it.
  if (index + 1 <= n && routePoints[CAMERA_SLOT][index + 1])
    routePoints[CAMERA_SLOT][index + 1]->travelFrames -= point->travelFrames + point->stopFrames;
  fixedDateFromSun();
  return 1;
}

void deleteCameraPoint(int index) {
  const int n = slotPointCount(CAMERA_SLOT);
  if (n == 0 || index < 0 || index >= n) return;
  RoutePoint* point = routePoints[CAMERA_SLOT][index];
  RoutePoint* next = index + 1 < n ? routePoints[CAMERA_SLOT][index + 1] : nullptr;
  // The reverse of the insert: with a travel of 50 and a pause of 25, a next point with 125 gets
  // 200 again and keeps its arrival frame.
  if (point && next) next->travelFrames += point->travelFrames + point->stopFrames;
  if (point) releasePointObjects(*point);
  freeRoutePoint(point);
  // Freed before the move below writes over its pointer.
  freeThumbnail(index);
  shiftDown(CAMERA_SLOT, index, n);
  std::memmove(&thumbnails[index], &thumbnails[index + 1], sizeof(thumbnails[0]) * (n - index - 1));
  // This thumbnail now belongs to the place before it, if one was moved; a second pointer to it
  // must not remain.
  thumbnails[n - 1] = nullptr;
  setCounts(CAMERA_SLOT, n - 1);
  // The point before becomes current. Deleting the first one leaves 0, also when the slot is now
  // empty.
  projectHeader.currentPoint[CAMERA_SLOT] = std::max(index - 1, 0);
  recomputeAllTracks();
}

int appendRouteWaypoint(int type, double longitude, double latitude) {
  const int slot = routeSlot();
  const int n = slotPointCount(slot);
  // A route needs its start first, which createRouteWithStart makes. The route object is not
  // changed here; routeFromCoordinates adds the matching control point itself.
  if (slot >= ROUTE_COUNT || n < 1 || n >= MAX_POINTS) return 0;
  RoutePoint* point = allocRoutePoint();
  if (!point) return 0;
  routePoints[slot][n] = point;
  projectHeader.currentPoint[slot] = n;
  // Marks the curve samples as out of date; pickRouteSample rebuilds them when it next needs them.
  routeCurveValid[slot] = 0;
  setCounts(slot, n + 1);
  // Unwrapped against the previous key, so that the track runs on from it and does not jump by a
  // whole turn.
  longitude = unwrapLongitude(tracksOf(slot)[TRACK_LONGITUDE].keys[n - 1].value, longitude);
  setWaypointKeys(slot, n, ROUTE_UNITS_END, longitude, latitude);
  setNewPointDefaults(*point, type);
  return 1;
}

double neighbourLongitude(int slot, int index, double longitude) {
  if (slot < 0 || slot >= SLOT_COUNT) return longitude;
  const Track& track = tracksOf(slot)[TRACK_LONGITUDE];
  const int count = slotPointCount(slot);
  // Index == count is allowed, so a point about to be appended can be asked for too. The first
  // point goes by the second, and a lone point keeps its longitude.
  if (index > 0 && index <= count) return unwrapLongitude(track.keys[index - 1].value, longitude);
  if (index == 0 && count > 1) return unwrapLongitude(track.keys[1].value, longitude);
  return longitude;
}

int insertRouteWaypoint(int index, double longitude, double latitude, int type) {
  const int slot = routeSlot();
  const int n = slotPointCount(slot);
  if (slot >= ROUTE_COUNT || n >= MAX_POINTS || index < 0 || index > n) return 0;
  RoutePoint* point = allocRoutePoint();
  if (!point) return 0;
  routeCurveValid[slot] = 0;
  shiftUp(slot, index, n);
  routePoints[slot][index] = point;
  setCounts(slot, n + 1);
  // After the shift the former point at index stands at index + 1, which is why a new first point
  // is unwrapped against that key below.
  projectHeader.currentPoint[slot] = index;
  // Next to its neighbours, like an appended point.
  if (index > 0)
    longitude = unwrapLongitude(tracksOf(slot)[TRACK_LONGITUDE].keys[index - 1].value, longitude);
  else if (index < n)
    longitude = unwrapLongitude(tracksOf(slot)[TRACK_LONGITUDE].keys[index + 1].value, longitude);
  // The key gets time 0.0 whatever its index; the times of the route are not worked out here.
  setWaypointKeys(slot, index, 0.0, longitude, latitude);
  setNewPointDefaults(*point, type);
  return 1;
}

void deleteRouteWaypoint(int index) {
  const int slot = routeSlot();
  const int n = slotPointCount(slot);
  // The last remaining point cannot be deleted, so a route keeps its start. The route object is
  // left as it is.
  if (slot >= ROUTE_COUNT || n < 2 || index < 0 || index >= n) return;
  routeCurveValid[slot] = 0;
  RoutePoint* point = routePoints[slot][index];
  if (point) releasePointObjects(*point);
  freeRoutePoint(point);
  shiftDown(slot, index, n);
  setCounts(slot, n - 1);
  projectHeader.currentPoint[slot] = std::max(index - 1, 0);
  recomputeAllTracks();
}

MRV::Itinerary* createRouteWithStart(double longitude, double latitude) {
  const int slot = routeSlot();
  if (slot >= ROUTE_COUNT) return nullptr;
  if (routeObjects[slot] && engineHooks.deleteCurrentRoute) {
    engineHooks.deleteCurrentRoute();
    // The hook may change the current route; the new start belongs to the slot chosen at the
    // beginning.
    projectHeader.currentRoute = slot;
  }
  if (!routeObjectHooks.newItinerary) return nullptr;
  MRV::Itinerary* route = routeObjectHooks.newItinerary();
  if (!route) return nullptr;
  // The slot starts again from this one point.
  for (int i = 0; i < slotPointCount(slot); ++i)
    if (routePoints[slot][i]) releasePointObjects(*routePoints[slot][i]);
  // The loop above has to come first: once the records are gone, so are the handles of their scene
  // objects.
  freeRoutePoints(slot);
  projectHeader.routeEnabled[slot] = 1;
  routeObjects[slot] = route;
  routeCurveValid[slot] = 0;
  projectHeader.currentPoint[slot] = 0;
  setEditable(route, true);
  addControlPoint(route, latitude, longitude, MARKER_START);
  setCounts(slot, 1);
  setWaypointKeys(slot, 0, 0.0, longitude, latitude);
  // These three keys replace what setWaypointKeys wrote: the start is smooth even when new points
  // are linear, and its head size is 0 instead of 100.
  setKey(slot, 0, TRACK_LONGITUDE, 0.0, longitude, KEY_SMOOTH);
  setKey(slot, 0, TRACK_LATITUDE, 0.0, latitude, KEY_SMOOTH);
  setKey(slot, 0, TRACK_HEAD_SIZE, 0.0, 0.0, KEY_SMOOTH);
  // If no record can be had, the route still has its key at 0; buildRouteObject accepts such a
  // point without a record and treats it as type 0.
  if (RoutePoint* point = allocRoutePoint()) {
    setNewPointDefaults(*point, 1);
    point->travelFrames = 0;
    point->lineKind = 1;
    point->year = projectHeader.defaultYear;
    point->stopTextFadeIn = point->stopObjectFadeIn = 25;
    point->stopTextStop = point->stopObjectStop = 50;
    point->stopTextFadeOut = point->stopObjectFadeOut = 25;
    routePoints[slot][0] = point;
  }
  highlight(slot);
  if (routeObjectHooks.addToScene) routeObjectHooks.addToScene(route);
  return route;
}

void rebuildRouteObject(int slot) {
  if (slot < 0 || slot >= ROUTE_COUNT) return;
  deleteRouteObjectsKeepingSlots([slot] {
    // deleteCurrentRoute takes no slot, so the wanted one is made current for the call; the helper
    // puts the old one back.
    projectHeader.currentRoute = slot;
    if (engineHooks.deleteCurrentRoute) engineHooks.deleteCurrentRoute();
  });
  routeObjects[slot] = nullptr;
  buildRouteObject(slot);
}

void rebuildAllRouteObjects() {
  deleteRouteObjectsKeepingSlots([] {
    if (engineHooks.deleteAllRoutes) engineHooks.deleteAllRoutes();
  });
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    // Cleared before building, because a disabled slot returns early and would keep a pointer to
    // the deleted object.
    routeObjects[slot] = nullptr;
    buildRouteObject(slot);
  }
  highlight(routeSlot());
}

void routeFromCoordinates(const GpsTrackPoint* points, int count, int interval, double longitude, double latitude) {
  // Without at least two points the route gets just a start at the given place; otherwise that
  // place is not used.
  if (!points || count < 2) {
    createRouteWithStart(longitude, latitude);
    highlight(routeSlot());
    return;
  }
  MRV::Itinerary* route = createRouteWithStart(points[0].longitude, points[0].latitude);
  if (!route) return;
  const int slot = routeSlot();
  int counter = 0;
  for (int i = 1; i < count && slotPointCount(slot) < MAX_POINTS; ++i) {
    const GpsTrackPoint& gps = points[i];
    const bool named = gps.name[0] != 0;
    // With interval 3 and no names, points 3, 6 and 9 become stopovers. A name makes its point a
    // stopover at once and starts the count again: named point 4 after stopover 3 puts the next
    // one at 7. An interval of 1 or less makes every point a stopover.
    ++counter;
    const bool stopover = counter >= interval || named;
    if (stopover) counter = 0;
    if (!appendRouteWaypoint(stopover ? 1 : 0, gps.longitude, gps.latitude)) break;
    // The last point gets the end marker even when it is a stopover, in the same order as
    // markerIconOf tests.
    const int icon = i == count - 1 ? MARKER_END : stopover ? MARKER_STOPOVER : MARKER_WAYPOINT;
    addControlPoint(route, gps.latitude, gps.longitude, icon);
    if (stopover && named) attachNameText(*routePoints[slot][slotPointCount(slot) - 1], gps.name);
  }
  recomputeAllTracks();
  highlight(slot);
  showRouteLineAt(slot, 0.0, ROUTE_UNITS_END);
  // The camera goes to the first point at a fixed range and keeps the last three values of its
  // present view.
  double view[6];
  if (trackViewHooks.getViewpoint && trackViewHooks.getViewpoint(view) && trackViewHooks.flyToViewpoint)
    trackViewHooks.flyToViewpoint(points[0].latitude, points[0].longitude, 1000000.0, view[3], view[4], view[5]);
}

int optimiseWaypoints(int target) {
  GpsTrackPoint* p = gpsTrackPoints;
  int count = gpsTrackPointCount;
  // -1 means that nothing was done, for want of points or because the target is already met; 0
  // means that the thinning ran.
  if (!p || target >= count) return -1;
  if (routeObjectHooks.enterDialog) routeObjectHooks.enterDialog();
  // The hook reports success with 0, and the window is updated and closed only when it was opened.
  const bool progress =
      engineHooks.openProgressWindow && engineHooks.openProgressWindow(TEXT_OPTIMISING_WAYPOINTS, 0) == 0;
  const int removals = count - std::max(target, 0);
  // One point goes in each round, never the first or the last. With 10 points and target 0 there
  // are 10 removals planned, but the loop ends after 8.
  for (int r = 1; r <= removals && count > 2; ++r) {
    int weakest = -1;
    // The largest angle acos can give, so that any first score is accepted.
    double best = 3.14159265358979323846;
    for (int j = 1; j <= count - 2; ++j) {
      // A point counts by the larger of the angles to its two neighbours, and the one with the
      // smallest score goes. Among equal scores the last one found is taken.
      const double score = std::max(angleBetween(p[j - 1], p[j]), angleBetween(p[j], p[j + 1]));
      if (score <= best) {
        best = score;
        weakest = j;
      }
    }
    if (weakest < 0) break;
    std::memmove(&p[weakest], &p[weakest + 1], sizeof(GpsTrackPoint) * (count - weakest - 1));
    --count;
    // The window is refreshed every 20 rounds: round 20 of 80 shows 25 percent.
    if (r % 20 == 0 && progress) {
      if (engineHooks.updateProgressWindow) engineHooks.updateProgressWindow(float(r * 100.0 / removals));
      const bool minimised = engineHooks.mainWindowMinimised && engineHooks.mainWindowMinimised();
      if (!minimised && engineHooks.renderFrame) engineHooks.renderFrame();
    }
  }
  if (progress && engineHooks.closeProgressWindow) engineHooks.closeProgressWindow();
  if (routeObjectHooks.leaveDialog) routeObjectHooks.leaveDialog();
  gpsTrackPointCount = count;
  return 0;
}

int pickRouteSample(int x, int y) {
  const int slot = routeSlot();
  if (slot >= ROUTE_COUNT || !routeObjects[slot]) return -1;
  if (!routeObjectHooks.sampleCount || routeObjectHooks.sampleCount(routeObjects[slot]) <= 1) return -1;
  if (!trackViewHooks.latLonToWindow || !trackViewHooks.computeEyeDistance) return -1;
  if (routeCurveValid[slot] == 0) rebuildRouteCurveSamples();
  int found = -1;
  // Starts at the pick radius and is compared strictly: a sample 3 across and 4 down, exactly 5
  // away, is not picked. Of equally near samples the first wins.
  float nearest = float(PICK_RADIUS);
  for (int i = 0; i < CURVE_SAMPLES; ++i) {
    double latitude, longitude, wx, wy;
    if (!routeCurveSample(slot, i, &latitude, &longitude)) continue;
    if (trackViewHooks.computeEyeDistance(latitude, longitude, 0.0) < 0.0) continue;  // far side
    if (!trackViewHooks.latLonToWindow(latitude, longitude, 0.0, &wx, &wy)) continue;
    const float h = float(std::sqrt((wy - y) * (wy - y) + (wx - x) * (wx - x)));
    if (h < nearest) {
      nearest = h;
      found = i;
    }
  }
  return found;
}

void dragRoutePoint(int x, int y) {
  double latitude = 0.0, longitude = 0.0;
  if (!trackViewHooks.pickLatLon || !trackViewHooks.pickLatLon(x, y, &latitude, &longitude)) return;
  const int mode = projectHeader.editorMode;
  const int slot = routeSlot();
  // Modes 1 and 2 drag an item and the camera mode moves the view by its track, both further down;
  // only the other modes move a route point.
  if (mode != 1 && mode != 2 && mode != EDITOR_MODE_CAMERA && slot < ROUTE_COUNT) {
    const int count = slotPointCount(slot);
    const int current = projectHeader.currentPoint[slot];
    if (current >= 0 && current < count && routeObjects[slot]) {
      routeCurveValid[slot] = 0;
      // Comes before the keys change, so that the step is taken from the old place.
      if (routeObjectHooks.takeDragUndoPending && routeObjectHooks.takeDragUndoPending())
        recordUndoStep(UNDO_POINT_MOVED);
      if (routeObjectHooks.setControlPoint)
        routeObjectHooks.setControlPoint(routeObjects[slot], current, latitude, longitude);
      Track* tracks = tracksOf(slot);
      // The control point gets the picked longitude as it is, while the key gets it unwrapped
      // against its neighbour.
      tracks[TRACK_LONGITUDE].keys[current].value = neighbourLongitude(slot, current, longitude);
      tracks[TRACK_LATITUDE].keys[current].value = latitude;
      initGlobalTracks();
      recomputeAllTracks();
      // Read after the recomputation, since moving a point can change its key time. With 1000
      // frames and a key halfway through the route the current frame is 500.
      currentFrame = int(toUint32(double(projectHeader.frameCount) * tracks[TRACK_LONGITUDE].keys[current].time /
                                  ROUTE_UNITS_END));
      if (trackViewHooks.drawTimeline) trackViewHooks.drawTimeline();
    }
  }
  if (mode == EDITOR_MODE_CAMERA) applyCameraTrackAtFrame();
  if ((mode == 1 || mode == 2) && routeObjectHooks.dragPickedItem)
    routeObjectHooks.dragPickedItem(x, y, latitude, longitude);
  if (trackViewHooks.refreshPreview) trackViewHooks.refreshPreview();
  // Outside the view the globe follows the pointer.
  int width = 0, height = 0;
  if (mode == EDITOR_MODE_CAMERA || !routeObjectHooks.viewportSize || !routeObjectHooks.viewportSize(&width, &height))
    return;
  if (x >= 0 && y >= 0 && x < width && y < height) return;
  // The nearest pixel of the view. The inner maximum keeps the bounds in order for a view of width
  // or height 0.
  const int cx = std::clamp(x, 0, std::max(width - 1, 0)), cy = std::clamp(y, 0, std::max(height - 1, 0));
  double insideLatitude, insideLongitude, view[6];
  if (!trackViewHooks.pickLatLon(cx, cy, &insideLatitude, &insideLongitude)) return;
  if (!trackViewHooks.getViewpoint || !trackViewHooks.getViewpoint(view) || !trackViewHooks.flyToViewpoint) return;
  // Moves the view by the difference between the pointer's place and the one at the edge: 12
  // degrees against 10 shifts it 2 degrees north.
  trackViewHooks.flyToViewpoint(view[0] + latitude - insideLatitude, view[1] + longitude - insideLongitude, view[2],
                                view[3], view[4], view[5]);
}

void applyFontToTexts(int fontSlot) {
  if (fontSlot < 0 || fontSlot >= FONT_SLOT_COUNT) return;
  const std::string path = fontPathOfSlot(fontSlot);
  auto apply = [&path](SceneHandle handle) {
    if (auto* text = dynamic_cast<MRV::Text*>(sceneObjectOf(handle))) text->setFont(path);
  };
  // The counts come from the project and are kept within the arrays.
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  for (int i = 0; i < texts; ++i)
    if (textRecords[i].fontSlot == fontSlot) apply(textRecords[i].sceneText);
  // Goes through all slots, the camera's included, since its points are records of the same kind.
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    for (int i = 0; i < slotPointCount(slot); ++i) {
      const RoutePoint* point = routePoints[slot][i];
      if (point && point->stopTextFontSlot == fontSlot) apply(point->stopText);
    }
}

void resetAllParticleSystems() {
  auto reset = [](SceneHandle handle) {
    if (auto* model = dynamic_cast<MRV::Object3D*>(sceneObjectOf(handle))) model->resetParticles();
  };
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  for (int i = 0; i < objects; ++i)
    if (objectRecords[i].kind == 0) reset(objectRecords[i].sceneObject);
  for (int slot = 0; slot < SLOT_COUNT; ++slot)
    for (int i = 0; i < slotPointCount(slot); ++i) {
      const RoutePoint* point = routePoints[slot][i];
      // A point may have no record, for instance after a failed allocation in
      // createRouteWithStart.
      if (!point) continue;
      if (point->stopObjectKind == 1) reset(point->stopObject);
      if (point->headObjectKind == 1) reset(point->headObject);
    }
}
