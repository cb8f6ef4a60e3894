/*
 * Checks the RGB-to-YCbCr frame conversions, the gamma table and the packed YCbCr-to-RGB
 * conversions against fixed expected values. The frame tests build a BGR picture, convert it and
 * read the result from the global dvPlanes buffer through the plane helpers. A later conversion
 * writes to the same buffer, so expectations have to be checked before converting again. 720 x 576
 * frames go through the 4:2:0 path and 720 x 480 frames through 4:1:1. The packed conversions
 * write to a buffer of the caller instead.
 */
#include "export/colour_conversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "export/dv_encoder.h"

namespace {

// A 720 x lines RGB24 frame (blue, green, red) of one colour.
std::vector<uint8_t> solid(int lines, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> f(720 * lines * 3);
  for (std::size_t i = 0; i < f.size(); i += 3) {
    f[i] = b;
    f[i + 1] = g;
    f[i + 2] = r;
  }
  return f;
}

// Does no bounds check: x must be below 720 and y below the line count the frame was built with.
void setPixel(std::vector<uint8_t>& f, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  uint8_t* p = f.data() + 3 * (y * 720 + x);
  p[0] = b;
  p[1] = g;
  p[2] = r;
}

const uint8_t* yPlane() { return dvPlanes; }
// Both samplings keep a quarter of the pixels, so one offset rule serves both: 360 x 288 = 103,680
// chroma samples for 576 lines, 180 x 480 = 86,400 for 480.
const uint8_t* crPlane(int lines) { return dvPlanes + 720 * lines; }
const uint8_t* cbPlane(int lines) { return dvPlanes + 720 * lines + 720 * lines / 4; }

TEST(ColourConversion, TransferTableIsMonotoneAndMeetsItsToe) {
  const int* t = dvGammaTable();
  // Toe v x 255 x 0.018^0.15 below 0.018, then v^1.15 x 255 (by hand).
  const int start[] = {0, 0, 1, 1, 2, 2, 3};
  // Entries are truncated, not rounded: 3 x 0.547 = 1.64 gives 1, and entry 5, already on the
  // power curve, is 2.77 and gives 2.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(t[i], start[i]) << i;
  EXPECT_EQ(t[128], 115);  // (128/255)^1.15 x 255 = 115.43
  EXPECT_EQ(t[255], 255);
  for (int i = 1; i < 256; ++i) EXPECT_GE(t[i], t[i - 1]) << i;
}

TEST(ColourConversion, SolidColours) {
  struct Case {
    uint8_t r, g, b;
    int y, cr, cb;
  };
  const Case cases[] = {
      {0, 0, 0, 16, 128, 128},
      {255, 255, 255, 235, 128, 128},
      {255, 0, 0, 81, 239, 91},    // Cr 111 + 128, Cb -37 + 128
      {0, 0, 255, 40, 110, 239},   // Y trunc(40.99); Cr -18; Cb 111
      {0, 255, 0, 144, 35, 54},    // Cr trunc(-93.84) = -93; Cb trunc(-74.2) = -74
  };
  for (int lines : {576, 480}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(lines) + ": " + std::to_string(c.r) + "," +
                   std::to_string(c.g) + "," + std::to_string(c.b));
      const std::vector<uint8_t> f = solid(lines, c.r, c.g, c.b);
      ASSERT_EQ(lines == 576 ? rgbToYcbcr420(f.data(), 720, lines) : rgbToYcbcr411(f.data(), 720, lines), 0);
      // Samples the first two pixels, one in the middle and the last, so a conversion that stops
      // early or slips a line shows up.
      for (int i : {0, 1, 720 * lines / 2 + 3, 720 * lines - 1}) EXPECT_EQ(yPlane()[i], c.y) << i;
      // The last chroma index touches the end of each plane, where a wrong plane size or offset
      // would show.
      for (int i : {0, 720 * lines / 4 - 1}) {
        EXPECT_EQ(crPlane(lines)[i], c.cr) << i;
        EXPECT_EQ(cbPlane(lines)[i], c.cb) << i;
      }
    }
  }
}

TEST(ColourConversion, DarkGreyRampFollowsTheTable) {
  // Table values 0, 0, 1, 1, 2, 2, 3 times 0.859 plus 16, truncated.
  std::vector<uint8_t> f = solid(576, 0, 0, 0);
  for (int x = 0; x < 7; ++x) setPixel(f, x, 0, uint8_t(x), uint8_t(x), uint8_t(x));
  ASSERT_EQ(rgbToYcbcr420(f.data(), 720, 576), 0);
  // Entry 4 shows the truncation: table value 2 gives 2 x 0.859 + 16 = 17.72, stored as 17.
  const int expected[] = {16, 16, 16, 16, 17, 17, 18};
  for (int x = 0; x < 7; ++x) EXPECT_EQ(yPlane()[x], expected[x]) << x;
}

