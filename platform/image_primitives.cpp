/*
 * Fixed-point 8x8 DCT, a rounding 16-bit product, and fill, copy and resize for rows of pixels.
 * The DCT runs one column pass twice with a transpose after each, so the same code serves vertical
 * and horizontal frequencies. forwardDct8x8Fraction picks the AVX2 or the portable form at run
 * time; both do the same integer arithmetic and give the same coefficients. The image functions
 * check their arguments with validRegion before they touch a pixel.
 */
#include "platform/image_primitives.h"

#include <climits>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Left undefined on other processors, where the #if tests below read it as 0 and only the portable
// transform is built.
#define MRV_HAVE_X86_DISPATCH 1
#endif

namespace {

// Cosine factors cos(k pi / 16) / 2 in units of 2^-15; the 1-D transform with
// them is the orthonormal 8-point DCT-II.
constexpr int DCT_BITS = 15;
constexpr int C1 = 16069;  // 0.4903926
constexpr int C2 = 15137;  // 0.4619398
constexpr int C3 = 13623;  // 0.4157348
constexpr int C4 = 11585;  // 0.3535534
constexpr int C5 = 9102;   // 0.2777851
constexpr int C6 = 6270;   // 0.1913417
constexpr int C7 = 3196;   // 0.0975452
// Fraction bits kept between the vertical and the horizontal pass. With
// samples within -256..255 every sum stays inside 32 bits.
constexpr int PASS1_EXTRA = 4;

// One 8-point DCT down each of the eight columns of v (v[row][column]); the
// inner loops run over the columns, so the compiler turns each into vector code.
inline void dctColumns(int32_t v[8][8], int shift) {
  // Half the divisor, so that the right shift rounds to nearest. shift must be at least 1; the
  // callers here pass 11 and then 19 - fractionBits.
  const int32_t round = 1 << (shift - 1);
  for (int j = 0; j < 8; ++j) {
    // The cosines are symmetric about the middle of the column for even frequencies and
    // antisymmetric for odd ones, so even outputs need only the sums and odd ones only the
    // differences. All eight inputs of the column are read here, before the writes below replace
    // them.
    const int32_t s0 = v[0][j] + v[7][j], d0 = v[0][j] - v[7][j];
    const int32_t s1 = v[1][j] + v[6][j], d1 = v[1][j] - v[6][j];
    const int32_t s2 = v[2][j] + v[5][j], d2 = v[2][j] - v[5][j];
    const int32_t s3 = v[3][j] + v[4][j], d3 = v[3][j] - v[4][j];
    const int32_t e0 = s0 + s3, e1 = s1 + s2, e2 = s0 - s3, e3 = s1 - s2;
    v[0][j] = ((e0 + e1) * C4 + round) >> shift;
    v[4][j] = ((e0 - e1) * C4 + round) >> shift;
    v[2][j] = (e2 * C2 + e3 * C6 + round) >> shift;
    v[6][j] = (e2 * C6 - e3 * C2 + round) >> shift;
    v[1][j] = (d0 * C1 + d1 * C3 + d2 * C5 + d3 * C7 + round) >> shift;
    v[3][j] = (d0 * C3 - d1 * C7 - d2 * C1 - d3 * C5 + round) >> shift;
    v[5][j] = (d0 * C5 - d1 * C1 + d2 * C7 + d3 * C3 + round) >> shift;
    v[7][j] = (d0 * C7 - d1 * C5 + d2 * C3 - d3 * C1 + round) >> shift;
  }
}

// in and out must be different arrays, as an element written early would otherwise be read again
// later.
inline void transpose(const int32_t in[8][8], int32_t out[8][8]) {
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) out[j][i] = in[i][j];
}

inline bool validRegion(int step, ImageSize size, int bytesPerPixel) {
  if (size.width <= 0 || size.height <= 0) return false;
  // Dividing avoids overflow in the product below: at 4 bytes a pixel the widest row allowed is
  // 536870911 pixels.
  if (size.width > INT_MAX / bytesPerPixel) return false;
  return step >= size.width * bytesPerPixel;
}

}  // namespace

