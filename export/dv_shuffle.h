#pragma once
// Where the macroblocks of every video segment lie in the picture (the DV
// shuffling of macroblocks into super blocks and segments), and fetching a
// segment's 30 blocks from the Y'CbCr planes.
#include <cstdint>

#include "export/dv_rate_control.h"

enum DvMacroblockShape : uint8_t {
  DV_MB_16X16 = 0,     // 625/50, and the right edge of 525/60
  DV_MB_32X8 = 1,      // 525/60
};

struct DvMacroblockPlace {
  uint16_t x = 0;  // luminance column of the top left pixel
  uint16_t y = 0;  // luminance line
  uint8_t shape = DV_MB_16X16;
};

// Super-block position of macroblock k (0-26) of super block (row, column).
DvMacroblockPlace macroblockInSuperBlock(int lines, int row, int column, int k);
// Super-block (row, column) of the m-th macroblock (0-4) of every segment of
// DIF sequence s of n.
void segmentSuperBlock(int s, int m, int n, int* row, int* column);

// sequences x 27 segments x 5 places, in frame order; nullptr when out of
// memory or for a line count other than 480 or 576.
DvMacroblockPlace* buildMacroblockPlaces(int lines);
void freeMacroblockPlaces(DvMacroblockPlace* places);

// Fills the 30 blocks of a segment with samples - 128 from the planes.
void fetchSegment(const DvMacroblockPlace* places, int lines, const uint8_t* planes,
                  int16_t blocks[DV_SEGMENT_BLOCKS][64]);
