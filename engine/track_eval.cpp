/*
 * Computes the values of animation tracks at a position. Most evaluators turn a position in key
 * time into a distance with remapToDistance, find the segment with firstDistanceAbove, and let
 * interpolateSegment blend its two keys by the end key's type. Globe positions follow the same
 * steps, but globePathAt blends geocentric coordinates instead of angles. They share
 * routePosition, distancePositions and the key tables, which must be filled first, with distances
 * that do not fall from key to key. Preset tracks use their key times as distances, and
 * trackLinearAt needs no distances.
 */
#include "engine/track_eval.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/track_eval_view.h"

// One position a slot, on the scale of the key times.
double routePosition[SLOT_COUNT];
// Entry k belongs to key k, and all tracks of a slot share the row, so their keys must correspond
// by index.
double distancePositions[SLOT_COUNT][MAX_POINTS];
CameraPresetTrack cameraPresetTracks[PRESET_COUNT][PRESET_TRACK_COUNT];
TrackViewHooks trackViewHooks;

namespace {

// Halving [0, 1] more often than this cannot move s any more.
constexpr int BISECTION_LIMIT = 64;

// An index out of range falls to the nearest slot: -1 reads slot 0.
int currentSlot() { return std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1); }

// The clamp keeps loops inside the key and distance arrays whatever the stored count says.
int keyCountOf(const Track& track) { return std::clamp<int>(track.keyCount, 0, MAX_POINTS); }

bool validTrack(int track) { return track >= 0 && track < TRACK_COUNT; }

// The largest index whose key time lies below p, 0 when none.
int lastKeyBelow(const Track& track, int count, double p) {
  // Strictly below: with key times 0, 10 and 20, p = 10 gives 0 and p = 11 gives 1.
  int f = 0;
  for (int k = 0; k < count; ++k)
    if (track.keys[k].time < p) f = k;
  return f;
}

// The first index whose distance position exceeds v, count when none.
int firstDistanceAbove(const double* distances, int count, double v) {
  // Strictly above, so a v right on a key opens the segment after it: with distances 0, 5 and 9, v
  // = 5 gives 2, and v = 9 gives 3, the count, which callers take as past the end.
  for (int k = 0; k < count; ++k)
    if (distances[k] > v) return k;
  return count;
}

// The cubic in power form, giving p0 at s = 0 and p3 at s = 1.
double bezier(double s, double p0, double p1, double p2, double p3) {
  const double c = 3.0 * (p1 - p0);
  const double b = 3.0 * (p2 - p1) - c;
  const double a = p3 - p0 - c - b;
  return ((a * s + b) * s + c) * s + p0;
}

// The tangents m0 and m1 are value changes over the whole segment, not per unit of distance, so
// callers scale them by its length. At u = 0.5 the result is the mean of vs and ve plus (m0 - m1)
// / 8.
double hermite(double u, double vs, double ve, double m0, double m1) {
  const double u2 = u * u;
  const double u3 = u2 * u;
  const double f = 3.0 * u2 - 2.0 * u3;
  return (1.0 - f) * vs + f * ve + (u3 - 2.0 * u2 + u) * m0 + (u3 - u2) * m1;
}

bool tangentFromNeighbours(std::int32_t type) { return type == KEY_SMOOTH || type == KEY_LINEAR; }

// A segment without length gives 0, hence its start value. Otherwise v = 7 between 5 and 9 gives
// 0.5.
double segmentParameter(double v, double d0, double d1) { return d1 != d0 ? (v - d0) / (d1 - d0) : 0.0; }

// The path between two globe points, per geocentric coordinate.
bool toXyz(const TrackKey& longitude, const TrackKey& latitude, double xyz[3]) {
  return trackViewHooks.latLongHeightToXYZ(latitude.value, longitude.value, 0.0, xyz);
}

void evaluateGlobePath(int slot, int lonTrack, int latTrack, double* longitude, double* latitude) {
  const Track& lon = routeSlots[slot].tracks[lonTrack];
  const Track& lat = routeSlots[slot].tracks[latTrack];
  // Longitude and latitude are read in pairs, so surplus keys of the longer track are ignored.
  // Without a pair the outputs stay as they were.
  const int count = std::min(keyCountOf(lon), keyCountOf(lat));
  if (count == 0) return;
  const double* d = distancePositions[slot];
  const double v = remapToDistance(lon, d, routePosition[slot]);
  // With a single key i equals the count, which globePathAt answers with that key.
  const int i = count == 1 ? count : firstDistanceAbove(d, count, v);
  globePathAt(slot, lonTrack, latTrack, v, i, longitude, latitude, nullptr);
}

