#pragma once
// The time base of the players' threads: a steady millisecond clock that
// wraps at 2^32 and the short pause between two passes of a thread. The
// program uses the platform's; tests put a clock of their own in place that
// they advance by hand.
#include <cstdint>

class PlaybackClock {
 public:
  virtual ~PlaybackClock() = default;
  virtual std::uint32_t now() = 0;
  // About a millisecond.
  virtual void pause() = 0;
};

// The clock in use: the one set, else the platform's.
PlaybackClock& playbackClock();
void setPlaybackClock(PlaybackClock* clock);

// The frame due elapsedMs after the playback started at frame start, at the
// frame rate. The elapsed time is the wrapping difference of two readings,
// so a clock that crosses 2^32 keeps counting up. A frame rate that is not
// a finite number above 0 keeps the start frame; a frame past the int range
// gives the largest int.
int frameAfter(int start, std::uint32_t elapsedMs, double frameRate);
