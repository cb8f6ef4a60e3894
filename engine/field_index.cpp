#include "engine/field_index.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_ids.h"
#include "engine/route_timing.h"
#include "engine/route_walk.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"

namespace {

bool fieldActive = false;
bool fieldRetimed = false;
std::uint32_t fieldStamp = 0;
// The tables below belong to the tables' stamp: a new one each field, but
// kept from field to field of a steady run.
std::uint32_t tableStamp = 0;
FieldSlotIndex slotIndexes[SLOT_COUNT];

// The points the free items are bound to: an open-addressed table of the
// ids they name, with the first (route, point) holding each. It is made at
// the first slot table of a field, and each route's table, made in its one
// pass over the points, records there the points whose id is asked for.
// An entry of an earlier field counts as empty.
struct IdEntry {
  std::uint32_t stamp;
  std::int32_t id;
  std::int32_t route;  // -1 while no route holds it
  std::int32_t index;
};
std::vector<IdEntry> idTable;
std::size_t idMask = 0;
std::uint32_t idTableStamp = 0;
std::uint32_t idsFoundStamp = 0;  // every route in use has recorded its points
bool anyIdWanted = false;

std::size_t idSlot(std::int32_t id) { return (std::uint32_t(id) * 2654435761u) & idMask; }

// A bit for each id asked for (ids that share a bit share it): most points
// hold no id asked for, and one bit tells so without a probe of the table.
constexpr int ID_FILTER_BITS = 14;
std::uint64_t idFilter[(1u << ID_FILTER_BITS) / 64];
std::uint32_t idFilterBit(std::int32_t id) { return (std::uint32_t(id) * 2654435761u) >> (32 - ID_FILTER_BITS); }
bool mayBeWanted(std::int32_t id) {
  const std::uint32_t bit = idFilterBit(id);
  return (idFilter[bit / 64] >> (bit % 64)) & 1u;
}

IdEntry* findId(std::int32_t id) {
  std::size_t s = idSlot(id);
  while (idTable[s].stamp == tableStamp && idTable[s].id != id) s = (s + 1) & idMask;
  return &idTable[s];
}

void wantId(std::int32_t id) {
  if (id == -1) return;
  IdEntry* e = findId(id);
  if (e->stamp != tableStamp) *e = IdEntry{tableStamp, id, -1, 0};
  const std::uint32_t bit = idFilterBit(id);
  idFilter[bit / 64] |= std::uint64_t(1) << (bit % 64);
  anyIdWanted = true;
}

// The table of the ids the free items are bound to, at most half full.
void makeIdTable() {
  idTableStamp = tableStamp;
  anyIdWanted = false;
  const int objects = std::clamp<int>(projectHeader.objectCount, 0, MAX_OBJECTS);
  const int texts = std::clamp<int>(projectHeader.textCount, 0, MAX_TEXTS);
  std::size_t size = 16;
  while (size < 2u * std::size_t(objects + texts)) size *= 2;
  if (idTable.size() < size) idTable.assign(size, IdEntry{0, 0, -1, 0});
  idMask = idTable.size() - 1;
  std::fill(std::begin(idFilter), std::end(idFilter), 0);
  for (int i = 0; i < objects; ++i) wantId(objectRecords[i].boundPointId);
  for (int i = 0; i < texts; ++i) wantId(textRecords[i].boundPointId);
}

// A point of a route in use: the first to hold an id asked for is kept.
void notePointId(std::int32_t id, int route, int point) {
  if (!mayBeWanted(id)) return;
  IdEntry* e = findId(id);
  if (e->stamp != tableStamp) return;
  if (e->route < 0 || route < e->route) {
    e->route = route;
    e->index = point;
  }
}

bool routeInUse(int route) { return projectHeader.routeEnabled[route] == 1 && routeObjects[route] != nullptr; }

template <typename T, typename Less>
bool runsInOrder(const T* values, int count, Less inOrder) {
  for (int k = 1; k < count; ++k)
    if (!inOrder(values[k - 1], values[k])) return false;
  return true;
}

bool nonDecreasing(double a, double b) { return b >= a; }  // false for not-a-number

// The lines of a point the pass reads: a point starts on 32 bytes, so the
// type and the stopover object's kind (+4, +28) and the point id (+56)
// share a line only for half of them; the head state (+890) and the
// stopover text switch (+1676) lie on a line of their own each.
void prefetchPoint(const RoutePoint* p) {
  if (!p) return;
  __builtin_prefetch(&p->type);
  __builtin_prefetch(&p->pointId);
  __builtin_prefetch(&p->headObjectKind);
  __builtin_prefetch(&p->stopTextOn);
}

void clearLists(FieldSlotIndex& index) {
  index.stopovers.clear();
  index.headChoices.clear();
  index.headKeys.clear();
  index.headKeyStates.clear();
  index.headChanges.clear();
  index.headObjects.clear();
  index.stopItems.clear();
  index.boundaries.clear();
  index.phaseUnits = -1.0;
}

// One pass over the points, reading as little of each as the questions of
// a field need.
void buildSlotIndex(int slot, FieldSlotIndex& index) {
  index.stamp = tableStamp;
  const int n = slotPointCount(slot);
  index.count = n;
  index.times.resize(std::size_t(n));
  double* times = index.times.data();
  // Re-timed at the start of this field with one time a point, every track
  // holds the re-timing's row: copied from there, the tracks' lines (24
  // bytes a key) are not read again.
  const bool uniform = fieldRetimed && keyTimesUniform[slot];
  if (uniform) {
    std::copy(retimedKeyTimes[slot], retimedKeyTimes[slot] + n, times);
  } else {
    const TrackKey* keys = routeSlots[slot].tracks[0].keys;
    for (int k = 0; k < n; ++k) times[k] = keys[k].time;
  }
  index.timesSorted = runsInOrder(times, n, nonDecreasing) &&
                      (n == 0 || (times[0] >= 0.0 && times[n - 1] <= ROUTE_UNITS_END));
  index.searchable = uniform && index.timesSorted && distancePositionsInOrder[slot];
  clearLists(index);
  const bool route = slot < ROUTE_COUNT;
  index.everyPointBounds = route && isRouteEaseBoundary(nullptr);
  if (idTableStamp != tableStamp) makeIdTable();
  const bool noteIds = anyIdWanted && route && routeInUse(slot);
  FrameSumCounter frames;
  constexpr int AHEAD = 16;
  for (int k = 0; k < n; ++k) {
    // The points are far apart in memory; asking for the few parts read of
    // the points ahead keeps the walk from waiting for each.
    if (k + AHEAD < n) prefetchPoint(routePoints[slot][k + AHEAD]);
    const RoutePoint* p = routePoints[slot][k];
    if (!p) continue;
    // Only stopovers and the last point add frames.
    if (p->type == 1 || k == n - 1) frames.add(p, k == n - 1);
    if (noteIds) notePointId(p->pointId, slot, k);
    if (p->type == 1) {
      index.stopovers.push_back({k, p->stopFrames, std::uint32_t(p->headFadeOutFrames),
                                 std::uint32_t(p->headFadeInFrames), p->headFadeOutEffect, p->headFadeInEffect});
      if (route && !index.everyPointBounds && isRouteEaseBoundary(p))
        index.boundaries.push_back({index.times[std::size_t(k)], double(p->accelerationPercent),
                                    double(p->brakingPercent)});
    }
    const int state = p->headObjectKind;
    if (state != 0) {  // most points leave the head object as it is
      if (state == 1 || state == 2 || state == 4) index.headChoices.push_back(k);
      if (state >= 1 && state <= 3) {
        index.headKeys.push_back(k);
        index.headKeyStates.push_back(std::int16_t(state));
      }
      if (state == 3) index.headChanges.push_back(k);
      if ((state == 1 || state == 2) && sceneObjectOf(p->headObject)) index.headObjects.push_back(k);
    }
    if (p->stopObjectKind == 1 || p->stopObjectKind == 2 || p->stopTextOn == 1) index.stopItems.push_back(k);
  }
  index.boundariesSorted = true;
  for (std::size_t k = 1; k < index.boundaries.size(); ++k)
    if (!nonDecreasing(index.boundaries[k - 1].time, index.boundaries[k].time)) index.boundariesSorted = false;
  index.frames = frames.sums();
}

int currentSlot() { return std::clamp<int>(projectHeader.currentRoute, 0, SLOT_COUNT - 1); }

// The index of the current slot when its searches can answer, else null.
const FieldSlotIndex* searchableIndex() {
  const FieldSlotIndex* index = fieldIndexOf(currentSlot());
  return index && index->searchable && index->count > 0 ? index : nullptr;
}

// The largest f with time[f] < p (0 when none) and the first k with
// d[k] > v, on values in order.
int lastBelow(const double* values, int count, double p) {
  const int j = int(std::lower_bound(values, values + count, p) - values);
  return std::max(j - 1, 0);
}
int firstAbove(const double* values, int count, double v) {
  return int(std::upper_bound(values, values + count, v) - values);
}

// The distance position of the current slot's routePosition, NaN when the
// walking search must answer.
double distanceOf(const FieldSlotIndex& index, int slot, const Track& timeBase) {
  const double p = routePosition[slot];
  if (std::isnan(p)) return NAN;
  return remapFromKey(timeBase, distancePositions[slot], p, lastBelow(index.times.data(), index.count, p));
}

int positionOf(const std::vector<int>& list, int value) {
  return int(std::lower_bound(list.begin(), list.end(), value) - list.begin());
}

}  // namespace

