#include "export/dv_block_coding.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "export/dv_tables.h"
#include "platform/image_primitives.h"

using namespace dv;

namespace {

// Weighted AC magnitudes of 8-bit pictures stay below this; a larger one is
// clipped. Blocks of classes 0-2 have no magnitude above 35 and class 3 shifts
// by at least one, so every quantised amplitude of a classified block stays
// within MAX_AMPLITUDE (larger ones are clipped to it all the same).
constexpr int MAX_MAGNITUDE = 511;
constexpr int RUN_SLOTS = MAX_RUN + 1;

struct CodeTables {
  // Own code of (run, amplitude) before the sign bit; length 0 where none.
  uint16_t code[RUN_SLOTS][MAX_AMPLITUDE + 1];
  uint8_t length[RUN_SLOTS][MAX_AMPLITUDE + 1];
  // Bits a coefficient of amplitude a after z zeros costs, escape included.
  uint8_t cost[RUN_SLOTS][MAX_AMPLITUDE + 1];
  // Quantiser shift by scan position for each QNO and class.
  uint8_t shift[QNO_COUNT][CLASS_COUNT][BLOCK_COEFFICIENTS];
  // Scan-order bits of the raster-order bits in byte k of a block mask.
  uint64_t scanBitsOfRasterByte[8][256];
};

CodeTables tables;
std::once_flag tablesBuilt;

void buildTables() {
  std::memset(&tables, 0, sizeof tables);
  for (const VlcEntry& e : shortVlcTable) {
    tables.code[e.run][e.amplitude] = e.code;
    tables.length[e.run][e.amplitude] = e.length;
  }
  for (int run = 6; run < RUN_TABLE_COUNT; ++run) {
    tables.code[run][0] = static_cast<uint16_t>((ZERO_AMPLITUDE_PREFIX << 6) | run);
    tables.length[run][0] = ZERO_AMPLITUDE_LENGTH;
  }
  for (int a = 23; a <= MAX_AMPLITUDE; ++a) {
    tables.code[0][a] = static_cast<uint16_t>((LONG_AMPLITUDE_PREFIX << 8) | a);
    tables.length[0][a] = LONG_AMPLITUDE_LENGTH;
  }
  for (int z = 0; z < RUN_SLOTS; ++z)
    for (int a = 1; a <= MAX_AMPLITUDE; ++a) {
      const int own = a <= maxAmplitudeForRun[z] ? tables.length[z][a] : 0;
      tables.cost[z][a] = static_cast<uint8_t>(
          own ? own + 1 : tables.length[z - 1][0] + tables.length[0][a] + 1);
    }
  for (int q = 0; q < QNO_COUNT; ++q)
    for (int c = 0; c < CLASS_COUNT; ++c)
      for (int p = 0; p < BLOCK_COEFFICIENTS; ++p)
        tables.shift[q][c][p] = quantShift[q][c][areaOfScanPosition[p]];
  int scanPositionOf[BLOCK_COEFFICIENTS];
  for (int p = 0; p < BLOCK_COEFFICIENTS; ++p) scanPositionOf[zigzagOrder[p]] = p;
  for (int k = 0; k < 8; ++k)
    for (int v = 0; v < 256; ++v)
      for (int bit = 0; bit < 8; ++bit)
        if (v & (1 << bit))
          tables.scanBitsOfRasterByte[k][v] |= uint64_t{1} << scanPositionOf[8 * k + bit];
}

inline int wordRun(uint32_t w) { return static_cast<int>(w & 0xff); }
inline int wordPosition(uint32_t w) { return static_cast<int>((w >> 8) & 0x7f); }
inline int wordMagnitude(uint32_t w) { return static_cast<int>(w >> 16); }
inline bool wordNegative(uint32_t w) { return (w & 0x8000) != 0; }

inline void storeBigEndian32(uint8_t* p, uint32_t v) {
  v = __builtin_bswap32(v);  // one store, so later wide loads can forward it
  std::memcpy(p, &v, 4);
}

// Collects bits most significant first and stores them as 32-bit big-endian
// words; bits beyond the staging area are dropped.
struct BitWriter {
  uint8_t* out;
  uint64_t pending = 0;
  int pendingBits = 0;
  int written = 0;  // bits already stored

  void put(uint32_t bits, int length) {
    pending = (pending << length) | bits;
    pendingBits += length;
    if (pendingBits >= 32) {
      pendingBits -= 32;
      if (written < 8 * DV_STAGING_BYTES) {
        storeBigEndian32(out + written / 8, static_cast<uint32_t>(pending >> pendingBits));
        written += 32;
      }
    }
  }
  int finish() {
    if (pendingBits > 0 && written < 8 * DV_STAGING_BYTES) {
      storeBigEndian32(out + written / 8,
                       static_cast<uint32_t>(pending << (32 - pendingBits)));
      return written + pendingBits;
    }
    return std::min(written, 8 * DV_STAGING_BYTES);
  }
};

}  // namespace

void buildDvCodeTables() { std::call_once(tablesBuilt, buildTables); }

DvCode dvRunAmplitudeCode(int run, int amplitude, bool negative) {
  buildDvCodeTables();
  DvCode c;
  if (run < 0 || run > MAX_RUN || amplitude < 0 || amplitude > MAX_AMPLITUDE) return c;
  if (amplitude > maxAmplitudeForRun[run] || (amplitude == 0 && run >= RUN_TABLE_COUNT))
    return c;
  c.length = tables.length[run][amplitude];
  c.bits = tables.code[run][amplitude];
  if (amplitude > 0) {
    c.bits = (c.bits << 1) | (negative ? 1u : 0u);
    c.length += 1;
  }
  return c;
}

