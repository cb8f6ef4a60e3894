// The real-time preview's frame moves, seek bar and in and out points,
// worked by hand.
#include <gtest/gtest.h>

#include "export/realtime_moves.h"

namespace {

TEST(RealtimeMoves, FrameMovesStayInsideTheAnimation) {
  struct Case {
    FrameMove move;
    int f, total, n;
  };
  const Case cases[] = {
      {MOVE_FIRST, 17, 30, 0},      {MOVE_BACK_10, 17, 30, 7},    {MOVE_BACK_10, 10, 30, 0},
      {MOVE_BACK_10, 9, 30, 0},     {MOVE_BACK_1, 17, 30, 16},    {MOVE_BACK_1, 0, 30, 0},
      {MOVE_FORWARD_1, 17, 30, 18}, {MOVE_FORWARD_1, 29, 30, 29}, {MOVE_FORWARD_10, 17, 30, 27},
      {MOVE_FORWARD_10, 19, 30, 29}, {MOVE_FORWARD_10, 20, 30, 29}, {MOVE_LAST, 0, 30, 29},
      // An empty animation has frame 0 only, and a frame beyond the end
      // comes back to the last one.
      {MOVE_LAST, 5, 0, 0},         {MOVE_FORWARD_10, 0, 0, 0},   {MOVE_BACK_10, 0, 0, 0},
      {MOVE_BACK_1, 40, 30, 29},    {MOVE_FORWARD_1, 0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(movedFrame(c.move, c.f, c.total), c.n) << c.move << " " << c.f << " " << c.total;
}

TEST(RealtimeMoves, SeekPositions) {
  // The bar of a 200-pixel view left at 100 starts at x 114.
  struct Case {
    int x, w, total, frame;
  };
  const Case cases[] = {
      {114, 200, 30, 0}, {214, 200, 30, 15}, {313, 200, 30, 29}, {400, 200, 30, 29},
      {50, 200, 30, 0},  {250, 200, 0, 0},   {250, 0, 30, 0},    {250, -5, 30, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(seekFrame(c.x, 100, c.w, c.total), c.frame) << c.x << " " << c.w;
  // On the bar: x 114 to 313, y 278 to 287 for a 150-line view at top 50.
  EXPECT_TRUE(onSeekBar(114, 278, 100, 50, 200, 150));
  EXPECT_TRUE(onSeekBar(313, 287, 100, 50, 200, 150));
  EXPECT_FALSE(onSeekBar(314, 280, 100, 50, 200, 150));
  EXPECT_FALSE(onSeekBar(113, 280, 100, 50, 200, 150));
  EXPECT_FALSE(onSeekBar(200, 288, 100, 50, 200, 150));
  EXPECT_FALSE(onSeekBar(200, 277, 100, 50, 200, 150));
}

TEST(RealtimeMoves, RangePoints) {
  EXPECT_EQ(dialogTotal(0), 2);
  EXPECT_EQ(dialogTotal(30), 30);
  // A kept range fitted to the animation.
  EXPECT_EQ(fittedRange({-1, -1}, 30), (FrameRange{0, 30}));
  EXPECT_EQ(fittedRange({-1, 50}, 30), (FrameRange{0, 30}));
  EXPECT_EQ(fittedRange({10, 50}, 30), (FrameRange{10, 30}));
  EXPECT_EQ(fittedRange({31, 40}, 30), (FrameRange{0, 30}));
  EXPECT_EQ(fittedRange({20, 10}, 30), (FrameRange{0, 10}));
  EXPECT_EQ(fittedRange({-1, -1}, 2), (FrameRange{0, 2}));
  // In point.
  EXPECT_EQ(withInPoint({0, 30}, 10, 30), (FrameRange{10, 30}));
  EXPECT_EQ(withInPoint({0, 5}, 10, 30), (FrameRange{10, 11}));
  EXPECT_EQ(withInPoint({0, 30}, 30, 30), (FrameRange{29, 30}));
  // Out point; before the in point it moves the in point there.
  EXPECT_EQ(withOutPoint({0, 30}, 20, 30), (FrameRange{0, 21}));
  EXPECT_EQ(withOutPoint({10, 30}, 4, 30), (FrameRange{5, 6}));
  EXPECT_EQ(withOutPoint({29, 30}, 28, 30), (FrameRange{29, 30}));
  EXPECT_EQ(withOutPoint({0, 2}, 0, 2), (FrameRange{0, 1}));
  // Markers: (w - 4) x frame / total, never a division by 0.
  EXPECT_EQ(markerOffset(200, 15, 30), 98);
  EXPECT_EQ(markerOffset(200, 30, 30), 196);
  EXPECT_EQ(markerOffset(200, 1, 0), 196);
  EXPECT_EQ(markerOffset(1, 1, 2), -1);
}

}  // namespace
