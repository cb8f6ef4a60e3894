/*
 * Chooses the six values of the globe view's camera, sends them to the view's fly-to hook and then
 * sets the sun. The values come from one camera point, from the eased camera track or from the
 * project's stored editor viewpoint, and apart from the last they travel through the shared
 * cameraValues. Both apply paths borrow routePosition of the camera slot and put it back before
 * they return. The same code rebuilds the camera slot from route 0 for the automatic and simple
 * modes, and records where a timed flight starts and ends.
 */
#include "engine/camera_track.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/sun_position.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "platform/clock.h"

std::int32_t newCameraPointPause = 0;
std::int32_t newCameraPointAcceleration = 0;
std::int32_t newCameraPointBraking = 0;
CameraFlight cameraFlight;

namespace {

// 365 days of 1440 minutes. Leap days are left out here and in dateMinutes, so a date survives the
// trip into minutes and back.
constexpr double MINUTES_A_YEAR = 525600.0;

int cameraCount() { return slotPointCount(CAMERA_SLOT); }
bool onCameraPage() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }

double dateMinutes(double year, double day, double minute) { return (year * 365.0 + day) * 1440.0 + minute; }

// The sun date as minutes; the three globals keep its whole parts.
void setSunDate(double minutes) {
  // Year, day and minute are peeled off in turn: 1051214475 gives year 2000, the remaining 14475
  // gives day 10, and 75 minutes are left. A day of 365 comes back as day 0 of the next year.
  const double year = std::trunc(minutes / MINUTES_A_YEAR);
  const double day = std::trunc((minutes - MINUTES_A_YEAR * year) / 1440.0);
  sunYear = truncToInt(year);
  sunDayOfYear = truncToInt(day);
  sunTimeOfDay = truncToInt(minutes - MINUTES_A_YEAR * year - 1440.0 * day);
}

double fixedSunDate() {
  return dateMinutes(projectHeader.defaultYear, projectHeader.defaultDayOfYear, projectHeader.defaultTimeOfDay);
}

// A missing point falls back to the project's date, the same as when the project fixes the sun
// date.
double pointSunDate(const RoutePoint* point) {
  if (projectHeader.sunDateFixed != 0 || !point) return fixedSunDate();
  return dateMinutes(point->year, point->dayOfYear, point->timeOfDay);
}

double trackSunDate() { return projectHeader.sunDateFixed == 0 ? cameraDateTimeAt() : fixedSunDate(); }

// Relies on the six camera tracks being consecutive and in the order of cameraValues. The caller
// must pass an index below cameraCount().
void loadCameraKey(int k) {
  for (int i = 0; i < 6; ++i) cameraValues[i] = routeSlots[CAMERA_SLOT].tracks[TRACK_CAMERA_LONGITUDE + i].keys[k].value;
}

// Static camera: always point 0 under the project's fixed date.
double applyStaticCamera() {
  // With an empty camera slot cameraValues keeps its contents, but the frame, the defaults and the
  // date are still set.
  if (cameraCount() > 0) loadCameraKey(0);
  currentFrame = 0;
  setNewCameraPointDefaults(0, 0, 0);
  return fixedSunDate();
}

double applyCameraPoint(int n) {
  loadCameraKey(n);
  const RoutePoint* point = routePoints[CAMERA_SLOT][n];
  // The frame count is asked for the current camera point and takes no index, so n is made current
  // for that one call and the earlier point is put back.
  const std::int32_t kept = projectHeader.currentPoint[CAMERA_SLOT];
  projectHeader.currentPoint[CAMERA_SLOT] = n;
  currentFrame = framesToCurrentCameraPoint();
  projectHeader.currentPoint[CAMERA_SLOT] = kept;
  if (point)
    setNewCameraPointDefaults(point->stopFrames, point->accelerationPercent, point->brakingPercent);
  else
    setNewCameraPointDefaults(0, 0, 0);
  return pointSunDate(point);
}

// The camera track at the camera slot's route position, eased.
double applyCameraTrack() {
  // Easing comes before the evaluations, which read the camera slot's position and not a
  // parameter.
  easeCameraPosition();
  if (cameraCount() > 0) {
    // For course kind 1 longitude and latitude are evaluated together as one position; otherwise
    // each comes from its own track. The other four values come from their tracks either way.
    if (projectHeader.routeCourseKind == 1) {
      evaluateCameraPosition();
    } else {
      cameraValues[0] = evaluateCameraTrack(TRACK_CAMERA_LONGITUDE);
      cameraValues[1] = evaluateCameraTrack(TRACK_CAMERA_LATITUDE);
    }
    for (int i = 2; i < 6; ++i) cameraValues[i] = evaluateCameraTrack(TRACK_CAMERA_LONGITUDE + i);
  }
  setNewCameraPointDefaults(0, 0, 0);
  return trackSunDate();
}

