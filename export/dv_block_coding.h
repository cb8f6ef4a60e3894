#pragma once
// Coding of one 8x8 block of a DV video segment: transform and weighting,
// zig-zag scan into a run list, classification, quantisation into a code list,
// bit counting at any quantiser and the block's bit string.
//
// Run list (32-bit words): the DC coefficient; then one word for each non-zero
// AC coefficient in scan order (bits 0-7 zeros since the previous non-zero
// one, bits 8-13 scan position, bit 15 sign, bits 16-31 magnitude); then
// DV_LIST_END. Code list (the run list after quantisation, in place): the DC;
// one word for each coded coefficient (bits 0-7 code length with the sign bit,
// bits 8-14 zero run sent first with an escape, 0 for none, bits 16-31 the
// code); then DV_LIST_END.
#include <cstdint>

constexpr uint32_t DV_LIST_END = 0x4000;
constexpr int DV_RUN_LIST_WORDS = 65;
// Fixed fields of every block: DC 9 bits, DCT mode 1, class 2, end of block 4.
constexpr int DV_BLOCK_FIXED_BITS = 16;
constexpr int DV_STAGING_BYTES = 128;

enum DvBlockKind { DV_BLOCK_Y = 0, DV_BLOCK_CR = 1, DV_BLOCK_CB = 2 };

struct DvBlock {
  int16_t* coefficients = nullptr;  // 64, raster order
  uint8_t dctMode = 0;              // always the 8-8 DCT
  uint8_t classNumber = 0;          // 0-3
  uint32_t* runList = nullptr;      // DV_RUN_LIST_WORDS words
};

// One code with its length; the sign bit is the last of the length bits.
struct DvCode {
  uint32_t bits = 0;
  int length = 0;
};

// Builds the code tables; cheap after the first call, safe from any thread.
// createDvEncoder calls it; the functions below need it called once before.
void buildDvCodeTables();

// The code of (run, amplitude) from the table, amplitude 0 included; for a
// pair without a code of its own, length 0.
DvCode dvRunAmplitudeCode(int run, int amplitude, bool negative);

// Forward DCT followed by the weighting, in place.
void transformBlock(int16_t* coefficients);
// Writes the run list of a transformed block; returns the largest AC magnitude.
int scanBlock(const int16_t* coefficients, uint32_t* runList);
// Class of a block from its largest AC magnitude.
uint8_t classifyBlock(DvBlockKind kind, int largestAc);
// Turns a run list into its code list at quantiser qno (0-15).
void quantizeBlock(uint32_t* list, int qno, int classNumber);
// Bits the block would take at quantiser qno, fixed fields included.
int blockBitCount(const uint32_t* runList, int qno, int classNumber);
// Writes the bit string of a code list, most significant bit first in 32-bit
// big-endian words, into staging (DV_STAGING_BYTES plus 8 bytes of slack);
// returns its length in bits (at most 8 * DV_STAGING_BYTES).
int writeBlockBits(const uint32_t* codeList, int classNumber, uint8_t* staging);
