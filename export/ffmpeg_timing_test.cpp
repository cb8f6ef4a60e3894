/*
 * Checks the fractions chosen for frame rates, the frame starts computed from them and the
 * truncated millisecond times, with unusable rates among the cases.
 */
#include "export/ffmpeg_timing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FrameRateFraction, KnownRatesAndOthersAsSmallFractions) {
  struct Case {
    double fps;
    int64_t num, den;
  };
  // Zero, negative, NaN and infinite rates all end as 0/1, for which frameStartInUnits in turn
  // answers 0.
  const Case cases[] = {
      {25, 25, 1},           {29.97, 30000, 1001}, {23.976, 24000, 1001}, {59.94, 60000, 1001},
      {29.9699993, 30000, 1001},  // a single-precision 29.97
      {30, 30, 1},           {24, 24, 1},          {12.5, 25, 2},         {50, 50, 1},
      {0, 0, 1},             {-25, 0, 1},          {std::nan(""), 0, 1},
      {std::numeric_limits<double>::infinity(), 0, 1},
  };
  for (const Case& c : cases) {
    const RateFraction r = exactFrameRate(c.fps);
    EXPECT_EQ(r.num, c.num) << c.fps;
    EXPECT_EQ(r.den, c.den) << c.fps;
  }
}

// Frame n starts at round(n x 600 / rate): at 29.97 each 50 frames last
// 1001 units, 49 of 20 and one of 21; 300 frames last 6006 units.
TEST(FrameRateFraction, FrameStartsAtTimescale600DoNotDrift) {
  const RateFraction ntsc = exactFrameRate(29.97);
  int twenties = 0, twentyOnes = 0;
  for (int n = 0; n < 50; ++n) {
    // A frame's length is the difference of two rounded starts, so the lengths add up exactly to
    // the start of frame 50: 49 x 20 + 21 = 1001.
    const int64_t d = frameStartInUnits(n + 1, ntsc, 600) - frameStartInUnits(n, ntsc, 600);
    if (d == 20) ++twenties;
    if (d == 21) ++twentyOnes;
  }
  EXPECT_EQ(twenties, 49);
  EXPECT_EQ(twentyOnes, 1);
  EXPECT_EQ(frameStartInUnits(50, ntsc, 600), 1001);
  EXPECT_EQ(frameStartInUnits(300, ntsc, 600), 6006);
  EXPECT_EQ(frameStartInUnits(-2, ntsc, 600), -40);  // -40.04
  EXPECT_EQ(frameStartInUnits(25, ntsc, 600), 501);   // 500.5 rounds up
  const RateFraction pal = exactFrameRate(25);
  // At 25 a frame lasts 600 / 25 = 24 units, so nothing is rounded.
  for (int n : {0, 1, 2, 1000}) EXPECT_EQ(frameStartInUnits(n, pal, 600), 24 * n);
  EXPECT_EQ(frameStartInUnits(3, exactFrameRate(12.5), 600), 144);
  EXPECT_EQ(frameStartInUnits(5, RateFraction{0, 1}, 600), 0);
}

TEST(FrameRateFraction, WindowsMediaSampleTimesTruncateToMilliseconds) {
  // Frame 2 starts at 66.73 ms and is cut to 66, where rounding to the nearest would give 67.
  const int64_t ntsc[] = {0, 33, 66, 100, 133};
  for (int n = 0; n < 5; ++n) EXPECT_EQ(sampleTimeMs(n, 29.97), ntsc[n]) << n;
  for (int n = 0; n < 5; ++n) EXPECT_EQ(sampleTimeMs(n, 25), 40 * n);
  EXPECT_EQ(sampleTimeMs(3, 12.5), 240);
  EXPECT_EQ(sampleTimeMs(3, 0), 0);
  EXPECT_EQ(sampleTimeMs(3, std::nan("")), 0);
}

}  // namespace
