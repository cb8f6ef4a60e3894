#pragma once
// Small image and signal primitives for the video export and the map import:
// the forward 8x8 DCT on 16-bit data, an element-wise 16-bit product with a
// right shift, fill and copy of 4-channel 8-bit regions and nearest-neighbour
// resizing of 3- and 4-channel 8-bit images.
//
// Image arguments are a base pointer, the row step in bytes and a size in
// pixels; the functions return 0 on success and -1 for sizes or steps that do
// not describe an image (nothing is written then).
#include <cstdint>

// In-place forward two-dimensional DCT-II of one 8x8 block in raster order
// (index 8 * row + column), normalised as one quarter of C(u) C(v) times the
// double sum (C(0) = 1/sqrt 2, C(k) = 1 otherwise), rounded to nearest.
// Inputs must lie within -256..255 (8-bit samples less 128, or their
// differences).
void forwardDct8x8(int16_t* block);
// The same transform of block into out with fractionBits (0-3) binary places
// kept, for callers that scale the result further before rounding.
void forwardDct8x8Fraction(const int16_t* block, int32_t* out, int fractionBits);

// data[i] = saturate16((data[i] * factor[i] + 2^(shift-1)) >> shift) for
// i < count, 1 <= shift <= 31; halves round up.
void multiplyShift16(int16_t* data, const int16_t* factor, int count, int shift);

struct ImageSize {
  int width = 0;
  int height = 0;
};

// Sets every pixel of a width x height region of 4-byte pixels to value[0..3].
int fillRegion4(uint8_t* dst, int dstStep, ImageSize size, const uint8_t value[4]);

// Copies a width x height region of 4-byte pixels; the regions must not overlap.
int copyRegion4(const uint8_t* src, int srcStep, uint8_t* dst, int dstStep,
                ImageSize size);

// Nearest-neighbour resize of an image with 3 or 4 bytes a pixel: destination
// pixel (x, y) takes source pixel (x * srcW / dstW, y * srcH / dstH).
int resizeNearest(const uint8_t* src, int srcStep, ImageSize srcSize,
                  uint8_t* dst, int dstStep, ImageSize dstSize, int channels);
