#pragma once
// Evaluation of the parameter tracks of a route slot at a route position:
// the remap from key times to distance positions, the segment kinds chosen by
// the end key's type, the globe-position, head-object, camera-preset and
// linear evaluators.
#include <cstdint>

#include "engine/project_records.h"

// Key types.
enum TrackKeyType {
  KEY_SMOOTH = 0,
  KEY_CORNER = 1,
  KEY_FLAT = 2,
  KEY_LINEAR = 3,
  KEY_HOLD = 4,
  KEY_EASED = 5,
  KEY_NONE = 6,  // skipped on the camera slot and the presets
};

// Track numbers of a slot.
enum TrackNumber {
  TRACK_LONGITUDE = 0,
  TRACK_LATITUDE = 1,
  TRACK_CAMERA_LONGITUDE = 2,
  TRACK_CAMERA_LATITUDE = 3,
  TRACK_CAMERA_RANGE = 4,
  TRACK_CAMERA_PITCH = 5,
  TRACK_CAMERA_HEADING = 6,
  TRACK_CAMERA_HORIZON = 7,
  TRACK_HEAD_SIZE = 8,
  TRACK_HEAD_LAST = 14,
};

constexpr int PRESET_COUNT = 9;
constexpr int PRESET_TRACK_COUNT = 4;  // range, pitch, heading, horizon
constexpr int PRESET_MAX_KEYS = 64;

struct CameraPresetTrack {
  std::int32_t keyCount;
  std::int32_t reserved;
  TrackKey keys[PRESET_MAX_KEYS];
};
static_assert(sizeof(CameraPresetTrack) == 1544);

extern double routePosition[SLOT_COUNT];                 // where each slot is evaluated
extern double distancePositions[SLOT_COUNT][MAX_POINTS]; // route position of each point by distance
extern CameraPresetTrack cameraPresetTracks[PRESET_COUNT][PRESET_TRACK_COUNT];

double evaluateRouteTrack(int track);
double evaluateCameraTrack(int track);
double evaluateHeadObjectTrack(int track);
double evaluateCameraPresetTrack(int preset, int track, double position, double defaultValue);
// Longitude and latitude of the current slot's path; untouched without a view.
void evaluateRoutePosition(double* longitude, double* latitude);
// Writes the longitude and latitude of cameraValues from camera tracks 2 and 3.
void evaluateCameraPosition();
double evaluateTrackLinear(int track);

// A new longitude moved by whole turns next to the previous one, so that a
// path never jumps by a turn (179 then -179 gives 181).
double unwrapLongitude(double previous, double longitude);

double evaluateEasedSegment(const TrackKey& start, const TrackKey& end, double position);
// Halves [lo, hi] until the curve's time meets the target (a bounded number
// of times); lo and hi are left at the last bounds.
double solveBezierTime(double* lo, double* hi, double p0, double p1, double p2, double p3, double target);
// Hermite tangents; previous / next may be null.
double startTangent(const TrackKey& start, const TrackKey& end, const TrackKey* previous, double d0, double d1,
                    double dPrevious);
double endTangent(const TrackKey& start, const TrackKey& end, const TrackKey* next, double d0, double d1,
                  double dNext);

// The pieces the evaluators are made of, on explicit data (also used by the
// re-timing and the benchmarks).
double trackLinearAt(const Track& track, double position);
// Route position p mapped into the distance base of a slot's row.
double remapToDistance(const Track& timeBase, const double* distances, double position);
// A track at distance position v with the plain segment search.
double evaluateTrackAtDistance(const Track& track, const double* distances, double v);
// The same with the searches already made: f the last key below p on the
// time base, i the first point whose distance position exceeds v (as the
// plain searches find them).
double remapFromKey(const Track& timeBase, const double* distances, double position, int f);
double trackValueInSegment(const Track& track, const double* distances, double v, int i);
// The head-object segment from start (previous before it) to end (next after
// it), -1 for none; without an end the start key's value.
double headTrackValueInSegment(const Track& track, const double* distances, double v, int start, int previous,
                               int end, int next);
// The globe path of a slot at distance position v in the segment ending at
// key i. The cache, when given, keeps the converted points of the last
// segment for a walk along the path (segment -1: nothing kept).
struct GlobeSegmentCache {
  int segment = -1;
  double start[3], end[3], previous[3], next[3];
};
void globePathAt(int slot, int longitudeTrack, int latitudeTrack, double v, int i, double* longitude,
                 double* latitude, GlobeSegmentCache* cache);
// Hermite / linear / hold / eased value of one segment by the end key's type.
double interpolateSegment(const TrackKey& start, const TrackKey& end, const TrackKey* previous,
                          const TrackKey* next, double d0, double d1, double dPrevious, double dNext, double v);
