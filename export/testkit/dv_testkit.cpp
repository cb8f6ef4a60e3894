/*
 * Supplies test pictures, a reference DV encoder, two independent decoders, a quality measure and
 * a way to run programs. Pictures travel as Planes: FilterSource fills them from a filter graph,
 * FfmpegDvEncoder turns them into DV frames, and decodeWithFfmpeg turns such frames back into
 * Planes that psnr can compare. The two classes do not throw when FFmpeg refuses a set-up; their
 * ok() stays false and later calls return false.
 */
#include "export/testkit/dv_testkit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <libdv/dv.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
}

extern char** environ;

namespace dvtest {

namespace {

AVPixelFormat formatFor(int lines) { return lines == 576 ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_YUV411P; }

// Copies an FFmpeg frame (Y, U = Cb, V = Cr) into the encoder's plane order.
void copyFrame(const AVFrame* f, Planes& out) {
  // lines must be set first, because ySize and chromaSize are computed from it.
  out.lines = f->height;
  out.data.resize(out.ySize() + 2 * out.chromaSize());
  const int cw = out.lines == 576 ? 360 : 180;
  const int ch = out.lines == 576 ? 288 : 480;
  uint8_t* y = out.data.data();
  // Planes keeps Cr before Cb, while FFmpeg has Cb in data[1] and Cr in data[2], so the two change
  // places here.
  uint8_t* cr = y + out.ySize();
  uint8_t* cb = cr + out.chromaSize();
  // Copied row by row, since FFmpeg may pad its rows and linesize can be larger than 720.
  for (int r = 0; r < f->height; ++r) std::memcpy(y + r * 720, f->data[0] + r * f->linesize[0], 720);
  for (int r = 0; r < ch; ++r) {
    std::memcpy(cb + r * cw, f->data[1] + r * f->linesize[1], cw);
    std::memcpy(cr + r * cw, f->data[2] + r * f->linesize[2], cw);
  }
}

// The reverse of copyFrame, with the same change of chroma order. The frame's buffers must already
// exist at the size that in.lines calls for.
void fillFrame(const Planes& in, AVFrame* f) {
  const int cw = in.lines == 576 ? 360 : 180;
  const int ch = in.lines == 576 ? 288 : 480;
  for (int r = 0; r < in.lines; ++r) std::memcpy(f->data[0] + r * f->linesize[0], in.y() + r * 720, 720);
  for (int r = 0; r < ch; ++r) {
    std::memcpy(f->data[1] + r * f->linesize[1], in.cb() + r * cw, cw);
    std::memcpy(f->data[2] + r * f->linesize[2], in.cr() + r * cw, cw);
  }
}

}  // namespace

Planes makePlanes(int lines) {
  Planes p;
  p.lines = lines;
  // 128 is the neutral chroma value, so untouched planes make an even grey picture.
  p.data.assign(p.ySize() + 2 * p.chromaSize(), 128);
  return p;
}

// Owns the graph and the frame. The sink belongs to the graph and goes with it, so it is not freed
// by itself. The free calls accept null, which lets the constructor stop at any step.
struct FilterSource::Impl {
  AVFilterGraph* graph = nullptr;
  AVFilterContext* sink = nullptr;
  AVFrame* frame = nullptr;
  bool ok = false;
  ~Impl() {
    av_frame_free(&frame);
    avfilter_graph_free(&graph);
  }
};

FilterSource::FilterSource(const std::string& filters, int lines) : impl_(new Impl) {
  impl_->graph = avfilter_graph_alloc();
  impl_->frame = av_frame_alloc();
  const char* pix = lines == 576 ? "yuv420p" : "yuv411p";
  std::ostringstream desc;
  // Whatever the caller's chain produces is scaled and converted to the one size and pixel format
  // that copyFrame expects. The sink is part of the string, so parsing creates it.
  desc << filters << ",scale=720:" << lines << ",setsar=1,format=" << pix << "[out];"
       << "[out]buffersink";
  AVFilterInOut* in = nullptr;
  AVFilterInOut* out = nullptr;
  // The source is made with its size and rate chosen by the caller's string.
  if (avfilter_graph_parse2(impl_->graph, desc.str().c_str(), &in, &out) < 0) return;
  // The parser hands back lists of unconnected pads that the caller has to free.
  avfilter_inout_free(&in);
  avfilter_inout_free(&out);
  // The parser chose the sink's instance name, so it is found by its filter type.
  for (unsigned i = 0; i < impl_->graph->nb_filters; ++i)
    if (std::strcmp(impl_->graph->filters[i]->filter->name, "buffersink") == 0)
      impl_->sink = impl_->graph->filters[i];
  if (!impl_->sink || avfilter_graph_config(impl_->graph, nullptr) < 0) return;
  impl_->ok = true;
}

FilterSource::~FilterSource() = default;
bool FilterSource::ok() const { return impl_->ok; }

bool FilterSource::next(Planes& out) {
  if (!impl_->ok) return false;
  // Lets go of the previous picture before the frame receives a new one; copyFrame has already
  // copied its bytes.
  av_frame_unref(impl_->frame);
  if (av_buffersink_get_frame(impl_->sink, impl_->frame) < 0) return false;
  copyFrame(impl_->frame, out);
  return true;
}

bool decodeWithFfmpeg(const uint8_t* frame, std::size_t size, Planes& out) {
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
  if (!codec) return false;
  AVCodecContext* ctx = avcodec_alloc_context3(codec);
  // Frame threading would hold pictures back, and here one packet must give its picture at once.
  ctx->thread_count = 1;
  bool ok = avcodec_open2(ctx, codec, nullptr) == 0;
  AVPacket* pkt = av_packet_alloc();
  AVFrame* f = av_frame_alloc();
  // libavcodec may read a little past the packet's end and asks for zeroed padding there, so the
  // frame is decoded from a longer copy.
  std::vector<uint8_t> padded(size + AV_INPUT_BUFFER_PADDING_SIZE, 0);
  std::memcpy(padded.data(), frame, size);
  pkt->data = padded.data();
  pkt->size = static_cast<int>(size);
  // Each step runs only if the ones before it worked, and the clean-up below is reached either
  // way.
  ok = ok && avcodec_send_packet(ctx, pkt) == 0 && avcodec_receive_frame(ctx, f) == 0;
  ok = ok && f->width == 720 && (f->height == 576 || f->height == 480);
  if (ok) copyFrame(f, out);
  av_frame_free(&f);
  // The bytes belong to padded, so the packet drops its pointer before it is freed.
  pkt->data = nullptr;
  pkt->size = 0;
  av_packet_free(&pkt);
  avcodec_free_context(&ctx);
  return ok;
}

bool decodeLumaWithLibdv(const uint8_t* frame, std::size_t size, std::vector<uint8_t>& y) {
  dv_decoder_t* dec = dv_decoder_new(0, 0, 0);
  if (!dec) return false;
  dec->quality = DV_QUALITY_BEST;
  bool ok = dv_parse_header(dec, frame) >= 0;
  const int lines = dec->height;
  // A frame shorter than its header calls for is turned down before the full decode.
  ok = ok && dec->width == 720 && (lines == 576 || lines == 480) &&
       size >= static_cast<std::size_t>(dec->frame_size);
  if (ok) {
    std::vector<uint8_t> yuyv(720 * 2 * lines);
    uint8_t* pixels[3] = {yuyv.data(), nullptr, nullptr};
    int pitches[3] = {720 * 2, 0, 0};
    dv_decode_full_frame(dec, frame, e_dv_color_yuv, pixels, pitches);
    y.resize(720 * lines);
    // Packed YUYV has luminance in every even byte: pixel 3 is at byte 6.
    for (int i = 0; i < 720 * lines; ++i) y[i] = yuyv[2 * i];
  }
  dv_decoder_free(dec);
  return ok;
}

double psnr(const uint8_t* a, const uint8_t* b, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double d = static_cast<double>(a[i]) - b[i];
    sum += d * d;
  }
  if (sum == 0) return 99.0;
  return 10.0 * std::log10(255.0 * 255.0 * n / sum);
}

