#pragma once
// Bitmap handles: device-independent sections whose pixels the program can
// reach, and device bitmaps whose pixels it cannot. Reading a handle's object
// tells them apart: a section fills the whole DibSection record, a device
// bitmap only its leading Bitmap part.
#include <cstddef>
#include <cstdint>

#include "bitmapfeed/mediagraph/media_type.h"

namespace mediagraph {

struct BitmapObject;
using HBITMAP = BitmapObject*;

// The bitmap description; the pixel pointer is a handle field kept 0 (the
// pixels come from bitmapBits).
struct Bitmap {
  std::int32_t type = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int32_t widthBytes = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitsPixel = 0;
  std::uint32_t bits = 0;
};
static_assert(sizeof(Bitmap) == 24, "bitmap description is 24 bytes");

struct DibSection {
  Bitmap dsBm;
  BitmapInfoHeader dsBmih;
  std::uint32_t dsBitfields[3] = {};
  std::uint32_t dshSection = 0;
  std::uint32_t dsOffset = 0;
};
static_assert(sizeof(DibSection) == 84, "section description is 84 bytes");
static_assert(offsetof(DibSection, dsBmih) == 24, "header follows the bitmap description");

// A zeroed section of width x height (negative: top-down rows) at 1, 4, 8,
// 16, 24 or 32 bits per pixel; bits receives its pixels. nullptr for other
// sizes or depths, or when memory is short.
HBITMAP createDibSection(std::int32_t width, std::int32_t height, int bitCount, std::uint8_t** bits);
// A bitmap without reachable pixels.
HBITMAP createDeviceBitmap(std::int32_t width, std::int32_t height, int bitCount);
void deleteBitmap(HBITMAP bitmap);

// Copies the handle's description into out: a DibSection for a section
// (when size allows), else the Bitmap part. Returns the bytes written, 0 for
// a null handle or a size too small for either.
int getBitmapObject(HBITMAP bitmap, int size, void* out);
// The pixels of a section and the real size of their buffer; -1 for a
// device bitmap or a null handle.
int bitmapBits(HBITMAP bitmap, std::uint8_t** bits, std::size_t* size);

}  // namespace mediagraph
