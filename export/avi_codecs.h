#pragma once
// The compressors an AVI recording can use: uncompressed 24-bit pictures,
// and whichever of Motion JPEG, MPEG-4 part 2, H.264, Huffyuv and Cinepak
// libavcodec has and can code at the frame size. Every frame is coded on
// its own (a key frame that decodes without the others).
#include <cstddef>
#include <cstdint>

#include "export/avi_rate.h"
#include "export/riff_formats.h"

// The quality levels of the compression dialog (text 573), lowest first.
constexpr int AVI_QUALITY_LEVELS = 6;
constexpr int AVI_DEFAULT_QUALITY = 3;  // "Good"

enum AviCompressorId {
  AVI_UNCOMPRESSED,
  AVI_MOTION_JPEG,
  AVI_MPEG4,
  AVI_H264,
  AVI_HUFFYUV,
  AVI_CINEPAK,
  AVI_COMPRESSOR_COUNT
};

struct AviCompressor {
  const char16_t* name;  // as the dialog offers it (uncompressed: from its word table)
  std::uint32_t fourcc;  // the stream's handler and the format's compression (0: BI_RGB)
  const char* encoder;   // libavcodec's encoder, none for uncompressed pictures
  bool hasQuality;       // whether the quality levels change anything
};
extern const AviCompressor aviCompressors[AVI_COMPRESSOR_COUNT];

// The compressors usable at the size and rate, in the table's order,
// uncompressed first. Their count.
int availableAviCompressors(int width, int height, const AviRate& rate,
                            AviCompressorId out[AVI_COMPRESSOR_COUNT]);

struct AviVideoEncoder;

// An encoder of the compressor for pictures of the size; nullptr when
// libavcodec refuses it (or for uncompressed pictures).
AviVideoEncoder* openAviVideoEncoder(AviCompressorId compressor, int quality, int width, int height,
                                     const AviRate& rate);
// Codes one picture as a DIB holds it (24-bit blue, green, red, the bottom
// row first, rows padded to 4 bytes). The coded frame stays valid until the
// next call. 0, or -1 when the encoder gave no frame.
int encodeAviVideoFrame(AviVideoEncoder* encoder, const std::uint8_t* dib, const std::uint8_t** data,
                        std::size_t* size, bool* keyFrame);
void closeAviVideoEncoder(AviVideoEncoder* encoder);