// The first index from `from` on that passes the test, -1 when none.
template <typename Test>
int firstFrom(int from, int count, Test test) {
  for (int k = from; k < count; ++k)
    if (test(k)) return k;
  return -1;
}

bool headObjectKey(int slot, int index) {
  // A missing route point counts as having no head object.
  const RoutePoint* point = routePoints[slot][index];
  return point && point->headObjectKind >= 1 && point->headObjectKind <= 3;
}

int headObjectState(int slot, int index) {
  const RoutePoint* point = routePoints[slot][index];
  return point ? point->headObjectKind : 0;
}

}  // namespace

double trackLinearAt(const Track& track, double p) {
  const int count = keyCountOf(track);
  if (count == 0) return 0.0;
  // Counts the keys at or before p, so the segment runs from off - 1 to off. Keys (0, 4) and (10,
  // 8) at p = 5 give off = 1 and 4 + 5 * 4 / 10 = 6; outside the keys the nearest end value holds.
  int off = 0;
  for (int k = 0; k < count; ++k)
    if (track.keys[k].time <= p) ++off;
  if (off == 0) return track.keys[0].value;
  if (off >= count) return track.keys[count - 1].value;
  const TrackKey& a = track.keys[off - 1];
  const TrackKey& b = track.keys[off];
  if (b.time == a.time) return a.value;
  return a.value + (p - a.time) * (b.value - a.value) / (b.time - a.time);
}

double remapToDistance(const Track& timeBase, const double* d, double p) {
  const int count = keyCountOf(timeBase);
  if (count == 0) return p;
  return remapFromKey(timeBase, d, p, lastKeyBelow(timeBase, count, p));
}

// Here f is the segment's start key, for callers that already know it. With times 0 and 10 and
// distances 0 and 50, p = 4 gives 20. Before the first key the line is extended, so p = -2 gives
// -10, which later selects the first key's value.
double remapFromKey(const Track& timeBase, const double* d, double p, int f) {
  const int count = keyCountOf(timeBase);
  if (count == 0) return p;
  if (f + 1 >= count) return d[f];
  const double dt = timeBase.keys[f + 1].time - timeBase.keys[f].time;
  const double dd = d[f + 1] - d[f];
  // Equal times would divide by zero, and equal distances mean a standstill, so both stay at the
  // start key's distance.
  if (dt == 0.0 || dd == 0.0) return d[f];
  return d[f] + (p - timeBase.keys[f].time) * dd / dt;
}

double startTangent(const TrackKey& start, const TrackKey& end, const TrackKey* previous, double d0, double d1,
                    double dPrevious) {
  if (!tangentFromNeighbours(start.type)) return 0.0;
  // The slope from the previous key to the end key, scaled to this segment. With previous value 0
  // at distance 0, start at 10 and end value 30 at 30, it is 30 * 20 / 30 = 20. Without a usable
  // previous key the plain difference serves.
  if (previous && d1 != dPrevious) return (end.value - previous->value) * (d1 - d0) / (d1 - dPrevious);
  return end.value - start.value;
}

double endTangent(const TrackKey& start, const TrackKey& end, const TrackKey* next, double d0, double d1,
                  double dNext) {
  if (!tangentFromNeighbours(end.type)) return 0.0;
  // Mirrors startTangent, with the slope taken from the start key to the next one.
  if (next && dNext != d0) return (next->value - start.value) * (d1 - d0) / (dNext - d0);
  return end.value - start.value;
}

// Bisection for the s at which the curve reaches target; it relies on the curve rising with s. The
// bounds are narrowed in place, so the caller's lo and hi change.
double solveBezierTime(double* lo, double* hi, double p0, double p1, double p2, double p3, double target) {
  double s = *lo + (*hi - *lo) * 0.5;
  for (int i = 0; i < BISECTION_LIMIT; ++i) {
    const double time = bezier(s, p0, p1, p2, p3);
    // Written as a negation so that a NaN also ends the loop.
    if (!(std::fabs(target - time) > 0.0001)) break;
    if (time > target)
      *hi = s;
    else
      *lo = s;
    s = *lo + (*hi - *lo) * 0.5;
  }
  return s;
}

