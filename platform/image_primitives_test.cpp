/*
 * Checks the image primitives against slow reference formulas and small cases worked by hand. The
 * DCT tests share dctFixtures and referenceDct, so the rounded transform and the one with fraction
 * bits are measured on the same blocks. The region and resize tests use buffers with known
 * contents and also look at bytes that must stay unchanged.
 */
#include "platform/image_primitives.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Straight from the definition: one quarter of C(u) C(v) times the double sum.
void referenceDct(const int16_t* in, double* out) {
  // acos(-1) is pi, which standard C++ offered no constant for before C++20.
  const double pi = std::acos(-1.0);
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
          sum += in[8 * y + x] * std::cos((2 * x + 1) * u * pi / 16) *
                 std::cos((2 * y + 1) * v * pi / 16);
      // The factor sqrt(1/2) for frequency 0 makes the transform orthonormal. A block of 100s
      // gives 0.25 * 0.5 * 6400 = 800.
      const double cu = u == 0 ? std::sqrt(0.5) : 1.0, cv = v == 0 ? std::sqrt(0.5) : 1.0;
      out[8 * v + u] = 0.25 * cu * cv * sum;
    }
}

// Six regular blocks and 200 random ones, all within the -128..127 of samples less 128. The flat
// and checkered blocks reach the ends of that range.
std::vector<std::vector<int16_t>> dctFixtures() {
  std::vector<std::vector<int16_t>> blocks;
  blocks.push_back(std::vector<int16_t>(64, 0));
  blocks.push_back(std::vector<int16_t>(64, 127));
  blocks.push_back(std::vector<int16_t>(64, -128));
  std::vector<int16_t> checker(64), ramp(64), edge(64);
  for (int i = 0; i < 64; ++i) {
    // Neighbours differ in both directions, which puts much of the energy into the highest
    // frequencies.
    checker[i] = ((i / 8 + i % 8) % 2) ? 127 : -128;
    ramp[i] = static_cast<int16_t>(4 * (i % 8) + 3 * (i / 8) - 50);
    edge[i] = (i % 8) < 3 ? -100 : 90;
  }
  blocks.push_back(checker);
  blocks.push_back(ramp);
  blocks.push_back(edge);
  // A fixed seed repeats the same blocks on each run, so a failure can be reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> sample(-128, 127);
  for (int n = 0; n < 200; ++n) {
    std::vector<int16_t> b(64);
    for (auto& s : b) s = static_cast<int16_t>(sample(rng));
    blocks.push_back(b);
  }
  return blocks;
}

TEST(ImagePrimitives, ForwardDctMatchesTheDefinitionWithinOne) {
  int exact = 0, total = 0;
  for (const auto& fixture : dctFixtures()) {
    // The transform works in place, so it gets a copy and the fixture stays as input for the
    // reference.
    std::vector<int16_t> block = fixture;
    double ref[64];
    referenceDct(fixture.data(), ref);
    forwardDct8x8(block.data());
    for (int i = 0; i < 64; ++i) {
      ASSERT_LE(std::abs(block[i] - ref[i]), 1.0) << "coefficient " << i;
      // Counts coefficients equal to the rounded reference. Of 206 * 64 = 13184, more than 12788
      // must agree, while the assertion above bounds each single miss.
      exact += block[i] == std::lround(ref[i]);
      ++total;
    }
  }
  // Rounding to nearest is the rule; fixed-point misses by one stay rare.
  EXPECT_GT(exact, total * 97 / 100);
}

TEST(ImagePrimitives, ForwardDctKnownValues) {
  std::vector<int16_t> flat(64, 100);
  forwardDct8x8(flat.data());
  EXPECT_EQ(flat[0], 800);  // 8 x mean
  // Exactly 0 is right here: in a flat block the differences vanish in both passes, and the
  // rounding term alone shifts down to 0.
  for (int i = 1; i < 64; ++i) EXPECT_EQ(flat[i], 0) << i;
}

TEST(ImagePrimitives, ForwardDctFractionKeepsBinaryPlaces) {
  for (const auto& fixture : dctFixtures()) {
    double ref[64];
    referenceDct(fixture.data(), ref);
    int32_t out[64];
    forwardDct8x8Fraction(fixture.data(), out, 3);
    // out counts eighths, so 0.1875 allows an error of one and a half units in the last kept
    // place.
    for (int i = 0; i < 64; ++i) ASSERT_LE(std::abs(out[i] / 8.0 - ref[i]), 0.1875) << i;
  }
}

