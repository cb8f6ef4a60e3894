/*
 * Measures the path of a slot, spreads its key times over 0 to 20000 by distance or by travel
 * frames, and answers questions about frames, stops, ease and dates from the result.
 * retimeCurrentRoute does the central step: measureSlotPath fills the shared pointDistances, and
 * the distance positions and key times are written from them. recomputeAllTracks repeats this for
 * each slot by moving projectHeader.currentRoute, after it has set the frame count in the time
 * modes. The lookups by position read the stored key times, so re-time a slot after changing its
 * points and before asking about it.
 */
#include "engine/route_timing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/document.h"
#include "engine/double_bits.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"
#include "scene/exact_cast.h"
#include "scene/object.h"
#include "scene/object3d.h"

// One buffer for all slots: it holds the slot re-timed last, so distancePosition and
// retimeByTravel are right only directly after that slot was measured.
double pointDistances[MAX_POINTS + 1];
int animRendering = 0;
std::atomic<int> exactFrameEvaluation{0};
int headObjectFadingOutPoint = -1;
bool keyTimesUniform[SLOT_COUNT];
double retimedKeyTimes[SLOT_COUNT][MAX_POINTS];
bool distancePositionsInOrder[SLOT_COUNT];

namespace {

constexpr double METRES_A_DEGREE = 111111.11111;
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;
// One step a route unit, so a key time that is a whole number is met exactly by one step of the
// walk.
constexpr int WALK_STEPS = ROUTE_UNITS_END;

int clampSlot(int slot) { return std::clamp(slot, 0, SLOT_COUNT - 1); }
int currentSlot() { return clampSlot(projectHeader.currentRoute); }
// Track 0 stands for the whole slot here; countsAre tells whether the other tracks have as many
// keys.
int pointCount(int slot) { return std::clamp<int>(routeSlots[slot].tracks[0].keyCount, 0, MAX_POINTS); }

// The latitude is read from the track after this one: tracks 2 and 3 for the camera slot, 0 and 1
// for a route.
int measuredLongitudeTrack(int slot) { return slot == CAMERA_SLOT ? 2 : 0; }

// The distance a walk step adds, in metres on a flat earth.
double stepLength(double lon0, double lat0, double lon1, double lat1) {
  const double dLat = (lat1 - lat0) * METRES_A_DEGREE;
  const double dLon = lon1 - lon0;
  // Longitude shrinks with the cosine of the mean latitude: at 60 degrees one degree east counts
  // 0.5 x 111111.11 = 55555.6 m. A mean latitude that is not finite still goes through cos, so
  // that its NaN reaches the sum in spite of the shortcut.
  const double meanLatitude = (lat0 + lat1) * 0.5;
  // cos is the costly part; a step without longitude change never needs it.
  const double east = dLon == 0.0 && std::isfinite(meanLatitude)
                          ? 0.0
                          : std::cos(meanLatitude * DEG_TO_RAD) * dLon * METRES_A_DEGREE;
  return std::sqrt(dLat * dLat + east * east);
}

// Evenly spaced key time of key i of n during the measurement.
double walkKeyTime(int i, int n) { return double(std::int64_t(i) * WALK_STEPS / n); }

// The linear value between evenly spaced keys, as the plain evaluator computes it.
double linearBetween(const TrackKey* keys, int off, int n, double p) {
  // off is the number of keys already passed. For values 0, 1, 3 at times 0, 6666, 13333, step
  // 3333 has off = 1 and gives 0.5. Keep the order of the arithmetic below: another order can
  // change the last bits, and this walk must match the plain one bit for bit.
  if (off == 0) return keys[0].value;
  if (off >= n) return keys[n - 1].value;
  const double t0 = walkKeyTime(off - 1, n), t1 = walkKeyTime(off, n);
  const double a = keys[off - 1].value, b = keys[off].value;
  return a + (p - t0) * (b - a) / (t1 - t0);
}

struct MeasureCache {
  // No point count is ever -1, so the first measurement of a slot always walks the path.
  int count = -1;
  double lon[MAX_POINTS];
  double lat[MAX_POINTS];
  double distances[MAX_POINTS + 1];
};
// Nothing has to reset an entry after an edit: measureSlotPath compares the stored values with the
// present ones each time.
MeasureCache measureCache[SLOT_COUNT];

// Whether the measured values are those of the cached walk, bit for bit:
// both tracks in one pass, without a jump a key.
bool samePath(const MeasureCache& cache, const TrackKey* lonKeys, const TrackKey* latKeys, int n) {
  // Comparing bits instead of numbers tells -0.0 from 0.0 and lets an unchanged NaN match itself,
  // which == would not.
  std::uint64_t differs = 0;
  for (int i = 0; i < n; ++i)
    differs |= (bitsOf(cache.lon[i]) ^ bitsOf(lonKeys[i].value)) | (bitsOf(cache.lat[i]) ^ bitsOf(latKeys[i].value));
  return differs == 0;
}

bool isPoint(int slot, int k) { return routePoints[slot][k] != nullptr; }

// The last point counts as a timed stop whatever its type and even without a record; travelOf then
// gives 0 for the missing record.
bool timedStop(int slot, int k, int count) {
  const RoutePoint* p = routePoints[slot][k];
  if (k == count - 1) return true;
  return p && p->type == 1 && p->travelSet == 1;
}

// A fade counts only while its effect is on: 5 stop frames, a fade-in of 3 with an effect and a
// fade-out of 99 without one make 8.
std::int64_t pendingFrames(const RoutePoint* p) {
  if (!p) return 0;
  std::int64_t frames = p->stopFrames;
  if (p->headFadeInEffect != 0) frames += p->headFadeInFrames;
  if (p->headFadeOutEffect != 0) frames += p->headFadeOutFrames;
  return frames;
}

std::int64_t travelOf(int slot, int k) { return isPoint(slot, k) ? routePoints[slot][k]->travelFrames : 0; }

int travelFramesOfSlot(int slot) {
  const int count = pointCount(slot);
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k)
    if (timedStop(slot, k, count)) sum += travelOf(slot, k);
  return clampToInt(sum);
}

