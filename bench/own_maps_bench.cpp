// Own-map tiling speed. The world image is xplanet's earth.jpg (2048 x 1024)
// enlarged by gdal_translate to 8192 x 4096 and georeferenced as the whole
// world: the own-map pyramid then has its top level at 3 (128 tiles) and 170
// tiles in all, the pixel sizes of gdal2tiles' geodetic levels 0 to 4 (171
// tiles) at 512 pixels a tile. Both read the same GeoTIFF and write PNG
// tiles. Goal: the pyramid in at most a third of gdal2tiles' time.
#include <FreeImage.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "maps/tile_pyramid.h"
#include "maps/tile_pyramid_build.h"
#include "platform/process.h"

namespace {

constexpr int kWidth = 8192, kHeight = 4096;

struct WorldImage {
  std::string folder, tiff;
  WorldImage() {
    char pattern[] = "/tmp/mrv-bench-own-maps-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    folder = pattern;
    const std::string path = folder + "/world.tif";
    int status = -1;
    const bool made = runProcessAndWait({"gdal_translate", "-q", "-of", "GTiff", "-outsize", std::to_string(kWidth),
                                         std::to_string(kHeight), "-r", "bilinear", "-a_srs", "EPSG:4326", "-a_ullr",
                                         "-180", "90", "180", "-90", "/usr/share/xplanet/images/earth.jpg", path},
                                        &status) == 0 &&
                      status == 0;
    if (made) tiff = path;
  }
  ~WorldImage() {
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
  }
};

const WorldImage& worldImage() {
  static const WorldImage image;
  return image;
}

using Clock = std::chrono::steady_clock;

void ownMapPyramid(benchmark::State& state) {
  const WorldImage& world = worldImage();
  if (world.tiff.empty()) {
    state.SkipWithError("gdal_translate could not make the world image");
    return;
  }
  long long tiles = 0;
  for (auto _ : state) {
    const std::string out = world.folder + "/own";
    std::filesystem::remove_all(out);
    const auto start = Clock::now();
    FIBITMAP* loaded = FreeImage_Load(FreeImage_GetFileType(world.tiff.c_str(), 0), world.tiff.c_str(), 0);
    FIBITMAP* bitmap = loaded ? FreeImage_ConvertTo32Bits(loaded) : nullptr;
    if (loaded) FreeImage_Unload(loaded);
    if (!bitmap) {
      state.SkipWithError("the world image did not load");
      return;
    }
    TilePyramidTask task;
    task.source = SourceImage{FreeImage_GetBits(bitmap), kWidth, kHeight, static_cast<int>(FreeImage_GetPitch(bitmap))};
    task.rect = GeoRectangle{-180, 90, 180, -90, 360.0 / kWidth, -180.0 / kHeight};
    task.folder = out;
    task.workers = static_cast<int>(state.range(0));
    planTilePyramid(task.rect, &task.pyramid);
    const int built = buildTilePyramid(task, TilePyramidHooks{});
    FreeImage_Unload(bitmap);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (built != 0) {
      state.SkipWithError("the pyramid was not built");
      return;
    }
    tiles = task.pyramid.tileCount();
    state.counters["top level"] = task.pyramid.topLevel;
  }
  state.counters["tiles"] = static_cast<double>(tiles);
}
// 0: a worker a hardware thread; -1: every tile on the calling thread.
BENCHMARK(ownMapPyramid)->Arg(0)->Arg(-1)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void gdal2tiles(benchmark::State& state) {
  const WorldImage& world = worldImage();
  if (world.tiff.empty()) {
    state.SkipWithError("gdal_translate could not make the world image");
    return;
  }
  for (auto _ : state) {
    const std::string out = world.folder + "/gdal2tiles";
    std::filesystem::remove_all(out);
    const auto start = Clock::now();
    int status = -1;
    const int ran = runProcessAndWait({"gdal2tiles.py", "-q", "--profile=geodetic", "--tilesize=512", "-z", "0-4",
                                       "--processes=1", world.tiff, out},
                                      &status);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (ran != 0 || status != 0) {
      state.SkipWithError("gdal2tiles.py did not run");
      return;
    }
  }
}
BENCHMARK(gdal2tiles)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