namespace {

void forwardDctPortable(const int16_t* block, int32_t* out, int fractionBits) {
  alignas(32) int32_t a[8][8];
  alignas(32) int32_t b[8][8];
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) a[i][j] = block[8 * i + j];
  // The shift of 11 leaves values scaled by 16. A block of 100s gives (800 * 11585 + 1024) >> 11 =
  // 4525 in row 0, and the second pass with fractionBits 0 makes (8 * 4525 * 11585 + 2^18) >> 19 =
  // 800 of it.
  dctColumns(a, DCT_BITS - PASS1_EXTRA);  // vertical frequencies
  transpose(a, b);
  // Horizontal frequencies, keeping fractionBits binary places.
  dctColumns(b, DCT_BITS + PASS1_EXTRA - fractionBits);
  // Turns the result back to raster order, with the vertical frequency as row and the horizontal
  // one as column.
  transpose(b, a);
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j) out[8 * i + j] = a[i][j];
}

#if MRV_HAVE_X86_DISPATCH
// Keeps the low 32 bits of each product, which is the whole product for inputs in the allowed
// range.
__attribute__((target("avx2"))) inline __m256i mulAvx2(__m256i x, int c) {
  return _mm256_mullo_epi32(x, _mm256_set1_epi32(c));
}

// The same arithmetic as dctColumns, one row of eight lanes a register.
__attribute__((target("avx2"))) inline void dctColumnsAvx2(__m256i v[8], int shift) {
  // The shift instruction reads its count from the low 64 bits of a register; this conversion
  // clears the bits above the value.
  const __m128i count = _mm_cvtsi32_si128(shift);
  const __m256i round = _mm256_set1_epi32(1 << (shift - 1));
#define mul mulAvx2
#define out(sum) _mm256_sra_epi32(_mm256_add_epi32((sum), round), count)
  const __m256i s0 = _mm256_add_epi32(v[0], v[7]), d0 = _mm256_sub_epi32(v[0], v[7]);
  const __m256i s1 = _mm256_add_epi32(v[1], v[6]), d1 = _mm256_sub_epi32(v[1], v[6]);
  const __m256i s2 = _mm256_add_epi32(v[2], v[5]), d2 = _mm256_sub_epi32(v[2], v[5]);
  const __m256i s3 = _mm256_add_epi32(v[3], v[4]), d3 = _mm256_sub_epi32(v[3], v[4]);
  const __m256i e0 = _mm256_add_epi32(s0, s3), e1 = _mm256_add_epi32(s1, s2);
  const __m256i e2 = _mm256_sub_epi32(s0, s3), e3 = _mm256_sub_epi32(s1, s2);
  v[0] = out(mul(_mm256_add_epi32(e0, e1), C4));
  v[4] = out(mul(_mm256_sub_epi32(e0, e1), C4));
  v[2] = out(_mm256_add_epi32(mul(e2, C2), mul(e3, C6)));
  v[6] = out(_mm256_sub_epi32(mul(e2, C6), mul(e3, C2)));
  v[1] = out(_mm256_add_epi32(_mm256_add_epi32(mul(d0, C1), mul(d1, C3)),
                              _mm256_add_epi32(mul(d2, C5), mul(d3, C7))));
  v[3] = out(_mm256_sub_epi32(_mm256_sub_epi32(mul(d0, C3), mul(d1, C7)),
                              _mm256_add_epi32(mul(d2, C1), mul(d3, C5))));
  v[5] = out(_mm256_add_epi32(_mm256_sub_epi32(mul(d0, C5), mul(d1, C1)),
                              _mm256_add_epi32(mul(d2, C7), mul(d3, C3))));
  v[7] = out(_mm256_add_epi32(_mm256_sub_epi32(mul(d0, C7), mul(d1, C5)),
                              _mm256_sub_epi32(mul(d2, C3), mul(d3, C1))));
#undef out
#undef mul
}

