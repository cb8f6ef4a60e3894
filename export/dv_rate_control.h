#pragma once
// Choice of a video segment's quantiser and the distribution of its 30 block
// bit strings into the segment's five DIF blocks: each block first in its own
// area, then overflow into the spare room of its macroblock, then anywhere in
// the segment.
#include <cstdint>

#include "export/dv_block_coding.h"

constexpr int DV_SEGMENT_MACROBLOCKS = 5;
constexpr int DV_MACROBLOCK_BLOCKS = 6;
constexpr int DV_SEGMENT_BLOCKS = DV_SEGMENT_MACROBLOCKS * DV_MACROBLOCK_BLOCKS;
constexpr int DV_LUMA_AREA_BITS = 112;
constexpr int DV_CHROMA_AREA_BITS = 80;
constexpr int DV_SEGMENT_BITS = 3040;
constexpr int DV_MAX_QNO = 15;

// The bits of a segment at quantiser q; ctx is the caller's.
using DvSegmentBitsFn = int (*)(int q, void* ctx);

// Starts at the carried quantiser, steps down while the segment is over
// DV_SEGMENT_BITS (taking 0 untested), otherwise up while the next one fits.
int searchSegmentQno(int carriedQno, DvSegmentBitsFn bitsAt, void* ctx);

struct DvBlockArea {
  alignas(8) uint8_t staging[DV_STAGING_BYTES + 8];
  int capacity = 0;      // bits of its own area
  int length = 0;        // bits of its string
  int filled = 0;        // bits of its own area in use
  int overflowNext = 0;  // first bit of its string not placed yet
};

// Places the strings (already in the staging buffers, with their lengths and
// capacities set) so that the first capacity bits of every staging buffer are
// the area's final content. Overflow left after the last pass is dropped.
void distributeSegmentBits(DvBlockArea areas[DV_SEGMENT_BLOCKS]);

// Copies n bits from src at bit srcBit to dst at bit dstBit, most significant
// bit first; both buffers need 8 bytes of slack after the last bit touched.
void copyBits(uint8_t* dst, int dstBit, const uint8_t* src, int srcBit, int n);
