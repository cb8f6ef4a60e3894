/*
 * Checks the shuffle from single formulas up to whole segments. The first two tests compare
 * super-block and macroblock positions with tables of expected values, the third paints each
 * frame's places into a hit count per pixel, and the last reads blocks back from planes filled by
 * labelledPlanes. Expected offsets are written out as plain numbers such as 720 and 180, so they
 * do not follow the constants of the code under test.
 */
#include "export/dv_shuffle.h"

#include <gtest/gtest.h>

#include <vector>

#include "export/dv_encoder.h"

namespace {

TEST(DvShuffle, SegmentMacroblocksComeFromFiveSuperBlocks) {
  struct Case {
    int s, m, n, row, column;
  };
  // The row is (s + offset of m) mod n. The first five cases show the bare offsets at s = 0; later
  // ones wrap, as in s = 9, m = 2, n = 10: (9 + 8) mod 10 = 7.
  const Case cases[] = {
      {0, 0, 12, 2, 2}, {0, 1, 12, 6, 1}, {0, 2, 12, 8, 3}, {0, 3, 12, 0, 0}, {0, 4, 12, 4, 4},
      {11, 0, 12, 1, 2}, {9, 2, 10, 7, 3}, {7, 1, 10, 3, 1}, {5, 4, 10, 9, 4},
  };
  for (const Case& c : cases) {
    // No expected value is -1, so an output left unwritten fails the comparison.
    int row = -1, column = -1;
    segmentSuperBlock(c.s, c.m, c.n, &row, &column);
    EXPECT_EQ(row, c.row) << c.s << "/" << c.m;
    EXPECT_EQ(column, c.column) << c.s << "/" << c.m;
  }
}

TEST(DvShuffle, MacroblockPositionsInSuperBlocks) {
  struct Case {
    int lines, row, column, k, x, y, shape;
  };
  // Worked case {480, 0, 1, 3}: an odd super-block column adds 3 to k, giving 6, which is
  // macroblock column 1, index 0. That column runs upwards, so the row is 5: x = 128 + 32 = 160, y
  // = 8 x 5 = 40.
  const Case cases[] = {
      // 625/50: 16 x 16, down the even macroblock columns, up the odd ones.
      {576, 0, 0, 0, 0, 0, DV_MB_16X16},     {576, 0, 0, 2, 0, 32, DV_MB_16X16},
      {576, 0, 0, 3, 16, 32, DV_MB_16X16},   {576, 0, 0, 5, 16, 0, DV_MB_16X16},
      {576, 0, 0, 26, 128, 32, DV_MB_16X16}, {576, 2, 2, 0, 288, 96, DV_MB_16X16},
      {576, 1, 4, 5, 592, 48, DV_MB_16X16},  {576, 11, 4, 24, 704, 528, DV_MB_16X16},
      // 525/60: 32 x 8 in columns of six.
      {480, 0, 0, 0, 0, 0, DV_MB_32X8},      {480, 0, 0, 6, 32, 40, DV_MB_32X8},
      {480, 0, 0, 24, 128, 0, DV_MB_32X8},   {480, 0, 0, 26, 128, 16, DV_MB_32X8},
      // Odd super-block columns start with the lower half of the shared column.
      {480, 0, 1, 0, 128, 24, DV_MB_32X8},   {480, 0, 1, 2, 128, 40, DV_MB_32X8},
      {480, 0, 1, 3, 160, 40, DV_MB_32X8},   {480, 0, 1, 26, 256, 40, DV_MB_32X8},
      {480, 0, 2, 0, 288, 0, DV_MB_32X8},    {480, 0, 3, 0, 416, 24, DV_MB_32X8},
      {480, 0, 4, 0, 576, 0, DV_MB_32X8},    {480, 0, 4, 23, 672, 0, DV_MB_32X8},
      // The right edge: 16 x 16.
      {480, 3, 4, 24, 704, 144, DV_MB_16X16}, {480, 3, 4, 26, 704, 176, DV_MB_16X16},
  };
  for (const Case& c : cases) {
    const DvMacroblockPlace p = macroblockInSuperBlock(c.lines, c.row, c.column, c.k);
    EXPECT_EQ(p.x, c.x) << c.lines << " (" << c.row << "," << c.column << ") " << c.k;
    EXPECT_EQ(p.y, c.y) << c.lines << " (" << c.row << "," << c.column << ") " << c.k;
    EXPECT_EQ(p.shape, c.shape) << c.lines << " (" << c.row << "," << c.column << ") " << c.k;
  }
}

TEST(DvShuffle, FrameMacroblocksCoverThePictureOnce) {
  for (int lines : {576, 480}) {
    SCOPED_TRACE(lines);
    DvMacroblockPlace* places = buildMacroblockPlaces(lines);
    ASSERT_NE(places, nullptr);
    std::vector<int> hits(720 * lines, 0);
    // 576 lines give 12 x 27 x 5 = 1620 macroblocks. Both shapes hold 256 pixels, and 1620 x 256 =
    // 720 x 576, so an overlap must also leave a gap somewhere.
    const int count = lines / 48 * DV_SEGMENTS_PER_SEQUENCE * DV_SEGMENT_MACROBLOCKS;
    for (int i = 0; i < count; ++i) {
      const DvMacroblockPlace& p = places[i];
      const int w = p.shape == DV_MB_32X8 ? 32 : 16, h = p.shape == DV_MB_32X8 ? 8 : 16;
      // These bounds must hold before hits is indexed: a macroblock too far right would count on
      // the next line, one too low would write past the vector.
      ASSERT_LE(p.x + w, 720);
      ASSERT_LE(p.y + h, lines);
      for (int y = p.y; y < p.y + h; ++y)
        for (int x = p.x; x < p.x + w; ++x) ++hits[y * 720 + x];
    }
    for (int i = 0; i < 720 * lines; ++i) ASSERT_EQ(hits[i], 1) << i % 720 << "," << i / 720;
    freeMacroblockPlaces(places);
  }
  // A line count other than 480 or 576 is turned down before anything is allocated, so there is
  // nothing to free here.
  EXPECT_EQ(buildMacroblockPlaces(500), nullptr);
}

// Planes whose every sample tells where it came from.
std::vector<uint8_t> labelledPlanes(int lines) {
  std::vector<uint8_t> planes(DV_PLANES_BYTES, 0);
  // Labels wrap modulo 256. Each plane has its own steps across and down, which makes a swapped
  // plane or a wrong stride show up.
  for (int i = 0; i < 720 * lines; ++i) planes[i] = static_cast<uint8_t>((i % 720) * 3 + i / 720);
  const int cw = lines == 576 ? 360 : 180, ch = lines == 576 ? 288 : 480;
  uint8_t* cr = planes.data() + 720 * lines;
  uint8_t* cb = cr + cw * ch;
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      cr[y * cw + x] = static_cast<uint8_t>(x + 5 * y);
      cb[y * cw + x] = static_cast<uint8_t>(x * 7 + y);
    }
  return planes;
}