// Every field re-times every key of every track, and almost always to the
// time the key has: the fifteen times are compared bit for bit first and
// written only when one differs, so the ten megabytes of tracks are read
// but stay clean and nothing of them goes back to memory. Written out, the
// fifteen loads and stores go without a loop's count and jump, and inline
// (a call for each of the 25,000 keys of a field costs more than the compare).
[[gnu::always_inline]] inline void setKeyTime(int slot, int k, double time) {
  Track* tracks = routeSlots[slot].tracks;
  const std::uint64_t bits = bitsOf(time);
  // The row is brought up to date before the early return below; otherwise tracks that already
  // hold the time would leave an old value in it.
  double& row = retimedKeyTimes[slot][k];
  if (bitsOf(row) != bits) row = time;
  bool same = true;
#pragma GCC unroll 15
  for (int t = 0; t < TRACK_COUNT && same; ++t) same = bitsOf(tracks[t].keys[k].time) == bits;
  if (same) return;
#pragma GCC unroll 15
  for (int t = 0; t < TRACK_COUNT; ++t) tracks[t].keys[k].time = time;
}

// A distance position, written only when it changes (as the key times).
void setDistancePosition(double* d, int j, double value) {
  if (bitsOf(d[j]) != bitsOf(value)) d[j] = value;
}

// Distance fraction of point j in route units, evenly spaced on a path of length 0.
double distancePosition(int j, int n, double total) {
  // With 1 of 3 degrees covered the position is 20000 / 3 = 6666.7. A total of 0 or NaN fails the
  // test and falls back to the index: point 1 of 3 lies at 10000.
  if (total > 0.0) return pointDistances[j] * 20000.0 / total;
  return n > 1 ? j * 20000.0 / (n - 1) : 0.0;
}

