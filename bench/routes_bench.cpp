// Rebuilding the route lines of ten routes of 2,500 points, as the preview
// does every field: the route evaluation refills each route's samples with
// the travelled stretch and the next update rebuilds the line. One benchmark
// iteration is one field of all ten routes.
//
//   Growing: every field the line is a few samples longer than before.
//   Fading:  every field the whole line has a new alpha.
//   Styled:  growing, with a model style every tenth sample.
#include "scene/itinerary.h"
#include "scene/testkit/globe_test_host.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kRoutes = 10;
constexpr int kPoints = 2500;
constexpr int kGrowthPerField = 3;

struct Routes {
  testkit::GlobeTestHost host;
  std::vector<std::unique_ptr<MRV::Itinerary>> routes;
  MRV::RouteStyleImplementation* line = nullptr;
  MRV::RouteStyleImplementation* marks = nullptr;

  Routes() {
    MRV::setStyleDataFolder(MAREVIA_DATA_ROOT);
    line = MRV::getBuiltinStyle("circle_metal");
    marks = MRV::getBuiltinStyle("arrow_stone");
    for (int r = 0; r < kRoutes; ++r) {
      routes.emplace_back(MRV::createItinerary(&host));
      points.emplace_back();
      for (int i = 0; i < kPoints; ++i) {
        double lat, lon;
        point(r, i, lat, lon);
        points.back().push_back({lat, lon});
      }
    }
  }
  std::vector<std::vector<MRV::ControlPoint>> points;

  // A wandering route: about 30 m between samples.
  static void point(int route, int i, double& lat, double& lon) {
    const double t = i / double(kPoints);
    lat = -40 + 8 * route + 2.0 * std::sin(6 * t + route);
    lon = -60 + 12 * route + 0.7 * t + 0.3 * std::cos(9 * t);
  }

  void fill(int count, float alpha, bool styled) {
    for (int r = 0; r < kRoutes; ++r) {
      MRV::Itinerary& route = *routes[r];
      route.clearSamples();
      for (int i = 0; i < count; ++i) {
        const MRV::ControlPoint& p = points[r][i];
        route.addStyledSample(p.latitude, p.longitude, 1, 0.8f, 0.1f, alpha, styled && i % 10 == 0 ? marks : line);
      }
    }
  }
  void rebuild() {
    for (auto& route : routes) MRV::rebuildRouteGeometry(route.get());
  }
};

void BM_GrowingLines(benchmark::State& state) {
  Routes routes;
  const bool styled = state.range(0) != 0;
  int field = 0;
  for (auto _ : state) {
    // Cycles through the last 300 samples, so every field differs from the
    // one before and the lines stay near their full length.
    const int count = kPoints - 300 + (field++ * kGrowthPerField) % 300;
    routes.fill(count, 1.0f, styled);
    routes.rebuild();
  }
  state.SetLabel(styled ? "two styles" : "one style");
}
BENCHMARK(BM_GrowingLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FadingLines(benchmark::State& state) {
  Routes routes;
  int field = 0;
  for (auto _ : state) {
    routes.fill(kPoints, 0.5f + 0.5f * float(field++ % 100) / 100.0f, false);
    routes.rebuild();
  }
}
BENCHMARK(BM_FadingLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