// The weighting is applied to the transform with three binary places kept, so
// the weighted coefficient is rounded once.
constexpr int DCT_FRACTION_BITS = 3;

__attribute__((target_clones("avx2", "default")))
void transformBlock(int16_t* coefficients) {
  alignas(32) int32_t t[BLOCK_COEFFICIENTS];
  forwardDct8x8Fraction(coefficients, t, DCT_FRACTION_BITS);
  constexpr int shift = 16 + DCT_FRACTION_BITS;
  for (int i = 0; i < BLOCK_COEFFICIENTS; ++i) {
    const int32_t v = (t[i] * dctWeights[i] + (1 << (shift - 1))) >> shift;
    coefficients[i] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
  }
}

namespace {

// Bit i set when v[i] is not zero.
inline uint64_t nonZeroMask(const int16_t* v) {
#if defined(__SSE2__)
  uint64_t mask = 0;
  const __m128i zero = _mm_setzero_si128();
  for (int i = 0; i < BLOCK_COEFFICIENTS; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + i + 8));
    const __m128i zeros = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
    mask |= static_cast<uint64_t>(~_mm_movemask_epi8(zeros) & 0xffff) << i;
  }
  return mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < BLOCK_COEFFICIENTS; ++i) mask |= static_cast<uint64_t>(v[i] != 0) << i;
  return mask;
#endif
}

}  // namespace

int scanBlock(const int16_t* coefficients, uint32_t* runList) {
  // The non-zero coefficients as a mask in scan order: the words then come
  // from a walk over its set bits instead of a branch per coefficient.
  const uint64_t raster = nonZeroMask(coefficients);
  uint64_t nonZero = 0;
  for (int k = 0; k < 8; ++k)
    nonZero |= tables.scanBitsOfRasterByte[k][(raster >> (8 * k)) & 0xff];
  nonZero &= ~uint64_t{1};  // the DC is not part of the run list

  uint32_t* out = runList;
  *out++ = static_cast<uint32_t>(static_cast<int32_t>(coefficients[0]));
  int largest = 0;
  int previous = 0;
  while (nonZero) {
    const int pos = __builtin_ctzll(nonZero);
    nonZero &= nonZero - 1;
    const int c = coefficients[zigzagOrder[pos]];
    const int magnitude = std::min(c < 0 ? -c : c, MAX_MAGNITUDE);
    largest = std::max(largest, magnitude);
    *out++ = static_cast<uint32_t>(pos - previous - 1) | (static_cast<uint32_t>(pos) << 8) |
             (c < 0 ? 0x8000u : 0u) | (static_cast<uint32_t>(magnitude) << 16);
    previous = pos;
  }
  *out = DV_LIST_END;
  return largest;
}

uint8_t classifyBlock(DvBlockKind kind, int largestAc) {
  // Luminance steps up every 12, Cr starts one class higher and Cb two; all
  // stop at class 3.
  const int base = kind == DV_BLOCK_Y ? 0 : (kind == DV_BLOCK_CR ? 1 : 2);
  return static_cast<uint8_t>(std::min(3, base + largestAc / 12));
}

int blockBitCount(const uint32_t* runList, int qno, int classNumber) {
  // Branch-free walk: cost[z][0] is 0, and the zero count restarts after every
  // coded coefficient. Amplitudes stay within the table (see MAX_MAGNITUDE).
  const uint8_t* shift = tables.shift[qno][classNumber];
  int bits = DV_BLOCK_FIXED_BITS;
  int zeros = 0;
  for (const uint32_t* w = runList + 1; *w != DV_LIST_END; ++w) {
    zeros += wordRun(*w);
    const int a = std::min(wordMagnitude(*w) >> shift[wordPosition(*w)], MAX_AMPLITUDE);
    bits += tables.cost[zeros][a];
    zeros = a ? 0 : zeros + 1;
  }
  return bits;
}

void quantizeBlock(uint32_t* list, int qno, int classNumber) {
  const uint8_t* shift = tables.shift[qno][classNumber];
  uint32_t* out = list + 1;
  int zeros = 0;
  for (const uint32_t* w = list + 1; *w != DV_LIST_END; ++w) {
    const uint32_t word = *w;
    zeros += wordRun(word);
    const int a = std::min(wordMagnitude(word) >> shift[wordPosition(word)], MAX_AMPLITUDE);
    if (a == 0) {
      ++zeros;
      continue;
    }
    const uint32_t sign = wordNegative(word) ? 1u : 0u;
    int run = zeros;
    uint32_t escape = 0;
    if (a > maxAmplitudeForRun[zeros]) {  // zeros first, then (0, a)
      escape = static_cast<uint32_t>(zeros);
      run = 0;
    }
    const uint32_t code = (static_cast<uint32_t>(tables.code[run][a]) << 1) | sign;
    *out++ = (tables.length[run][a] + 1u) | (escape << 8) | (code << 16);
    zeros = 0;
  }
  *out = DV_LIST_END;
}

int writeBlockBits(const uint32_t* codeList, int classNumber, uint8_t* staging) {
  BitWriter bw{staging};
  // DC as 9-bit two's complement, DCT mode 0, class.
  const uint32_t dc = codeList[0] & 0x1ff;
  bw.put((dc << 3) | static_cast<uint32_t>(classNumber), 12);
  for (const uint32_t* w = codeList + 1; *w != DV_LIST_END; ++w) {
    const int escape = static_cast<int>((*w >> 8) & 0x7f);
    if (escape) bw.put(tables.code[escape - 1][0], tables.length[escape - 1][0]);
    bw.put(*w >> 16, static_cast<int>(*w & 0xff));
  }
  bw.put(END_OF_BLOCK_CODE, END_OF_BLOCK_LENGTH);
  return bw.finish();
}
