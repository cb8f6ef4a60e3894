#include "export/quicktime_codecs.h"

#include <iterator>

#include "export/ffmpeg_video_file.h"

namespace {

// The codec qualities of the quality index ("Very low" .. "Highest quality").
const int CODEC_QUALITIES[] = {
    0,     // 0 minimum
    256,   // 1 low
    512,   // 2 normal
    768,   // 3 high
    1023,  // 4 maximum
    1024,  // 5 lossless
};
static_assert(std::size(CODEC_QUALITIES) == QUICKTIME_QUALITY_COUNT);

// The settings below were chosen so that each step up gives a visibly
// better picture and a larger file; a smaller quantiser, rate factor,
// lambda or compression ratio is always finer.

// Cinepak's lambda is the frame's quality minus one, in units of
// FF_LAMBDA_SCALE (128); libavcodec's own default is 2 x 128.
const QuickTimeEncoder CINEPAK = {
    "cinepak", AV_PIX_FMT_RGB24, {KNOB_FRAME_LAMBDA, {12801, 3201, 1025, 257, 65, 17}, ""}, ""};
const QuickTimeEncoder MJPEG = {
    "mjpeg", AV_PIX_FMT_YUVJ420P, {KNOB_QSCALE, {31, 16, 8, 4, 2, 1}, ""}, ""};
const QuickTimeEncoder MPEG4 = {
    "mpeg4", AV_PIX_FMT_YUV420P, {KNOB_QSCALE, {31, 16, 8, 4, 2, 1}, ""}, ""};
// The finest rate factor short of 0, which would switch libx264 to lossless
// coding in a profile that common players refuse; the High profile is kept.
const QuickTimeEncoder X264 = {
    "libx264", AV_PIX_FMT_YUV420P, {KNOB_CRF, {40, 32, 26, 20, 12, 1}, ""}, "profile=high"};
const QuickTimeEncoder PNG = {
    "png", AV_PIX_FMT_RGB24, {KNOB_NONE, {0, 0, 0, 0, 0, 0}, ""}, ""};
// OpenJPEG's compression level is half the compression ratio; 0 is lossless
// (the reversible wavelet is its default).
const QuickTimeEncoder OPENJPEG = {
    "libopenjpeg", AV_PIX_FMT_RGB24, {KNOB_COMPRESSION_LEVEL, {40, 20, 10, 6, 3, 0}, ""}, ""};
// libavcodec's own JPEG 2000 encoder: its lambda is the frame's quality;
// lossless needs the reversible wavelet and no truncation.
const QuickTimeEncoder JPEG2000 = {
    "jpeg2000", AV_PIX_FMT_RGB24, {KNOB_FRAME_LAMBDA, {2000, 500, 200, 50, 10, 0}, "pred=dwt53"}, ""};

// By the codec index of the video settings.
const QuickTimeCodec CODECS[] = {
    {fourCc('c', 'v', 'i', 'd'), "Cinepak", {&CINEPAK, nullptr}, 4, false},            // 0
    {fourCc('j', 'p', 'e', 'g'), "JPEG", {&MJPEG, nullptr}, 2, false},                 // 1
    {fourCc('m', 'p', '4', 'v'), "MPEG4", {&MPEG4, nullptr}, 2, true},                 // 2
    {fourCc('a', 'v', 'c', '1'), "H.264", {&X264, nullptr}, 2, true},                  // 3
    {fourCc('a', 'v', 'c', '1'), "Sorenson 3", {&X264, nullptr}, 2, true},             // 4
    {fourCc('p', 'n', 'g', ' '), "PNG", {&PNG, nullptr}, 1, false},                    // 5
    {fourCc('m', 'j', 'p', '2'), "JPEG2000", {&OPENJPEG, &JPEG2000}, 1, false},        // 6
};
static_assert(std::size(CODECS) == QUICKTIME_CODEC_COUNT);

}  // namespace

const QuickTimeCodec& quickTimeCodecOf(int codecIndex) {
  if (codecIndex < 0 || codecIndex >= QUICKTIME_CODEC_COUNT) return CODECS[QUICKTIME_DEFAULT_CODEC];
  return CODECS[codecIndex];
}

int quickTimeCodecQuality(int qualityIndex) {
  if (qualityIndex < 0 || qualityIndex >= QUICKTIME_QUALITY_COUNT) return QUICKTIME_DEFAULT_QUALITY;
  return CODEC_QUALITIES[qualityIndex];
}

int quickTimeQualitySetting(const QuickTimeQualityTable& table, int codecQuality) {
  int level = 0;
  for (int i = 0; i < QUICKTIME_QUALITY_COUNT; ++i)
    if (codecQuality >= CODEC_QUALITIES[i]) level = i;
  return table.values[level];
}

const QuickTimeEncoder* quickTimeEncoderOf(const QuickTimeCodec& codec) {
  for (const QuickTimeEncoder* encoder : codec.encoders)
    if (encoder && ffmpegFindEncoder(encoder->name)) return encoder;
  return nullptr;
}
