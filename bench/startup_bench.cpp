// How long the program takes from its start to its first picture: the time
// from starting the staged marevia to its window being mapped and to its
// first glXSwapBuffers (stamped by a preloaded shim), on fresh user folders,
// beside the scene graph's own osgviewer showing a 128 x 64 sphere in a
// 720 x 576 window. Run under tools/with-xvfb; each repetition starts the
// program anew (the medians are the figures).
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osgDB/WriteFile>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long nowNanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// A sphere of 128 segments round and 64 from pole to pole, as a scene file.
std::string writeSphere(const fs::path& folder) {
  constexpr int ROUND = 128, UP = 64;
  osg::ref_ptr<osg::Geometry> sphere = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> points = new osg::Vec3Array;
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array;
  for (int j = 0; j <= UP; ++j)
    for (int i = 0; i <= ROUND; ++i) {
      const double theta = M_PI * j / UP, phi = 2 * M_PI * i / ROUND;
      const osg::Vec3 n(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
      points->push_back(n);
      normals->push_back(n);
    }
  osg::ref_ptr<osg::DrawElementsUInt> triangles = new osg::DrawElementsUInt(GL_TRIANGLES);
  for (int j = 0; j < UP; ++j)
    for (int i = 0; i < ROUND; ++i) {
      const unsigned a = j * (ROUND + 1) + i, b = a + ROUND + 1;
      for (unsigned index : {a, b, a + 1, a + 1, b, b + 1}) triangles->push_back(index);
    }
  sphere->setVertexArray(points.get());
  sphere->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  sphere->addPrimitiveSet(triangles.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(sphere.get());
  const std::string path = (folder / "sphere.osgt").string();
  osgDB::writeNodeFile(*geode, path);
  return path;
}

struct Timings {
  double mapped = -1, firstSwap = -1;  // seconds from the start
};

// Starts argv with the shim preloaded and the extra environment, and waits
// for its first window to be mapped and its first swap; then ends it.
Timings timeStart(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnvironment,
                  const fs::path& stamp) {
  Timings t;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return t;
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);
  fs::remove(stamp);

  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  environment.push_back(std::string("LD_PRELOAD=") + SWAP_STAMP_LIBRARY);
  environment.push_back("MAREVIA_SWAP_STAMP=" + stamp.string());
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  std::vector<char*> envp, args;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> argvCopy = argv;
  for (std::string& a : argvCopy) args.push_back(a.data());
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const long long start = nowNanoseconds();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    XCloseDisplay(display);
    return t;
  }
  posix_spawn_file_actions_destroy(&actions);

  const long long deadline = start + 60LL * 1000000000LL;
  while (nowNanoseconds() < deadline && (t.mapped < 0 || t.firstSwap < 0)) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && t.mapped < 0) t.mapped = (nowNanoseconds() - start) * 1e-9;
    }
    if (t.firstSwap < 0) {
      std::ifstream in(stamp);
      long long stamped = 0;
      if (in >> stamped) t.firstSwap = (stamped - start) * 1e-9;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return t;
}

void report(benchmark::State& state, const Timings& t) {
  if (t.firstSwap < 0 || t.mapped < 0) {
    state.SkipWithError("no window or no frame within 60 s");
    return;
  }
  state.SetIterationTime(t.firstSwap);
  state.counters["mapped_s"] = t.mapped;
  state.counters["first_swap_s"] = t.firstSwap;
}

fs::path scratch(const char* name) {
  const fs::path folder = fs::temp_directory_path() / (std::string("mrv-bench-startup-") + name);
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void MareviaToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // A new user every time: no preferences, no backup.
    const fs::path folder = scratch("marevia");
    for (const char* sub : {"config", "data", "home"}) fs::create_directories(folder / sub);
    const std::vector<std::string> environment = {"XDG_CONFIG_HOME=" + (folder / "config").string(),
                                                  "XDG_DATA_HOME=" + (folder / "data").string(),
                                                  "HOME=" + (folder / "home").string()};
    report(state, timeStart({std::string(MAREVIA_STAGE_DIR) + "/marevia"}, environment, folder / "stamp"));
    fs::remove_all(folder);
  }
}
BENCHMARK(MareviaToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

void OsgviewerToFirstFrame(benchmark::State& state) {
  const fs::path folder = scratch("osgviewer");
  const std::string sphere = writeSphere(folder);
  for (auto _ : state)
    report(state, timeStart({"/usr/bin/osgviewer", "--window", "0", "0", "720", "576", sphere}, {}, folder / "stamp"));
  fs::remove_all(folder);
}
BENCHMARK(OsgviewerToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7);

}  // namespace

BENCHMARK_MAIN();