void flyToCameraValues() {
  // The hook wants latitude first and heading before pitch, while cameraValues holds longitude
  // first and pitch before heading, hence the crossed indices.
  if (trackViewHooks.flyToViewpoint)
    trackViewHooks.flyToViewpoint(cameraValues[1], cameraValues[0], cameraValues[2], cameraValues[4], cameraValues[3],
                                  cameraValues[5]);
}

void applyCamera(double sunMinutes) {
  flyToCameraValues();
  // The given minutes count only on the camera page; elsewhere the scene is lit as at local noon.
  if (onCameraPage())
    setSunFromLocalTime(SUN_FROM_MINUTES, sunMinutes);
  else
    setSunFromLocalTime(SUN_AT_LOCAL_NOON, 0.0);
}

}  // namespace

void setNewCameraPointDefaults(int pause, int acceleration, int braking) {
  newCameraPointPause = pause;
  newCameraPointAcceleration = acceleration;
  newCameraPointBraking = braking;
}

// With exact evaluation on and a mode other than static, n from 0 shows that point, a negative n
// evaluates the track, and an n past the end flies to the values already in cameraValues. On the
// camera page without exact evaluation n plays no part.
void gotoCameraPoint(int n) {
  const double keptPosition = routePosition[CAMERA_SLOT];
  if (!onCameraPage() && !exactFrameEvaluation) {
    // The editor's own camera, not the animated one.
    const double* v = projectHeader.editorViewpoint;
    if (trackViewHooks.flyToViewpoint)
      trackViewHooks.flyToViewpoint(v[0], v[1], v[2], v[3], v[4], projectHeader.editorViewpointSixth);
    setSunFromLocalTime(SUN_AT_LOCAL_NOON, 0.0);
    routePosition[CAMERA_SLOT] = keptPosition;
    return;
  }
  // Starts from the date in the globals, so a path that picks no new date applies the present one
  // again.
  double minutes = dateMinutes(sunYear, sunDayOfYear, sunTimeOfDay);
  if (exactFrameEvaluation) {
    if (projectHeader.cameraMode == CAMERA_STATIC)
      minutes = applyStaticCamera();
    else if (n >= 0 && n < cameraCount())
      minutes = applyCameraPoint(n);
    else if (n < 0)
      minutes = applyCameraTrack();
    setSunDate(minutes);
  }
  applyCamera(minutes);
  routePosition[CAMERA_SLOT] = keptPosition;
}

// On the camera page, or with viewSwitch at 1, the track is evaluated at the current frame.
// Elsewhere static and simple modes show point 0, and the other modes show the current camera
// point.
void applyCameraTrackAtFrame() {
  double minutes;
  const int count = cameraCount();
  if (onCameraPage() || projectHeader.viewSwitch == 1) {
    const double keptPosition = routePosition[CAMERA_SLOT];
    const std::uint32_t frames = std::uint32_t(projectHeader.frameCount);
    // Turns the frame into route units: frame 25 of 100 gives 5000 of 20000. The product is formed
    // in 64 bits so that a large frame number cannot overflow, and zero frames give position 0.
    routePosition[CAMERA_SLOT] =
        frames == 0 ? 0.0 : double(std::uint64_t(toUint32(currentFrame)) * 20000u / frames);
    if (projectHeader.cameraMode == CAMERA_STATIC) {
      easeCameraPosition();
      minutes = applyStaticCamera();
    } else {
      minutes = std::trunc(applyCameraTrack());
    }
    routePosition[CAMERA_SLOT] = keptPosition;
    setNewCameraPointDefaults(0, 0, 0);
  } else if (projectHeader.cameraMode == CAMERA_STATIC || projectHeader.cameraMode == CAMERA_SIMPLE) {
    minutes = applyStaticCamera();
  } else if (count > 0) {
    // The stored current point may lie beyond the camera points, so it is clamped before it
    // indexes the keys.
    const int k = std::clamp<int>(projectHeader.currentPoint[CAMERA_SLOT], 0, count - 1);
    const Track& longitudes = routeSlots[CAMERA_SLOT].tracks[TRACK_CAMERA_LONGITUDE];
    if (longitudes.keys[k].type != KEY_NONE) {
      minutes = applyCameraPoint(k);
    } else {
      // A point without camera keys shows the nearest one before it.
      minutes = applyCameraPoint(0);
      // The search starts from the current route's point, not the camera slot's, and walks down.
      // Point 0, already applied, stands when no key is found. With current point 2 and no key
      // there, point 1 is shown.
      const int from = std::clamp<int>(projectHeader.currentPoint[std::clamp<int>(projectHeader.currentRoute, 0, 10)],
                                       0, count - 1);
      for (int i = from; i >= 0; --i)
        if (longitudes.keys[i].type != KEY_NONE) {
          minutes = applyCameraPoint(i);
          break;
        }
    }
  } else {
    minutes = dateMinutes(sunYear, sunDayOfYear, sunTimeOfDay);
  }
  // The date is cut to whole parts first and rebuilt from them, so the view's sun and the three
  // globals agree to the minute.
  setSunDate(minutes);
  applyCamera(dateMinutes(sunYear, sunDayOfYear, sunTimeOfDay));
}

