// Encodes the same Y'CbCr frames with our DV encoder and with FFmpeg's, one
// thread each, and reports the time per frame and the PSNR of the frames as
// FFmpeg decodes them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "export/colour_conversion.h"
#include "export/dv_encoder.h"
#include "export/testkit/dv_testkit.h"

namespace {

constexpr int FRAMES = 100;

struct Sequence {
  const char* name;
  const char* filters;  // "%s" is the size
};

const Sequence SEQUENCES[] = {
    {"testsrc2", "testsrc2=size=%s:rate=25"},
    {"mandelbrot", "mandelbrot=size=%s:rate=25"},
    {"smptebars", "smptebars=size=%s:rate=25"},
    {"noise", "testsrc2=size=%s:rate=25,noise=alls=24:allf=t"},
};

// Makes a sequence once and keeps it for the whole run, so both encoders get the same frames and
// the filters' time stays out of the timed loops. The returned reference stays valid while other
// sequences are added, since std::map does not move its entries. A source that ends early gives
// fewer than FRAMES.
const std::vector<dvtest::Planes>& framesOf(int seq, int lines) {
  static std::map<std::pair<int, int>, std::vector<dvtest::Planes>> cache;
  auto& frames = cache[{seq, lines}];
  if (frames.empty()) {
    char filters[200];
    std::snprintf(filters, sizeof filters, SEQUENCES[seq].filters,
                  lines == 576 ? "720x576" : "720x480");
    dvtest::FilterSource src(filters, lines);
    dvtest::Planes p;
    while (static_cast<int>(frames.size()) < FRAMES && src.next(p)) frames.push_back(p);
  }
  return frames;
}

struct Quality {
  double y = 0, cr = 0, cb = 0;
};

// PSNR over all frames (from the summed squared error).
struct PsnrSum {
  double y = 0, cr = 0, cb = 0;
  // The two chroma planes are the same size, so one sample count serves both.
  std::size_t ny = 0, nc = 0;
  static double sse(const uint8_t* a, const uint8_t* b, std::size_t n) {
    double s = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double d = double(a[i]) - b[i];
      s += d * d;
    }
    return s;
  }
  void add(const dvtest::Planes& in, const dvtest::Planes& out) {
    y += sse(in.y(), out.y(), in.ySize());
    cr += sse(in.cr(), out.cr(), in.chromaSize());
    cb += sse(in.cb(), out.cb(), in.chromaSize());
    ny += in.ySize();
    nc += in.chromaSize();
  }
  static double db(double s, std::size_t n) {
    // Equal planes have no error and would divide by zero, so they read 99 dB. A mean squared
    // error of 1 gives 10 x log10(65025), about 48.1 dB.
    return s == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 * n / s);
  }
  Quality result() const { return {db(y, ny), db(cr, nc), db(cb, nc)}; }
};

void report(benchmark::State& state, const Quality& q, std::size_t frames) {
  state.counters["psnr_y"] = q.y;
  state.counters["psnr_cr"] = q.cr;
  state.counters["psnr_cb"] = q.cb;
  // Each iteration encodes one frame, so items per second are frames per second.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  (void)frames;
}

// The encoder takes its input from the global dvPlanes and leaves the result in dvFrameBuffer, so
// each frame is copied in before the call and that copy is part of the measured time. Quality
// comes from a second, untimed pass that encodes each frame once and decodes it with FFmpeg.
void BM_Marevia(benchmark::State& state) {
  const int seq = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  const auto& frames = framesOf(seq, lines);
  DvEncoder* enc = createDvEncoder(720, lines);
  if (!enc || frames.empty()) {
    state.SkipWithError("no encoder or frames");
    destroyDvEncoder(enc);
    return;
  }
  std::size_t i = 0;
  for (auto _ : state) {
    // The library chooses the number of iterations, so the index wraps round the kept frames. It
    // has already moved on when the encoder is called, which therefore gets 1 with the first
    // frame.
    const dvtest::Planes& p = frames[i++ % frames.size()];
    std::memcpy(dvPlanes, p.data.data(), p.data.size());
    encodeDvFrame(enc, static_cast<int>(i), false);
    benchmark::DoNotOptimize(dvFrameBuffer[100]);
  }
  PsnrSum sum;
  for (const dvtest::Planes& p : frames) {
    std::memcpy(dvPlanes, p.data.data(), p.data.size());
    encodeDvFrame(enc, 0, false);
    dvtest::Planes out;
    // A frame that does not decode is left out of both the error and the sample counts.
    if (dvtest::decodeWithFfmpeg(dvFrameBuffer, dvFrameBytes(enc), out)) sum.add(p, out);
  }
  destroyDvEncoder(enc);
  report(state, sum.result(), frames.size());
}

// Follows the same course as BM_Marevia, a timed loop over the wrapped frames and then one untimed
// pass for quality, but hands the planes straight to the encoder. The output vector is kept across
// calls.
void BM_Ffmpeg(benchmark::State& state) {
  const int seq = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  const auto& frames = framesOf(seq, lines);
  dvtest::FfmpegDvEncoder enc(lines);
  if (!enc.ok() || frames.empty()) {
    state.SkipWithError("no encoder or frames");
    return;
  }
  std::vector<uint8_t> frame;
  std::size_t i = 0;
  for (auto _ : state) {
    enc.encode(frames[i++ % frames.size()], frame);
    benchmark::DoNotOptimize(frame.data());
  }
  PsnrSum sum;
  for (const dvtest::Planes& p : frames) {
    dvtest::Planes out;
    if (enc.encode(p, frame) && dvtest::decodeWithFfmpeg(frame.data(), frame.size(), out))
      sum.add(p, out);
  }
  report(state, sum.result(), frames.size());
}

// Pairs each sequence with both line counts, eight runs for an encoder. The first argument is the
// index into SEQUENCES, the second the number of lines.
void sequenceArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"seq", "lines"});
  for (int s = 0; s < static_cast<int>(std::size(SEQUENCES)); ++s)
    for (int lines : {576, 480}) b->Args({s, lines});
}

}  // namespace

// The recorders' RGB24 to Y'CbCr conversion of one rendered frame.
void BM_RgbToPlanes(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::vector<uint8_t> rgb(720 * lines * 3);
  // A fixed pattern, the same in each run. 2160 is one row of 720 x 3 bytes, so the second term
  // shifts the pattern by one more on each row: byte 0 is 0, and byte 2160 is 15121 modulo 256,
  // which is 17.
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7 + i / 2160);
  for (auto _ : state) {
    // DV stores chroma as 4:2:0 with 576 lines and as 4:1:1 with 480, so each size has its own
    // conversion.
    if (lines == 576)
      rgbToYcbcr420(rgb.data(), 720, lines);
    else
      rgbToYcbcr411(rgb.data(), 720, lines);
    benchmark::DoNotOptimize(dvPlanes[1000]);
  }
}

BENCHMARK(BM_RgbToPlanes)->ArgName("lines")->Arg(576)->Arg(480)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Marevia)->Apply(sequenceArgs)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Ffmpeg)->Apply(sequenceArgs)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
