// The movie writers' cost of one recorded frame at 720 x 576: the frame's
// conversion from BGR24, its encoding and its write, from testsrc2 frames.
// Each iteration is a whole movie (set-up, the frames, the frames the encoder
// held back, the trailer, the rename), reported per frame as frame_ms; the
// conversion alone is measured apart.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "export/ffmpeg_aspect.h"
#include "export/quicktime_codecs.h"
#include "export/quicktime_writer.h"
#include "export/testkit/dv_testkit.h"
#include "export/testkit/movie_testkit.h"
#include "export/wmv_profile.h"
#include "export/wmv_writer.h"

extern "C" {
#include <libswscale/swscale.h>
#include <libavutil/imgutils.h>
}

namespace {

constexpr int WIDTH = 720;
constexpr int HEIGHT = 576;
constexpr int STRIDE = WIDTH * 3;
constexpr int FRAMES = 50;
constexpr int CINEPAK_FRAMES = 3;  // libavcodec's Cinepak takes most of a second a frame

const movietest::Frames& sourceFrames() {
  static const movietest::Frames frames = movietest::sourceFrames("testsrc2", WIDTH, HEIGHT, FRAMES);
  return frames;
}

const std::string& folder() {
  static const dvtest::TempDir dir;
  return dir.path();
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void reportPerFrame(benchmark::State& state, double seconds, int64_t frames) {
  state.counters["frame_ms"] = frames ? 1000.0 * seconds / double(frames) : 0;
  state.SetItemsProcessed(frames);
}

void BM_WindowsMedia(benchmark::State& state) {
  const movietest::Frames& frames = sourceFrames();
  if (frames.count() < FRAMES) return state.SkipWithError("no source frames");
  const int quality = static_cast<int>(state.range(0));
  const std::string path = folder() + "/bench.wmv";
  double seconds = 0;
  int64_t written = 0;
  for (auto _ : state) {
    const double start = now();
    WmvWriter* w = wmvWriterCreate(25, makeWmvProfile(quality, 25, WIDTH, HEIGHT), pixelAspectFraction(1), path);
    for (int i = 0; w && i < FRAMES; ++i)
      if (wmvAppendData(w, WIDTH, HEIGHT, frames.frame(i), 24, STRIDE) != 0) return state.SkipWithError("append");
    if (!w || wmvWriterDestroy(w) != 0) return state.SkipWithError("writer");
    seconds += now() - start;
    written += FRAMES;
  }
  reportPerFrame(state, seconds, written);
}

void BM_QuickTime(benchmark::State& state) {
  const movietest::Frames& frames = sourceFrames();
  if (frames.count() < FRAMES) return state.SkipWithError("no source frames");
  const int codec = static_cast<int>(state.range(0));
  const int quality = static_cast<int>(state.range(1));
  const int count = codec == QUICKTIME_CINEPAK ? CINEPAK_FRAMES : FRAMES;
  const std::string path = folder() + "/bench.mov";
  QuickTimeFrameFormat format;
  format.width = WIDTH;
  format.height = HEIGHT;
  format.frameRate = 25;
  format.pixelAspect = 1;
  double seconds = 0;
  int64_t written = 0;
  for (auto _ : state) {
    const double start = now();
    QuickTimeWriter w;
    quickTimeWriterInit(&w);
    if (quickTimeCreate(codec, &w, format, quality, path) != 0) return state.SkipWithError("create");
    for (int i = 0; i < count; ++i)
      if (quickTimeAppend(&w, frames.frame(i), STRIDE) != 0) return state.SkipWithError("append");
    if (quickTimeFinish(&w) != 0) return state.SkipWithError("finish");
    seconds += now() - start;
    written += count;
  }
  reportPerFrame(state, seconds, written);
}

// The conversion the writers do before encoding: BGR24 into 4:2:0 (WMV,
// MPEG-4, H.264, JPEG) and into RGB24 (Cinepak, PNG, JPEG 2000).
void BM_Conversion(benchmark::State& state) {
  const movietest::Frames& frames = sourceFrames();
  if (frames.count() < 1) return state.SkipWithError("no source frames");
  const AVPixelFormat target = state.range(0) ? AV_PIX_FMT_RGB24 : AV_PIX_FMT_YUV420P;
  SwsContext* scaler = sws_getContext(WIDTH, HEIGHT, AV_PIX_FMT_BGR24, WIDTH, HEIGHT, target,
                                      SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  uint8_t* planes[4] = {};
  int strides[4] = {};
  if (!scaler || av_image_alloc(planes, strides, WIDTH, HEIGHT, target, 32) < 0) {
    sws_freeContext(scaler);
    return state.SkipWithError("converter");
  }
  int i = 0;
  for (auto _ : state) {
    const uint8_t* const rows[1] = {frames.frame(i++ % frames.count())};
    const int rowStride[1] = {STRIDE};
    benchmark::DoNotOptimize(sws_scale(scaler, rows, rowStride, 0, HEIGHT, planes, strides));
  }
  av_freep(&planes[0]);
  sws_freeContext(scaler);
}

void qualities(benchmark::internal::Benchmark* b) {
  b->ArgNames({"wmvQuality"});
  for (int q = 0; q < WMV_QUALITY_COUNT; ++q) b->Arg(q);
}

// Each codec at the default quality ("Good"), and at the extremes.
void codecs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"codec", "quality"});
  for (int c = 0; c < QUICKTIME_CODEC_COUNT; ++c)
    for (int q : {0, 3, 5}) b->Args({c, q});
}

}  // namespace

BENCHMARK(BM_Conversion)->ArgName("rgb")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowsMedia)->Apply(qualities)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickTime)->Apply(codecs)->Iterations(2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
