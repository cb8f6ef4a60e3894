/*
 * Works on packed BGR bytes in buffers the caller owns and sizes; nothing here allocates. Each
 * merge call fills one eye's half of the frame and leaves the other half alone, so a frame is
 * complete after one call per eye, in either order. The flicker filter rewrites its frame in place
 * and reads its threshold and strength from the preferences.
 */
#include "export/frame_filters.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/document.h"

namespace {

std::size_t rowBytes(int width) { return std::size_t(width) * 3; }

int largestDifference(const std::uint8_t* a, const std::uint8_t* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

void pullTowards(std::uint8_t* pixel, const std::uint8_t* middle, int threshold, int strength) {
  if (largestDifference(pixel, middle) < threshold) return;
  // The weights add up to 200: at strength 50 a channel of 100 beside a middle of 200 becomes (150
  // * 100 + 50 * 200) / 200 = 125.
  for (int c = 0; c < 3; ++c) pixel[c] = std::uint8_t(((200 - strength) * pixel[c] + strength * middle[c]) / 200);
}

}  // namespace

void mergeFullWidthEye(const std::uint8_t* eye, int width, int height, int eyeIndex, std::uint8_t* frame) {
  const std::size_t row = rowBytes(width);
  for (int y = 0; y < height; ++y)
    std::memcpy(frame + std::size_t(y) * 2 * row + (eyeIndex == 0 ? 0 : row), eye + std::size_t(y) * row, row);
}

void mergeHalfWidthEye(const std::uint8_t* eye, int width, int height, int eyeIndex, std::uint8_t* frame) {
  const int half = width / 2;
  const std::size_t row = rowBytes(width);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = eye + std::size_t(y) * row;
    std::uint8_t* out = frame + std::size_t(y) * row + (eyeIndex == 0 ? 0 : rowBytes(half));
    for (int x = 0; x < half; ++x)
      for (int c = 0; c < 3; ++c) out[3 * x + c] = std::uint8_t((in[6 * x + c] + in[6 * x + 3 + c]) >> 1);
  }
}

void antiFlickerFilter(std::uint8_t* frame, int width, int height) {
  const int threshold = preferences.deinterlaceThreshold;
  // A strength beyond 0-200 would leave the byte range.
  const int s = std::clamp<int>(preferences.deinterlacePower, 0, 200);
  const std::size_t row = rowBytes(width);
  // The lower row changed in one step is the middle row of the next, so changes carry down the
  // picture and the row order affects the result.
  for (int y = 1; y + 1 < height; ++y) {
    std::uint8_t* upper = frame + std::size_t(y - 1) * row;
    const std::uint8_t* middle = upper + row;
    std::uint8_t* lower = upper + 2 * row;
    for (int x = 0; x < width; ++x) {
      pullTowards(upper + 3 * x, middle + 3 * x, threshold, s);
      pullTowards(lower + 3 * x, middle + 3 * x, threshold, s);
    }
  }
}
