/*
 * Checks the identifier text conversion, the bitmap size and subtype helpers, and the guarded
 * access to a video-info block. The bitmap tests run over tables of cases, printing the failing
 * case's values, while the format test walks one MediaType through successive states.
 */
#include "bitmapfeed/mediagraph/media_type.h"

#include <gtest/gtest.h>

#include "bitmapfeed/mediagraph/media_ids.h"

using namespace mediagraph;

// The conversion is checked both ways: formatting gives upper case, and parsing takes lower case.
TEST(GuidText, RoundTripsAndRefusesMalformedText) {
  EXPECT_EQ(guidToString(MEDIATYPE_Video), "{73646976-0000-0010-8000-00AA00389B71}");
  Guid g;
  ASSERT_EQ(guidFromString("{e436eb7d-524f-11ce-9f53-0020af0ba770}", g), 0);
  EXPECT_EQ(g, MEDIASUBTYPE_RGB24);
  // One defect each: no text, no braces, a digit short, a digit that is not hexadecimal, and a
  // wrong separator.
  for (const char* bad : {"", "e436eb7d-524f-11ce-9f53-0020af0ba770", "{e436eb7d-524f-11ce-9f53-0020af0ba77}",
                          "{e436eb7d-524f-11ce-9f53-0020af0ba77g}", "{e436eb7d+524f-11ce-9f53-0020af0ba770}"}) {
    // Starts as a known non-null value, so a parser that wrote part of its result before failing
    // would be noticed.
    Guid untouched = MEDIATYPE_Audio;
    EXPECT_EQ(guidFromString(bad, untouched), -1) << bad;
    EXPECT_EQ(untouched, MEDIATYPE_Audio) << bad;
  }
}

TEST(BitmapSize, RowsRoundUpToFourBytesTimesAbsoluteHeight) {
  struct Case {
    std::int32_t width, height;
    std::uint16_t bits;
    std::uint32_t size;
  };
  const Case cases[] = {
      {320, 240, 24, 230400},  // 960-byte rows
      {320, -240, 24, 230400}, // top-down
      {321, 1, 24, 964},       // 963 bytes padded
      {1, 1, 1, 4},
      {9, 2, 1, 8},            // 9 bits: 2 bytes, padded to 4
      {3, 2, 16, 16},          // 6 bytes padded to 8
      {5, 3, 32, 60},
      {0, 10, 24, 0},
      {65536, 65536, 32, 0},   // does not fit 32 bits
  };
  for (const Case& c : cases) {
    BitmapInfoHeader h;
    h.width = c.width;
    h.height = c.height;
    h.bitCount = c.bits;
    EXPECT_EQ(GetBitmapSize(h), c.size) << c.width << "x" << c.height << "x" << c.bits;
  }
}

// The last row has a depth with no subtype: 12 bits must give GUID_NULL, and GUID_NULL in turn
// must give 0 bits.
TEST(BitmapSubtype, FollowsTheDepthAndTheMasks) {
  struct Case {
    std::uint16_t bits;
    std::uint32_t compression;
    Guid subtype;
    int subtypeBits;
  };
  const Case cases[] = {
      {1, BI_RGB, MEDIASUBTYPE_RGB1, 1},          {4, BI_RGB, MEDIASUBTYPE_RGB4, 4},
      {8, BI_RGB, MEDIASUBTYPE_RGB8, 8},          {16, BI_RGB, MEDIASUBTYPE_RGB555, 16},
      {16, BI_BITFIELDS, MEDIASUBTYPE_RGB565, 16}, {24, BI_RGB, MEDIASUBTYPE_RGB24, 24},
      {32, BI_RGB, MEDIASUBTYPE_RGB32, 32},       {12, BI_RGB, GUID_NULL, 0},
  };
  for (const Case& c : cases) {
    BitmapInfoHeader h;
    h.bitCount = c.bits;
    h.compression = c.compression;
    EXPECT_EQ(GetBitmapSubtype(h), c.subtype) << c.bits;
    EXPECT_EQ(bitCountOfSubtype(c.subtype), c.subtypeBits) << c.bits;
  }
}

TEST(MediaTypeFormat, VideoInfoNeedsTheRightTypeAndLength) {
  MediaType t;
  EXPECT_EQ(t.videoInfo(), nullptr);
  t.formatType = FORMAT_VideoInfo;
  // One byte short, 87 of 88, with the type already right, so only the length can cause the null
  // result.
  ASSERT_NE(t.AllocFormatBuffer(sizeof(VideoInfoHeader) - 1), nullptr);
  EXPECT_EQ(t.videoInfo(), nullptr);
  ASSERT_NE(t.AllocFormatBuffer(sizeof(VideoInfo)), nullptr);
  // Must stop the test on failure, as the next check dereferences the pointer.
  ASSERT_NE(t.videoInfo(), nullptr);
  EXPECT_EQ(t.videoInfo()->bmiHeader.width, 0);
  // The block stays long enough; changing the type alone must hide it.
  t.formatType = GUID_NULL;
  EXPECT_EQ(t.videoInfo(), nullptr);
}
