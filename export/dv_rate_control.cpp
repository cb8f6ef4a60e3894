#include "export/dv_rate_control.h"

#include <algorithm>
#include <cstring>

namespace {

inline uint64_t loadBigEndian64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return __builtin_bswap64(v);
}

inline uint32_t loadBigEndian32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return __builtin_bswap32(v);
}

inline void storeBigEndian32(uint8_t* p, uint32_t v) {
  v = __builtin_bswap32(v);  // one store, so later wide loads can forward it
  std::memcpy(p, &v, 4);
}

// Moves overflow bits of the blocks in overflow[] into the free room of the
// blocks in spare[], both in block order; returns through the counts what
// is left of each list.
void moveOverflow(DvBlockArea** spare, int& spareCount, DvBlockArea** overflow,
                  int& overflowCount) {
  int s = 0, o = 0;
  while (s < spareCount && o < overflowCount) {
    DvBlockArea& to = *spare[s];
    DvBlockArea& from = *overflow[o];
    const int n = std::min(to.capacity - to.filled, from.length - from.overflowNext);
    copyBits(to.staging, to.filled, from.staging, from.overflowNext, n);
    to.filled += n;
    from.overflowNext += n;
    if (to.filled == to.capacity) ++s;
    if (from.overflowNext == from.length) ++o;
  }
  // Keep what is left, in order, at the front of each list.
  std::copy(spare + s, spare + spareCount, spare);
  spareCount -= s;
  std::copy(overflow + o, overflow + overflowCount, overflow);
  overflowCount -= o;
}

}  // namespace

void copyBits(uint8_t* dst, int dstBit, const uint8_t* src, int srcBit, int n) {
  constexpr int CHUNK = 25;  // fits one 32-bit word at any bit offset
  while (n > 0) {
    const int k = std::min(n, CHUNK);
    const uint64_t window = loadBigEndian64(src + srcBit / 8);
    const uint32_t bits = static_cast<uint32_t>(
        (window >> (64 - (srcBit % 8) - k)) & ((uint64_t{1} << k) - 1));
    const int offset = dstBit % 8;
    const int up = 32 - offset - k;
    const uint32_t mask = ((uint32_t{1} << k) - 1) << up;
    uint8_t* d = dst + dstBit / 8;
    storeBigEndian32(d, (loadBigEndian32(d) & ~mask) | (bits << up));
    dstBit += k;
    srcBit += k;
    n -= k;
  }
}

int searchSegmentQno(int carriedQno, DvSegmentBitsFn bitsAt, void* ctx) {
  int q = std::clamp(carriedQno, 0, DV_MAX_QNO);
  if (bitsAt(q, ctx) > DV_SEGMENT_BITS) {
    while (q > 0) {
      --q;
      if (q == 0 || bitsAt(q, ctx) <= DV_SEGMENT_BITS) break;
    }
    return q;
  }
  while (q < DV_MAX_QNO && bitsAt(q + 1, ctx) <= DV_SEGMENT_BITS) ++q;
  return q;
}

void distributeSegmentBits(DvBlockArea areas[DV_SEGMENT_BLOCKS]) {
  DvBlockArea* segmentSpare[DV_SEGMENT_BLOCKS];
  DvBlockArea* segmentOverflow[DV_SEGMENT_BLOCKS];
  int segmentSpareCount = 0, segmentOverflowCount = 0;

  for (int mb = 0; mb < DV_SEGMENT_MACROBLOCKS; ++mb) {
    DvBlockArea* spare[DV_MACROBLOCK_BLOCKS];
    DvBlockArea* overflow[DV_MACROBLOCK_BLOCKS];
    int spareCount = 0, overflowCount = 0;
    // Pass 1: every string starts in its own area.
    for (int b = 0; b < DV_MACROBLOCK_BLOCKS; ++b) {
      DvBlockArea& a = areas[mb * DV_MACROBLOCK_BLOCKS + b];
      a.filled = std::min(a.length, a.capacity);
      a.overflowNext = a.capacity;
      if (a.length < a.capacity) spare[spareCount++] = &a;
      if (a.length > a.capacity) overflow[overflowCount++] = &a;
    }
    // Pass 2: within the macroblock.
    moveOverflow(spare, spareCount, overflow, overflowCount);
    for (int i = 0; i < spareCount; ++i) segmentSpare[segmentSpareCount++] = spare[i];
    for (int i = 0; i < overflowCount; ++i)
      segmentOverflow[segmentOverflowCount++] = overflow[i];
  }
  // Pass 3: within the segment; what still does not fit is dropped.
  moveOverflow(segmentSpare, segmentSpareCount, segmentOverflow, segmentOverflowCount);
}