// Returns the last timed stop (0 when none): the keys after it up to the
// last one keep their times.
int retimeByTravel(int slot, int n, double total) {
  // Each stop gets a share of the 20000 units by its travel frames, and the keys since the
  // previous stop divide that share by distance. With 30 frames on point 1 and 10 on the last
  // point, the first share is 30 x 20000 / 40 = 15000 and the second 5000.
  const double travel = travelFramesOfSlot(slot);
  double base = 0.0;
  int e = 0;
  for (int k = 1; k < n; ++k) {
    const RoutePoint* p = routePoints[slot][k];
    // The last point is in the travel total even with travelSet 0, but is then no stop here. With
    // 20 frames on point 1 and 25 on such a last point, point 1 lands at 20 x 20000 / 45, cut to
    // 8888, and the keys behind it are not touched.
    if (!p || !((p->type != 0 || k == n - 1) && p->travelSet != 0)) continue;
    // Without travel frames anywhere the stops share the time by distance.
    const double share = travel != 0.0 ? p->travelFrames * 20000.0 / travel
                                       : distancePosition(k, n, total) - distancePosition(e, n, total);
    // A stretch of length 0 has no distances to divide by, so its keys are spaced by index
    // instead.
    const double span = pointDistances[k] - pointDistances[e];
    for (int m = e + 1; m <= k; ++m) {
      const double part = span != 0.0 ? (pointDistances[m] - pointDistances[e]) * share / span
                                       : double(m - e) * share / double(k - e);
      setKeyTime(slot, m, std::trunc(base + part));
    }
    // The base is cut like the key times, so the next stretch starts on a whole unit: after a base
    // of 6666, half of a share of 13333.3 leads to 13332. The last stop can so end a unit short of
    // 20000, which retimeCurrentRoute corrects afterwards.
    base = std::trunc(base + share);
    e = k;
  }
  return e;
}

bool countsAre(int slot, int n) {
  for (const Track& track : routeSlots[slot].tracks)
    if (track.keyCount != n) return false;
  return true;
}


// Looks for the last boundary at or before the position and the first one after it. The
// acceleration belongs to the point that opens the segment, the braking to the point that closes
// it. Without a boundary on one side the first or last point serves, whether or not it is a
// boundary itself.
void findEaseSegment(int slot, bool camera, double position, double* start, double* end, double* acceleration,
                     double* braking) {
  const int count = pointCount(slot);
  *start = 0.0;
  *end = ROUTE_UNITS_END;
  *acceleration = 0.0;
  *braking = 0.0;
  if (count == 0) return;
  const Track& times = routeSlots[slot].tracks[0];
  const RoutePoint* first = routePoints[slot][0];
  const RoutePoint* last = routePoints[slot][count - 1];
  *start = times.keys[0].time;
  *acceleration = first ? first->accelerationPercent : 0;
  *end = times.keys[count - 1].time;
  *braking = last ? last->brakingPercent : 0;
  // The very end counts as just before it. With keys at 0, 10000 and 20000, position 20000 must
  // give the segment 10000 to 20000; taken as it is, it would make the last key the start and
  // leave a segment of length 0.
  const double q = position == ROUTE_UNITS_END ? ROUTE_UNITS_END - 1 : position;
  for (int k = 0; k < count; ++k) {
    const RoutePoint* p = routePoints[slot][k];
    const bool boundary = camera ? (p && p->type == 1) : isRouteEaseBoundary(p);
    if (!boundary) continue;
    const double t = times.keys[k].time;
    if (t <= q) {
      *start = t;
      *acceleration = p ? p->accelerationPercent : 0;
    } else {
      *end = t;
      *braking = p ? p->brakingPercent : 0;
      // Stopping at the first later boundary relies on key times that grow with the index.
      break;
    }
  }
}

// While animRendering is set only the exact key time counts; otherwise the point is also passed
// from its snapped time on. With 30 frames a key at 6666 snaps to 6000, so position 6300 passes it
// in editing but not in rendering.
bool passesPoint(double keyTime, double position) {
  return keyTime <= position || !(animRendering || position < snappedTime(keyTime));
}

// Minutes of a camera point's date and time.
double pointDateTime(const RoutePoint* p) {
  // Each year counts as 365 days, without leap days. cameraDateTimeAt uses the same formula for
  // the default date, so change both together.
  if (!p) return 0.0;
  return (double(p->year) * 365.0 + p->dayOfYear) * 1440.0 + p->timeOfDay;
}

}  // namespace