TEST(DvShuffle, FetchTakesBlocksFromTheirPlanes) {
  // 625/50, a macroblock at (48, 32): Y2 is its lower left 8 x 8, Cr the 8 x 8
  // at (24, 16) of the half-size plane.
  {
    const std::vector<uint8_t> planes = labelledPlanes(576);
    // Places not set below keep their defaults, a 16 x 16 macroblock at (0, 0), so fetchSegment
    // can still read all five.
    DvMacroblockPlace places[DV_SEGMENT_MACROBLOCKS];
    places[0] = {48, 32, DV_MB_16X16};
    int16_t blocks[DV_SEGMENT_BLOCKS][64];
    fetchSegment(places, 576, planes.data(), blocks);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(blocks[2][8 * r + c], planes[(40 + r) * 720 + 48 + c] - 128);
        EXPECT_EQ(blocks[4][8 * r + c], planes[720 * 576 + (16 + r) * 360 + 24 + c] - 128);
        EXPECT_EQ(blocks[5][8 * r + c], planes[720 * 576 + 360 * 288 + (16 + r) * 360 + 24 + c] - 128);
      }
  }
  // 525/60: a 32 x 8 macroblock has Y0-Y3 side by side; the right-edge one
  // folds its 4 x 16 chroma: row i holds line i and then line i + 8.
  {
    const std::vector<uint8_t> planes = labelledPlanes(480);
    DvMacroblockPlace places[DV_SEGMENT_MACROBLOCKS];
    places[0] = {64, 16, DV_MB_32X8};
    places[1] = {704, 96, DV_MB_16X16};
    int16_t blocks[DV_SEGMENT_BLOCKS][64];
    fetchSegment(places, 480, planes.data(), blocks);
    const uint8_t* cr = planes.data() + 720 * 480;
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(blocks[3][8 * r + c], planes[(16 + r) * 720 + 64 + 24 + c] - 128);
        EXPECT_EQ(blocks[4][8 * r + c], cr[(16 + r) * 180 + 16 + c] - 128);
        const int line = 96 + r + (c < 4 ? 0 : 8);
        // Each macroblock fills six blocks, so the second one's Cr is block 6 + 4; its chroma
        // column is 704 / 4 = 176.
        EXPECT_EQ(blocks[6 + 4][8 * r + c], cr[line * 180 + 176 + c % 4] - 128) << r << "," << c;
        EXPECT_EQ(blocks[6 + 1][8 * r + c], planes[(96 + r) * 720 + 712 + c] - 128);
      }
  }
}

}  // namespace