struct FfmpegDvEncoder::Impl {
  AVCodecContext* ctx = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* pkt = nullptr;
  int lines = 576;
  bool ok = false;
  ~Impl() {
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
  }
};

// ok is set last, so an early return leaves an object whose encode refuses to work and whose Impl
// frees what was made.
FfmpegDvEncoder::FfmpegDvEncoder(int lines) : impl_(new Impl) {
  impl_->lines = lines;
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_DVVIDEO);
  if (!codec) return;
  AVCodecContext* c = avcodec_alloc_context3(codec);
  impl_->ctx = c;
  c->width = 720;
  c->height = lines;
  c->pix_fmt = formatFor(lines);
  // 25 frames a second for 576 lines, 30000/1001 (about 29.97) otherwise.
  c->time_base = lines == 576 ? AVRational{1, 25} : AVRational{1001, 30000};
  c->thread_count = 1;
  if (avcodec_open2(c, codec, nullptr) < 0) return;
  impl_->frame = av_frame_alloc();
  impl_->frame->width = 720;
  impl_->frame->height = lines;
  impl_->frame->format = c->pix_fmt;
  if (av_frame_get_buffer(impl_->frame, 32) < 0) return;
  impl_->pkt = av_packet_alloc();
  impl_->ok = true;
}

FfmpegDvEncoder::~FfmpegDvEncoder() = default;
bool FfmpegDvEncoder::ok() const { return impl_->ok; }

bool FfmpegDvEncoder::encode(const Planes& in, std::vector<uint8_t>& frame) {
  // The encoder may still hold a reference to the last picture; this gives the frame its own
  // buffer before it is overwritten.
  if (!impl_->ok || av_frame_make_writable(impl_->frame) < 0) return false;
  fillFrame(in, impl_->frame);
  if (avcodec_send_frame(impl_->ctx, impl_->frame) < 0) return false;
  // Expects one packet for each picture sent; an encoder that asks for more input counts as a
  // failure.
  if (avcodec_receive_packet(impl_->ctx, impl_->pkt) < 0) return false;
  frame.assign(impl_->pkt->data, impl_->pkt->data + impl_->pkt->size);
  av_packet_unref(impl_->pkt);
  return true;
}

// Sends output to files instead of pipes, so a program that prints much to both streams cannot
// block on a full pipe.
int runCapture(const std::vector<std::string>& argv, std::string& out, std::string& err) {
  TempDir tmp;
  const std::string outPath = tmp.path() + "/out", errPath = tmp.path() + "/err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The program could not be started; out and err keep their old contents.
  if (rc != 0) return -1;
  int status = 0;
  // Waits before reading, so that both files are complete.
  waitpid(pid, &status, 0);
  std::ifstream o(outPath), e(errPath);
  std::stringstream so, se;
  so << o.rdbuf();
  se << e.rdbuf();
  out = so.str();
  err = se.str();
  // A program ended by a signal has no exit status and is reported as 128.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "mrv-dv-XXXXXX").string();
  // If no folder could be made, path_ stays empty and the destructor removes nothing.
  if (mkdtemp(tmpl.data())) path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports trouble without throwing, which a destructor must not do.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace dvtest