// Transposes in place in three steps, interleaving single values, then pairs, then 128-bit halves.
// The unpack instructions work within each half, so the halves are joined last.
__attribute__((target("avx2"))) inline void transposeAvx2(__m256i r[8]) {
  __m256i t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
  }
  // With rows a, b, c, d, u[0] now holds a0 b0 c0 d0 and a4 b4 c4 d4.
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    // 0x20 joins the two low halves into row i, 0x31 the two high halves into row i + 4.
    r[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
  }
}

__attribute__((target("avx2"))) void forwardDctAvx2(const int16_t* block, int32_t* out,
                                                     int fractionBits) {
  __m256i v[8];
  for (int i = 0; i < 8; ++i)
    v[i] = _mm256_cvtepi16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * i)));
  dctColumnsAvx2(v, DCT_BITS - PASS1_EXTRA);
  transposeAvx2(v);
  dctColumnsAvx2(v, DCT_BITS + PASS1_EXTRA - fractionBits);
  transposeAvx2(v);
  for (int i = 0; i < 8; ++i) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * i), v[i]);
}
#endif

}  // namespace

void forwardDct8x8Fraction(const int16_t* block, int32_t* out, int fractionBits) {
#if MRV_HAVE_X86_DISPATCH
  // Asked once, on the first call. The AVX2 functions must not run on a processor without these
  // instructions.
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) {
    forwardDctAvx2(block, out, fractionBits);
    return;
  }
#endif
  forwardDctPortable(block, out, fractionBits);
}

void forwardDct8x8(int16_t* block) {
  alignas(32) int32_t out[64];
  forwardDct8x8Fraction(block, out, 0);
  // The cast loses nothing for allowed inputs: the largest magnitude is 8 * 256 = 2048.
  for (int i = 0; i < 64; ++i) block[i] = static_cast<int16_t>(out[i]);
}

__attribute__((target_clones("avx2", "default")))
void multiplyShift16(int16_t* data, const int16_t* factor, int count, int shift) {
  const int32_t round = 1 << (shift - 1);
  for (int i = 0; i < count; ++i) {
    // For -6 * 16384 with shift 16 this is (-98304 + 32768) >> 16 = -1, so -1.5 rounds up.
    int32_t p = (static_cast<int32_t>(data[i]) * factor[i] + round) >> shift;
    // Without the clamp the cast would wrap, turning 32768 into -32768. From shift 16 upwards the
    // result fits anyway.
    p = p > INT16_MAX ? INT16_MAX : (p < INT16_MIN ? INT16_MIN : p);
    data[i] = static_cast<int16_t>(p);
  }
}

int fillRegion4(uint8_t* dst, int dstStep, ImageSize size, const uint8_t value[4]) {
  if (!dst || !value || !validRegion(dstStep, size, 4)) return -1;
  for (int y = 0; y < size.height; ++y) {
    // Widened before the multiplication, as the offset of a late row can exceed an int. Bytes
    // between the end of a row and the next step stay untouched.
    uint8_t* row = dst + static_cast<std::ptrdiff_t>(y) * dstStep;
    for (int x = 0; x < size.width; ++x) std::memcpy(row + 4 * x, value, 4);
  }
  return 0;
}

int copyRegion4(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep,
                ImageSize size) {
  if (!src || !dst || !validRegion(srcStep, size, 4) || !validRegion(dstStep, size, 4))
    return -1;
  // Goes row by row because the two steps may differ.
  for (int y = 0; y < size.height; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * dstStep,
                src + static_cast<std::ptrdiff_t>(y) * srcStep,
                static_cast<std::size_t>(size.width) * 4);
  return 0;
}

int resizeNearest(const uint8_t* src, int srcStep, ImageSize srcSize,
                  uint8_t* dst, int dstStep, ImageSize dstSize, int channels) {
  // Must come before validRegion, which divides by the number of channels.
  if (channels != 3 && channels != 4) return -1;
  if (!src || !dst || !validRegion(srcStep, srcSize, channels) ||
      !validRegion(dstStep, dstSize, channels))
    return -1;
  for (int y = 0; y < dstSize.height; ++y) {
    // Multiplying before dividing spreads the rows evenly: 5 rows into 3 take 0, 1 and 3. y is
    // below dstSize.height, so sy stays below srcSize.height; 64 bits hold the product.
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
