#pragma once
// The frame moves, the seek bar and the in and out points of the real-time
// preview, as plain arithmetic on frame numbers.

// f is the frame shown, total the animation's frame count; the result lies
// in 0 .. max(total - 1, 0).
enum FrameMove { MOVE_FIRST, MOVE_BACK_10, MOVE_BACK_1, MOVE_FORWARD_1, MOVE_FORWARD_10, MOVE_LAST };
int movedFrame(FrameMove move, int f, int total);

// The frame at mouse x on the seek bar of a view of viewWidth pixels from
// left + 14: trunc(total x p / viewWidth), p clamped to the bar.
int seekFrame(int mouseX, int left, int viewWidth, int total);
// Whether (x, y) lies on the seek bar.
bool onSeekBar(int x, int y, int left, int top, int viewWidth, int viewHeight);

// The in and out points (end exclusive). total is the dialog's total: the
// frame count, 2 for an empty animation.
struct FrameRange {
  int start = 0, end = 0;
  bool operator==(const FrameRange& o) const { return start == o.start && end == o.end; }
};
int dialogTotal(int frameCount);
// A kept range fitted to the animation: -1 marks no point set.
FrameRange fittedRange(FrameRange kept, int total);
FrameRange withInPoint(FrameRange range, int f, int total);
FrameRange withOutPoint(FrameRange range, int f, int total);
// A marker's offset along the range bar: (viewWidth - 4) x frame / total.
int markerOffset(int viewWidth, int frame, int total);