const double* FieldSlotIndex::phasesAt(double u) const {
  if (!(phaseUnits == u)) {
    phases.resize(3 * stopovers.size());
    for (std::size_t j = 0; j < stopovers.size(); ++j) {
      const StopoverEntry& e = stopovers[j];
      stopoverPhaseUnits(e.stopFrames, e.fadeOutFrames, e.fadeInFrames, e.fadeOutEffect, e.fadeInEffect, u,
                         &phases[3 * j], &phases[3 * j + 1], &phases[3 * j + 2]);
    }
    phaseUnits = u;
  }
  return phases.data();
}

void beginFieldIndexes(bool retimed, bool keepTables) {
  fieldActive = true;
  fieldRetimed = retimed;
  ++fieldStamp;
  if (fieldStamp == 0) ++fieldStamp;  // 0 marks a field never evaluated
  if (keepTables && tableStamp != 0) return;
  ++tableStamp;
  if (tableStamp == 0) ++tableStamp;  // 0 marks a table never made
}

void endFieldIndexes() { fieldActive = false; }

std::uint32_t fieldEvaluationStamp() { return fieldActive ? fieldStamp : 0; }

const FieldSlotIndex* fieldIndexOf(int slot) {
  if (!fieldActive || slot < 0 || slot >= SLOT_COUNT) return nullptr;
  FieldSlotIndex& index = slotIndexes[slot];
  if (index.stamp != tableStamp) buildSlotIndex(slot, index);
  return &index;
}