double automaticCameraRange() {
  double lonSpan = 0.0, latSpan = 0.0;
  firstRouteExtent(&lonSpan, &latSpan);
  // The larger span counts, less half a degree: spans of 10 and 4 give 9.5.
  double v = std::clamp(std::max(lonSpan, latSpan) - 0.5, 0.0, 180.0);
  const double z = projectHeader.zoomCorrection - 1000.0;
  const double d = projectHeader.mapMode == 1 ? 100000000.0 : 1000000.0;
  // The zoom term grows with the square of the distance from 1000 and takes its sign from the
  // side: 900 adds 1.8 to 9.5, or 0.018 in map mode 1, and 1100 subtracts 1.8.
  v += (z < 0.0 ? 1.0 : -1.0) * 180.0 * z * z / d;
  return v * 21576025.0 / 180.0 + 500.0;
}

int initGlobalTracks() {
  // The presets are filled before the mode is checked, because manual and static modes need them
  // set too and leave with 3, their camera points untouched.
  setCameraPresetKeys();
  const int mode = projectHeader.cameraMode;
  if (mode != CAMERA_AUTOMATIC && mode != CAMERA_SIMPLE) return 3;
  freeRoutePoints(CAMERA_SLOT);
  projectHeader.sunTimeGmt = 0;
  projectHeader.sunDateFixed = 1;
  setSunDate(fixedSunDate());
  const bool automatic = mode == CAMERA_AUTOMATIC;
  const double defaultRange = automatic ? automaticCameraRange() : 0.0;
  const int preset = projectHeader.autoCameraPreset;
  const std::int32_t keptRoute = projectHeader.currentRoute;
  // Route 0 is made current while the loop runs, as the frame helper used there takes a point
  // index but no route. The earlier route returns at the end.
  projectHeader.currentRoute = 0;

  const int routeCount = slotPointCount(0);
  const Track* route = routeSlots[0].tracks;
  Track* camera = routeSlots[CAMERA_SLOT].tracks;
  // Counts the camera points made so far. It falls behind i when route points are skipped: taking
  // points 0, 2 and 3 fills camera points 0, 1 and 2.
  int n = 0;
  std::int64_t given = 0;           // travel frames handed to earlier camera points
  std::int64_t givenSinceTimed = 0; // of those, since the last timed route point
  double timedTime = 0.0, lastTakenTime = 0.0;
  for (int i = 0; i < routeCount; ++i) {
    const RoutePoint* source = routePoints[0][i];
    if (!source) continue;
    // Simple mode takes every point. Automatic mode takes stopovers and the last point, or every
    // point when autoCameraAllPoints is set.
    const bool take = !automatic || source->type == 1 || i == routeCount - 1 || projectHeader.autoCameraAllPoints != 0;
    if (!take) continue;
    RoutePoint* point = allocRoutePoint();
    if (!point) continue;
    const double t = route[0].keys[i].time;
    distancePositions[CAMERA_SLOT][n] = distancePositions[0][i];
    *point = *source;
    // The scene objects stay with the route point.
    point->stopObject = point->headObject = point->stopText = 0;
    for (int tr = 0; tr < TRACK_COUNT; ++tr) camera[tr].keys[n] = route[tr].keys[i];
    // The camera has no head object to fade, so the fade frames are added to the pause to keep the
    // timing: a stop of 3 with a fade-in of 5 becomes 8.
    if (point->headFadeInEffect != 0) {
      point->stopFrames += point->headFadeInFrames;
      point->headFadeInEffect = 0;
      point->headFadeInFrames = 0;
    }
    if (point->headFadeOutEffect != 0) {
      point->stopFrames += point->headFadeOutFrames;
      point->headFadeOutEffect = 0;
      point->headFadeOutFrames = 0;
    }
    point->type = 1;
    if (projectHeader.timeMode == 0) {
      point->travelSet = 1;
      // Works from the running total, so cut fractions do not add up: with 100 frames, times
      // 13333.3 and 20000 give 66 and then 34.
      point->travelFrames = clampToInt(truncToInt(double(projectHeader.frameCount) * t / 20000.0) - given);
    } else if (source->travelSet != 0) {
      // The route's figure covers the whole stretch since the last timed point, so what untimed
      // camera points in between already took is subtracted.
      point->travelFrames = clampToInt(source->travelFrames - givenSinceTimed);
      givenSinceTimed = 0;
      timedTime = t;
      lastTakenTime = t;
    } else {
      point->travelSet = 1;
      double nextTimed = ROUTE_UNITS_END;
      for (int k = i + 1; k < routeCount; ++k)
        if (routePoints[0][k] && routePoints[0][k]->travelSet != 0) {
          nextTimed = route[0].keys[k].time;
          break;
        }
      const double covered = lastTakenTime - timedTime;
      const double frames = travelFramesOfStopFrom(i);
      // An untimed point gets the share of the stretch since the last taken point: 100 frames
      // between times 0 and 20000 give 25 at time 5000. Equal times would divide by zero and give
      // 0 instead.
      point->travelFrames =
          nextTimed != timedTime ? truncToInt(frames * (t - timedTime - covered) / (nextTimed - timedTime)) : 0;
      givenSinceTimed += point->travelFrames;
      lastTakenTime = t;
    }
    given += point->travelFrames;
    camera[TRACK_CAMERA_LONGITUDE].keys[n].value = route[TRACK_LONGITUDE].keys[i].value;
    camera[TRACK_CAMERA_LATITUDE].keys[n].value = route[TRACK_LATITUDE].keys[i].value;
    camera[TRACK_CAMERA_LONGITUDE].keys[n].type = KEY_SMOOTH;
    camera[TRACK_CAMERA_LATITUDE].keys[n].type = KEY_SMOOTH;
    camera[TRACK_CAMERA_RANGE].keys[n].type = KEY_LINEAR;
    for (int tr = TRACK_CAMERA_PITCH; tr <= TRACK_CAMERA_HORIZON; ++tr) camera[tr].keys[n].type = KEY_SMOOTH;
    // Automatic mode reads range, pitch, heading and horizon from the preset, with the computed
    // range as fallback; simple mode repeats the view held in cameraValues.
    for (int j = 0; j < 4; ++j)
      camera[TRACK_CAMERA_RANGE + j].keys[n].value =
          automatic ? evaluateCameraPresetTrack(preset, j, t, j == 0 ? defaultRange : 0.0) : cameraValues[2 + j];
    routePoints[CAMERA_SLOT][n++] = point;
  }
  // slotPointCount reads the key count of the first track, so the new points count only from here
  // on.
  for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keyCount = n;
  if (projectHeader.currentPoint[CAMERA_SLOT] >= n) projectHeader.currentPoint[CAMERA_SLOT] = std::max(n - 1, 0);
  projectHeader.currentRoute = keptRoute;
  return 0;
}