double evaluateEasedSegment(const TrackKey& start, const TrackKey& end, double position) {
  const double p0 = start.time;
  // The control point sits on the start for an eased start key, else a third of the way in. For a
  // start key that is not eased, times 0 to 10 and values 0 to 100, s = 0.5 lies at time 6.25 and
  // gives 50.
  const double p1 = start.type == KEY_EASED ? start.time : start.time + (end.time - start.time) / 3.0;
  double lo = 0.0, hi = 1.0;
  const double s = solveBezierTime(&lo, &hi, p0, p1, end.time, end.time, position);
  return start.value + (end.value - start.value) * (3.0 * s * s - 2.0 * s * s * s);
}

double interpolateSegment(const TrackKey& start, const TrackKey& end, const TrackKey* previous,
                          const TrackKey* next, double d0, double d1, double dPrevious, double dNext, double v) {
  // The end key's type chooses the blend; the start key's type only shapes tangents and easing.
  const double u = segmentParameter(v, d0, d1);
  switch (end.type) {
    case KEY_SMOOTH:
    case KEY_CORNER:
    case KEY_FLAT:
      return hermite(u, start.value, end.value, startTangent(start, end, previous, d0, d1, dPrevious),
                     endTangent(start, end, next, d0, d1, dNext));
    case KEY_LINEAR:
      return start.value + u * (end.value - start.value);
    case KEY_HOLD:
      // Holds up to the end key, whose own value takes over once v reaches its distance, because v
      // then falls in the next segment.
      return start.value;
    case KEY_EASED:
      return evaluateEasedSegment(start, end, v);
    default:
      // Reached for KEY_NONE and unknown types.
      return 0.0;
  }
}

double evaluateTrackAtDistance(const Track& track, const double* d, double v) {
  const int count = keyCountOf(track);
  if (count <= 1) return count == 0 ? 0.0 : track.keys[0].value;
  return trackValueInSegment(track, d, v, firstDistanceAbove(d, count, v));
}

double trackValueInSegment(const Track& track, const double* d, double v, int i) {
  const int count = keyCountOf(track);
  if (count == 0) return 0.0;
  if (count == 1) return track.keys[0].value;
  if (i >= count) return track.keys[count - 1].value;
  if (i == 0) return track.keys[0].value;
  // The index i names the segment's end key, as firstDistanceAbove returns it. The 0.0 passed for
  // a missing neighbour's distance is never used, since the tangents test the pointer first.
  const int s = i - 1;
  const TrackKey* previous = s > 0 ? &track.keys[s - 1] : nullptr;
  const TrackKey* next = i + 1 < count ? &track.keys[i + 1] : nullptr;
  return interpolateSegment(track.keys[s], track.keys[i], previous, next, d[s], d[i], previous ? d[s - 1] : 0.0,
                            next ? d[i + 1] : 0.0, v);
}

double evaluateRouteTrack(int track) {
  if (!validTrack(track)) return 0.0;
  const int slot = currentSlot();
  const Track& t = routeSlots[slot].tracks[track];
  const double* d = distancePositions[slot];
  return evaluateTrackAtDistance(t, d, remapToDistance(t, d, routePosition[slot]));
}

double evaluateCameraTrack(int track) {
  if (!validTrack(track)) return 0.0;
  const Track& t = routeSlots[CAMERA_SLOT].tracks[track];
  const double* d = distancePositions[CAMERA_SLOT];
  const int count = keyCountOf(t);
  if (count == 0) return 0.0;
  const double v = remapToDistance(t, d, routePosition[CAMERA_SLOT]);
  const int i = firstDistanceAbove(d, count, v);
  int start = -1, previous = -1, end, next = -1;
  // Keys of type KEY_NONE carry no value and are stepped over on both sides. If only key 1 of four
  // is empty and i is 2, the blend runs from key 0 to key 2, with key 3 as next.
  for (int k = 0; k < i; ++k) {
    if (t.keys[k].type == KEY_NONE) continue;
    previous = start;
    start = k;
  }
  auto hasValue = [&t](int k) { return t.keys[k].type != KEY_NONE; };
  end = firstFrom(i, count, hasValue);
  if (end >= 0) next = firstFrom(end + 1, count, hasValue);
  if (start < 0 && end < 0) return 0.0;
  // With valued keys on one side only, the nearest of them holds.
  if (end < 0) return t.keys[start].value;
  if (start < 0) return t.keys[end].value;
  return interpolateSegment(t.keys[start], t.keys[end], previous >= 0 ? &t.keys[previous] : nullptr,
                            next >= 0 ? &t.keys[next] : nullptr, d[start], d[end], previous >= 0 ? d[previous] : 0.0,
                            next >= 0 ? d[next] : 0.0, v);
}

