// The audio encoder of the DV library: silence written into the audio
// blocks of DV frames by libdv.
#include <libdv/dv.h>

#include <cstring>
#include <new>

#include "export/dv_encoder.h"
#include "export/dv_lib_writer.h"

namespace {

constexpr int AUDIO_RATE = 48000;
constexpr int AUDIO_CHANNELS = 2;
// libdv reads this many samples of every channel, whatever the frame needs.
constexpr int LIBDV_CHANNEL_SAMPLES = DV_AUDIO_MAX_SAMPLES;

int16_t silentChannel[LIBDV_CHANNEL_SAMPLES] = {};

}  // namespace

struct DvAudioEncoder {
  dv_encoder_t* libdv = nullptr;
  std::size_t frameBytes = 0;
  bool pal = true;
  std::int64_t frames = 0;
};

int DVAudioEncoderCreate(DvAudioEncoder** out, int frameBytes, int samplesPerSecond) {
  if (!out) return -1;
  *out = nullptr;
  if (samplesPerSecond != AUDIO_RATE) return -1;
  if (frameBytes != static_cast<int>(DV_FRAME_BYTES_625) &&
      frameBytes != static_cast<int>(DV_FRAME_BYTES_525))
    return -1;
  DvAudioEncoder* e = new (std::nothrow) DvAudioEncoder;
  if (!e) return -1;
  e->libdv = dv_encoder_new(0, 0, 0);
  if (!e->libdv) {
    delete e;
    return -1;
  }
  e->frameBytes = static_cast<std::size_t>(frameBytes);
  e->pal = frameBytes == static_cast<int>(DV_FRAME_BYTES_625);
  *out = e;
  return 0;
}

int DVAudioEncodeSilence(DvAudioEncoder* e, const std::uint8_t* frame, std::uint8_t* out) {
  if (!e || !frame || !out) return -1;
  if (out != frame) std::memmove(out, frame, e->frameBytes);
  e->libdv->isPAL = e->pal;
  // libdv's count for 625/50 leaves out one sample in every 25th frame;
  // 48 kHz over 25 frames a second is 1,920 samples a frame, always.
  const int samples = dv_calculate_samples(e->libdv, AUDIO_RATE, static_cast<int>(e->frames % 30000));
  e->libdv->samples_this_frame = e->pal ? AUDIO_RATE / 25 : samples;
  int16_t* pcm[AUDIO_CHANNELS] = {silentChannel, silentChannel};
  const int result = dv_encode_full_audio(e->libdv, pcm, AUDIO_CHANNELS, AUDIO_RATE, out);
  e->frames += 1;
  return result == 0 ? 0 : -1;
}

int DVAudioEncoderDelete(DvAudioEncoder* e) {
  if (!e) return -1;
  dv_encoder_free(e->libdv);
  delete e;
  return 0;
}
