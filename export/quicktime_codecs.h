#pragma once
// The QuickTime writer's codecs and qualities: the codec index of the video
// settings (text 575) names the codec type the movie carries and the
// libavcodec encoder that makes it; the quality index (text 573) gives a
// codec quality of 0 to 1024, which each encoder's table turns into a
// setting of its own scale.
#include <cstdint>

extern "C" {
#include <libavutil/pixfmt.h>
}

constexpr uint32_t fourCc(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16 | uint32_t(uint8_t(d)) << 24;
}

enum QuickTimeCodecIndex {
  QUICKTIME_CINEPAK,    // 0
  QUICKTIME_JPEG,       // 1
  QUICKTIME_MPEG4,      // 2
  QUICKTIME_H264,       // 3
  QUICKTIME_SORENSON3,  // 4: recorded as H.264, which has an encoder
  QUICKTIME_PNG,        // 5
  QUICKTIME_JPEG2000,   // 6
  QUICKTIME_CODEC_COUNT
};
constexpr int QUICKTIME_DEFAULT_CODEC = QUICKTIME_MPEG4;

constexpr int QUICKTIME_QUALITY_COUNT = 6;
constexpr int QUICKTIME_DEFAULT_QUALITY = 768;   // "high"
constexpr int QUICKTIME_LOSSLESS_QUALITY = 1024;

// How an encoder takes its quality.
enum QualityKnob {
  KNOB_NONE,               // the codec has one quality (lossless PNG)
  KNOB_FRAME_LAMBDA,       // each frame's quality field is the encoder's lambda
  KNOB_QSCALE,             // a fixed quantiser, 31 (coarsest) to 1
  KNOB_CRF,                // libx264's constant rate factor
  KNOB_COMPRESSION_LEVEL,  // the context's compression_level (0 lossless for OpenJPEG)
};

// One encoder's setting for each of the six codec qualities 0, 256, 512,
// 768, 1023 and 1024 (a quality between two takes the lower one's).
struct QuickTimeQualityTable {
  QualityKnob knob = KNOB_NONE;
  int values[QUICKTIME_QUALITY_COUNT] = {};
  // Private options given at the lossless quality only ("" for none).
  const char* losslessOptions = "";
};

struct QuickTimeEncoder {
  const char* name;  // libavcodec's encoder
  AVPixelFormat pixelFormat;
  QuickTimeQualityTable quality;
  const char* options;  // private options, "key=value:key=value"
};

struct QuickTimeCodec {
  uint32_t type;       // the codec type in the sample description
  const char* label;   // as the video settings offer it
  // Encoders in order of preference; the first one present is used.
  const QuickTimeEncoder* encoders[2];
  // Width and height must be multiples of this (2 for 4:2:0 chroma, 4 for
  // Cinepak's blocks).
  int sizeMultiple;
  // The codec codes interlaced pictures itself and the container writes no
  // field information for it (MPEG-4 and H.264).
  bool codesFields;
};

// The codec of a stored index; one outside 0-6 (negative too) gives MPEG-4.
const QuickTimeCodec& quickTimeCodecOf(int codecIndex);
// The codec quality of a stored quality index; one outside 0-5 gives 768.
int quickTimeCodecQuality(int qualityIndex);
// The table's setting for a codec quality of 0 to 1024 (clamped).
int quickTimeQualitySetting(const QuickTimeQualityTable& table, int codecQuality);
// The first of the codec's encoders that libavcodec has (ffmpegFindEncoder),
// or nullptr.
const QuickTimeEncoder* quickTimeEncoderOf(const QuickTimeCodec& codec);
