// Reads .clw models: a 50,000-triangle grid (a gently curved 125 x 200 grid,
// each cell two triangles, with four colours so that sorting has work to do),
// a legitimate fan of 32,000 triangles around one point, and a hostile file
// of 40,000 triangles that all share one point.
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

std::string writeModel(const char* name, const std::vector<clwfile::Point>& points,
                       const std::vector<clwfile::Triangle>& triangles) {
  const std::string path = std::string("/tmp/bench_clw_") + name + "_" + std::to_string(getpid()) + ".clw";
  if (clwfile::Writer().points(points).triangles(triangles).write(path) != 0) return "";
  return path;
}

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
  return writeModel("grid", points, triangles);
}

// A low cone: point 0 is the apex, rimPoints points lie on the rim, and
// triangleCount triangles go round the rim, each from one rim point to the
// next (round again when there are more triangles than rim points).
std::string writeFanModel(const char* name, int rimPoints, int triangleCount) {
  std::vector<clwfile::Point> points = {{0, 0.3f, 0}};
  for (int i = 0; i < rimPoints; ++i) {
    const float a = float(2 * M_PI * i / rimPoints);
    points.push_back({std::cos(a), 0, std::sin(a)});
  }
  std::vector<clwfile::Triangle> triangles(std::size_t(triangleCount), clwfile::Triangle{});
  for (int i = 0; i < triangleCount; ++i) {
    triangles[std::size_t(i)].point[1] = std::int16_t(1 + i % rimPoints);
    triangles[std::size_t(i)].point[2] = std::int16_t(1 + (i + 1) % rimPoints);
  }
  return writeModel(name, points, triangles);
}

void readRepeatedly(benchmark::State& state, const std::string& path) {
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

void BM_ReadClw50kTriangles(benchmark::State& state) { readRepeatedly(state, writeGridModel()); }
BENCHMARK(BM_ReadClw50kTriangles)->Unit(benchmark::kMillisecond);

// 32,000 triangles round 32,000 rim points: 1.15 MB.
void BM_ReadClwFan32kTriangles(benchmark::State& state) {
  readRepeatedly(state, writeFanModel("fan", 32000, 32000));
}
BENCHMARK(BM_ReadClwFan32kTriangles)->Unit(benchmark::kMillisecond);

// 40,000 triangles on one point, round 1,000 rim points forty times: 1.45 MB.
void BM_ReadClwHostileFan40kTriangles(benchmark::State& state) {
  readRepeatedly(state, writeFanModel("hostile", 1000, 40000));
}
BENCHMARK(BM_ReadClwHostileFan40kTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
