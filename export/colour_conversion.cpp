#include "export/colour_conversion.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "export/dv_encoder.h"

namespace {

constexpr int TABLE_SIZE = 256;
// Transfer curve: v^1.15, with a linear toe below v = 0.018 whose slope makes
// it meet the power piece there, so the table never steps back.
constexpr double TRANSFER_POWER = 1.15;
constexpr float TOE_END = 0.018f;

int gammaTable[TABLE_SIZE];
std::once_flag gammaBuilt;

void buildGammaTable() {
  const double toeSlope = std::pow(static_cast<double>(TOE_END), TRANSFER_POWER - 1.0);
  for (int i = 0; i < TABLE_SIZE; ++i) {
    const float v = static_cast<float>(i) / 255.0f;
    const double out = v < TOE_END ? v * toeSlope * 255.0
                                   : std::pow(static_cast<double>(v), TRANSFER_POWER) * 255.0;
    gammaTable[i] = static_cast<int>(static_cast<float>(out));
  }
}

// Luma coefficients as single-precision values, chroma in double precision.
constexpr double KY_G = static_cast<double>(0.504f);
constexpr double KY_R = static_cast<double>(0.257f);
constexpr double KY_B = static_cast<double>(0.098f);

struct ChromaTerms {
  int cr;
  int cb;
};

// Y' and the two chroma terms of one pixel from its table values.
inline int lumaOf(int r, int g, int b) {
  return static_cast<int>(KY_G * g + KY_R * r + KY_B * b + 16.0);
}
inline ChromaTerms chromaOf(int r, int g, int b) {
  return {static_cast<int>(0.439 * r - 0.368 * g - 0.071 * b),
          static_cast<int>(0.439 * b - 0.291 * g - 0.148 * r)};
}

// Y' of one RGB24 pixel into *y, its chroma terms added to the sums.
inline void convertPixel(const uint8_t* bgr, const int* table, uint8_t* y, ChromaTerms& sum) {
  const int b = table[bgr[0]], g = table[bgr[1]], r = table[bgr[2]];
  *y = static_cast<uint8_t>(lumaOf(r, g, b));
  const ChromaTerms c = chromaOf(r, g, b);
  sum.cr += c.cr;
  sum.cb += c.cb;
}

// Four chroma terms summed, divided by 4 rounding down, around 128.
inline uint8_t chromaByte(int sumOfFour) {
  return static_cast<uint8_t>((sumOfFour >> 2) + 128);
}

bool refuseSize(const char* layout, int width, int height, int wantLines) {
  if (width == DV_WIDTH && height == wantLines) return false;
  std::fprintf(stderr,
               "Colour conversion: a %d x %d frame cannot be converted to %s DV planes "
               "(720 x %d expected).\n",
               width, height, layout, wantLines);
  return true;
}

inline uint8_t clampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Converts one packed Y, Cb, Cr, A pixel; the order of the four output bytes
// is given by the offsets of A, R, G and B.
template <int A, int R, int G, int B>
void convertPacked(int rows, uint8_t* dst, const uint8_t* src, int pixelsPerRow) {
  if (!dst || !src || rows <= 0 || pixelsPerRow <= 0) return;
  const long n = static_cast<long>(rows) * pixelsPerRow;
  for (long i = 0; i < n; ++i) {
    const int y = src[4 * i], cb = src[4 * i + 1] - 128, cr = src[4 * i + 2] - 128;
    const uint8_t alpha = src[4 * i + 3];
    const int r = y + ((cr * 91881) >> 16);
    const int g = y - ((cb * 22551) >> 16) - ((cr * 46799) >> 16);
    const int b = y + ((cb * 116130) >> 16);
    dst[4 * i + A] = alpha;
    dst[4 * i + R] = clampByte(r);
    dst[4 * i + G] = clampByte(g);
    dst[4 * i + B] = clampByte(b);
  }
}

}  // namespace

const int* dvGammaTable() {
  std::call_once(gammaBuilt, buildGammaTable);
  return gammaTable;
}

int rgbToYcbcr420(const uint8_t* rgb, int width, int height) {
  if (!rgb || refuseSize("4:2:0", width, height, DV_LINES_625)) return -1;
  const int* t = dvGammaTable();
  uint8_t* yPlane = dvPlanes;
  uint8_t* crPlane = dvPlanes + width * height;
  uint8_t* cbPlane = crPlane + (width / 2) * (height / 2);
  for (int i = 0; i < height / 2; ++i) {
    for (int j = 0; j < width / 2; ++j) {
      ChromaTerms sum{0, 0};
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          const int at = (2 * i + dy) * width + 2 * j + dx;
          convertPixel(rgb + 3 * at, t, yPlane + at, sum);
        }
      crPlane[i * (width / 2) + j] = chromaByte(sum.cr);
      cbPlane[i * (width / 2) + j] = chromaByte(sum.cb);
    }
  }
  return 0;
}

int rgbToYcbcr411(const uint8_t* rgb, int width, int height) {
  if (!rgb || refuseSize("4:1:1", width, height, DV_LINES_525)) return -1;
  const int* t = dvGammaTable();
  uint8_t* yPlane = dvPlanes;
  uint8_t* crPlane = dvPlanes + width * height;
  uint8_t* cbPlane = crPlane + (width / 4) * height;
  for (int row = 0; row < height; ++row) {
    for (int j = 0; j < width / 4; ++j) {
      ChromaTerms sum{0, 0};
      for (int dx = 0; dx < 4; ++dx) {
        const int at = row * width + 4 * j + dx;
        convertPixel(rgb + 3 * at, t, yPlane + at, sum);
      }
      crPlane[row * (width / 4) + j] = chromaByte(sum.cr);
      cbPlane[row * (width / 4) + j] = chromaByte(sum.cb);
    }
  }
  return 0;
}

void ycbcrToRgb(int rows, uint8_t* destination, const uint8_t* source, int pixelsPerRow) {
  convertPacked<0, 1, 2, 3>(rows, destination, source, pixelsPerRow);
}

void ycbcrToRgbClamped(int rows, uint8_t* destination, const uint8_t* source,
                       int pixelsPerRow) {
  convertPacked<3, 2, 1, 0>(rows, destination, source, pixelsPerRow);
}