bool isRouteEaseBoundary(const RoutePoint* p) {
  // In the time modes, with editorMode 3 or while rendering, only timed stopovers bound a segment.
  // Otherwise each point does, even one without a record, which is why findEaseSegment still
  // checks the pointer.
  if (projectHeader.timeMode != 0 && (projectHeader.editorMode == 3 || animRendering))
    return p && p->type == 1 && p->travelSet == 1;
  return true;
}

std::uint32_t toUint32(double value) {
  // Converting a negative double straight to an unsigned type is undefined, so the value goes
  // through 64 signed bits, and the limit stays just below 2^63. -1 becomes 4294967295; NaN and
  // infinities become 0.
  if (!std::isfinite(value) || std::fabs(value) >= 9.2e18) return 0;
  return std::uint32_t(std::int64_t(value));
}

int truncToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, where the result is undefined.
  if (std::isnan(value)) return 0;
  if (value >= double(INT32_MAX)) return INT32_MAX;
  if (value <= double(INT32_MIN)) return INT32_MIN;
  return int(value);
}

int clampToInt(std::int64_t value) { return int(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

void measureSlotPathPlain(int slot, double* distances) {
  slot = clampSlot(slot);
  const int n = pointCount(slot);
  if (n == 0) return;
  const int lonTrack = measuredLongitudeTrack(slot);
  // The plain walk: evenly timed copies of the two tracks, evaluated by the
  // linear evaluator at every step.
  static Track lon, lat;
  // The key times are replaced in static copies, so the slot itself stays unchanged, but two calls
  // must not run at the same time.
  lon.keyCount = lat.keyCount = n;
  for (int i = 0; i < n; ++i) {
    lon.keys[i] = routeSlots[slot].tracks[lonTrack].keys[i];
    lat.keys[i] = routeSlots[slot].tracks[lonTrack + 1].keys[i];
    lon.keys[i].time = lat.keys[i].time = walkKeyTime(i, n);
  }
  double total = 0.0, lon0 = 0.0, lat0 = 0.0;
  int next = 0;
  for (int p = 0; p < WALK_STEPS; ++p) {
    const double x = trackLinearAt(lon, p), y = trackLinearAt(lat, p);
    if (p > 0) total += stepLength(lon0, lat0, x, y);
    lon0 = x;
    lat0 = y;
    if (next < n && lon.keys[next].time == p) distances[next++] = total;
  }
  distances[n] = total;
}

void measureSlotPath(int slot, double* distances) {
  slot = clampSlot(slot);
  const int n = pointCount(slot);
  // An empty slot leaves distances as the caller passed it, with no total written.
  if (n == 0) return;
  const int lonTrack = measuredLongitudeTrack(slot);
  const TrackKey* lonKeys = routeSlots[slot].tracks[lonTrack].keys;
  const TrackKey* latKeys = routeSlots[slot].tracks[lonTrack + 1].keys;
  MeasureCache& cache = measureCache[slot];
  // The count is compared first, because entries behind it may be left over from a longer path.
  if (cache.count == n && samePath(cache, lonKeys, latKeys, n)) {
    std::memcpy(distances, cache.distances, sizeof(double) * (n + 1));
    return;
  }
  double total = 0.0, lon0 = 0.0, lat0 = 0.0;
  // next is the first key whose distance is still to be stored, off the number of keys passed.
  // Both only move forward, which spares a key search at every step.
  int next = 0, off = 0;
  for (int p = 0; p < WALK_STEPS; ++p) {
    // Keys passed so far; the times grow with the index.
    while (off < n && walkKeyTime(off, n) <= p) ++off;
    const double x = linearBetween(lonKeys, off, n, p), y = linearBetween(latKeys, off, n, p);
    if (p > 0) total += stepLength(lon0, lat0, x, y);
    lon0 = x;
    lat0 = y;
    // At most one key is stored a step, so no two keys may share a walk time; that holds while n
    // is at most WALK_STEPS.
    if (next < n && walkKeyTime(next, n) == p) distances[next++] = total;
  }
  // The walk times divide by n, not n - 1: three keys lie at 0, 6666 and 13333. The steps after
  // the last key stay on its value and add nothing, so a finite path has the same length at the
  // last point as in the total.
  distances[n] = total;
  cache.count = n;
  for (int i = 0; i < n; ++i) {
    cache.lon[i] = lonKeys[i].value;
    cache.lat[i] = latKeys[i].value;
  }
  std::memcpy(cache.distances, distances, sizeof(double) * (n + 1));
}

void retimeCurrentRoute() {
  const int slot = currentSlot();
  const int n = pointCount(slot);
  // Both flags are set before the early return, so an empty slot is left as not uniform and in
  // order.
  keyTimesUniform[slot] = false;
  distancePositionsInOrder[slot] = true;
  if (n == 0) return;
  measureSlotPath(slot, pointDistances);
  const double total = pointDistances[n];
  double* d = distancePositions[slot];
  int lastTimed = n - 1;
  // The positions run from 0 (point 0) to 20000 (the last point); the
  // order is checked on the way, as each is made.
  bool inOrder = true;
  double previous = 0.0;
  // In total-route mode the key times follow the distances; in the time
  // modes the travel times set them.
  const bool byDistance = projectHeader.timeMode == 0 && slot != CAMERA_SLOT;
  for (int j = 1; j <= n - 2; ++j) {
    const double position = distancePosition(j, n, total);
    setDistancePosition(d, j, position);
    if (byDistance) setKeyTime(slot, j, std::trunc(position));
    // A NaN position fails this comparison, and so marks the slot as out of order.
    inOrder &= position >= previous;
    previous = position;
  }
  if (!byDistance) lastTimed = retimeByTravel(slot, n, total);
  // The ends are set after the travel shares, which may have put the last key a unit short. The
  // order of these two calls matters for a single point: key 0 gets 0 first and then keeps 20000.
  setKeyTime(slot, 0, 0.0);
  setKeyTime(slot, n - 1, ROUTE_UNITS_END);
  setDistancePosition(d, 0, 0.0);
  setDistancePosition(d, n - 1, ROUTE_UNITS_END);
  distancePositionsInOrder[slot] = inOrder && ROUTE_UNITS_END >= previous;
  // Keys 0 and n - 1 always get a time, so all keys have one if the last timed stop is n - 2 or
  // later. With four points and the only stop at point 1, key 2 keeps its old time and the slot is
  // not uniform.
  keyTimesUniform[slot] = lastTimed >= n - 2 && countsAre(slot, n);
}

void recomputeAllTracks() {
  const std::int32_t kept = projectHeader.currentRoute;
  if (projectHeader.timeMode != 0) {
    // The longest travel sum sets the project length, and the camera always takes part. A camera
    // sum of 25 and an enabled route with 40 give 40 frames, and a current frame of 300 is pulled
    // back to 40.
    int frames = travelFramesOfSlot(CAMERA_SLOT);
    for (int slot = 0; slot < ROUTE_COUNT; ++slot)
      if (projectHeader.routeEnabled[slot] == 1 && routeObjects[slot])
        frames = std::max(frames, travelFramesOfSlot(slot));
    projectHeader.frameCount = std::max(frames, 0);
    if (currentFrame > projectHeader.frameCount) currentFrame = projectHeader.frameCount;
  }
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    projectHeader.currentRoute = slot;
    retimeCurrentRoute();
  }
  // retimeCurrentRoute works on currentRoute, so the loop has to move it; the user's selection is
  // put back here.
  projectHeader.currentRoute = kept;
}

double easePosition(double p, double start, double end, double acceleration, double braking) {
  // The segment has three parts: a sine ease of length a, an even middle of length m and a
  // mirrored ease of length b. At 100 percent an ease covers a quarter of the segment. For 10000
  // to 20000 with 100 percent at both ends, a = b = 2500 and fa = fb = 1149, so position 12500
  // becomes 11149.
  const double s = end - start;
  const double a = acceleration * (s * 0.5) / 200.0;
  const double b = braking * (s * 0.5) / 200.0;
  const double m = s - (a + b);
  const double k = std::sin(2.570796327);
  const double fa = std::trunc((1.0 - k) * a);
  const double fb = std::trunc((1.0 - k) * b);
  // Without any ease, or on a segment of length 0, the position is returned as it came. An m of 0
  // must not get past this line, since the middle part divides by it.
  if (m == s - (fa + fb) || m == 0.0) return p;
  const double x = p - start;
  // The added constant is half of pi, so this is x (1 - cos(x / a)). At x = a it reaches a (1 -
  // cos 1), which, cut to a whole number, is fa, where the middle part begins.
  if (a > x && a > 0.0) return start + x * (1.0 - std::sin(x / a + 1.570796327));
  if (a <= x && x < m + a) return start + fa + (x - a) * (s - fa - fb) / m;
  if (b > 0.0) {
    // Measured back from the end, this is y (1 - cos(y / b)), the mirror of the acceleration. On 0
    // to 20000 with 100 percent, position 19000 has y = 1000 and b = 5000 and becomes 19980.07.
    const double y = end - p;
    return end - y * (1.0 + std::sin((b - y) / b + 3.712388981));
  }
  return p;
}

void findRouteEaseSegment(double position, double* start, double* end, double* acceleration, double* braking) {
  findEaseSegment(currentSlot(), false, position, start, end, acceleration, braking);
}

void findCameraEaseSegment(double position, double* start, double* end, double* acceleration, double* braking) {
  findEaseSegment(CAMERA_SLOT, true, position, start, end, acceleration, braking);
}

void easeRoutePosition() {
  // The stored position is replaced by the eased one, so call this once for each newly set
  // position; a second call would ease it again.
  double& p = routePosition[currentSlot()];
  double start, end, acceleration, braking;
  findRouteEaseSegment(p, &start, &end, &acceleration, &braking);
  p = easePosition(p, start, end, acceleration, braking);
}

void easeCameraPosition() {
  double& p = routePosition[CAMERA_SLOT];
  double start, end, acceleration, braking;
  findCameraEaseSegment(p, &start, &end, &acceleration, &braking);
  p = easePosition(p, start, end, acceleration, braking);
}

void FrameSumCounter::add(const RoutePoint* p, bool last) {
  // The last point adds its travel frames whatever its type, while stop and fade frames below come
  // from type 1 points only.
  if (last || (p && p->type == 1 && p->travelSet == 1)) travel += p ? p->travelFrames : 0;
  if (!p || p->type != 1) return;
  fade += pendingFrames(p) - p->stopFrames;
  stop += p->stopFrames;
}

FrameSums FrameSumCounter::sums() const { return {clampToInt(fade), clampToInt(stop), clampToInt(travel)}; }

FrameSums frameSumsOf(int slot) {
  slot = clampSlot(slot);
  const int count = pointCount(slot);
  FrameSumCounter counter;
  for (int k = 0; k < count; ++k) counter.add(routePoints[slot][k], k == count - 1);
  return counter.sums();
}

int routeFadeFramesOf(int slot) { return frameSumsOf(slot).fade; }
int routeStopFramesOf(int slot) { return frameSumsOf(slot).stop; }
int routeTravelFramesOf(int slot) { return travelFramesOfSlot(clampSlot(slot)); }
int routeFadeFrames() { return routeFadeFramesOf(currentSlot()); }
int routeStopFrames() { return routeStopFramesOf(currentSlot()); }
int routeTravelFrames() { return routeTravelFramesOf(currentSlot()); }
int cameraTravelFrames() { return travelFramesOfSlot(CAMERA_SLOT); }

int travelFramesOfStopFrom(int index) {
  const int slot = currentSlot(), count = pointCount(slot);
  if (count == 0) return 0;
  // The loop ends at the last point at the latest, because timedStop accepts it. Only an index
  // past the end gets to the final return, which also answers for the last point.
  for (int k = std::max(index, 0); k < count; ++k)
    if (timedStop(slot, k, count)) return clampToInt(travelOf(slot, k));
  return clampToInt(travelOf(slot, count - 1));
}

int framesToCurrentPoint() {
  const int slot = currentSlot(), count = pointCount(slot);
  if (count < 2) return 0;
  const int current = std::clamp<int>(projectHeader.currentPoint[slot], 0, count - 1);
  std::int64_t sum = 0;
  if (projectHeader.timeMode != 0) {
    // The travel frames of the current point itself are left out here, unlike in
    // framesToCurrentCameraPoint.
    for (int k = 0; k < current; ++k) {
      const RoutePoint* p = routePoints[slot][k];
      if (timedStop(slot, k, count)) sum += travelOf(slot, k);
      if (p && (p->type == 1 || k == count - 1)) sum += pendingFrames(p);
    }
  } else {
    const double time = routeSlots[slot].tracks[0].keys[current].time;
    // Without time modes the key time gives the moving frames, and the stops before the point are
    // added: time 20000 of 100 frames gives 100, and earlier stops and fades of 17 frames make
    // 117.
    sum = toUint32(double(std::uint32_t(projectHeader.frameCount)) * time / 20000.0);
    for (int k = 0; k < current; ++k) {
      const RoutePoint* p = routePoints[slot][k];
      if (p && p->type == 1) sum += pendingFrames(p);
    }
  }
  return clampToInt(sum);
}

int framesToCurrentCameraPoint() {
  const int count = pointCount(CAMERA_SLOT);
  if (count == 0) return 0;
  const int current = std::clamp<int>(projectHeader.currentPoint[CAMERA_SLOT], 0, count - 1);
  std::int64_t sum = 0;
  for (int k = 0; k <= current; ++k) {
    // Travel counts up to and including the current point, stop and fade frames only for the
    // points before it.
    sum += travelOf(CAMERA_SLOT, k);
    if (k < current) sum += pendingFrames(routePoints[CAMERA_SLOT][k]);
  }
  return clampToInt(sum);
}

int cameraPointAtCurrentFrame() {
  const int count = pointCount(CAMERA_SLOT);
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k) {
    if (timedStop(CAMERA_SLOT, k, count)) {
      sum += travelOf(CAMERA_SLOT, k);
      // A frame within the stop at a point already belongs to the next one. With arrivals at 50
      // and 118 and a stop from 50 to 58, frame 50 gives point 1 and frame 51 point 2. Past the
      // last arrival the result is count, which is no valid index.
      if (sum >= currentFrame) return k;
    }
    sum += pendingFrames(routePoints[CAMERA_SLOT][k]);
  }
  return count;
}

