#include "export/dv_block_coding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "export/dv_tables.h"

namespace {

std::string bitsOf(uint32_t bits, int length) {
  std::string s;
  for (int i = length - 1; i >= 0; --i) s += ((bits >> i) & 1) ? '1' : '0';
  return s;
}

std::string stagingBits(const uint8_t* staging, int length) {
  std::string s;
  for (int i = 0; i < length; ++i) s += ((staging[i / 8] >> (7 - i % 8)) & 1) ? '1' : '0';
  return s;
}

// The JPEG zig-zag walked by hand: diagonals of constant row + column,
// alternating direction.
std::vector<int> handZigzag() {
  std::vector<int> order;
  for (int d = 0; d < 15; ++d)
    for (int i = 0; i < 8; ++i) {
      const int row = d % 2 == 0 ? d - i : i;
      const int col = d - row;
      if (row >= 0 && row < 8 && col >= 0 && col < 8) order.push_back(8 * row + col);
    }
  return order;
}

struct CodedBlock {
  std::vector<uint32_t> list;
  std::string bits;
};

// A block with the given AC coefficients at scan positions, coded at qno.
CodedBlock codeAt(int dc, const std::vector<std::pair<int, int>>& acAtScanPosition, int qno,
                  int classNumber) {
  buildDvCodeTables();
  int16_t coefficients[64] = {};
  coefficients[0] = static_cast<int16_t>(dc);
  for (auto [pos, value] : acAtScanPosition)
    coefficients[dv::zigzagOrder[pos]] = static_cast<int16_t>(value);
  CodedBlock b;
  b.list.assign(DV_RUN_LIST_WORDS, 0);
  scanBlock(coefficients, b.list.data());
  quantizeBlock(b.list.data(), qno, classNumber);
  uint8_t staging[DV_STAGING_BYTES + 8] = {};
  const int n = writeBlockBits(b.list.data(), classNumber, staging);
  b.bits = stagingBits(staging, n);
  return b;
}

TEST(DvCodes, ExamplesFromTheCodeTable) {
  struct Case {
    int run, amplitude;
    bool negative;
    const char* bits;  // sign bit last for non-zero amplitudes
  };
  const Case cases[] = {
      {0, 1, false, "000"},       {0, 1, true, "001"},
      {0, 2, false, "0100"},      {1, 1, false, "01110"},
      {0, 3, true, "10001"},      {2, 1, false, "101000"},
      {0, 9, false, "11011010"},  {0, 0, false, "11111001110"},
      {1, 0, false, "11111001111"}, {2, 0, false, "111110101100"},
      {5, 0, false, "111110101111"}, {6, 0, false, "1111110000110"},
      {19, 0, false, "1111110010011"}, {61, 0, false, "1111110111101"},
      {0, 22, false, "1111011110"},
      {0, 23, false, "1111111000101110"}, {0, 255, true, "1111111111111111"},
      {1, 17, false, "1111101111110"}, {14, 1, true, "1111000111"},
  };
  for (const Case& c : cases) {
    const DvCode code = dvRunAmplitudeCode(c.run, c.amplitude, c.negative);
    EXPECT_EQ(bitsOf(code.bits, code.length), c.bits) << c.run << "," << c.amplitude;
  }
  // Pairs beyond a run's largest amplitude have no code of their own.
  for (auto [run, amplitude] : std::vector<std::pair<int, int>>{{1, 18}, {2, 12}, {4, 6}, {11, 2}, {15, 1}, {62, 0}})
    EXPECT_EQ(dvRunAmplitudeCode(run, amplitude, false).length, 0) << run << "," << amplitude;
}

TEST(DvCodes, TableIsPrefixFree) {
  // Every code (sign bit excluded) with the end-of-block code: none may be the
  // beginning of another, or a decoder could not tell them apart.
  std::vector<std::string> codes = {"0110"};
  for (int run = 0; run <= dv::MAX_RUN; ++run)
    for (int a = 0; a <= dv::maxAmplitudeForRun[run]; ++a) {
      const DvCode c = dvRunAmplitudeCode(run, a, false);
      if (c.length == 0) continue;
      // (0, a) of 23 and more and the 15-bit form of smaller amplitudes share
      // the prefix 1111111; only the shortest code of each pair is used.
      codes.push_back(a ? bitsOf(c.bits >> 1, c.length - 1) : bitsOf(c.bits, c.length));
    }
  std::sort(codes.begin(), codes.end());
  for (std::size_t i = 1; i < codes.size(); ++i)
    EXPECT_NE(codes[i].rfind(codes[i - 1], 0), 0u) << codes[i - 1] << " starts " << codes[i];
}

TEST(DvTables, ZigzagAndAreas) {
  const std::vector<int> order = handZigzag();
  ASSERT_EQ(order.size(), 64u);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(dv::zigzagOrder[i], order[i]) << i;
  for (int p = 1; p < 64; ++p) {
    const int area = p <= 5 ? 0 : p <= 20 ? 1 : p <= 42 ? 2 : 3;
    EXPECT_EQ(dv::areaOfScanPosition[p], area) << p;
  }
}

TEST(DvTables, QuantiserShifts) {
  const uint8_t q15[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}};
  const uint8_t q0[4][4] = {{1, 2, 2, 3}, {2, 3, 3, 4}, {3, 3, 4, 4}, {4, 4, 5, 5}};
  for (int c = 0; c < 4; ++c)
    for (int a = 0; a < 4; ++a) {
      EXPECT_EQ(dv::quantShift[15][c][a], q15[c][a]) << c << "," << a;
      EXPECT_EQ(dv::quantShift[0][c][a], q0[c][a]) << c << "," << a;
    }
  // Finer with every QNO step, never coarser, and class 3 always the coarsest.
  for (int q = 1; q < 16; ++q)
    for (int c = 0; c < 4; ++c)
      for (int a = 0; a < 4; ++a) {
        EXPECT_LE(dv::quantShift[q][c][a], dv::quantShift[q - 1][c][a]);
        EXPECT_GE(dv::quantShift[q][3][a], dv::quantShift[q][c][a]);
      }
}

