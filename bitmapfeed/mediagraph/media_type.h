#pragma once
// Media types with their format block, the video-info format records and the
// bitmap size and subtype helpers.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bitmapfeed/mediagraph/guid.h"
#include "bitmapfeed/mediagraph/interfaces.h"

namespace mediagraph {

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_BITFIELDS = 3;

struct BitmapInfoHeader {
  std::uint32_t size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows run top-down
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "bitmap header is 40 bytes");

struct Rect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The FORMAT_VideoInfo format block: rectangles, rates, frame time and the
// bitmap header.
struct VideoInfoHeader {
  Rect source;
  Rect target;
  std::uint32_t bitRate = 0;
  std::uint32_t bitErrorRate = 0;
  ReferenceTime avgTimePerFrame = 0;
  BitmapInfoHeader bmiHeader;
};
static_assert(sizeof(VideoInfoHeader) == 88, "video-info header is 88 bytes");
static_assert(offsetof(VideoInfoHeader, bmiHeader) == 48, "bitmap header follows the frame time");

// The full video-info record: the header followed by room for a palette or
// the three colour masks with a palette.
struct VideoInfo {
  VideoInfoHeader header;
  union {
    std::uint32_t colors[256];
    std::uint32_t bitMasks[3];
    struct {
      std::uint32_t masks[3];
      std::uint32_t colors[256];
    } trueColorInfo;
  } palette;
};
static_assert(sizeof(VideoInfo) == 1128, "video-info record is 1128 bytes");
static_assert(offsetof(VideoInfo, palette) == 88, "palette follows the header");

// Bytes of a bitmap's pixels: rows of width x bit count bits rounded up to
// four bytes, times the absolute height. 0 when that does not fit 32 bits.
std::uint32_t GetBitmapSize(const BitmapInfoHeader& header);

// The RGB subtype a bitmap header describes; GUID_NULL when none does.
Guid GetBitmapSubtype(const BitmapInfoHeader& header);

// Bits per pixel of an uncompressed RGB subtype; 0 for any other.
int bitCountOfSubtype(const Guid& subtype);

class MediaType {
 public:
  Guid majorType;
  Guid subtype;
  bool fixedSizeSamples = true;
  bool temporalCompression = false;
  std::uint32_t sampleSize = 1;
  Guid formatType;

  // Replaces the format block with size zero bytes; returns it, or nullptr
  // when it cannot be allocated.
  std::uint8_t* AllocFormatBuffer(std::size_t size);
  const std::uint8_t* Format() const { return format_.empty() ? nullptr : format_.data(); }
  std::uint8_t* Format() { return format_.empty() ? nullptr : format_.data(); }
  std::size_t FormatLength() const { return format_.size(); }
  void ResetFormatBuffer() { format_.clear(); }

  void SetSampleSize(std::uint32_t size) {
    fixedSizeSamples = size != 0;
    sampleSize = size;
  }

  // The video-info header of a FORMAT_VideoInfo block long enough to hold
  // one; nullptr otherwise.
  const VideoInfoHeader* videoInfo() const;

  bool operator==(const MediaType& other) const;

 private:
  std::vector<std::uint8_t> format_;
};

}  // namespace mediagraph
