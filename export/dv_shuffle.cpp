#include "export/dv_shuffle.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "export/dv_encoder.h"
#include "platform/aligned_memory.h"

namespace {

constexpr int SUPER_BLOCK_LINES = 48;
constexpr int SUPER_BLOCK_COLUMNS = 5;
// 625/50: super blocks are 144 pixels wide, macroblocks 16 x 16 in columns of 3.
constexpr int SB_WIDTH_625 = 144;
constexpr int MB_ROWS_625 = 3;
// 525/60: macroblocks 32 x 8 in columns of 6; the super-block columns start at
// these luminance columns, and the odd columns begin half a column down.
constexpr int SB_START_525[SUPER_BLOCK_COLUMNS] = {0, 128, 288, 416, 576};
constexpr int MB_ROWS_525 = 6;
constexpr int MB_WIDTH_525 = 32;
constexpr int MB_LINES_525 = 8;
// Macroblocks 24-26 of the last column: 16 x 16 at the right edge.
constexpr int RIGHT_EDGE_FIRST_MB = 24;
constexpr int RIGHT_EDGE_X = 704;
// Segment m's super-block row offset and column.
constexpr int SEGMENT_ROW_OFFSET[DV_SEGMENT_MACROBLOCKS] = {2, 6, 8, 0, 4};
constexpr int SEGMENT_COLUMN[DV_SEGMENT_MACROBLOCKS] = {2, 1, 3, 0, 4};

// Row within a column that runs down when the column index is even and up
// when it is odd.
inline int serpentineRow(int column, int index, int rows) {
  return column % 2 == 0 ? index : rows - 1 - index;
}

// One row of eight samples, 8 bytes as a little-endian word, minus 128; the
// rows are stored whole so the transform's wide loads read them at once.
inline void storeRow(uint64_t eight, int16_t* out) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_cvtsi64_si128(static_cast<long long>(eight));
  const __m128i words = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_sub_epi16(words, _mm_set1_epi16(128)));
#else
  for (int c = 0; c < 8; ++c) out[c] = static_cast<int16_t>(((eight >> (8 * c)) & 0xff) - 128);
#endif
}

inline uint64_t load8(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

inline uint64_t load4(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

inline void fetch8x8(const uint8_t* src, int stride, int16_t* out) {
  for (int r = 0; r < 8; ++r) storeRow(load8(src + r * stride), out + 8 * r);
}

// 4 x 16 chroma samples folded into 8 x 8: row i holds line i and line i + 8.
inline void fetchFolded4x16(const uint8_t* src, int stride, int16_t* out) {
  for (int r = 0; r < 8; ++r)
    storeRow(load4(src + r * stride) | (load4(src + (r + 8) * stride) << 32), out + 8 * r);
}

}  // namespace

DvMacroblockPlace macroblockInSuperBlock(int lines, int row, int column, int k) {
  DvMacroblockPlace p;
  const int top = SUPER_BLOCK_LINES * row;
  if (lines == DV_LINES_625) {
    const int j = k / MB_ROWS_625;
    p.x = static_cast<uint16_t>(SB_WIDTH_625 * column + 16 * j);
    p.y = static_cast<uint16_t>(top + 16 * serpentineRow(j, k % MB_ROWS_625, MB_ROWS_625));
    p.shape = DV_MB_16X16;
    return p;
  }
  if (column == SUPER_BLOCK_COLUMNS - 1 && k >= RIGHT_EDGE_FIRST_MB) {
    p.x = RIGHT_EDGE_X;
    p.y = static_cast<uint16_t>(top + 16 * (k - RIGHT_EDGE_FIRST_MB));
    p.shape = DV_MB_16X16;
    return p;
  }
  const int kk = column % 2 == 1 ? k + MB_ROWS_525 / 2 : k;
  const int j = kk / MB_ROWS_525;
  p.x = static_cast<uint16_t>(SB_START_525[column] + MB_WIDTH_525 * j);
  p.y = static_cast<uint16_t>(top + MB_LINES_525 * serpentineRow(j, kk % MB_ROWS_525, MB_ROWS_525));
  p.shape = DV_MB_32X8;
  return p;
}

void segmentSuperBlock(int s, int m, int n, int* row, int* column) {
  *row = (s + SEGMENT_ROW_OFFSET[m]) % n;
  *column = SEGMENT_COLUMN[m];
}

DvMacroblockPlace* buildMacroblockPlaces(int lines) {
  if (lines != DV_LINES_625 && lines != DV_LINES_525) return nullptr;
  const int n = lines / SUPER_BLOCK_LINES;
  const int count = n * DV_SEGMENTS_PER_SEQUENCE * DV_SEGMENT_MACROBLOCKS;
  void* mem = alignedAlloc(static_cast<std::ptrdiff_t>(sizeof(DvMacroblockPlace)) * count);
  if (!mem) return nullptr;
  DvMacroblockPlace* places = static_cast<DvMacroblockPlace*>(mem);
  DvMacroblockPlace* p = places;
  for (int s = 0; s < n; ++s)
    for (int k = 0; k < DV_SEGMENTS_PER_SEQUENCE; ++k)
      for (int m = 0; m < DV_SEGMENT_MACROBLOCKS; ++m) {
        int row = 0, column = 0;
        segmentSuperBlock(s, m, n, &row, &column);
        *p++ = macroblockInSuperBlock(lines, row, column, k);
      }
  return places;
}

void freeMacroblockPlaces(DvMacroblockPlace* places) { alignedFree(places); }

void fetchSegment(const DvMacroblockPlace* places, int lines, const uint8_t* planes,
                  int16_t blocks[DV_SEGMENT_BLOCKS][64]) {
  const bool pal = lines == DV_LINES_625;
  const uint8_t* yPlane = planes;
  const int chromaWidth = pal ? DV_WIDTH / 2 : DV_WIDTH / 4;
  const int chromaLines = pal ? lines / 2 : lines;
  const uint8_t* crPlane = planes + DV_WIDTH * lines;
  const uint8_t* cbPlane = crPlane + chromaWidth * chromaLines;
  for (int m = 0; m < DV_SEGMENT_MACROBLOCKS; ++m) {
    const DvMacroblockPlace& p = places[m];
    int16_t(*b)[64] = blocks + m * DV_MACROBLOCK_BLOCKS;
    const uint8_t* y = yPlane + p.y * DV_WIDTH + p.x;
    if (p.shape == DV_MB_32X8) {
      for (int i = 0; i < 4; ++i) fetch8x8(y + 8 * i, DV_WIDTH, b[i]);
      const int c = p.y * chromaWidth + p.x / 4;
      fetch8x8(crPlane + c, chromaWidth, b[4]);
      fetch8x8(cbPlane + c, chromaWidth, b[5]);
      continue;
    }
    fetch8x8(y, DV_WIDTH, b[0]);
    fetch8x8(y + 8, DV_WIDTH, b[1]);
    fetch8x8(y + 8 * DV_WIDTH, DV_WIDTH, b[2]);
    fetch8x8(y + 8 * DV_WIDTH + 8, DV_WIDTH, b[3]);
    if (pal) {
      const int c = (p.y / 2) * chromaWidth + p.x / 2;
      fetch8x8(crPlane + c, chromaWidth, b[4]);
      fetch8x8(cbPlane + c, chromaWidth, b[5]);
    } else {
      const int c = p.y * chromaWidth + p.x / 4;
      fetchFolded4x16(crPlane + c, chromaWidth, b[4]);
      fetchFolded4x16(cbPlane + c, chromaWidth, b[5]);
    }
  }
}
