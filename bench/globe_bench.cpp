// Speed of the globe with the software renderer:
//   - ViewpointToIdlePager: from a jump to a new close viewpoint until the
//     database pager has loaded everything that view needs, on a 3-level
//     pyramid of 512-pixel tiles; max_frame_ms is the longest frame meanwhile
//     (loading runs in the pager thread, so no frame should wait for it);
//   - WholeGlobeFrame: frames a second at 720 x 576 and 1920 x 1080 with the
//     whole globe in view and every tile loaded (each frame includes the
//     read-back); bench_view's scene is measured against it.
#include <benchmark/benchmark.h>

#include <osgDB/DatabasePager>

#include <chrono>

#include "globe/map_node.h"
#include "globe/testkit/globe_view.h"
#include "globe/testkit/pyramid.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 576;

const std::string& pyramidUrl() {
  static const std::string url = globetest::writeFreshPyramid("bench_pyramid", 0, 2, 512, globetest::detailedTile);
  return url;
}

osg::ref_ptr<globe::MapNode> makeMapNode() {
  globe::TmsOptions tms;
  tms.url = pyramidUrl();
  tms.tmsType = "google";
  tms.tileSize = 512;
  osg::ref_ptr<globe::Map> map = new globe::Map;
  map->addImageLayer(new globe::ImageLayer("bench", tms));
  return new globe::MapNode(map.get());
}

using Clock = std::chrono::steady_clock;

// False (and the benchmark skipped) without a display or a pyramid.
bool ready(benchmark::State& state) {
  if (!testkit::glAvailable()) {
    state.SkipWithError("no GL display");
    return false;
  }
  if (pyramidUrl().empty()) {
    state.SkipWithError("cannot write the tile pyramid");
    return false;
  }
  return true;
}

void ViewpointToIdlePager(benchmark::State& state) {
  if (!ready(state)) return;
  const struct {
    double lon, lat;
  } targets[] = {{10, 48}, {-74, 40.7}, {139.7, 35.7}, {-43.2, -22.9}, {151.2, -33.9}, {37.6, 55.8}};
  double maxFrameMs = 0.0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    globetest::GlobeView view;
    if (view.create(kWidth, kHeight, makeMapNode().get()) != 0) {
      state.SkipWithError("no GL window");
      return;
    }
    view.lookAt(0, 0, 2.0e7);
    view.frameUntilIdle();
    const auto& target = targets[n++ % std::size(targets)];
    view.lookAt(target.lon, target.lat, 3.0e5);
    state.ResumeTiming();
    osgDB::DatabasePager* pager = view.gl().viewer()->getDatabasePager();
    for (int idle = 0; idle < 4;) {
      const auto start = Clock::now();
      view.gl().frame();
      maxFrameMs = std::max(maxFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      idle = pager->getRequestsInProgress() ? 0 : idle + 1;
    }
  }
  state.counters["max_frame_ms"] = maxFrameMs;
}
BENCHMARK(ViewpointToIdlePager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(6);

void WholeGlobeFrame(benchmark::State& state) {
  if (!ready(state)) return;
  globetest::GlobeView view;
  if (view.create(int(state.range(0)), int(state.range(1)), makeMapNode().get()) != 0) {
    state.SkipWithError("no GL window");
    return;
  }
  view.lookAt(20, 30, 2.0e7);
  view.frameUntilIdle();
  for (auto _ : state) view.gl().frame();
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(WholeGlobeFrame)->Args({720, 576})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
