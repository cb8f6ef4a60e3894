/*
 * Checks the codec and quality tables through their lookup functions, and the pixel aspect
 * arithmetic beside them. No encoder is opened and quickTimeEncoderOf is not called, so the
 * results do not depend on which encoders the installed libavcodec has.
 */
#include "export/quicktime_codecs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "export/ffmpeg_aspect.h"

namespace {

// Undoes fourCc, which puts the first character in the lowest byte, so the characters come out
// from the bottom up.
std::string tagText(uint32_t t) { return {char(t), char(t >> 8), char(t >> 16), char(t >> 24)}; }

TEST(QuickTimeCodecs, CodecIndexMapsToTypeAndEncoderOthersToMpeg4) {
  struct Case {
    int index;
    const char* type;
    const char* encoder;
  };
  const Case cases[] = {
      {0, "cvid", "cinepak"}, {1, "jpeg", "mjpeg"},  {2, "mp4v", "mpeg4"}, {3, "avc1", "libx264"},
      {4, "avc1", "libx264"},  // no encoder makes 'SVQ3'
      {5, "png ", "png"},      {6, "mjp2", "libopenjpeg"}, {-1, "mp4v", "mpeg4"}, {7, "mp4v", "mpeg4"},
      {-32768, "mp4v", "mpeg4"},
  };
  // Indices -1, 7 and -32768 lie outside the table and must land on the MPEG-4 entry.
  for (const Case& c : cases) {
    const QuickTimeCodec& codec = quickTimeCodecOf(c.index);
    EXPECT_EQ(tagText(codec.type), c.type) << c.index;
    // Fatal on failure, because the next check reads through this pointer.
    ASSERT_NE(codec.encoders[0], nullptr);
    EXPECT_STREQ(codec.encoders[0]->name, c.encoder) << c.index;
  }
  EXPECT_STREQ(quickTimeCodecOf(6).encoders[1]->name, "jpeg2000");
}

TEST(QuickTimeCodecs, QualityIndexGivesTheCodecQualityOthers768) {
  struct Case {
    int index, quality;
  };
  for (const Case c : {Case{0, 0}, Case{1, 256}, Case{2, 512}, Case{3, 768}, Case{4, 1023}, Case{5, 1024},
                       Case{6, 768}, Case{7, 768}, Case{-1, 768}})
    EXPECT_EQ(quickTimeCodecQuality(c.index), c.quality) << c.index;
}

// Every encoder's setting gets finer (or stays) as the codec quality rises,
// and a quality between two steps takes the lower one's.
TEST(QuickTimeCodecs, EachEncoderTableIsMonotone) {
  for (int index = 0; index < QUICKTIME_CODEC_COUNT; ++index) {
    for (const QuickTimeEncoder* e : quickTimeCodecOf(index).encoders) {
      // Codecs with a single encoder leave the second slot null.
      if (!e) continue;
      SCOPED_TRACE(e->name);
      int previous = quickTimeQualitySetting(e->quality, 0);
      for (int q = 1; q <= 1024; ++q) {
        const int setting = quickTimeQualitySetting(e->quality, q);
        EXPECT_LE(setting, previous) << q;  // smaller quantiser, factor, lambda or ratio: finer
        previous = setting;
      }
      EXPECT_EQ(quickTimeQualitySetting(e->quality, 300), quickTimeQualitySetting(e->quality, 256));
      // -5 reaches no threshold, so the level stays at its starting 0; 5000 passes all six and
      // ends at the last one.
      EXPECT_EQ(quickTimeQualitySetting(e->quality, -5), quickTimeQualitySetting(e->quality, 0));
      EXPECT_EQ(quickTimeQualitySetting(e->quality, 5000), quickTimeQualitySetting(e->quality, 1024));
    }
  }
  // The finest H.264 setting is no lossless one (a rate factor of 0).
  EXPECT_GT(quickTimeQualitySetting(quickTimeCodecOf(QUICKTIME_H264).encoders[0]->quality, 1024), 0);
}

// An aspect outside the known ones counts as square, so 6 and -1 leave 720 unchanged, and a width
// of 1 does not shrink to 0.
TEST(PixelAspect, FractionsAndDisplayWidths) {
  struct Case {
    int aspect, width, shown;
  };
  // 720 x 576 at 4:3 and 16:9 shows 768 and 1,024 wide, 720 x 480 at 4:3 640.
  const Case cases[] = {{0, 720, 720},  {1, 720, 768}, {2, 720, 1024}, {3, 720, 640}, {4, 720, 853},
                        {5, 1440, 1920}, {6, 720, 720}, {-1, 720, 720}, {1, 1, 1},    {2, 1440, 2048}};
  for (const Case& c : cases) EXPECT_EQ(displayWidth(c.width, c.aspect), c.shown) << c.aspect << " " << c.width;
  // This fraction gives the widths above: 720 x 64 / 45 = 1024 and 1440 x 64 / 45 = 2048.
  EXPECT_EQ(av_cmp_q(pixelAspectFraction(2), AVRational{64, 45}), 0);
  EXPECT_EQ(av_cmp_q(pixelAspectFraction(9), AVRational{1, 1}), 0);
}

}  // namespace
