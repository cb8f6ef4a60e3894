// Importing a GPX track of 1,000,000 points (latitude, longitude, elevation,
// time), each run in a child process of its own so that its peak memory is
// its own: importGpsFile, and beside it gpsbabel reading the same file
// (-i gpx -f FILE -o unicsv -F /dev/null). Goals: no slower than gpsbabel,
// at most 300 MB.
//
// The child is this program again: bench_gps --import-child FILE.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine_hooks.h"
#include "engine/point_editing.h"
#include "maps/gps_import.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

extern char** environ;

namespace {

constexpr int kPoints = 1000000;
constexpr const char* kChildFlag = "--import-child";

// The track, written once a run into a temporary folder (about 130 MB, laid
// out as gpsbabel writes GPX 1.1).
const std::string& trackFile() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/mrv-gps-bench-XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    static const std::string removeAtExit = folder;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removeAtExit, ignored);
    });
    const std::string file = folder + "/track.gpx";
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) std::abort();
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "  <trk>\n    <name>bench</name>\n    <trkseg>\n",
               out);
    double latitude = 47.0, longitude = 8.0;
    std::uint32_t seed = 2024;
    for (int i = 0; i < kPoints; ++i) {
      seed = seed * 1664525u + 1013904223u;
      latitude += double(seed >> 20) / 4096.0 * 1e-4 - 0.5e-4;
      longitude += double(seed & 0xFFF) / 4096.0 * 1e-4;
      const int second = i % 86400;
      std::fprintf(out,
                   "      <trkpt lat=\"%.9f\" lon=\"%.9f\">\n        <ele>%.3f</ele>\n"
                   "        <time>2009-03-%02dT%02d:%02d:%02dZ</time>\n      </trkpt>\n",
                   latitude, longitude, 400.0 + (seed >> 24), 1 + i / 86400, second / 3600, second / 60 % 60,
                   second % 60);
    }
    std::fputs("    </trkseg>\n  </trk>\n</gpx>\n", out);
    if (std::fclose(out) != 0) std::abort();
    return file;
  }();
  return path;
}

struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Starts argv, waits for it and takes its peak resident size.
ChildRun runChild(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage = {};
  if (::wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakMegabytes = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
  run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

void reportRuns(benchmark::State& state, const std::vector<std::string>& args) {
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = runChild(args);
    if (!run.succeeded) {
      state.SkipWithError(("failed: " + args[0]).c_str());
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
  state.counters["points"] = kPoints;
}

void BM_ImportGpx1M(benchmark::State& state) {
  reportRuns(state, {"/proc/self/exe", kChildFlag, trackFile()});
}
BENCHMARK(BM_ImportGpx1M)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GpsbabelGpx1M(benchmark::State& state) {
  reportRuns(state, {"gpsbabel", "-i", "gpx", "-f", trackFile(), "-o", "unicsv", "-F", "/dev/null"});
}
BENCHMARK(BM_GpsbabelGpx1M)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The child: one import, exit status 0 when every point came in.
int importChild(const char* path) {
  u16copy(sharedDialogPath, sharedDialogPathCapacity, utf8ToUtf16(path).c_str());
  const int result = importGpsFile();
  const bool whole = result == 0 && gpsTrackPointCount == kPoints;
  alignedFree(gpsTrackPoints);
  return whole ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], kChildFlag) == 0) return importChild(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
