// Reads a 50,000-triangle .clw model: a gently curved 125 x 200 grid, each
// cell two triangles, with four colours so that sorting has work to do.
#include "scene/clw_model.h"
#include "tools/clw_writer/clw_writer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kColumns = 125, kRows = 200;  // 2 x 125 x 200 = 50,000 triangles

std::string writeGridModel() {
  std::vector<clwfile::Point> points;
  for (int r = 0; r <= kRows; ++r)
    for (int c = 0; c <= kColumns; ++c)
      points.push_back({float(c), float(r), 0.5f * std::sin(c * 0.2f) * std::cos(r * 0.15f)});
  std::vector<clwfile::Triangle> triangles;
  auto at = [](int r, int c) { return std::int16_t(r * (kColumns + 1) + c); };
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      clwfile::Triangle t;
      t.colour[0] = std::uint8_t(((r / 10 + c / 10) % 4) * 60);
      t.point[0] = at(r, c);
      t.point[1] = at(r, c + 1);
      t.point[2] = at(r + 1, c + 1);
      triangles.push_back(t);
      t.point[1] = at(r + 1, c + 1);
      t.point[2] = at(r + 1, c);
      triangles.push_back(t);
    }
  const std::string path = "/tmp/bench_clw_" + std::to_string(getpid()) + ".clw";
  if (clwfile::Writer().points(points).triangles(triangles).write(path) != 0) return "";
  return path;
}

void BM_ReadClw50kTriangles(benchmark::State& state) {
  const std::string path = writeGridModel();
  if (path.empty()) {
    state.SkipWithError("cannot write the model");
    return;
  }
  const std::u16string wide(path.begin(), path.end());
  auto model = std::make_unique<ClwModel>();
  for (auto _ : state) {
    if (readClwObject(wide.c_str(), model.get()) != 1) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(model->polygons);
  }
  state.counters["triangles"] = model->polygonCount;
  releaseClwModel(model.get());
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadClw50kTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
