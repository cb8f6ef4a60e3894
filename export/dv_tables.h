#pragma once
// Constant tables of the 25 Mbit/s DV video coding (8-8 DCT mode) and the
// tables derived from them once at start-up.
#include <cstdint>

namespace dv {

constexpr int BLOCK_COEFFICIENTS = 64;
constexpr int QNO_COUNT = 16;
constexpr int CLASS_COUNT = 4;
constexpr int AREA_COUNT = 4;
constexpr int MAX_RUN = 62;          // zeros before the last position
constexpr int MAX_AMPLITUDE = 255;   // largest amplitude that has a code
constexpr int RUN_TABLE_COUNT = 62;  // runs 0-61 have a zero-amplitude code

// One entry of the run/amplitude code table: the code written before the sign
// bit (amplitude 0 has no sign bit).
struct VlcEntry {
  uint8_t run;
  uint8_t amplitude;
  uint8_t length;
  uint16_t code;
};

enum { SHORT_VLC_COUNT = 88 };
// The irregular part of the table, codes of 2 to 12 bits.
extern const VlcEntry shortVlcTable[SHORT_VLC_COUNT];
// The regular parts: 1111110 + 6-bit run for (run, 0), and
// 1111111 + 8-bit amplitude for (0, amplitude).
constexpr uint16_t ZERO_AMPLITUDE_PREFIX = 0x7e;  // 7 bits
constexpr int ZERO_AMPLITUDE_LENGTH = 13;
constexpr uint16_t LONG_AMPLITUDE_PREFIX = 0x7f;  // 7 bits
constexpr int LONG_AMPLITUDE_LENGTH = 15;
constexpr uint32_t END_OF_BLOCK_CODE = 0x6;  // 0110
constexpr int END_OF_BLOCK_LENGTH = 4;

// Largest amplitude with a code of its own for each run 0-62.
extern const uint8_t maxAmplitudeForRun[MAX_RUN + 1];

// Weighting of the 8-8 DCT in units of 2^-16, raster order.
extern const int16_t dctWeights[BLOCK_COEFFICIENTS];
// Raster index of each scan position 0-63.
extern const uint8_t zigzagOrder[BLOCK_COEFFICIENTS];
// Area 0-3 of each scan position.
extern const uint8_t areaOfScanPosition[BLOCK_COEFFICIENTS];
// Quantiser shift by QNO, class and area, the halving of class 3 included.
extern const uint8_t (&quantShift)[QNO_COUNT][CLASS_COUNT][AREA_COUNT];

}  // namespace dv
