// What one field of a recording and of the editor's preview costs the
// evaluation: evaluateAllItineraries swept over every field of the
// generated project (ten routes of 2,500 points with their stopover items,
// head objects, 400 free items and growing dashed lines, 100 camera points),
// with the median and the worst field, and the plain evaluation (every
// answer walked) on a sample of fields. The route objects' geometry rebuild
// runs in the frame's update, not here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/document.h"
#include "engine/field_evaluation.h"
#include "engine/field_state.h"
#include "engine/testkit/evaluation_project.h"
#include "engine/testkit/plain_evaluation.h"

namespace {

std::uint32_t frozenClock() { return 5000u; }

evaltest::EvaluationProject& project() {
  static std::unique_ptr<evaltest::EvaluationProject> made;
  if (!made) {
    made = std::make_unique<evaltest::EvaluationProject>();
    if (!made->build()) std::fprintf(stderr, "the project could not be made\n");
    effectClockNow = frozenClock;
  }
  return *made;
}

int fieldCount() {
  int fields = 0;
  const std::int32_t kept = projectHeader.currentRoute;
  for (int slot = 0; slot < SLOT_COUNT; ++slot) {
    projectHeader.currentRoute = slot;
    fields = std::max(fields, slotFieldCount(slot));
  }
  projectHeader.currentRoute = kept;
  return fields;
}

double millisecondsOf(void (*evaluate)(int, int), int field) {
  const auto start = std::chrono::steady_clock::now();
  evaluate(field, 0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, std::vector<double>& times, const char* what) {
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2], worst = times.back();
  state.counters["median_ms"] = median;
  state.counters["worst_ms"] = worst;
  state.counters["fields"] = double(times.size());
  std::printf("%s: %zu fields, median %.3f ms, worst %.3f ms\n", what, times.size(), median, worst);
}

// Every field in order, as a recording (or the preview scrubbing on) makes them.
void sweep(benchmark::State& state, bool recording) {
  project().installHooks();
  evaltest::setRecordingState(recording);
  const int fields = fieldCount();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    evaluateAllItineraries(0, 0);  // the curve samples made before the sweep
    for (int field = 0; field < fields; ++field) times.push_back(millisecondsOf(evaluateAllItineraries, field));
  }
  report(state, times, recording ? "recording" : "editing");
}

void BM_FieldsWhileRecording(benchmark::State& state) { sweep(state, true); }
void BM_FieldsWhileEditing(benchmark::State& state) { sweep(state, false); }
BENCHMARK(BM_FieldsWhileRecording)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FieldsWhileEditing)->Iterations(1)->Unit(benchmark::kSecond);

// The plain evaluation on every 500th field.
void BM_PlainSample(benchmark::State& state) {
  project().installHooks();
  evaltest::setRecordingState(state.range(0) == 1);
  const int fields = fieldCount();
  std::vector<double> times;
  for (auto _ : state) {
    times.clear();
    for (int field = 0; field < fields; field += 500) times.push_back(millisecondsOf(evaluateAllItinerariesPlain, field));
  }
  report(state, times, state.range(0) == 1 ? "plain, recording" : "plain, editing");
}
BENCHMARK(BM_PlainSample)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