TEST(DvBlockCoding, ClassThresholds) {
  struct Case {
    DvBlockKind kind;
    int largest;
    int cls;
  };
  const Case cases[] = {
      {DV_BLOCK_Y, 0, 0},   {DV_BLOCK_Y, 11, 0},  {DV_BLOCK_Y, 12, 1},  {DV_BLOCK_Y, 23, 1},
      {DV_BLOCK_Y, 24, 2},  {DV_BLOCK_Y, 35, 2},  {DV_BLOCK_Y, 36, 3},  {DV_BLOCK_Y, 511, 3},
      {DV_BLOCK_CR, 0, 1},  {DV_BLOCK_CR, 11, 1}, {DV_BLOCK_CR, 12, 2}, {DV_BLOCK_CR, 23, 2},
      {DV_BLOCK_CR, 24, 3}, {DV_BLOCK_CB, 0, 2},  {DV_BLOCK_CB, 11, 2}, {DV_BLOCK_CB, 12, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(classifyBlock(c.kind, c.largest), c.cls) << c.kind << " " << c.largest;
}

TEST(DvBlockCoding, EmptyBlockIsDcModeClassAndEnd) {
  for (int cls = 0; cls < 4; ++cls) {
    const CodedBlock b = codeAt(-3, {}, 15, cls);
    // DC -3 as 9-bit two's complement, mode 0, class, end of block.
    EXPECT_EQ(b.bits, "111111101" + std::string("0") + bitsOf(cls, 2) + "0110");
    EXPECT_EQ(blockBitCount(b.list.data(), 0, cls), 16);
  }
}

TEST(DvBlockCoding, CodesRunsEscapesAndSigns) {
  struct Case {
    std::vector<std::pair<int, int>> ac;  // scan position, coefficient
    int qno, cls;
    std::string body;
  };
  const Case cases[] = {
      // 20 zeros then 1: the zero run (19, 0), then (0, 1).
      {{{21, 1}}, 15, 0, "1111110010011" "000"},
      // One zero then 18: run 1 has codes up to 17 only.
      {{{2, 18}}, 15, 0, "11111001110" "1111010110"},
      // One zero then 17: its own code.
      {{{2, -17}}, 15, 0, "1111101111111"},
      // Amplitude 23 in the 16-bit form, sign set.
      {{{1, -23}}, 15, 0, "1111111" "00010111" "1"},
      // Runs between coefficients, the first without a run.
      {{{1, 1}, {3, 1}, {4, -2}}, 15, 0, "000" "01110" "0101"},
      // Quantised to zero coefficients join the run: at QNO 0, class 0 halves
      // area 0 (1 -> 0) and quarters area 1 (9 -> 2), giving (5, 2).
      {{{1, 1}, {6, 9}}, 0, 0, "111100100" "0"},
      // Class 3 at QNO 15 halves: 3 -> 1, 2 -> 1 (sign kept).
      {{{1, 3}, {2, -2}}, 15, 3, "000" "001"},
  };
  for (const Case& c : cases) {
    const CodedBlock b = codeAt(0, c.ac, c.qno, c.cls);
    const std::string expectHead = "000000000" "0" + bitsOf(c.cls, 2);
    EXPECT_EQ(b.bits, expectHead + c.body + "0110") << c.body;
    // Counting agrees with writing.
    int16_t coefficients[64] = {};
    for (auto [pos, value] : c.ac) coefficients[dv::zigzagOrder[pos]] = static_cast<int16_t>(value);
    uint32_t list[DV_RUN_LIST_WORDS];
    scanBlock(coefficients, list);
    EXPECT_EQ(blockBitCount(list, c.qno, c.cls), static_cast<int>(b.bits.size())) << c.body;
  }
}

TEST(DvBlockCoding, ScanWordsAndLargestMagnitude) {
  buildDvCodeTables();
  int16_t coefficients[64] = {};
  coefficients[0] = -77;
  coefficients[dv::zigzagOrder[1]] = 5;
  coefficients[dv::zigzagOrder[9]] = -40;
  coefficients[dv::zigzagOrder[63]] = 3;
  uint32_t list[DV_RUN_LIST_WORDS];
  EXPECT_EQ(scanBlock(coefficients, list), 40);
  EXPECT_EQ(list[0], static_cast<uint32_t>(-77));
  EXPECT_EQ(list[1], (5u << 16) | (1u << 8) | 0u);
  EXPECT_EQ(list[2], (40u << 16) | 0x8000u | (9u << 8) | 7u);
  EXPECT_EQ(list[3], (3u << 16) | (63u << 8) | 53u);
  EXPECT_EQ(list[4], DV_LIST_END);
}

TEST(DvBlockCoding, CountMatchesWrittenLengthOnRandomBlocks) {
  buildDvCodeTables();
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> sample(-128, 127), density(0, 63);
  for (int n = 0; n < 300; ++n) {
    int16_t pixels[64];
    const int keep = density(rng);
    for (int i = 0; i < 64; ++i) pixels[i] = static_cast<int16_t>(i < keep ? sample(rng) : sample(rng) / 16);
    transformBlock(pixels);
    uint32_t list[DV_RUN_LIST_WORDS];
    const int largest = scanBlock(pixels, list);
    const int cls = classifyBlock(DV_BLOCK_Y, largest);
    for (int q = 0; q < 16; ++q) {
      uint32_t coded[DV_RUN_LIST_WORDS];
      std::memcpy(coded, list, sizeof list);
      const int counted = blockBitCount(list, q, cls);
      quantizeBlock(coded, q, cls);
      uint8_t staging[DV_STAGING_BYTES + 8] = {};
      ASSERT_EQ(writeBlockBits(coded, cls, staging), counted) << n << " q " << q;
    }
  }
}

TEST(DvBlockCoding, TransformIsTheWeightedDctRounded) {
  const double pi = std::acos(-1.0);
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> sample(-128, 127);
  int exact = 0, total = 0;
  for (int n = 0; n < 100; ++n) {
    int16_t block[64], original[64];
    for (int i = 0; i < 64; ++i) block[i] = original[i] = static_cast<int16_t>(sample(rng));
    transformBlock(block);
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x)
            sum += original[8 * y + x] * std::cos((2 * x + 1) * u * pi / 16) *
                   std::cos((2 * y + 1) * v * pi / 16);
        const double c = 0.25 * (u ? 1 : std::sqrt(0.5)) * (v ? 1 : std::sqrt(0.5)) * sum;
        const double weighted = c * dv::dctWeights[8 * v + u] / 65536.0;
        ASSERT_LE(std::abs(block[8 * v + u] - weighted), 0.55) << n << " " << u << "," << v;
        exact += block[8 * v + u] == std::lround(weighted);
        ++total;
      }
  }
  // Fixed-point misses by one stay rare.
  EXPECT_GT(exact, total * 98 / 100);
}

}  // namespace
