/*
 * Looks up pixel aspects in a table indexed by the project's value and widens picture widths by
 * them in whole numbers.
 */
#include "export/ffmpeg_aspect.h"

#include <cstdint>
#include <iterator>

namespace {

const AVRational PIXEL_ASPECTS[] = {
    {1, 1},    // 0 square
    {16, 15},  // 1 625 lines 4:3
    {64, 45},  // 2 625 lines 16:9
    {8, 9},    // 3 525 lines 4:3
    {32, 27},  // 4 525 lines 16:9
    {4, 3},    // 5 HDV 16:9
};
static_assert(std::size(PIXEL_ASPECTS) == PIXEL_ASPECT_COUNT);

}  // namespace

AVRational pixelAspectFraction(int pixelAspect) {
  if (pixelAspect < 0 || pixelAspect >= PIXEL_ASPECT_COUNT) return PIXEL_ASPECTS[0];
  return PIXEL_ASPECTS[pixelAspect];
}

int displayWidth(int width, int pixelAspect) {
  const AVRational a = pixelAspectFraction(pixelAspect);
  // Doubling both terms lets the half be added before dividing: 720 at 16/15 gives (23040 + 15) /
  // 30 = 768.
  const int64_t twice = 2 * int64_t(width) * a.num;
  return static_cast<int>((twice + a.den) / (2 * int64_t(a.den)));
}