int cameraPointEndingAt(int frame) {
  const int count = pointCount(CAMERA_SLOT);
  std::int64_t sum = 0;
  for (int k = 0; k < count; ++k) {
    if (timedStop(CAMERA_SLOT, k, count)) {
      sum += travelOf(CAMERA_SLOT, k);
      // Only the exact arrival frame matches: in the same example 50 gives point 1, but 58, the
      // end of its stop, gives -1.
      if (sum == frame) return k;
    }
    sum += pendingFrames(routePoints[CAMERA_SLOT][k]);
  }
  return -1;
}

std::uint32_t snappedTime(double time) {
  const std::uint32_t frames = std::uint32_t(projectHeader.frameCount);
  // Without frames there is nothing to snap to, and the division below would be by zero.
  if (frames == 0) return 0;
  // With 30 frames, time 10001 is frame 15 and snaps back to 10000. The frame is held in 64 bits
  // so that the product with 20000 does not overflow.
  const std::uint64_t frame = toUint32(double(frames) * time / 20000.0);
  return std::uint32_t(frame * 20000u / frames);
}

int cameraPointAtPosition(int position) {
  const int count = pointCount(CAMERA_SLOT);
  const Track& times = routeSlots[CAMERA_SLOT].tracks[0];
  int found = -1;
  if (projectHeader.timeMode == 0) {
    // The sign is tested before the cast, since -1 as unsigned would pass each point. This loop
    // looks at all keys, while the one for the time modes stops at the first point not yet
    // reached.
    for (int k = 0; k < count; ++k)
      if (position >= 0 && snappedTime(times.keys[k].time) <= std::uint32_t(position)) found = k;
    return found;
  }
  for (int k = 0; k < count; ++k) {
    if (!passesPoint(times.keys[k].time, position)) break;
    found = k;
  }
  return found;
}

