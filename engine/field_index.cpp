#include "engine/field_index.h"

#include <algorithm>
#include <cmath>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_ids.h"
#include "engine/route_timing.h"
#include "engine/scene_handles.h"
#include "engine/track_eval.h"

namespace {

bool fieldActive = false;
bool fieldRetimed = false;
std::uint32_t fieldStamp = 0;
FieldSlotIndex slotIndexes[SLOT_COUNT];

// Point ids of the routes in use: an open-addressed table of the first
// (route, point) of each id, made once a field when first asked.
struct IdEntry {
  std::int32_t id;
  std::int16_t route;  // -1: empty
  std::int16_t pad;
  std::int32_t index;
};
constexpr std::size_t ID_TABLE_SIZE = 1u << 16;  // twice the largest point count
static_assert(ID_TABLE_SIZE >= 2u * ROUTE_COUNT * MAX_POINTS);
std::vector<IdEntry> idTable;
std::uint32_t idTableStamp = 0;

std::size_t idSlot(std::int32_t id) {
  return (std::uint32_t(id) * 2654435761u) & (ID_TABLE_SIZE - 1);
}

void buildIdTable() {
  idTable.assign(ID_TABLE_SIZE, IdEntry{0, -1, 0, 0});
  for (int r = 0; r < ROUTE_COUNT; ++r) {
    if (projectHeader.routeEnabled[r] != 1 || !routeObjects[r]) continue;
    const int count = slotPointCount(r);
    for (int i = 0; i < count; ++i) {
      const RoutePoint* point = routePoints[r][i];
      if (!point) continue;
      std::size_t s = idSlot(point->pointId);
      while (idTable[s].route >= 0 && idTable[s].id != point->pointId) s = (s + 1) & (ID_TABLE_SIZE - 1);
      if (idTable[s].route < 0) idTable[s] = IdEntry{point->pointId, std::int16_t(r), 0, i};
    }
  }
  idTableStamp = fieldStamp;
}

template <typename T, typename Less>
bool runsInOrder(const T* values, int count, Less inOrder) {
  for (int k = 1; k < count; ++k)
    if (!inOrder(values[k - 1], values[k])) return false;
  return true;
}

bool nonDecreasing(double a, double b) { return b >= a; }  // false for not-a-number

void buildSlotIndex(int slot, FieldSlotIndex& index) {
  index.stamp = fieldStamp;
  const int n = slotPointCount(slot);
  index.count = n;
  index.times.resize(std::size_t(n));
  const TrackKey* keys = routeSlots[slot].tracks[0].keys;
  for (int k = 0; k < n; ++k) index.times[std::size_t(k)] = keys[k].time;
  index.timesSorted = runsInOrder(index.times.data(), n, nonDecreasing) &&
                      (n == 0 || (index.times.front() >= 0.0 && index.times.back() <= ROUTE_UNITS_END));
  index.searchable = fieldRetimed && keyTimesUniform[slot] && index.timesSorted &&
                     runsInOrder(distancePositions[slot], n, nonDecreasing);
  index.frames = frameSumsOf(slot);
  index.stopovers.clear();
  index.headChoices.clear();
  index.headKeys.clear();
  index.headKeyStates.clear();
  index.headChanges.clear();
  index.headObjects.clear();
  index.stopItems.clear();
  index.boundaries.clear();
  const bool route = slot < ROUTE_COUNT;
  for (int k = 0; k < n; ++k) {
    const RoutePoint* p = routePoints[slot][k];
    if (route && isRouteEaseBoundary(p))
      index.boundaries.push_back({index.times[std::size_t(k)], p ? double(p->accelerationPercent) : 0.0,
                                  p ? double(p->brakingPercent) : 0.0});
    if (!p) continue;
    if (p->type == 1) index.stopovers.push_back(k);
    const int state = p->headObjectKind;
    if (state == 1 || state == 2 || state == 4) index.headChoices.push_back(k);
    if (state >= 1 && state <= 3) {
      index.headKeys.push_back(k);
      index.headKeyStates.push_back(std::int16_t(state));
    }
    if (state == 3) index.headChanges.push_back(k);
    if ((state == 1 || state == 2) && sceneObjectOf(p->headObject)) index.headObjects.push_back(k);
    if (p->stopObjectKind == 1 || p->stopObjectKind == 2 || p->stopTextOn == 1) index.stopItems.push_back(k);
  }
  index.boundariesSorted = true;
  for (std::size_t k = 1; k < index.boundaries.size(); ++k)
    if (!nonDecreasing(index.boundaries[k - 1].time, index.boundaries[k].time)) index.boundariesSorted = false;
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

void beginFieldIndexes(bool retimed) {
  fieldActive = true;
  fieldRetimed = retimed;
  ++fieldStamp;
  if (fieldStamp == 0) ++fieldStamp;  // 0 marks a table never made
}

void endFieldIndexes() { fieldActive = false; }

std::uint32_t fieldEvaluationStamp() { return fieldActive ? fieldStamp : 0; }

const FieldSlotIndex* fieldIndexOf(int slot) {
  if (!fieldActive || slot < 0 || slot >= SLOT_COUNT) return nullptr;
  FieldSlotIndex& index = slotIndexes[slot];
  if (index.stamp != fieldStamp) buildSlotIndex(slot, index);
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
  if (idTableStamp != fieldStamp) buildIdTable();
  for (std::size_t s = idSlot(id); idTable[s].route >= 0; s = (s + 1) & (ID_TABLE_SIZE - 1))
    if (idTable[s].id == id) {
      *route = idTable[s].route;
      *index = idTable[s].index;
      return true;
    }
  *route = *index = -1;
  return false;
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
  if (!index || slot == CAMERA_SLOT || index->count == 0) {
    findRouteEaseSegment(position, &start, &end, &acceleration, &braking);
    return easePosition(position, start, end, acceleration, braking);
  }
  const int n = index->count;
  const RoutePoint* first = routePoints[slot][0];
  const RoutePoint* last = routePoints[slot][n - 1];
  start = index->times.front();
  acceleration = first ? first->accelerationPercent : 0;
  end = index->times.back();
  braking = last ? last->brakingPercent : 0;
  const double q = position == ROUTE_UNITS_END ? ROUTE_UNITS_END - 1 : position;
  const std::vector<EaseBoundary>& b = index->boundaries;
  std::size_t after;  // the first boundary beyond q, as the walk meets it
  if (index->boundariesSorted && !std::isnan(q)) {
    after = std::size_t(std::upper_bound(b.begin(), b.end(), q,
                                         [](double value, const EaseBoundary& e) { return value < e.time; }) -
                        b.begin());
  } else {
    after = 0;
    while (after < b.size() && b[after].time <= q) ++after;
  }
  if (after > 0) {
    start = b[after - 1].time;
    acceleration = b[after - 1].acceleration;
  }
  if (after < b.size()) {
    end = b[after].time;
    braking = b[after].braking;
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
