#include "export/dv_rate_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Segment sizes by QNO, recording which QNOs were counted.
struct Counts {
  int bits[16];
  std::vector<int> asked;
};

int countAt(int q, void* ctx) {
  Counts* c = static_cast<Counts*>(ctx);
  c->asked.push_back(q);
  return c->bits[q];
}

// Sizes that fit up to and including QNO fitsUpTo (-1: never).
Counts fittingUpTo(int fitsUpTo) {
  Counts c;
  for (int q = 0; q < 16; ++q) c.bits[q] = q <= fitsUpTo ? 2000 + 50 * q : 3041 + 100 * q;
  return c;
}

TEST(DvRateControl, QnoSearch) {
  struct Case {
    const char* what;
    int carried;
    Counts counts;
    int expected;
    std::vector<int> asked;
  };
  Counts empty;
  for (int& b : empty.bits) b = 480;  // 30 empty blocks
  Counts exactLimit = fittingUpTo(-1);
  exactLimit.bits[9] = DV_SEGMENT_BITS;  // fits exactly at 9 and below
  for (int q = 0; q < 9; ++q) exactLimit.bits[q] = DV_SEGMENT_BITS - q;
  const Case cases[] = {
      {"empty segment climbs to 15", 0, empty, 15,
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"carried 15 that fits stays without another count", 15, fittingUpTo(15), 15, {15}},
      {"fits only at 6 after 12: searched downward", 12, fittingUpTo(6), 6, {12, 11, 10, 9, 8, 7, 6}},
      {"over the limit even at 0 takes 0 untested", 3, fittingUpTo(-1), 0, {3, 2, 1}},
      {"stuck at 0 stays at 0", 0, fittingUpTo(-1), 0, {0}},
      {"climb stops at the first QNO that fails", 5, fittingUpTo(9), 9, {5, 6, 7, 8, 9, 10}},
      {"a segment of exactly 3,040 bits fits", 12, exactLimit, 9, {12, 11, 10, 9}},
      {"one step down", 8, fittingUpTo(7), 7, {8, 7}},
  };
  for (Case c : cases) {
    EXPECT_EQ(searchSegmentQno(c.carried, countAt, &c.counts), c.expected) << c.what;
    EXPECT_EQ(c.counts.asked, c.asked) << c.what;
  }
}

