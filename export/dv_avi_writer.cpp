// The AVI writer of the DV library, on the program's own RIFF writer.
#include <cstring>
#include <new>

#include "export/dv_encoder.h"
#include "export/dv_lib_writer.h"
#include "export/riff_avi_writer.h"
#include "export/riff_formats.h"
#include "platform/utf16.h"

namespace {

constexpr int AUDIO_RATE = 48000;
constexpr int AUDIO_CHANNELS = 2;
constexpr int AUDIO_BLOCK_BYTES = 4;  // one 16-bit stereo sample
constexpr int MAX_FRAME_SAMPLES = 2002;  // 48 kHz over one 525/60 frame, rounded up
// Frames per second as rate over scale; 30000/1001 keeps the 525/60 rate exact where a decimal
// would drift.
constexpr AviRate RATE_625{25, 1};
constexpr AviRate RATE_525{30000, 1001};

// Has to cover the largest count dvSamplesOfFrame returns, 1,920 samples for 625/50 and 1,602 for
// 525/60, since AVIWriterWrite reads that many from it.
const std::uint8_t silence[MAX_FRAME_SAMPLES * AUDIO_BLOCK_BYTES] = {};

}  // namespace

// State of one open file. The frames count numbers the next frame and so sets its audio length;
// audioStream stays -1 for type 1, which gets no separate audio stream.
struct DvAviWriter {
  AviWriter* avi = nullptr;
  bool type2 = false;
  bool pal = true;
  std::size_t frameBytes = 0;
  std::int64_t frames = 0;
  int audioStream = -1;
  bool abandoned = false;
};

DvLibCalls dvLib;

int DVLibInit() { return 0; }
int DVLibExit() { return 0; }

// Takes the difference of two running totals, so rounding never accumulates. At 525/60 the totals
// 1601, 3203, 4804, 6406, 8008 give 1601, 1602, 1601, 1602, 1602: exactly 8,008 samples in five
// frames. At 625/50 it is 1,920 each time.
int dvSamplesOfFrame(std::int64_t n, bool pal) {
  const AviRate r = pal ? RATE_625 : RATE_525;
  const auto upTo = [&](std::int64_t frames) {
    return frames * AUDIO_RATE * static_cast<std::int64_t>(r.scale) / r.rate;
  };
  return n < 0 ? 0 : static_cast<int>(upTo(n + 1) - upTo(n));
}

// The frame size alone selects 625/50 or 525/60. *out is set only once the file has begun, so
// after a failure it is null and there is nothing for the caller to delete.
int AVIWriterCreate(DvAviWriter** out, const char16_t* path, int type2, int reserved,
                    int frameBytes) {
  if (!out) return -1;
  *out = nullptr;
  if (!path || reserved != 0) return -1;
  if (frameBytes != static_cast<int>(DV_FRAME_BYTES_625) &&
      frameBytes != static_cast<int>(DV_FRAME_BYTES_525))
    return -1;
  const bool pal = frameBytes == static_cast<int>(DV_FRAME_BYTES_625);
  const AviRate rate = pal ? RATE_625 : RATE_525;
  const int lines = pal ? DV_LINES_625 : DV_LINES_525;

  RiffSink sink;
  if (riffSinkOpener(utf16ToUtf8(path), &sink) != 0) return -1;
  AviWriter* avi = aviWriterCreate(sink, aviRiffLimit);
  DvAviWriter* w = avi ? new (std::nothrow) DvAviWriter : nullptr;
  // Null either because the AVI writer could not be made or because this allocation failed; one
  // branch handles both.
  if (!w) {
    aviWriterDiscard(avi);
    return -1;
  }
  w->avi = avi;
  w->type2 = type2 != 0;
  w->pal = pal;
  w->frameBytes = static_cast<std::size_t>(frameBytes);

  AviStreamInfo video;
  video.handler = fourcc("dvsd");
  video.rate = rate;
  video.width = DV_WIDTH;
  video.height = static_cast<std::uint16_t>(lines);
  std::uint8_t bitmap[BITMAP_INFO_HEADER_BYTES];
  std::uint8_t dvInfo[DV_INFO_BYTES];
  bool ok;
  if (w->type2) {
    video.type = fourcc("vids");
    bitmapInfoHeader(bitmap, DV_WIDTH, lines, 24, fourcc("dvsd"), static_cast<std::uint32_t>(frameBytes));
    video.format = bitmap;
    video.formatBytes = sizeof bitmap;
    std::uint8_t wave[WAVE_FORMAT_BYTES];
    pcmWaveFormat(wave, AUDIO_CHANNELS, AUDIO_RATE);
    AviStreamInfo audio;
    audio.type = fourcc("auds");
    audio.rate = {AUDIO_RATE, 1};
    audio.sampleSize = AUDIO_BLOCK_BYTES;
    std::memcpy(audio.chunkKind, "wb", 3);
    audio.format = wave;
    audio.formatBytes = sizeof wave;
    ok = aviWriterAddStream(avi, video) == 0;
    w->audioStream = ok ? aviWriterAddStream(avi, audio) : -1;
    // AVIWriterWrite addresses video as stream 0, so video is added first and audio has to come
    // out as stream 1.
    ok = ok && w->audioStream == 1;
  } else {
    // The DV packs are taken from the first frame.
    video.type = fourcc("iavs");
    // These bytes hold the format's place at its full length until AVIWriterWrite replaces them,
    // before the first frame is stored.
    std::memset(dvInfo, 0xFF, sizeof dvInfo);
    video.format = dvInfo;
    video.formatBytes = sizeof dvInfo;
    ok = aviWriterAddStream(avi, video) == 0;
  }
  if (!ok || aviWriterBegin(avi, rate, DV_WIDTH, lines) != 0) {
    aviWriterDiscard(avi);
    delete w;
    return -1;
  }
  *out = w;
  return 0;
}

// Writes one frame, which must hold frameBytes bytes, and for type 2 the matching silence after
// it.
int AVIWriterWrite(DvAviWriter* w, const std::uint8_t* frame) {
  if (!w || !frame) return -1;
  if (!w->type2 && w->frames == 0) {
    std::uint8_t dvInfo[DV_INFO_BYTES];
    dvInfoOfFrame(dvInfo, frame, w->pal);
    if (aviWriterReplaceFormat(w->avi, 0, dvInfo, sizeof dvInfo) != 0) return -1;
  }
  if (aviWriterWrite(w->avi, 0, frame, w->frameBytes, true) != 0) return -1;
  // Counted only after the video write succeeds, so a failed frame keeps its number; a failure of
  // the audio write below comes after the count has moved on.
  const std::int64_t n = w->frames++;
  if (!w->type2) return 0;
  const int samples = dvSamplesOfFrame(n, w->pal);
  return aviWriterWrite(w->avi, w->audioStream, silence,
                        static_cast<std::size_t>(samples) * AUDIO_BLOCK_BYTES, true);
}

// Only sets a mark; AVIWriterDelete acts on it and must still be called.
int AVIWriterAbandon(DvAviWriter* w) {
  if (!w) return -1;
  w->abandoned = true;
  return 0;
}

// Finishes the file, or discards it if it was abandoned. The handle is freed even when closing
// fails, so the return value is the only report of that failure.
int AVIWriterDelete(DvAviWriter* w) {
  if (!w) return -1;
  int result = 0;
  if (w->abandoned)
    aviWriterDiscard(w->avi);
  else
    result = aviWriterClose(w->avi);
  delete w;
  return result;
}