double cameraDateTimeAt() {
  const int count = pointCount(CAMERA_SLOT);
  if (count == 0)
    return (double(projectHeader.defaultYear) * 365.0 + projectHeader.defaultDayOfYear) * 1440.0 +
           projectHeader.defaultTimeOfDay;
  if (count == 1) return pointDateTime(routePoints[CAMERA_SLOT][0]);
  const double p = routePosition[CAMERA_SLOT];
  // A position before the first point gives -1, which the clamp turns into point 0.
  const int b = std::clamp(cameraPointAtPosition(truncToInt(p)), 0, count - 1);
  const double at = pointDateTime(routePoints[CAMERA_SLOT][b]);
  if (b == count - 1) return at;
  const Track& times = routeSlots[CAMERA_SLOT].tracks[0];
  const double t0 = times.keys[b].time, t1 = times.keys[b + 1].time;
  // Two keys at the same time would make the share divide by zero.
  if (t1 == t0) return at;
  // Between the two dates only: a position a part of a frame before t0, or
  // stored times out of order, never carry the date beyond either point.
  const double share = std::clamp((p - t0) / (t1 - t0), 0.0, 1.0);
  // std::clamp lets a NaN through, so it is replaced by 0, the date of the earlier point.
  return at + (pointDateTime(routePoints[CAMERA_SLOT][b + 1]) - at) * (std::isnan(share) ? 0.0 : share);
}

