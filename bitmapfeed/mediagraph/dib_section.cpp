#include "bitmapfeed/mediagraph/dib_section.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace mediagraph {

struct BitmapObject {
  bool isSection = false;
  DibSection description;
  std::vector<std::uint8_t> pixels;
};

namespace {
bool supportedDepth(int bitCount) {
  return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

HBITMAP makeBitmap(std::int32_t width, std::int32_t height, int bitCount, bool isSection) {
  if (width <= 0 || height == 0 || !supportedDepth(bitCount)) return nullptr;
  BitmapInfoHeader header;
  header.size = sizeof(BitmapInfoHeader);
  header.width = width;
  header.height = height;
  header.planes = 1;
  header.bitCount = std::uint16_t(bitCount);
  header.compression = BI_RGB;
  const std::uint32_t imageSize = GetBitmapSize(header);
  if (imageSize == 0) return nullptr;
  header.sizeImage = imageSize;

  BitmapObject* b = new (std::nothrow) BitmapObject;
  if (!b) return nullptr;
  try {
    b->pixels.assign(imageSize, 0);
  } catch (const std::bad_alloc&) {
    delete b;
    return nullptr;
  }
  b->isSection = isSection;
  Bitmap& bm = b->description.dsBm;
  bm.width = width;
  bm.height = std::abs(height);
  bm.widthBytes = std::int32_t(imageSize / std::uint32_t(std::abs(height)));
  bm.planes = 1;
  bm.bitsPixel = std::uint16_t(bitCount);
  b->description.dsBmih = header;
  return b;
}
}  // namespace

HBITMAP createDibSection(std::int32_t width, std::int32_t height, int bitCount, std::uint8_t** bits) {
  HBITMAP b = makeBitmap(width, height, bitCount, true);
  if (bits) *bits = b ? b->pixels.data() : nullptr;
  return b;
}

HBITMAP createDeviceBitmap(std::int32_t width, std::int32_t height, int bitCount) {
  return makeBitmap(width, height, bitCount, false);
}

void deleteBitmap(HBITMAP bitmap) { delete bitmap; }

int getBitmapObject(HBITMAP bitmap, int size, void* out) {
  if (!bitmap || !out) return 0;
  if (bitmap->isSection && size >= int(sizeof(DibSection))) {
    std::memcpy(out, &bitmap->description, sizeof(DibSection));
    return int(sizeof(DibSection));
  }
  if (size >= int(sizeof(Bitmap))) {
    std::memcpy(out, &bitmap->description.dsBm, sizeof(Bitmap));
    return int(sizeof(Bitmap));
  }
  return 0;
}

int bitmapBits(HBITMAP bitmap, std::uint8_t** bits, std::size_t* size) {
  if (!bitmap || !bitmap->isSection || !bits || !size) return -1;
  *bits = bitmap->pixels.data();
  *size = bitmap->pixels.size();
  return 0;
}

}  // namespace mediagraph
