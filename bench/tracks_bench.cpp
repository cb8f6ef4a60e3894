// What every field of a recording costs the tracks: re-timing all slots and
// evaluating every track of ten routes of 2,500 points and of the camera.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/route_timing.h"
#include "engine/track_eval.h"
#include "engine/track_eval_view.h"
#include "engine/testkit/wgs84_hooks.h"

namespace {

std::uint32_t seed = 2024;
double nextRandom() {
  seed = seed * 1664525u + 1013904223u;
  return double(seed >> 8) / double(1u << 24);
}

// Ten routes of 2,500 wandering points and a camera slot of 2,500.
void buildDocument() {
  static bool built = false;
  if (built) return;
  built = true;
  trackViewHooks.latLongHeightToXYZ = evaltest::wgs84ToXyz;
  trackViewHooks.xyzToLatLongHeight = evaltest::wgs84FromXyz;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    double lon = -60.0 + 10 * slot, lat = -40.0 + 5 * slot;
    for (Track& track : routeSlots[slot].tracks) track.keyCount = MAX_POINTS;
    for (int i = 0; i < MAX_POINTS; ++i) {
      lon += nextRandom() * 0.05;
      lat += nextRandom() * 0.04 - 0.02;
      for (int t = 0; t < TRACK_COUNT; ++t) {
        const double value = t == 0 || t == 2 ? lon : t == 1 || t == 3 ? lat : 10.0 * t + nextRandom();
        routeSlots[slot].tracks[t].keys[i] = TrackKey{0.0, value, t == 4 ? 3 : 0, 0};
      }
      RoutePoint* point = allocRoutePoint();
      setDefaultPoint(*point);
      point->type = i % 100 == 0 ? 1 : 0;
      point->headObjectKind = i % 250 == 0 ? 1 : i % 50 == 0 ? 3 : 0;
      routePoints[slot][i] = point;
    }
    if (slot < ROUTE_COUNT) projectHeader.routeEnabled[slot] = 1;
  }
  projectHeader.frameCount = 3000;
  recomputeAllTracks();
}

// One field of all slots at a route position.
double evaluateField(double position) {
  double sum = 0.0;
  for (int slot = 0; slot < ROUTE_COUNT; ++slot) {
    projectHeader.currentRoute = slot;
    routePosition[slot] = position;
    easeRoutePosition();
    double lon = 0.0, lat = 0.0;
    evaluateRoutePosition(&lon, &lat);
    sum += lon + lat;
    for (int t = TRACK_CAMERA_LONGITUDE; t < TRACK_HEAD_SIZE; ++t) sum += evaluateRouteTrack(t);
    for (int t = TRACK_HEAD_SIZE; t < TRACK_COUNT; ++t) sum += evaluateHeadObjectTrack(t);
  }
  routePosition[CAMERA_SLOT] = position;
  easeCameraPosition();
  evaluateCameraPosition();
  for (int t = TRACK_CAMERA_RANGE; t <= TRACK_CAMERA_HORIZON; ++t) sum += evaluateCameraTrack(t);
  projectHeader.currentRoute = 0;
  return sum;
}

// The document as it stands during a recording: unchanged between fields.
void BM_FieldRetimeAndEvaluate(benchmark::State& state) {
  buildDocument();
  double position = 0.0;
  for (auto _ : state) {
    recomputeAllTracks();
    benchmark::DoNotOptimize(evaluateField(position));
    position = std::fmod(position + 6.67, 20000.0);
  }
}
BENCHMARK(BM_FieldRetimeAndEvaluate)->Unit(benchmark::kMillisecond);

// A field while one route is being edited (a point drag): that slot's walk
// runs in full, the others are reused.
void BM_FieldWhileEditingOneRoute(benchmark::State& state) {
  buildDocument();
  double position = 0.0, nudge = 0.0;
  for (auto _ : state) {
    nudge += 1e-9;
    routeSlots[3].tracks[1].keys[1234].value += nudge;
    recomputeAllTracks();
    benchmark::DoNotOptimize(evaluateField(position));
    position = std::fmod(position + 6.67, 20000.0);
  }
}
BENCHMARK(BM_FieldWhileEditingOneRoute)->Unit(benchmark::kMillisecond);

// A field after an edit of every slot's path: every walk runs in full.
void BM_FieldAfterEditingEverySlot(benchmark::State& state) {
  buildDocument();
  double position = 0.0, nudge = 0.0;
  for (auto _ : state) {
    nudge += 1e-9;
    for (RouteSlot& slot : routeSlots) slot.tracks[1].keys[1234].value += nudge, slot.tracks[3].keys[1234].value += nudge;
    recomputeAllTracks();
    benchmark::DoNotOptimize(evaluateField(position));
    position = std::fmod(position + 6.67, 20000.0);
  }
}
BENCHMARK(BM_FieldAfterEditingEverySlot)->Unit(benchmark::kMillisecond);

// The path walk of one slot: with the cursor, and with a key search a step.
void BM_PathWalkOneSlot(benchmark::State& state) {
  buildDocument();
  std::vector<double> distances(MAX_POINTS + 1);
  const bool plain = state.range(0) == 1;
  for (auto _ : state) {
    routeSlots[5].tracks[1].keys[7].value += 1e-12;
    if (plain)
      measureSlotPathPlain(5, distances.data());
    else
      measureSlotPath(5, distances.data());
    benchmark::DoNotOptimize(distances.data());
  }
  state.SetLabel(plain ? "plain key search" : "cursor");
}
BENCHMARK(BM_PathWalkOneSlot)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
