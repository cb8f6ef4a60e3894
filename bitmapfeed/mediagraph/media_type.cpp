/*
 * Computes sizes and subtypes from bitmap headers and manages the format block a media type
 * carries. The block is raw bytes owned by the MediaType, and videoInfo() gives a typed view of it
 * only after checking the format type and the length.
 */
#include "bitmapfeed/mediagraph/media_type.h"

#include <cstdlib>
#include <new>

#include "bitmapfeed/mediagraph/media_ids.h"

namespace mediagraph {

std::uint32_t GetBitmapSize(const BitmapInfoHeader& header) {
  // Widened to 64 bits first, so neither the product nor the absolute value of the smallest 32-bit
  // number overflows.
  const std::uint64_t rowBits = std::uint64_t(std::llabs(header.width)) * header.bitCount;
  // Width 321 at 24 bits: 7704 bits make 241 groups of 32, so 964 bytes.
  const std::uint64_t rowBytes = ((rowBits + 31) / 32) * 4;
  const std::uint64_t rows = std::uint64_t(std::llabs(header.height));
  // Dividing the limit tests the product without forming it.
  if (rows != 0 && rowBytes > 0xFFFFFFFFull / rows) return 0;
  return std::uint32_t(rowBytes * rows);
}

Guid GetBitmapSubtype(const BitmapInfoHeader& header) {
  switch (header.bitCount) {
    case 1: return MEDIASUBTYPE_RGB1;
    case 4: return MEDIASUBTYPE_RGB4;
    case 8: return MEDIASUBTYPE_RGB8;
    case 16: return header.compression == BI_BITFIELDS ? MEDIASUBTYPE_RGB565 : MEDIASUBTYPE_RGB555;
    case 24: return MEDIASUBTYPE_RGB24;
    case 32: return MEDIASUBTYPE_RGB32;
    default: return GUID_NULL;
  }
}

int bitCountOfSubtype(const Guid& subtype) {
  struct Row {
    const Guid* subtype;
    int bits;
  };
  static const Row rows[] = {
      {&MEDIASUBTYPE_RGB1, 1},    {&MEDIASUBTYPE_RGB4, 4},    {&MEDIASUBTYPE_RGB8, 8},
      {&MEDIASUBTYPE_RGB565, 16}, {&MEDIASUBTYPE_RGB555, 16}, {&MEDIASUBTYPE_RGB24, 24},
      {&MEDIASUBTYPE_RGB32, 32},
  };
  for (const Row& r : rows)
    if (*r.subtype == subtype) return r.bits;
  return 0;
}

std::uint8_t* MediaType::AllocFormatBuffer(std::size_t size) {
  try {
    format_.assign(size, 0);
  } catch (const std::bad_alloc&) {
    format_.clear();
    return nullptr;
  }
  return format_.data();
}

const VideoInfoHeader* MediaType::videoInfo() const {
  if (formatType != FORMAT_VideoInfo || format_.size() < sizeof(VideoInfoHeader)) return nullptr;
  // Points into format_, so it is valid only until the block is replaced or cleared.
  return reinterpret_cast<const VideoInfoHeader*>(format_.data());
}

bool MediaType::operator==(const MediaType& other) const {
  // The sample size and the two flags take no part in the comparison.
  return majorType == other.majorType && subtype == other.subtype && formatType == other.formatType &&
         format_ == other.format_;
}

}  // namespace mediagraph