std::string bitsAt(const uint8_t* buf, int from, int n) {
  std::string s;
  for (int i = from; i < from + n; ++i) s += ((buf[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
  return s;
}

void setBits(uint8_t* buf, const std::string& bits) {
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1') buf[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
}

std::string randomBits(std::mt19937& rng, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (rng() & 1) ? '1' : '0';
  return s;
}

struct Segment {
  DvBlockArea areas[DV_SEGMENT_BLOCKS];
  std::vector<std::string> strings;

  // lengths[i] bits of random content for block i; the rest of the segment
  // holds empty strings of 16 bits.
  explicit Segment(const std::vector<int>& lengths, unsigned seed = 1) {
    std::mt19937 rng(seed);
    for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) {
      DvBlockArea& a = areas[i];
      std::memset(a.staging, 0, sizeof a.staging);
      a.capacity = i % 6 < 4 ? DV_LUMA_AREA_BITS : DV_CHROMA_AREA_BITS;
      a.length = i < static_cast<int>(lengths.size()) ? lengths[i] : 16;
      strings.push_back(randomBits(rng, a.length));
      setBits(a.staging, strings.back());
    }
  }
  std::string area(int i) const { return bitsAt(areas[i].staging, 0, areas[i].capacity); }
};

TEST(DvRateControl, OverflowFillsSpareRoomOfTheSameMacroblockFirst) {
  // Y0 150 bits, Y1-Y3 and Cr exactly full, Cb 40 bits.
  Segment seg({150, 112, 112, 112, 80, 40});
  distributeSegmentBits(seg.areas);
  EXPECT_EQ(seg.area(0), seg.strings[0].substr(0, 112));
  for (int i = 1; i < 5; ++i) EXPECT_EQ(seg.area(i), seg.strings[i]) << i;
  // The Cb area: its own 40 bits, then Y0's last 38, then 2 spare bits.
  EXPECT_EQ(seg.area(5).substr(0, 78), seg.strings[5] + seg.strings[0].substr(112));
  EXPECT_EQ(seg.areas[5].filled, 78);
  // Pass 3 found nothing to move: macroblock 1's first block keeps its room.
  EXPECT_EQ(seg.area(6).substr(16), std::string(96, '0'));
}

TEST(DvRateControl, RemainingOverflowMovesAcrossMacroblocksInOrder) {
  // Macroblock 0: Y0 300 bits, every other block 16 bits (room 96, 96, 96,
  // 64, 64 = 416 bits, so all of Y0's 188 extra bits stay in macroblock 0).
  // Macroblock 1: Y0 700 bits, the others full, so its 588 extra bits go to
  // macroblock 0's leftover room and then on to macroblock 2.
  std::vector<int> lengths = {300, 16, 16, 16, 16, 16, 700, 112, 112, 112, 80, 80};
  Segment seg(lengths);
  distributeSegmentBits(seg.areas);
  const std::string& y0 = seg.strings[0];
  EXPECT_EQ(seg.area(1).substr(16), y0.substr(112, 96));
  EXPECT_EQ(seg.area(2).substr(16, 92), y0.substr(208, 92));
  // Macroblock 1's overflow continues right after, in block 2's last 4 bits.
  const std::string& big = seg.strings[6];
  EXPECT_EQ(seg.area(2).substr(108), big.substr(112, 4));
  EXPECT_EQ(seg.area(3).substr(16), big.substr(116, 96));
  EXPECT_EQ(seg.area(4).substr(16), big.substr(212, 64));
  EXPECT_EQ(seg.area(5).substr(16), big.substr(276, 64));
  // Then macroblock 2's Y0 (after its own 16 bits).
  EXPECT_EQ(seg.area(12).substr(16), big.substr(340, 96));
  // 588 bits in all: 4 + 96 + 64 + 64 = 228 in macroblock 0, and the other
  // 360 in macroblock 2: 96 in each of Y0-Y2 and the last 72 in Y3.
  EXPECT_EQ(seg.area(15).substr(16, 72), big.substr(628, 72));
  EXPECT_EQ(seg.areas[15].filled, 16 + 72);
}

TEST(DvRateControl, OverflowBeyondTheSegmentIsDropped) {
  std::vector<int> lengths(DV_SEGMENT_BLOCKS);
  for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) lengths[i] = i % 6 < 4 ? 112 : 80;
  lengths[7] = 400;  // macroblock 1, Y1
  Segment seg(lengths);
  distributeSegmentBits(seg.areas);
  for (int i = 0; i < DV_SEGMENT_BLOCKS; ++i) EXPECT_EQ(seg.area(i), seg.strings[i].substr(0, seg.areas[i].capacity)) << i;
}

TEST(DvRateControl, CopyBitsAtAnyOffset) {
  std::mt19937 rng(5);
  for (int srcBit : {0, 3, 7, 8, 13, 31, 32, 33}) {
    for (int dstBit : {0, 1, 6, 9, 40}) {
      for (int n : {1, 7, 24, 25, 26, 33, 70}) {
        uint8_t src[32] = {}, dst[40] = {};
        const std::string data = randomBits(rng, 120);
        setBits(src, data);
        const std::string before = randomBits(rng, 160);
        setBits(dst, before);
        copyBits(dst, dstBit, src, srcBit, n);
        const std::string expect =
            before.substr(0, dstBit) + data.substr(srcBit, n) + before.substr(dstBit + n, 200);
        ASSERT_EQ(bitsAt(dst, 0, 160), expect.substr(0, 160)) << srcBit << " " << dstBit << " " << n;
      }
    }
  }
}

}  // namespace