FrameSums fieldFrameSums(int slot) {
  const FieldSlotIndex* index = fieldIndexOf(slot);
  return index ? index->frames : frameSumsOf(slot);
}

bool fieldPointOfId(int id, int* route, int* index) {
  if (!fieldActive) {
    *route = findRouteOfPointId(id);
    *index = findPointOfPointId(id);
    return *route >= 0;
  }
  if (idsFoundStamp != tableStamp) {
    // The tables of every route in use record the points of the ids asked.
    for (int r = 0; r < ROUTE_COUNT; ++r)
      if (routeInUse(r)) fieldIndexOf(r);
    if (idTableStamp != tableStamp) makeIdTable();
    idsFoundStamp = tableStamp;
  }
  const IdEntry* e = findId(id);
  if (e->stamp != tableStamp || e->route < 0) {
    *route = *index = -1;
    return false;
  }
  *route = e->route;
  *index = e->index;
  return true;
}

int fieldHeadObjectPointAt(double position) {
  const FieldSlotIndex* index = fieldIndexOf(currentSlot());
  const bool snapped = animRendering == 0;
  if (!index || !index->timesSorted || index->count == 0 || std::isnan(position) ||
      (snapped && projectHeader.frameCount < 0))
    return headObjectPointAt(position);
  // The walk passes a prefix of the points: while rendering those up to the
  // position, while editing those whose time snapped to frames reaches it
  // (the key times run from 0 to 20000 in order, so the snapped ones do too).
  const double* times = index->times.data();
  int passed;
  if (!snapped) {
    passed = firstAbove(times, index->count, position);
  } else {
    passed = int(std::partition_point(times, times + index->count,
                                      [position](double t) { return !(position < snappedTime(t)); }) -
                 times);
  }
  const std::vector<int>& choices = index->headChoices;
  for (int j = positionOf(choices, passed) - 1; j >= 0; --j) {
    if (animRendering && choices[std::size_t(j)] == headObjectFadingOutPoint) continue;
    return choices[std::size_t(j)];
  }
  return -1;
}

void fieldHideOtherHeadObjects(int keep) {
  const FieldSlotIndex* index = fieldIndexOf(currentSlot());
  if (!index) {
    hideOtherHeadObjects(keep);
    return;
  }
  const int slot = currentSlot();
  for (int k : index->headObjects)
    if (k != keep) hideHeadObject(*routePoints[slot][k]);
}

