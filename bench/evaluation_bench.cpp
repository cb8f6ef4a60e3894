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
#include <ctime>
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

// The machine is shared: besides the wall time each field is also timed
// by the CPU time of this thread, which other work does not lengthen.
double threadMilliseconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

struct Times {
  std::vector<double> wall, cpu;
  void clear() {
    wall.clear();
    cpu.clear();
  }
};

void timeField(void (*evaluate)(int, int), int field, Times* times) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = threadMilliseconds();
  evaluate(field, 0);
  times->cpu.push_back(threadMilliseconds() - cpu);
  times->wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void report(benchmark::State& state, Times& times, const char* what) {
  for (std::vector<double>* v : {&times.wall, &times.cpu}) std::sort(v->begin(), v->end());
  const double median = times.wall[times.wall.size() / 2], worst = times.wall.back();
  const double cpuMedian = times.cpu[times.cpu.size() / 2], cpuWorst = times.cpu.back();
  // The worst field is mostly the first, on cold caches, or another
  // process's turn on this core: the 99th percentile tells them apart.
  const double p99 = times.wall[times.wall.size() * 99 / 100];
  state.counters["median_ms"] = median;
  state.counters["worst_ms"] = worst;
  state.counters["cpu_median_ms"] = cpuMedian;
  state.counters["cpu_worst_ms"] = cpuWorst;
  state.counters["p99_ms"] = p99;
  state.counters["fields"] = double(times.wall.size());
  std::printf("%s: %zu fields, median %.3f ms, 99%% within %.3f ms, worst %.3f ms (thread CPU: median %.3f ms, worst %.3f ms)\n",
              what, times.wall.size(), median, p99, worst, cpuMedian, cpuWorst);
}

// Every field in order, as a recording (or the preview scrubbing on) makes
// them. A recording is a steady run, the preview's fields are evaluated one
// by one.
void sweep(benchmark::State& state, bool recording) {
  project().installHooks();
  evaltest::setRecordingState(recording);
  const int fields = fieldCount();
  Times times;
  for (auto _ : state) {
    times.clear();
    evaluateAllItineraries(0, 0);  // the curve samples made before the sweep
    if (recording) beginSteadyFields();
    for (int field = 0; field < fields; ++field) timeField(evaluateAllItineraries, field, &times);
    if (recording) endSteadyFields();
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
  Times times;
  for (auto _ : state) {
    times.clear();
    for (int field = 0; field < fields; field += 500) timeField(evaluateAllItinerariesPlain, field, &times);
  }
  report(state, times, state.range(0) == 1 ? "plain, recording" : "plain, editing");
}
BENCHMARK(BM_PlainSample)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
