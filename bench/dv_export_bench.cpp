// The benchmark project (bench/small-trip.prj in the staged data root: one
// route through eight places, 100 frames of 720 x 576 at 25 frames a second)
// recorded as a raw DV stream by the program itself: its start-up on the X
// display (the software renderer under tools/with-xvfb), the project opened
// as the open command opens it, and recordDvStream. Two runs: the recording
// tries as the recorder has them (250 renders before the first picture, 4
// before every other), and the same tries ended as soon as no map tile is
// waiting (stopWhenTilesIdle). Reports frames a second and each phase's
// share of the time; dv_share is the DV writer's own work (colour
// conversion, encoding, metadata and writing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/startup.h"
#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "engine/project_file.h"
#include "export/dv_recorders.h"
#include "export/recording.h"
#include "gui/file_dialog.h"
#include "gui/skin.h"
#include "marevia/wiring.h"
#include "platform/registry.h"
#include "platform/utf16.h"
#include "view/scene_manager.h"

namespace {

namespace fs = std::filesystem;

fs::path benchFolder;
int messages = 0;

int putPath(const std::string& path) {
  const std::u16string p = utf8ToUtf16(path);
  if (p.size() >= FILE_DIALOG_PATH_LENGTH) return -1;
  std::copy(p.begin(), p.end(), fileDialogPath);
  fileDialogPath[p.size()] = 0;
  return 0;
}

// The program started on fresh user folders with the staged configuration,
// and the benchmark project open. False (after a line on stderr) when any of
// it fails.
bool startWithProject() {
  benchFolder = fs::temp_directory_path() / ("mrv-dv-export-" + std::to_string(::getpid()));
  fs::remove_all(benchFolder);
  fs::create_directories(benchFolder / "data");
  fs::create_directories(benchFolder / "config");
  ::setenv("XDG_DATA_HOME", (benchFolder / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (benchFolder / "config").c_str(), 1);
  setRegistryFiles({MAREVIA_STAGE_DIR "/registry.ini"});
  wireProgram();
  // The program runs from its staged folder: the skin and the sun's and
  // the flares' pictures are read from there.
  startupServices.loadSkin = [] { return loadSkinFrom(MAREVIA_STAGE_DIR "/gfx/mrv2plusbuttons.tga"); };
  startupServices.createSceneManager = [](const globe::MapNodeOptions& options) {
    auto* view = new MRV::SceneManager(options, nullptr);
    view->pictureFolder = MAREVIA_STAGE_DIR "/";
    return view;
  };
  if (startProgram() != 0) {
    std::fprintf(stderr, "the program did not start\n");
    return false;
  }
  // A message would wait for a click: count it instead.
  engineHooks.showMessageBox = [](int text, int) {
    std::fprintf(stderr, "message %d\n", text);
    ++messages;
    return 1;
  };
  if (putPath(MAREVIA_DATA_ROOT "/bench/small-trip.prj") != 0 || loadProject(0) != 0) {
    std::fprintf(stderr, "the benchmark project did not open\n");
    return false;
  }
  if (projectHeader.videoWidth != 720 || projectHeader.videoHeight != 576 || projectHeader.frameCount != 100) {
    std::fprintf(stderr, "the benchmark project is not 100 frames of 720 x 576\n");
    return false;
  }
  return true;
}

// Whether the recording's first and last DV frames differ: the camera
// flight of the project moves the picture (and the tiles) on.
bool firstAndLastFramesDiffer(const std::string& path) {
  constexpr std::size_t FRAME_BYTES = 144000;
  std::ifstream in(path, std::ios::binary);
  std::string first(FRAME_BYTES, '\0'), last(FRAME_BYTES, '\0');
  if (!in.read(&first[0], FRAME_BYTES) || !in.seekg(-std::streamoff(FRAME_BYTES), std::ios::end) ||
      !in.read(&last[0], FRAME_BYTES))
    return false;
  // The time code and the other metadata differ anyway: compare the video
  // blocks of the first DIF sequence only.
  constexpr std::size_t VIDEO_START = 7 * 80, SEQUENCE_BYTES = 12000;
  return first.compare(VIDEO_START, SEQUENCE_BYTES - VIDEO_START, last, VIDEO_START, SEQUENCE_BYTES - VIDEO_START) != 0;
}

void DvExport(benchmark::State& state) {
  static const bool started = startWithProject();
  if (!started) {
    state.SkipWithError("no program");
    return;
  }
  const std::string out = (benchFolder / "bench.dv").string();
  for (auto _ : state) {
    recordingTries = TryPolicy{};
    recordingTries.stopWhenTilesIdle = state.range(0) != 0;
    preferences.videoFormat = 0;
    messages = 0;
    if (putPath(out) != 0 || recordDvStream() != 0 || messages != 0) {
      state.SkipWithError("the recording failed");
      return;
    }
  }
  const RecordingPhaseTimes& t = lastRecordingTimes;
  const double total = t.total > 0 ? t.total : 1;
  state.counters["fps"] = t.total > 0 ? double(t.pictures) / t.total : 0;
  state.counters["frames"] = double(t.pictures);
  state.counters["renders"] = double(t.renders);
  state.counters["dv_share"] = t.write / total;
  state.counters["setup_share"] = t.setUp / total;
  state.counters["evaluate_share"] = t.evaluate / total;
  state.counters["pause_share"] = t.pauses / total;
  state.counters["tries_share"] = t.tries / total;
  state.counters["capture_share"] = t.capture / total;
  state.counters["merge_share"] = t.merge / total;
  state.counters["progress_share"] = t.progress / total;
  state.counters["finish_share"] = t.finish / total;
  std::error_code ignored;
  state.counters["file_bytes"] = double(fs::file_size(out, ignored));
  state.counters["camera_moved"] = firstAndLastFramesDiffer(out) ? 1 : 0;
}
BENCHMARK(DvExport)->ArgName("tiles_idle")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  releaseProgram();
  std::error_code ignored;
  fs::remove_all(benchFolder, ignored);
  return 0;
}