double fieldEasedPosition(double position) {
  const int slot = currentSlot();
  const FieldSlotIndex* index = fieldIndexOf(slot);
  double start, end, acceleration, braking;
  const double q = position == ROUTE_UNITS_END ? ROUTE_UNITS_END - 1 : position;
  const bool halving = index && !std::isnan(q) && (index->everyPointBounds ? index->timesSorted : index->boundariesSorted);
  if (!halving || slot == CAMERA_SLOT || index->count == 0) {
    findRouteEaseSegment(position, &start, &end, &acceleration, &braking);
    return easePosition(position, start, end, acceleration, braking);
  }
  const int n = index->count;
  auto accelerationOf = [slot](int k) { return routePoints[slot][k] ? routePoints[slot][k]->accelerationPercent : 0; };
  auto brakingOf = [slot](int k) { return routePoints[slot][k] ? routePoints[slot][k]->brakingPercent : 0; };
  start = index->times.front();
  acceleration = accelerationOf(0);
  end = index->times.back();
  braking = brakingOf(n - 1);

  // The segment runs from the last boundary at or before q to the first
  // beyond it.
  if (index->everyPointBounds) {
    const int after = firstAbove(index->times.data(), n, q);
    if (after > 0) {
      start = index->times[std::size_t(after - 1)];
      acceleration = accelerationOf(after - 1);
    }
    if (after < n) {
      end = index->times[std::size_t(after)];
      braking = brakingOf(after);
    }
  } else {
    const std::vector<EaseBoundary>& b = index->boundaries;
    const std::size_t after = std::size_t(
        std::upper_bound(b.begin(), b.end(), q, [](double value, const EaseBoundary& e) { return value < e.time; }) -
        b.begin());
    if (after > 0) {
      start = b[after - 1].time;
      acceleration = b[after - 1].acceleration;
    }
    if (after < b.size()) {
      end = b[after].time;
      braking = b[after].braking;
    }
  }
  return easePosition(position, start, end, acceleration, braking);
}

void fieldEaseRoutePosition() {
  double& p = routePosition[currentSlot()];
  p = fieldEasedPosition(p);
}

double fieldRouteTrack(int track) {
  const FieldSlotIndex* index = searchableIndex();
  if (!index || track < 0 || track >= TRACK_COUNT) return evaluateRouteTrack(track);
  const int slot = currentSlot();
  const Track& t = routeSlots[slot].tracks[track];
  const double v = distanceOf(*index, slot, t);
  if (std::isnan(v)) return evaluateRouteTrack(track);
  return trackValueInSegment(t, distancePositions[slot], v, firstAbove(distancePositions[slot], index->count, v));
}

void fieldRoutePosition(double* longitude, double* latitude) {
  const FieldSlotIndex* index = searchableIndex();
  const int slot = currentSlot();
  const double v = index ? distanceOf(*index, slot, routeSlots[slot].tracks[TRACK_LONGITUDE]) : NAN;
  if (std::isnan(v)) {
    evaluateRoutePosition(longitude, latitude);
    return;
  }
  const int n = index->count;
  const int i = n == 1 ? n : firstAbove(distancePositions[slot], n, v);
  globePathAt(slot, TRACK_LONGITUDE, TRACK_LATITUDE, v, i, longitude, latitude, nullptr);
}

double fieldHeadObjectTrack(int track) {
  const FieldSlotIndex* index = searchableIndex();
  if (!index || track < 0 || track >= TRACK_COUNT) return evaluateHeadObjectTrack(track);
  const int slot = currentSlot();
  const Track& t = routeSlots[slot].tracks[track];
  const double* d = distancePositions[slot];
  const double v = distanceOf(*index, slot, t);
  if (std::isnan(v)) return evaluateHeadObjectTrack(track);
  const int i = firstAbove(d, index->count, v);
  // The last head key before i starts the segment (the first point when
  // none does); the first head key from i on ends it when it changes the
  // adjustments, and a new object there holds the start's value.
  const std::vector<int>& keys = index->headKeys;
  const int j = positionOf(keys, i);
  const int start = j > 0 ? keys[std::size_t(j - 1)] : 0;
  const int previous = j > 1 ? keys[std::size_t(j - 2)] : -1;
  int end = -1;
  if (j < int(keys.size()) && index->headKeyStates[std::size_t(j)] == 3) end = keys[std::size_t(j)];
  int next = -1;
  if (end >= 0) {
    const std::vector<int>& changes = index->headChanges;
    const auto after = std::upper_bound(changes.begin(), changes.end(), end);
    if (after != changes.end()) next = *after;
  }
  return headTrackValueInSegment(t, d, v, start, previous, end, next);
}

const SlotQueries fieldSlotQueries = {fieldHeadObjectPointAt, fieldHideOtherHeadObjects, fieldEaseRoutePosition,
                                      fieldRouteTrack,        fieldRoutePosition,        fieldHeadObjectTrack};
const SlotQueries plainSlotQueries = {headObjectPointAt,  hideOtherHeadObjects,  easeRoutePosition,
                                      evaluateRouteTrack, evaluateRoutePosition, evaluateHeadObjectTrack};

void coursePosition(const SlotQueries& queries, double* longitude, double* latitude) {
  if (projectHeader.routeCourseKind == 1) {
    queries.routePosition(longitude, latitude);
    return;
  }
  *longitude = queries.routeTrack(TRACK_LONGITUDE);
  *latitude = queries.routeTrack(TRACK_LATITUDE);
}