TEST(ImagePrimitives, MultiplyShiftRoundsAndSaturates) {
  struct Case {
    int16_t data, factor;
    int shift;
    int16_t expected;
  };
  const Case cases[] = {
      {100, 16384, 16, 25},          // exact quarter
      {2, 16384, 16, 1},             // 0.5 rounds up
      {-2, 16384, 16, 0},            // -0.5 rounds up too
      {-6, 16384, 16, -1},           // -1.5 -> -1
      {3, 32138, 16, 1},             // 1.471
      {-1024, 32138, 16, -502},      // -502.19
      {-32768, -32768, 15, 32767},   // 32768 saturates
      {32767, 32767, 14, 32767},     // far above
      {-32768, 32767, 14, -32768},   // far below
  };
  for (const Case& c : cases) {
    int16_t d = c.data;
    multiplyShift16(&d, &c.factor, 1, c.shift);
    EXPECT_EQ(d, c.expected) << c.data << " * " << c.factor << " >> " << c.shift;
  }
  // Many elements at once (the vector path).
  std::vector<int16_t> data(37), factor(37);
  // 37 leaves a remainder of 5 after groups of 8 or 16. From i = 33 the factor no longer fits and
  // wraps, 33000 to -32536, so the products reach both limits: i = 32 saturates high and i = 33
  // low.
  for (int i = 0; i < 37; ++i) {
    data[i] = static_cast<int16_t>(i * 100 - 1800);
    factor[i] = static_cast<int16_t>(1000 * i);
  }
  // Worked out before the call, which overwrites data. floor(x + 0.5) rounds halves up as the
  // shift does.
  std::vector<int16_t> expected(37);
  for (int i = 0; i < 37; ++i)
    expected[i] = static_cast<int16_t>(
        std::clamp(std::floor(data[i] * double(factor[i]) / 1024.0 + 0.5), -32768.0, 32767.0));
  multiplyShift16(data.data(), factor.data(), 37, 10);
  EXPECT_EQ(data, expected);
}

TEST(ImagePrimitives, FillAndCopyRegions) {
  std::vector<uint8_t> img(6 * 4 * 3, 0);  // 6 x 3 pixels, step 24
  const uint8_t v[4] = {1, 2, 3, 4};
  // The offset is one row and one pixel, so the 3 x 2 region covers x 1..3 and y 1..2.
  ASSERT_EQ(fillRegion4(img.data() + 24 + 4, 24, {3, 2}, v), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = y >= 1 && x >= 1 && x <= 3;
      EXPECT_EQ(img[y * 24 + 4 * x + 2], inside ? 3 : 0) << x << "," << y;
    }
  // Filled with 9, a value the source lacks, so a byte left unwritten would show.
  std::vector<uint8_t> dst(2 * 4 * 2, 9);
  // Starts at pixel (2, 1), where all four pixels lie inside the filled region. The steps differ,
  // 24 against 8.
  ASSERT_EQ(copyRegion4(img.data() + 24 + 8, 24, dst.data(), 8, {2, 2}), 0);
  const std::vector<uint8_t> expected = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  EXPECT_EQ(dst, expected);
}

TEST(ImagePrimitives, RegionsRefuseBadArguments) {
  uint8_t buf[64] = {};
  const uint8_t v[4] = {1, 2, 3, 4};
  EXPECT_EQ(fillRegion4(buf, 8, {3, 1}, v), -1);   // step shorter than a row
  EXPECT_EQ(fillRegion4(buf, 16, {0, 1}, v), -1);
  EXPECT_EQ(fillRegion4(nullptr, 16, {1, 1}, v), -1);
  // The source step is long enough here; only the destination's 4 bytes are too few for two
  // pixels.
  EXPECT_EQ(copyRegion4(buf, 16, buf + 32, 4, {2, 1}), -1);
  EXPECT_EQ(resizeNearest(buf, 6, {2, 2}, buf + 32, 6, {2, 2}, 2), -1);
  EXPECT_EQ(resizeNearest(buf, 6, {2, 2}, buf + 32, 6, {2, -1}, 3), -1);
  // Still all 0, so the refused calls wrote nothing.
  for (uint8_t b : buf) EXPECT_EQ(b, 0);
}

TEST(ImagePrimitives, ResizeNearestPicksSourcePixels) {
  for (int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    // 3 x 2 source whose pixel (x, y) has value 10 y + x in every channel.
    const int sstep = 3 * channels;
    std::vector<uint8_t> src(sstep * 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        for (int c = 0; c < channels; ++c) src[y * sstep + x * channels + c] = uint8_t(10 * y + x);
    // Up to 6 x 4: x -> x / 2, y -> y / 2.
    const int dstep = 6 * channels + 2;
    // The step has two bytes more than a row needs, so code that took the row length for the step
    // would miss the expected pixels.
    std::vector<uint8_t> dst(dstep * 4, 0);
    ASSERT_EQ(resizeNearest(src.data(), sstep, {3, 2}, dst.data(), dstep, {6, 4}, channels), 0);
    // Looks at the last channel, which is right only if whole pixels were copied.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 6; ++x)
        EXPECT_EQ(dst[y * dstep + x * channels + channels - 1], 10 * (y / 2) + x / 2);
    // Down to 2 x 1: x -> 3x / 2 (0, 1), y -> 0.
    std::vector<uint8_t> small(2 * channels, 0);
    ASSERT_EQ(resizeNearest(src.data(), sstep, {3, 2}, small.data(), 2 * channels, {2, 1}, channels), 0);
    EXPECT_EQ(small[0], 0);
    // The second pixel comes from source x = 1 * 3 / 2 = 1, whose value is 1.
    EXPECT_EQ(small[channels], 1);
  }
}

}  // namespace