double evaluateHeadObjectTrack(int track) {
  if (!validTrack(track)) return 0.0;
  const int slot = currentSlot();
  const Track& t = routeSlots[slot].tracks[track];
  const double* d = distancePositions[slot];
  const int count = keyCountOf(t);
  if (count == 0) return 0.0;
  const double v = remapToDistance(t, d, routePosition[slot]);
  const int i = firstDistanceAbove(d, count, v);
  // Without a head object key before i, key 0 serves as the start.
  int start = 0, previous = -1;
  bool found = false;
  for (int k = 0; k < i; ++k) {
    if (!headObjectKey(slot, k)) continue;
    // The found flag keeps that default 0 from being taken for a real previous key.
    previous = found ? start : -1;
    start = k;
    found = true;
  }
  int end = -1;
  // Kind 3 continues the present object and ends the segment; kind 1 or 2 starts another, so the
  // value holds until then. With kinds 1, 0, 3, 2 the value blends from key 0 to key 2, then holds
  // key 2's value up to key 3.
  for (int k = i; k < count && end < 0; ++k) {
    const int state = headObjectState(slot, k);
    if (state == 3) end = k;
    else if (state == 1 || state == 2) return t.keys[start].value;  // a new object begins there
  }
  if (end < 0) return t.keys[start].value;
  const int next = firstFrom(end + 1, count, [slot](int k) { return headObjectState(slot, k) == 3; });
  return headTrackValueInSegment(t, d, v, start, previous, end, next);
}

double headTrackValueInSegment(const Track& t, const double* d, double v, int start, int previous, int end,
                               int next) {
  // A negative end means nothing follows to blend towards.
  if (end < 0) return t.keys[start].value;
  return interpolateSegment(t.keys[start], t.keys[end], previous >= 0 ? &t.keys[previous] : nullptr,
                            next >= 0 ? &t.keys[next] : nullptr, d[start], d[end], previous >= 0 ? d[previous] : 0.0,
                            next >= 0 ? d[next] : 0.0, v);
}

double evaluateCameraPresetTrack(int preset, int track, double position, double defaultValue) {
  if (preset < 0 || preset >= PRESET_COUNT || track < 0 || track >= PRESET_TRACK_COUNT) return defaultValue;
  const CameraPresetTrack& t = cameraPresetTracks[preset][track];
  const int count = std::clamp<int>(t.keyCount, 0, PRESET_MAX_KEYS);
  // On the range track a stored 0 stands for the default.
  TrackKey keys[PRESET_MAX_KEYS];
  double times[PRESET_MAX_KEYS];
  int n = 0;
  // Packs the valued keys together, so neighbours are simply n apart by one below. The copies
  // leave the stored preset unchanged when the default is filled in.
  for (int k = 0; k < count; ++k) {
    if (t.keys[k].type == KEY_NONE) continue;
    keys[n] = t.keys[k];
    if (track == 0 && keys[n].value == 0.0) keys[n].value = defaultValue;
    // These times take the place of distances in the blend, so position needs no remapping.
    times[n] = keys[n].time;
    ++n;
  }
  // An empty track and one holding just KEY_NONE keys both give the default.
  if (n == 0) return defaultValue;
  if (n == 1) return keys[0].value;
  int i = n;
  for (int k = 0; k < n; ++k)
    if (times[k] > position) {
      i = k;
      break;
    }
  if (i >= n) return keys[n - 1].value;
  if (i == 0) return keys[0].value;
  const int s = i - 1;
  const TrackKey* previous = s > 0 ? &keys[s - 1] : nullptr;
  const TrackKey* next = i + 1 < n ? &keys[i + 1] : nullptr;
  return interpolateSegment(keys[s], keys[i], previous, next, times[s], times[i], previous ? times[s - 1] : 0.0,
                            next ? times[i + 1] : 0.0, position);
}

void evaluateRoutePosition(double* longitude, double* latitude) {
  evaluateGlobePath(currentSlot(), TRACK_LONGITUDE, TRACK_LATITUDE, longitude, latitude);
}

void evaluateCameraPosition() {
  // Longitude goes to cameraValues[0] and latitude to [1]; both keep their values when globePathAt
  // writes nothing.
  evaluateGlobePath(CAMERA_SLOT, TRACK_CAMERA_LONGITUDE, TRACK_CAMERA_LATITUDE, &cameraValues[0], &cameraValues[1]);
}

double evaluateTrackLinear(int track) {
  if (!validTrack(track)) return 0.0;
  const int slot = currentSlot();
  return trackLinearAt(routeSlots[slot].tracks[track], routePosition[slot]);
}

