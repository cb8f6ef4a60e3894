#include "platform/image_primitives.h"

#include <climits>
#include <cstring>

namespace {

// Cosine factors cos(k pi / 16) / 2 in units of 2^-13; the 1-D transform with
// them is the orthonormal 8-point DCT-II.
constexpr int DCT_BITS = 13;
constexpr int C1 = 4017;  // 0.490393 * 8192
constexpr int C2 = 3784;  // 0.461940 * 8192
constexpr int C3 = 3406;  // 0.415735 * 8192
constexpr int C4 = 2896;  // 0.353553 * 8192
constexpr int C5 = 2276;  // 0.277785 * 8192
constexpr int C6 = 1567;  // 0.191342 * 8192
constexpr int C7 = 799;   // 0.097545 * 8192
// Fraction bits kept between the vertical and the horizontal pass.
constexpr int PASS1_EXTRA = 3;

// One 8-point DCT down each of the eight columns of v (v[row][column]); the
// inner loops run over the columns, so the compiler turns each into vector code.
template <int SHIFT>
inline void dctColumns(int32_t v[8][8]) {
  constexpr int32_t ROUND = 1 << (SHIFT - 1);
  for (int j = 0; j < 8; ++j) {
    const int32_t s0 = v[0][j] + v[7][j], d0 = v[0][j] - v[7][j];
    const int32_t s1 = v[1][j] + v[6][j], d1 = v[1][j] - v[6][j];
    const int32_t s2 = v[2][j] + v[5][j], d2 = v[2][j] - v[5][j];
    const int32_t s3 = v[3][j] + v[4][j], d3 = v[3][j] - v[4][j];
    const int32_t e0 = s0 + s3, e1 = s1 + s2, e2 = s0 - s3, e3 = s1 - s2;
    v[0][j] = ((e0 + e1) * C4 + ROUND) >> SHIFT;
    v[4][j] = ((e0 - e1) * C4 + ROUND) >> SHIFT;
    v[2][j] = (e2 * C2 + e3 * C6 + ROUND) >> SHIFT;
    v[6][j] = (e2 * C6 - e3 * C2 + ROUND) >> SHIFT;
    v[1][j] = (d0 * C1 + d1 * C3 + d2 * C5 + d3 * C7 + ROUND) >> SHIFT;
    v[3][j] = (d0 * C3 - d1 * C7 - d2 * C1 - d3 * C5 + ROUND) >> SHIFT;
    v[5][j] = (d0 * C5 - d1 * C1 + d2 * C7 + d3 * C3 + ROUND) >> SHIFT;
    v[7][j] = (d0 * C7 - d1 * C5 + d2 * C3 - d3 * C1 + ROUND) >> SHIFT;
  }
}

inline void transpose(const int32_t in[8][8], int32_t out[8][8]) {
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) out[j][i] = in[i][j];
}

inline bool validRegion(int step, ImageSize size, int bytesPerPixel) {
  if (size.width <= 0 || size.height <= 0) return false;
  if (size.width > INT_MAX / bytesPerPixel) return false;
  return step >= size.width * bytesPerPixel;
}

}  // namespace

__attribute__((target_clones("avx2", "default")))
void forwardDct8x8(int16_t* block) {
  alignas(32) int32_t a[8][8];
  alignas(32) int32_t b[8][8];
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) a[i][j] = block[8 * i + j];
  dctColumns<DCT_BITS - PASS1_EXTRA>(a);  // vertical frequencies
  transpose(a, b);
  dctColumns<DCT_BITS + PASS1_EXTRA>(b);  // horizontal frequencies
  transpose(b, a);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) block[8 * i + j] = static_cast<int16_t>(a[i][j]);
}

__attribute__((target_clones("avx2", "default")))
void multiplyShift16(int16_t* data, const int16_t* factor, int count, int shift) {
  const int32_t round = 1 << (shift - 1);
  for (int i = 0; i < count; ++i) {
    int32_t p = (static_cast<int32_t>(data[i]) * factor[i] + round) >> shift;
    p = p > INT16_MAX ? INT16_MAX : (p < INT16_MIN ? INT16_MIN : p);
    data[i] = static_cast<int16_t>(p);
  }
}

int fillRegion4(uint8_t* dst, int dstStep, ImageSize size, const uint8_t value[4]) {
  if (!dst || !value || !validRegion(dstStep, size, 4)) return -1;
  for (int y = 0; y < size.height; ++y) {
    uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
    for (int x = 0; x < size.width; ++x) std::memcpy(row + 4 * x, value, 4);
  }
  return 0;
}

int copyRegion4(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep,
                ImageSize size) {
  if (!src || !dst || !validRegion(srcStep, size, 4) || !validRegion(dstStep, size, 4))
    return -1;
  for (int y = 0; y < size.height; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStep,
                src + static_cast<std::ptrdiff_t>(y) * srcStep,
                static_cast<std::size_t>(size.width) * 4);
  return 0;
}

int resizeNearest(const uint8_t* src, int srcStep, ImageSize srcSize,
                  uint8_t* dst, int dstStep, ImageSize dstSize, int channels) {
  if (channels != 3 && channels != 4) return -1;
  if (!src || !dst || !validRegion(srcStep, srcSize, channels) ||
      !validRegion(dstStep, dstSize, channels))
    return -1;
  for (int y = 0; y < dstSize.height; ++y) {
    const int sy = static_cast<int>(static_cast<int64_t>(y) * srcSize.height / dstSize.height);
    const uint8_t* srow = src + static_cast<std::ptrdiff_t>(sy) * srcStep;
    uint8_t* drow = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
    for (int x = 0; x < dstSize.width; ++x) {
      const int sx = static_cast<int>(static_cast<int64_t>(x) * srcSize.width / dstSize.width);
      std::memcpy(drow + x * channels, srow + sx * channels, channels);
    }
  }
  return 0;
}
