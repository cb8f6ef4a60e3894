// The mapping of a read-back picture onto the caller's BGR rows: whole frames
// turned top-first, single fields onto their own rows, odd heights.
#include <gtest/gtest.h>

#include <vector>

#include "view/frame_capture.h"

namespace {

using MRV::RowCopy;

struct MappingCase {
  const char* name;
  int height, fieldMode, fieldOrder;
  std::vector<RowCopy> copies;  // {buffer row, picture line from the top}
};

TEST(FrameCapture, RowMappingOfEveryModeAndOrder) {
  // Each field onto its own lines, whatever the row flag says: a field moved
  // by one row would put every line of it into the other field.
  const MappingCase cases[] = {
      {"frame", 4, 0, 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {"frame ignores the order", 3, 0, 1, {{0, 0}, {1, 1}, {2, 2}}},
      {"upper field onto the even rows", 4, 1, 0, {{0, 0}, {2, 2}}},
      {"upper field, flag 1, stays on them", 4, 1, 1, {{0, 0}, {2, 2}}},
      {"lower field, flag 0, stays on the odd rows", 4, 2, 0, {{1, 1}, {3, 3}}},
      {"lower field onto the odd rows", 4, 2, 1, {{1, 1}, {3, 3}}},
      {"any other mode is the lower field", 4, 7, 1, {{1, 1}, {3, 3}}},
      {"six rows", 6, 1, 0, {{0, 0}, {2, 2}, {4, 4}}},
      // Odd heights: nothing lands outside the buffer or comes from outside
      // the picture.
      {"odd height, upper field", 5, 1, 0, {{0, 0}, {2, 2}, {4, 4}}},
      {"odd height, lower field", 5, 2, 1, {{1, 1}, {3, 3}}},
      {"one row, upper field", 1, 1, 0, {{0, 0}}},
      {"one row, lower field", 1, 2, 1, {}},
      {"no rows", 0, 0, 0, {}},
  };
  for (const MappingCase& c : cases)
    EXPECT_EQ(MRV::captureRowCopies(c.height, c.fieldMode, c.fieldOrder), c.copies) << c.name;
}

// A picture as GL gives it read as BGR: rows bottom first; pixel (x, line
// from top).
std::vector<unsigned char> picture(int width, int height, int tag) {
  std::vector<unsigned char> bgr(std::size_t(width) * height * 3);
  for (int line = 0; line < height; ++line)
    for (int x = 0; x < width; ++x) {
      unsigned char* p = &bgr[(std::size_t(height - 1 - line) * width + x) * 3];
      p[0] = (unsigned char)(200);         // blue
      p[1] = (unsigned char)(x);           // green
      p[2] = (unsigned char)(tag + line);  // red
    }
  return bgr;
}

TEST(FrameCapture, BottomLeftRedLandsInTheLastRow) {
  // 2 x 2, bottom-left pure red, the rest black.
  const unsigned char read[12] = {0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  unsigned char bgr[12];
  std::fill(std::begin(bgr), std::end(bgr), 0x55);
  MRV::copyCapturedRows(read, 2, 2, 0, 0, bgr);
  EXPECT_EQ(bgr[6], 0x00);
  EXPECT_EQ(bgr[7], 0x00);
  EXPECT_EQ(bgr[8], 0xFF);
  for (int i : {0, 1, 2, 3, 4, 5, 9, 10, 11}) EXPECT_EQ(bgr[i], 0) << i;
}

TEST(FrameCapture, TwoFieldsBuildOneInterlacedFrame) {
  const int w = 3, h = 4;
  std::vector<unsigned char> buffer(std::size_t(w) * h * 3, 0xEE);
  const auto first = picture(w, h, 10), second = picture(w, h, 100);
  MRV::copyCapturedRows(first.data(), w, h, 1, 0, buffer.data());
  MRV::copyCapturedRows(second.data(), w, h, 2, 1, buffer.data());
  // Rows 0 and 2 from lines 0 and 2 of the first picture, rows 1 and 3 from
  // lines 1 and 3 of the second; red is the last byte of a BGR pixel.
  const int expectedRed[h] = {10, 101, 12, 103};
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = &buffer[(std::size_t(row) * w + x) * 3];
      EXPECT_EQ(p[2], expectedRed[row]) << row;
      EXPECT_EQ(p[1], x) << row;
      EXPECT_EQ(p[0], 200) << row;
    }
}

TEST(FrameCapture, AFieldLeavesTheOtherRowsAlone) {
  const int w = 2, h = 5;
  std::vector<unsigned char> buffer(std::size_t(w) * h * 3, 0xEE);
  const auto bgr = picture(w, h, 0);
  MRV::copyCapturedRows(bgr.data(), w, h, 2, 1, buffer.data());
  for (int row : {0, 2, 4})
    for (int i = 0; i < w * 3; ++i) EXPECT_EQ(buffer[std::size_t(row) * w * 3 + i], 0xEE) << row;
}

}  // namespace
