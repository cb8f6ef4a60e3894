#pragma once
// A fresh document for the track, timing, camera and editing tests, a sphere
// standing in for the view's coordinate conversions, and small builders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_editing.h"
#include "engine/route_timing.h"
#include "engine/thumbnail_store.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "engine/undo_history.h"

namespace tracktest {

constexpr double SPHERE_RADIUS = 6371000.0;
constexpr double RAD = 3.14159265358979323846 / 180.0;

inline bool sphereToXyz(double latitude, double longitude, double height, double xyz[3]) {
  const double r = SPHERE_RADIUS + height;
  xyz[0] = r * std::cos(latitude * RAD) * std::cos(longitude * RAD);
  xyz[1] = r * std::cos(latitude * RAD) * std::sin(longitude * RAD);
  xyz[2] = r * std::sin(latitude * RAD);
  return true;
}

inline bool sphereFromXyz(const double xyz[3], double* latitude, double* longitude, double* height) {
  const double r = std::sqrt(xyz[0] * xyz[0] + xyz[1] * xyz[1] + xyz[2] * xyz[2]);
  *latitude = std::asin(xyz[2] / r) / RAD;
  *longitude = std::atan2(xyz[1], xyz[0]) / RAD;
  *height = r - SPHERE_RADIUS;
  return true;
}

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override { resetDocument(); }
  void TearDown() override { resetDocument(); }


 public:
  static void resetDocument() {
    freeAllRoutePoints();
    freeAllThumbnails();
    std::memset(routeSlots, 0, sizeof routeSlots);
    std::memset(&projectHeader, 0, sizeof projectHeader);
    std::memset(distancePositions, 0, sizeof distancePositions);
    std::memset(routePosition, 0, sizeof routePosition);
    std::memset(routeObjects, 0, sizeof routeObjects);
    std::memset(cameraValues, 0, sizeof cameraValues);
    projectHeader.zoomCorrection = 1000;
    currentFrame = 0;
    sunYear = sunDayOfYear = sunTimeOfDay = 0;
    animRendering = exactFrameEvaluation = 0;
    newCameraPointPause = newCameraPointAcceleration = newCameraPointBraking = 0;
    trackViewHooks = TrackViewHooks{};
    trackViewHooks.latLongHeightToXYZ = sphereToXyz;
    trackViewHooks.xyzToLatLongHeight = sphereFromXyz;
    routeObjectHooks = RouteObjectHooks{};
    clearUndoHistory();
  }

  // A slot of points with the given longitudes and latitudes, key times and
  // distance positions evenly spaced from 0 to 20000, all keys of one type.
  static void makeSlot(int slot, std::initializer_list<double> longitudes, std::initializer_list<double> latitudes,
                       int type = KEY_SMOOTH) {
    const int n = int(longitudes.size());
    freeRoutePoints(slot);
    for (int t = 0; t < TRACK_COUNT; ++t) routeSlots[slot].tracks[t].keyCount = n;
    auto lon = longitudes.begin();
    auto lat = latitudes.begin();
    for (int i = 0; i < n; ++i, ++lon, ++lat) {
      const double time = n > 1 ? i * 20000.0 / (n - 1) : 0.0;
      for (int t = 0; t < TRACK_COUNT; ++t) routeSlots[slot].tracks[t].keys[i] = TrackKey{time, 0.0, type, 0};
      routeSlots[slot].tracks[0].keys[i].value = routeSlots[slot].tracks[2].keys[i].value = *lon;
      routeSlots[slot].tracks[1].keys[i].value = routeSlots[slot].tracks[3].keys[i].value = *lat;
      distancePositions[slot][i] = time;
      RoutePoint* point = allocRoutePoint();
      setDefaultPoint(*point);
      routePoints[slot][i] = point;
    }
  }

  static void setTrack(int slot, int track, std::initializer_list<TrackKey> keys) {
    int i = 0;
    for (const TrackKey& key : keys) routeSlots[slot].tracks[track].keys[i++] = key;
    routeSlots[slot].tracks[track].keyCount = i;
  }

  // Four camera points dated 2000, 2000, 2100 and 2100 (day 10, minute 75),
  // the middle two a ten-millionth of a unit either side of a frame boundary
  // of 100 frames (stored times that points after the last timed stop keep):
  // the frame before the boundary, at 4800, stands 200 units before point 1.
  static void cameraPointsAcrossAFrameBoundary() {
    makeSlot(CAMERA_SLOT, {0, 1, 2, 3}, {0, 0, 0, 0});
    const double times[4] = {0, 4999.9999999, 5000.0000001, 20000};
    const std::int16_t years[4] = {2000, 2000, 2100, 2100};
    for (int i = 0; i < 4; ++i) {
      for (Track& track : routeSlots[CAMERA_SLOT].tracks) track.keys[i].time = times[i];
      point(CAMERA_SLOT, i).year = years[i];
      point(CAMERA_SLOT, i).dayOfYear = 10;
      point(CAMERA_SLOT, i).timeOfDay = 75;
    }
    projectHeader.frameCount = 100;
  }

  static RoutePoint& point(int slot, int index) { return *routePoints[slot][index]; }
  static double keyTime(int slot, int index, int track = 0) { return routeSlots[slot].tracks[track].keys[index].time; }
};

}  // namespace tracktest