int headObjectPointAt(double position) {
  const int slot = currentSlot(), count = pointCount(slot);
  const Track& times = routeSlots[slot].tracks[0];
  int found = -1;
  for (int k = 0; k < count; ++k) {
    if (!passesPoint(times.keys[k].time, position)) break;
    const RoutePoint* p = routePoints[slot][k];
    // Points of other kinds are passed over, so the object of an earlier point stays in effect
    // behind them.
    if (!p || (p->headObjectKind != 1 && p->headObjectKind != 2 && p->headObjectKind != 4)) continue;
    // While its object fades out, a point is skipped and the one before it is found instead.
    if (animRendering && k == headObjectFadingOutPoint) continue;
    found = k;
  }
  return found;
}

void hideOtherHeadObjects(int index) {
  const int slot = currentSlot(), count = pointCount(slot);
  // With an index of -1, which headObjectPointAt gives when it finds none, the objects of all
  // points are hidden.
  for (int k = 0; k < count; ++k)
    if (k != index && routePoints[slot][k]) hideHeadObject(*routePoints[slot][k]);
}

void hideHeadObject(RoutePoint& p) {
  // Kind 4 counts in headObjectPointAt, but has nothing hidden here.
  if (p.headObjectKind != 1 && p.headObjectKind != 2) return;
  MRV::Object* object = sceneObjectOf(p.headObject);
  if (!object) return;
  object->setPickable(false);
  object->setVisible(false);
  if (p.headObjectKind == 1)
    if (auto* model = MRV::exactOrDynamicCast<MRV::Object3D>(object)) {
      model->setParticlesVisible(false);
      model->resetParticles();
    }
}

void firstRouteExtent(double* longitudeSpan, double* latitudeSpan) {
  // Reads slot 0 whatever the current route is. The limits start inverted, so a slot without
  // points gives the negative spans -1999998 and -180; a caller can tell the empty case by the
  // sign.
  double lonMin = 999999.0, lonMax = -999999.0, colatMin = 180.0, colatMax = 0.0;
  const int count = pointCount(0);
  for (int k = 0; k < count; ++k) {
    const double lon = routeSlots[0].tracks[0].keys[k].value;
    const double colat = 90.0 - routeSlots[0].tracks[1].keys[k].value;
    lonMin = std::min(lonMin, lon);
    lonMax = std::max(lonMax, lon);
    colatMin = std::min(colatMin, colat);
    colatMax = std::max(colatMax, colat);
  }
  *longitudeSpan = lonMax - lonMin;
  *latitudeSpan = colatMax - colatMin;
}