TEST(ColourConversion, ChromaAveragesRoundDown) {
  // One blue pixel among black: Cr terms -18, 0, 0, 0 -> -18 >> 2 = -5 (not
  // -4), Cb terms 111, 0, 0, 0 -> 27.
  std::vector<uint8_t> f = solid(576, 0, 0, 0);
  setPixel(f, 3, 1, 0, 0, 255);  // square (1, 0)
  ASSERT_EQ(rgbToYcbcr420(f.data(), 720, 576), 0);
  EXPECT_EQ(crPlane(576)[1], 123);
  EXPECT_EQ(cbPlane(576)[1], 155);
  EXPECT_EQ(crPlane(576)[0], 128);
  EXPECT_EQ(crPlane(576)[360], 128);  // the square below
  // 4:1:1 groups four pixels of one line.
  std::vector<uint8_t> g = solid(480, 0, 0, 0);
  setPixel(g, 6, 2, 0, 0, 255);  // group 1 of line 2
  ASSERT_EQ(rgbToYcbcr411(g.data(), 720, 480), 0);
  EXPECT_EQ(crPlane(480)[2 * 180 + 1], 123);
  EXPECT_EQ(cbPlane(480)[2 * 180 + 1], 155);
  // Same group, one line up: it stays neutral because 4:1:1 does not average across lines.
  EXPECT_EQ(crPlane(480)[1 * 180 + 1], 128);
}

TEST(ColourConversion, OtherFrameSizesAreRefused) {
  // A known pattern in the output planes reveals any write by a refused call.
  std::memset(dvPlanes, 0x5A, DV_PLANES_BYTES);
  const std::vector<uint8_t> big = solid(1152, 255, 255, 255);
  EXPECT_EQ(rgbToYcbcr420(big.data(), 720, 480), -1);
  // This size names twice the pixels that big holds, so it has to be refused before any pixel is
  // read.
  EXPECT_EQ(rgbToYcbcr420(big.data(), 1440, 1152), -1);
  EXPECT_EQ(rgbToYcbcr420(big.data(), 720, 577), -1);
  EXPECT_EQ(rgbToYcbcr411(big.data(), 720, 576), -1);
  EXPECT_EQ(rgbToYcbcr411(big.data(), 640, 480), -1);
  EXPECT_EQ(rgbToYcbcr420(nullptr, 720, 576), -1);
  for (std::size_t i = 0; i < DV_PLANES_BYTES; i += 997) ASSERT_EQ(dvPlanes[i], 0x5A) << i;
}

TEST(ColourConversion, PackedYcbcrToRgb) {
  struct Case {
    uint8_t y, cb, cr;
    uint8_t r, g, b;
  };
  // Green subtracts a chroma term that is floored first: floor(-44.04) is -45, so 100 + 45 = 145.
  const Case cases[] = {
      {128, 128, 128, 128, 128, 128},
      {255, 128, 255, 255, 165, 255},  // R clamps; G 255 - 90
      {100, 0, 128, 100, 145, 0},      // G 100 - floor(-44.04); B clamps at 0
      {0, 128, 0, 0, 92, 0},           // R floor(-179.5) clamps; G +91.4 -> 92
  };
  for (const Case& c : cases) {
    // Two pixels with different fourth bytes, 77 and 200, show that alpha travels with its own
    // pixel: first in the ARGB output, last in the BGRA output.
    const uint8_t src[8] = {c.y, c.cb, c.cr, 77, c.y, c.cb, c.cr, 200};
    uint8_t argb[8], bgra[8];
    ycbcrToRgb(1, argb, src, 2);
    ycbcrToRgbClamped(1, bgra, src, 2);
    const uint8_t expectArgb[8] = {77, c.r, c.g, c.b, 200, c.r, c.g, c.b};
    const uint8_t expectBgra[8] = {c.b, c.g, c.r, 77, c.b, c.g, c.r, 200};
    EXPECT_EQ(std::memcmp(argb, expectArgb, 8), 0) << int(c.y) << "," << int(c.cb) << "," << int(c.cr)
                                                   << " -> " << int(argb[1]) << "," << int(argb[2]) << "," << int(argb[3]);
    EXPECT_EQ(std::memcmp(bgra, expectBgra, 8), 0) << int(c.y);
  }
  // In place, over several rows.
  std::vector<uint8_t> img(3 * 2 * 4);
  for (std::size_t i = 0; i < img.size(); i += 4) {
    img[i] = 128;
    img[i + 1] = 128;
    img[i + 2] = 128;
    img[i + 3] = 9;
  }
  // Source and destination are the same buffer. Grey 128 with neutral chroma maps to itself and
  // the fourth byte keeps its place, so the expected bytes equal the input.
  ycbcrToRgbClamped(3, img.data(), img.data(), 2);
  for (std::size_t i = 0; i < img.size(); i += 4) {
    EXPECT_EQ(img[i], 128);
    EXPECT_EQ(img[i + 3], 9);
  }
}

TEST(ColourConversion, PackedConversionsWithoutABufferConvertNothing) {
  const uint8_t src[4] = {128, 128, 128, 9};
  uint8_t dst[4] = {1, 2, 3, 4};
  // In turn: no source, no destination, no rows, negative width. A conversion that ran would
  // change dst[0] and dst[3], whichever byte order it writes.
  for (auto convert : {ycbcrToRgb, ycbcrToRgbClamped}) {
    convert(1, dst, nullptr, 1);
    convert(1, nullptr, src, 1);
    convert(0, dst, src, 1);
    convert(1, dst, src, -1);
    EXPECT_EQ(dst[0], 1);
    EXPECT_EQ(dst[3], 4);
  }
}

}  // namespace
