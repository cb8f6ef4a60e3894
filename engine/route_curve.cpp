/*
 * Fills the longitude, latitude and step distance tables of the current route and answers lookups
 * in them. A rebuild takes a fast walk with binary searches when keys and distances are in order,
 * and otherwise asks the general track functions for each position. Both ways feed the same
 * sampling loop, which writes the tables, marks them valid and raises the route's generation.
 * Keys, distances, positions and tables are globals shared with the rest of the engine, so a
 * rebuild has to follow a change to the course before its samples are read.
 */
#include "engine/route_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/field_index.h"
#include "engine/field_state.h"
#include "engine/track_eval.h"

namespace {

constexpr double METRES_A_DEGREE = 111111.11111;
constexpr double DEG_TO_RAD = 3.14159265358979323846 / 180.0;

int currentRouteSlot() { return projectHeader.currentRoute; }
bool isRouteSlot(int slot) { return slot >= 0 && slot < ROUTE_COUNT; }

// Equal times pass. The negated test also rejects NaN, which a plain "less than" would let
// through.
bool inOrder(const TrackKey* keys, int count) {
  for (int k = 1; k < count; ++k)
    if (!(keys[k].time >= keys[k - 1].time)) return false;
  return true;
}

bool inOrder(const double* values, int count) {
  for (int k = 1; k < count; ++k)
    if (!(values[k] >= values[k - 1])) return false;
  return true;
}

// The largest f with time[f] < p, 0 when none, on key times in order.
int lastKeyBefore(const TrackKey* keys, int count, double p) {
  // With times 0, 100, 200, p = 150 finds key 2 and gives 1; p = 100 finds key 1 and gives 0,
  // since a key at p itself is not before it. For p = 0 the -1 is raised to 0.
  const TrackKey* at =
      std::lower_bound(keys, keys + count, p, [](const TrackKey& key, double value) { return key.time < value; });
  return std::max(int(at - keys) - 1, 0);
}

// Gives count when no distance is greater than v. With 0, 5, 9 and v = 5 the result is 2, as an
// equal distance is passed over.
int firstDistanceAfter(const double* d, int count, double v) { return int(std::upper_bound(d, d + count, v) - d); }

int keyCountOf(const Track& track) { return std::clamp<int>(track.keyCount, 0, MAX_POINTS); }

// The course at whole positions in a row, with the searches made on sorted
// keys and the globe conversions of a segment made once: the values the
// track functions give position by position.
struct CourseWalk {
  int slot;
  bool orthodrome;
  // Kept from one position to the next within a rebuild; each rebuild starts with an empty one, so
  // no conversion outlives a change of keys.
  GlobeSegmentCache segment;

  double track(int number, double p) const {
    const Track& t = routeSlots[slot].tracks[number];
    const int count = keyCountOf(t);
    const double* d = distancePositions[slot];
    if (count == 0) return 0.0;
    // Two searches on two scales: p is looked up among the key times, the remapped v among the
    // distances.
    const double v = remapFromKey(t, d, p, lastKeyBefore(t.keys, count, p));
    return trackValueInSegment(t, d, v, count == 1 ? count : firstDistanceAfter(d, count, v));
  }

  void at(double p, double* longitude, double* latitude) {
    if (!orthodrome) {
      *longitude = track(TRACK_LONGITUDE, p);
      *latitude = track(TRACK_LATITUDE, p);
      return;
    }
    const Track& lon = routeSlots[slot].tracks[TRACK_LONGITUDE];
    const int count = std::min(keyCountOf(lon), keyCountOf(routeSlots[slot].tracks[TRACK_LATITUDE]));
    // Leaves both outputs untouched, so the caller must have set them beforehand.
    if (count == 0) return;
    const double* d = distancePositions[slot];
    const double v = remapFromKey(lon, d, p, lastKeyBefore(lon.keys, keyCountOf(lon), p));
    globePathAt(slot, TRACK_LONGITUDE, TRACK_LATITUDE, v, count == 1 ? count : firstDistanceAfter(d, count, v),
                longitude, latitude, &segment);
  }
};

// Tests the longer of the two key counts on the distances, because either track may search that
// far.
bool walkable(int slot) {
  const Track* tracks = routeSlots[slot].tracks;
  const int lonCount = keyCountOf(tracks[TRACK_LONGITUDE]), latCount = keyCountOf(tracks[TRACK_LATITUDE]);
  return inOrder(tracks[TRACK_LONGITUDE].keys, lonCount) && inOrder(tracks[TRACK_LATITUDE].keys, latCount) &&
         inOrder(distancePositions[slot], std::max(lonCount, latCount));
}

template <typename CourseAt>
void sampleCourse(int slot, CourseAt courseAt) {
  double* lon = routeCurveSamples.longitude[slot];
  double* lat = routeCurveSamples.latitude[slot];
  double* dist = routeCurveSamples.distance[slot];
  double previousLon = 0.0, previousLat = 0.0;
  for (int p = 0; p < CURVE_SAMPLE_COUNT; ++p) {
    // Without a view the orthodrome leaves a position as it was.
    double x = previousLon, y = previousLat;
    courseAt(p, &x, &y);
    lon[p] = x;
    lat[p] = y;
    // The step from the sample before, not a running total: the metres from sample a to sample b
    // are the sum of entries a + 1 to b.
    dist[p] = p == 0 ? 0.0 : courseStepMetres(previousLon, previousLat, x, y);
    previousLon = x;
    previousLat = y;
  }
  routeCurveValid[slot] = 1;
  // The line builder compares this number to tell whether a kept walk still holds; without the
  // increase it would go on from the old course.
  ++routeCurveGeneration[slot];
}

}  // namespace

double courseStepMetres(double fromLongitude, double fromLatitude, double toLongitude, double toLatitude) {
  const double dy = (fromLatitude - toLatitude) * METRES_A_DEGREE;
  // One degree of longitude at latitude 60 gives cos 60° = 0.5, so about 55,556 metres; at the
  // equator it gives about 111,111.
  const double dx =
      (fromLongitude - toLongitude) * std::cos((toLatitude + fromLatitude) / 2.0 * DEG_TO_RAD) * METRES_A_DEGREE;
  return std::sqrt(dy * dy + dx * dx);
}

void rebuildRouteCurveSamples() {
  const int slot = currentRouteSlot();
  if (!isRouteSlot(slot)) return;
  // Binary search needs sorted input, so keys or distances out of order take the slow way.
  if (!walkable(slot)) {
    rebuildRouteCurveSamplesPlain();
    return;
  }
  CourseWalk walk{slot, projectHeader.routeCourseKind == 1, GlobeSegmentCache{}};
  sampleCourse(slot, [&walk](int p, double* x, double* y) { walk.at(p, x, y); });
}

void rebuildRouteCurveSamplesPlain() {
  const int slot = currentRouteSlot();
  if (!isRouteSlot(slot)) return;
  // The track functions take their position from this global, so the loop moves it through every
  // sample and the caller's value is put back afterwards.
  const double kept = routePosition[slot];
  sampleCourse(slot, [slot](int p, double* x, double* y) {
    routePosition[slot] = p;
    coursePosition(plainSlotQueries, x, y);
  });
  routePosition[slot] = kept;
}

// On false the outputs are not written. The valid mark is not consulted, so the route's samples
// must have been built before.
bool routeCurveSample(int slot, int index, double* latitude, double* longitude) {
  if (!isRouteSlot(slot) || index < 0 || index >= CURVE_SAMPLE_COUNT) return false;
  *latitude = routeCurveSamples.latitude[slot][index];
  *longitude = routeCurveSamples.longitude[slot][index];
  return true;
}