// Only fills the flight record; nothing moves here. Unless useGiven is 1, the target is the
// current point of the current route, or the present view when that route is empty.
void beginCameraFlight(int useGiven, double longitude, double latitude) {
  cameraFlight.active = 1;
  cameraFlight.wholeTarget = 0;
  cameraFlight.turn = TURN_NONE;
  cameraFlight.startTime = platformMilliseconds();
  if (trackViewHooks.getViewpoint) trackViewHooks.getViewpoint(cameraFlight.start);
  const int slot = std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1);
  if (useGiven != 1) {
    const int count = slotPointCount(slot);
    const int point = std::clamp<int>(projectHeader.currentPoint[slot], 0, std::max(count - 1, 0));
    longitude = count > 0 ? routeSlots[slot].tracks[TRACK_LONGITUDE].keys[point].value : cameraFlight.start[1];
    latitude = count > 0 ? routeSlots[slot].tracks[TRACK_LATITUDE].keys[point].value : cameraFlight.start[0];
  }
  cameraFlight.targetLongitude = longitude;
  cameraFlight.targetLatitude = latitude;
  double frames = (projectHeader.timeMode == 0 && slot != CAMERA_SLOT)
                      ? 2.0 * projectHeader.frameCount
                      : 2.0 * (double(routeFadeFrames()) + routeTravelFrames() + routeStopFrames());
  // The doubled frame total is made up for by the factor 2 below: 200 frames give u = 50, and
  // frame 50 lands at 5000.
  const double u = frames != 0.0 ? 20000.0 / frames : 0.0;
  cameraFlight.frameRouteTime = projectHeader.frameCount != 0 ? currentFrame * u * 2.0 : 0.0;
  cameraFlight.pointRouteTime = framesToCurrentPoint() * u * 2.0;
  double& start = cameraFlight.start[1];
  if (std::isfinite(start) && std::isfinite(longitude)) {
    // Shifts the start by whole turns to within 180 degrees of the target, so the flight takes the
    // short way: 350 with target 20 becomes -10.
    start = longitude + std::remainder(start - longitude, 360.0);
  }
}

// The longitude is stored next to the previous one, not in a fixed range: after 725, a new 185 is
// kept as 545.
void setViewpointPosition(double latitude, double longitude) {
  cameraValues[1] = latitude;
  cameraValues[0] = unwrapLongitude(cameraValues[0], longitude);
}
