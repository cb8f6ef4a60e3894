/*
 * Checks the profile arithmetic by itself, without an encoder or a file. Each test builds profiles
 * through makeWmvProfile and compares the derived values with numbers worked out by hand,
 * including input that has to fall back to a default or be refused.
 */
#include "export/wmv_profile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(WmvProfile, BitRateByQualityWithTheDefaultForOtherValues) {
  struct Case {
    int quality;
    int64_t bitRate;
  };
  // 6 is the first index past the table and -1 the last before it, so both edges of the range
  // check are covered.
  const Case cases[] = {{0, 2000000},  {1, 5000000},   {2, 10000000}, {3, 20000000}, {4, 50000000},
                        {5, 100000000}, {6, 10000000}, {7, 10000000}, {-1, 10000000}, {-32768, 10000000}};
  for (const Case& c : cases) {
    const WmvProfile p = makeWmvProfile(c.quality, 25, 720, 576);
    EXPECT_EQ(p.bitRate, c.bitRate) << c.quality;
    EXPECT_EQ(wmvMaxRate(p), c.bitRate);
    EXPECT_EQ(wmvBufferBits(p), 3 * c.bitRate) << "a 3,000 ms window";
  }
}

TEST(WmvProfile, FrameTimeAndKeyFrameSpacingFromTheRate) {
  struct Case {
    double fps;
    int64_t frameTime;  // trunc(10,000,000 / fps)
    int gop;            // trunc(60,000,000 / T): key frames at most 6 s apart
  };
  // 29.97 shows both truncations: the frame time is cut to 333667, and 60,000,000 / 333667 = 179.8
  // becomes 179, which keeps the spacing below six seconds.
  for (const Case c : {Case{25, 400000, 150}, Case{29.97, 333667, 179}, Case{12.5, 800000, 75}}) {
    const WmvProfile p = makeWmvProfile(2, c.fps, 1440, 576);
    EXPECT_EQ(p.frameTime, c.frameTime) << c.fps;
    EXPECT_EQ(wmvGopFrames(p), c.gop) << c.fps;
    EXPECT_EQ(p.width, 1440);
    EXPECT_EQ(p.height, 576);
    EXPECT_EQ(p.bufferWindowMs, 3000);
    EXPECT_EQ(p.maxKeyFrameSpacing, 60000000);
    EXPECT_TRUE(wmvProfileIsSound(p));
  }
}

TEST(WmvProfile, UnsoundValuesAreRefused) {
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, 0, 720, 576)));
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, -25, 720, 576)));
  // NaN compares false with everything, so it takes the same path as a rate of zero.
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, std::nan(""), 720, 576)));
  // 10,000,000 / 1e9 is 0.01, which truncates to 0.
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, 1e9, 720, 576)));  // T would be 0
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, 25, 0, 576)));
  EXPECT_FALSE(wmvProfileIsSound(makeWmvProfile(2, 25, 720, -1)));
}

}  // namespace