double unwrapLongitude(double previous, double longitude) {
  // The whole turns in previous are added back, then one more turn is added or taken if the step
  // would reach half a turn. Previous 359 and longitude 2 give 362; previous -179 and longitude
  // 179 give -181.
  const double b = std::trunc(previous / 360.0) * 360.0;
  const double d = previous - b - longitude;
  if (d >= 180.0) return b + longitude + 360.0;
  if (d <= -180.0) return b + longitude - 360.0;
  return b + longitude;
}

void globePathAt(int slot, int lonTrack, int latTrack, double v, int i, double* longitude, double* latitude,
                 GlobeSegmentCache* cache) {
  const Track& lon = routeSlots[slot].tracks[lonTrack];
  const Track& lat = routeSlots[slot].tracks[latTrack];
  const int count = std::min(keyCountOf(lon), keyCountOf(lat));
  if (count == 0) return;
  const double* d = distancePositions[slot];
  if (i >= count || i == 0) {
    // Before the first key or past the last, the end key's angles are returned without conversion,
    // so this works without hooks.
    const int k = i == 0 ? 0 : count - 1;
    *longitude = lon.keys[k].value;
    *latitude = lat.keys[k].value;
    return;
  }
  if (!trackViewHooks.latLongHeightToXYZ || !trackViewHooks.xyzToLatLongHeight) return;
  const int s = i - 1, e = i;
  const bool hasPrevious = s > 0, hasNext = e + 1 < count;
  GlobeSegmentCache local;
  GlobeSegmentCache& points = cache ? *cache : local;
  // The cache is matched by segment index alone. It must therefore serve one slot and track pair,
  // and be reset when the keys change.
  if (points.segment != i) {
    // The conversions of a segment's four points are the same for every
    // position on it; a walk along the path makes them once.
    points.segment = -1;
    // A failed conversion returns with the segment still at -1, so half-filled points are never
    // reused.
    if (!toXyz(lon.keys[s], lat.keys[s], points.start) || !toXyz(lon.keys[e], lat.keys[e], points.end)) return;
    if (hasPrevious && !toXyz(lon.keys[s - 1], lat.keys[s - 1], points.previous)) return;
    if (hasNext && !toXyz(lon.keys[e + 1], lat.keys[e + 1], points.next)) return;
    points.segment = i;
  }
  const double *ps = points.start, *pe = points.end, *pp = points.previous, *pn = points.next;
  double out[3];
  const double u = segmentParameter(v, d[s], d[e]);
  // The longitude key's type governs both coordinates; latitude key types are not read.
  const std::int32_t endType = lon.keys[e].type;
  if (endType == KEY_SMOOTH || endType == KEY_CORNER || endType == KEY_FLAT) {
    for (int c = 0; c < 3; ++c) {
      double m0 = 0.0, m1 = 0.0;
      // Only KEY_CORNER flattens a tangent here, whereas startTangent also gives 0 for other
      // types.
      if (lon.keys[s].type != KEY_CORNER)
        m0 = hasPrevious && d[e] != d[s - 1] ? (pe[c] - pp[c]) * (d[e] - d[s]) / (d[e] - d[s - 1]) : pe[c] - ps[c];
      if (endType != KEY_CORNER)
        m1 = hasNext && d[e + 1] != d[s] ? (pn[c] - ps[c]) * (d[e] - d[s]) / (d[e + 1] - d[s]) : pe[c] - ps[c];
      out[c] = hermite(u, ps[c], pe[c], m0, m1);
    }
  } else if (endType == KEY_LINEAR) {
    // A straight chord through the globe; converting back gives the angles beneath which it
    // passes.
    for (int c = 0; c < 3; ++c) out[c] = ps[c] + u * (pe[c] - ps[c]);
  } else {
    // Other end types leave longitude and latitude as the caller set them.
    return;
  }
  // The blended point generally lies off the surface, so its height is read but dropped.
  double la = 0.0, lo = 0.0, height = 0.0;
  if (!trackViewHooks.xyzToLatLongHeight(out, &la, &lo, &height)) return;
  // Whole turns keep the path continuous across the date line.
  const double reference = lon.keys[s].value;
  if (std::isfinite(lo) && std::isfinite(reference)) {
    // Picks the turn nearest the start key: from 170, a result of -175 differs by -345, which
    // becomes 15 and gives 185.
    lo = reference + std::remainder(lo - reference, 360.0);
    // An exact half turn always ends as +180: this line makes it -180, and the next brings it
    // back.
    if (lo - reference >= 180.0) lo -= 360.0;
    if (lo - reference <= -180.0) lo += 360.0;
  }
  *longitude = lo;
  *latitude = la;
}
