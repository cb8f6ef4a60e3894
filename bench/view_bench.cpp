// Frames a second of the globe view's renderFrame with the capture into a
// BGR buffer, as the recorders call it, with the software renderer: the
// default scene (the globe with bench_globe's base layer, sky, sun and
// flares, stars and moon, one route with its markers and line, ten pictures
// on the globe in view and the safe-area mask, seen from a new project's
// editor view). The third argument is the multisample mode of the context:
// 0 as bench_globe's window has it (its WholeGlobeFrame at the same size is
// the measure the scene is read against), 2 as the program asks for it.
// Run under tools/with-xvfb.
#include <benchmark/benchmark.h>

#include <osgDB/DatabasePager>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "globe/testkit/pyramid.h"
#include "platform/testkit/offscreen_gl.h"
#include "platform/window_system.h"
#include "scene/itinerary.h"
#include "scene/object_factories.h"
#include "scene/route_style.h"
#include "view/scene_manager.h"
#include "view/scene_manager_hosts.h"

namespace {

struct Scene {
  WindowSystem* system = nullptr;
  WindowHandle top = NO_WINDOW;
  std::unique_ptr<MRV::SceneManager> manager;
  std::vector<unsigned char> white = std::vector<unsigned char>(2 * 2 * 4, 255);

  ~Scene() {
    if (manager) {
      MRV::SceneManagerHosts hosts(*manager, 1);
      MRV::removeSafeAreaOverlay(hosts);
    }
    manager.reset();
    if (system && top != NO_WINDOW) system->destroyWindow(top);
  }

  bool build(int width, int height, int multisampleMode) {
    system = openX11WindowSystem();
    if (!system || !testkit::glAvailable()) return false;
    setWindowSystem(system);
    top = system->createWindow(0, 0, width, height, u"view bench");
    system->showWindow(top, SHOW_NORMAL);
    const WindowHandle child = system->createChildWindow(top, 0, 0, width, height);
    MRV::setDataFolder(u"" MAREVIA_DATA_ROOT "/");
    MRV::setStyleDataFolder(MAREVIA_DATA_ROOT);
    manager = std::make_unique<MRV::SceneManager>(globe::MapNodeOptions(), nullptr);
    // The staged program folder holds the sun's and the flares' pictures.
    manager->pictureFolder = MAREVIA_STAGE_DIR "/";
    const int rendererClass = manager->attachToWindow(child, multisampleMode);
    if (rendererClass == 0) return false;

    globe::TmsOptions tms;
    tms.url = globetest::writeFreshPyramid("view_bench_pyramid", 0, 2, 512, globetest::detailedTile);
    tms.tmsType = "google";
    tms.tileSize = 512;
    manager->mapNode->getMap()->addImageLayer(new globe::ImageLayer("base", tms));

    // A route over central Europe and ten pictures beside it.
    MRV::Itinerary* route = MRV::createItinerary(manager.get());
    if (!route) return false;
    for (int i = 0; i <= 4; ++i) route->addControlPoint(45.0 + i, 5.0 + 2.5 * i, i == 0 ? 1 : (i == 4 ? 4 : 2), 0);
    for (int i = 0; i <= 200; ++i) route->addSample(45.0 + i * 0.02, 5.0 + i * 0.05, 0.9f, 0.2f, 0.1f, 1.0f);
    manager->addSceneObject(route);
    for (int i = 0; i < 10; ++i) {
      MRV::Image* picture = createImage(manager.get(), u"");
      if (!picture) return false;
      picture->setPixels(white.data(), 2, 2, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE);
      picture->setLatitude(44.0 + (i % 5) * 1.2);
      picture->setLongitude(3.0 + (i / 5) * 9.0 + (i % 5));
      picture->setScale(20000);
      manager->addSceneObject(picture);
    }
    // The safe-area mask, as the realtime preview shows it.
    MRV::SceneManagerHosts hosts(*manager, rendererClass);
    MRV::OverlayContext overlays;
    overlays.showSafeArea = 1;
    overlays.safeAreaMargin = 10;
    overlays.realtimePlayback = true;
    overlays.viewWidth = width;
    overlays.viewHeight = height;
    MRV::updateSafeAreaOverlay(overlays, hosts);
    // A new project's editor view.
    manager->flyToViewpoint(50, 10, 1.0e7, 0, 0, 0);
    // Every tile in before measuring.
    for (int n = 0, idle = 0; n < 4000 && idle < 4; ++n) {
      manager->renderFrame(nullptr, 0, 0, 0, 0, false);
      if (manager->databasePager->getRequestsInProgress()) {
        idle = 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      } else {
        ++idle;
      }
    }
    return true;
  }
};

void RenderFrameWithCapture(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  Scene scene;
  if (!scene.build(width, height, int(state.range(2)))) {
    state.SkipWithError("no GL display");
    return;
  }
  std::vector<unsigned char> buffer(std::size_t(width) * height * 3);
  int failed = 0;
  for (auto _ : state) {
    if (scene.manager->renderFrame(buffer.data(), width, height, 0, 0, false) != 1) ++failed;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  if (failed) state.SkipWithError("a capture failed");
}
BENCHMARK(RenderFrameWithCapture)
    ->Args({720, 576, 0})
    ->Args({1920, 1080, 0})
    ->Args({720, 576, 2})
    ->Args({1920, 1080, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
