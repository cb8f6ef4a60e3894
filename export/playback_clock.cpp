/*
 * Supplies the players' time through a replaceable clock, and turns elapsed milliseconds into a
 * frame number.
 */
#include "export/playback_clock.h"

#include <cmath>
#include <limits>

#include "platform/clock.h"

namespace {

class PlatformClock : public PlaybackClock {
 public:
  std::uint32_t now() override { return platformMilliseconds(); }
  void pause() override { sleepMilliseconds(1); }
};

PlatformClock platformClock;
PlaybackClock* clockInUse = nullptr;

}  // namespace

PlaybackClock& playbackClock() { return clockInUse ? *clockInUse : platformClock; }
// The clock is not owned and must outlive its use; null restores the platform's.
void setPlaybackClock(PlaybackClock* clock) { clockInUse = clock; }

int frameAfter(int start, std::uint32_t elapsedMs, double frameRate) {
  if (!std::isfinite(frameRate) || frameRate <= 0) return start;
  // At 25 frames a second, 100 ms gives 100 / 40 = 2.5, so 2 whole frames.
  const double frames = std::trunc(double(elapsedMs) / (1000.0 / frameRate));
  const double frame = double(start) + frames;
  constexpr double largest = double(std::numeric_limits<int>::max());
  // Checked before the cast, because converting an out-of-range double to int is undefined.
  if (!(frame < largest)) return std::numeric_limits<int>::max();
  return int(frame);
}
