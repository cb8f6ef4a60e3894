// Where a recording's time goes, phase by phase: the loop of the recorders
// on the real globe view at 720 x 576 (larger than the program's preview and
// its main window here), with a base layer of tiles and a camera that moves
// over them from frame to frame, so that every frame asks for tiles. A
// writer keeps a hash of each frame. Policy 0 is the default (250 renders
// before the first picture, 4 before every other one, 10 ms before each);
// policy 1 ends a picture's renders as soon as a render leaves no tile
// pending. The counter "sameFrames" is 1 when the run gave the frames of the
// first run with policy 0, byte for byte; each run starts on a scene of its
// own. Run under tools/with-xvfb.
#include <benchmark/benchmark.h>

#include <osgDB/DatabasePager>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_evaluation.h"
#include "export/export_view.h"
#include "export/recording.h"
#include "globe/testkit/pyramid.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

namespace {

constexpr int VIDEO_W = 720, VIDEO_H = 576, FRAMES = 6;

struct Scene {
  WindowSystem* system = nullptr;
  WindowHandle top = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> manager;
  MRV::Itinerary* route = nullptr;

  ~Scene() {
    routeObjects[0] = nullptr;
    delete route;
    sceneManager = nullptr;
    manager.reset();
    if (system && top != NO_WINDOW) system->destroyWindow(top);
  }

  bool build() {
    system = openX11WindowSystem();
    if (!system || !testkit::glAvailable()) return false;
    setWindowSystem(system);
    top = system->createWindow(0, 0, 640, 400, u"recording bench");
    system->showWindow(top, SHOW_NORMAL);
    previewWindow = system->createChildWindow(top, 0, 0, 480, 270);
    system->showWindow(previewWindow, SHOW_NORMAL);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    manager = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    manager->pictureFolder = MAREVIA_STAGE_DIR "/";
    if (manager->attachToWindow(previewWindow, 0) == 0) return false;
    globe::TmsOptions tms;
    tms.url = globetest::writeFreshPyramid("recording_bench_pyramid", 0, 3, 256, globetest::detailedTile);
    tms.tmsType = "google";
    tms.tileSize = 256;
    manager->mapNode->getMap()->addImageLayer(new globe::ImageLayer("base", tms));
    sceneManager = manager.get();
    mainLayout = MainLayout{};
    mainLayout.previewWidth = 480;
    mainLayout.previewHeight = 270;
    placePreviewAtLayout(0);

    setProjectDefaults();
    projectHeader.videoWidth = VIDEO_W;
    projectHeader.videoHeight = VIDEO_H;
    projectHeader.frameRate = 25;
    projectHeader.fieldOrder = 0;
    projectHeader.pixelAspect = 0;
    projectHeader.timeMode = 0;
    projectHeader.frameCount = FRAMES;
    route = MRV::createItinerary(manager.get());
    routeObjects[0] = route;
    projectHeader.routeEnabled[0] = 1;
    manager->stopClock();
    return true;
  }

  // The editor's view before each recording, every tile in.
  void startView() {
    manager->flyToViewpoint(47, 8, 4.0e6, 0, -60, 0);
    for (int n = 0, idle = 0; n < 4000 && idle < 4; ++n) {
      manager->renderFrame(nullptr, 0, 0, 0, 0, false);
      idle = manager->databasePager->getRequestsInProgress() ? 0 : idle + 1;
      if (!idle) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

// The animation: the camera comes down and moves east field by field.
void moveCamera(int field, int) {
  if (sceneManager) sceneManager->flyToViewpoint(47, 8 + field * 0.4, 1.5e6 - field * 5.0e4, 0, -60, 0);
}

struct Hashes {
  std::vector<std::uint64_t> frames;
};
FrameWriter hashingWriter(Hashes& hashes) {
  FrameWriter w;
  w.context = &hashes;
  w.writeFrame = [](void* c, const RecordedFrame& frame) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t n = std::size_t(frame.width) * frame.height * 3;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ frame.pixels[i]) * 1099511628211ull;
    static_cast<Hashes*>(c)->frames.push_back(h);
    return 0;
  };
  return w;
}

std::vector<std::uint64_t> firstDefaultFrames;

void RecordFrames(benchmark::State& state) {
  evaluateExportField = moveCamera;
  recordingTries = TryPolicy{};
  recordingTries.stopWhenTilesIdle = state.range(0) == 1;
  RecordingPhaseTimes sum;
  int same = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // Every run on a scene of its own, so that no run finds the tiles an
    // earlier one loaded.
    auto s = std::make_unique<Scene>();
    if (!s->build()) {
      state.SkipWithError("no GL display");
      break;
    }
    s->startView();
    Hashes hashes;
    state.ResumeTiming();
    recordFrames(hashingWriter(hashes));
    state.PauseTiming();
    if (state.range(0) == 0 && firstDefaultFrames.empty()) firstDefaultFrames = hashes.frames;
    same = same && hashes.frames == firstDefaultFrames;
    const RecordingPhaseTimes& t = lastRecordingTimes;
    for (auto [to, from] : {std::pair{&sum.setUp, t.setUp}, {&sum.evaluate, t.evaluate}, {&sum.pauses, t.pauses},
                            {&sum.tries, t.tries}, {&sum.capture, t.capture}, {&sum.merge, t.merge},
                            {&sum.write, t.write}, {&sum.progress, t.progress}, {&sum.finish, t.finish},
                            {&sum.total, t.total}})
      *to += from;
    sum.renders += t.renders;
    sum.pictures += t.pictures;
    s.reset();
    state.ResumeTiming();
  }
  const double runs = double(state.iterations());
  for (auto [name, value] : {std::pair{"setUp_s", sum.setUp}, {"evaluate_s", sum.evaluate}, {"pauses_s", sum.pauses},
                             {"tries_s", sum.tries}, {"capture_s", sum.capture}, {"merge_s", sum.merge},
                             {"write_s", sum.write}, {"progress_s", sum.progress}, {"finish_s", sum.finish},
                             {"total_s", sum.total}})
    state.counters[name] = value / runs;
  state.counters["renders"] = double(sum.renders) / runs;
  state.counters["pictures"] = double(sum.pictures) / runs;
  state.counters["sameFrames"] = same;
  evaluateExportField = evaluateAllItineraries;
  recordingTries = TryPolicy{};
}
BENCHMARK(RecordFrames)->Arg(0)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
