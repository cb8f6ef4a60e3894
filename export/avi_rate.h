#pragma once
// Frame rates as the exact fractions an AVI stream header stores (rate /
// scale frames a second), so that a file's clock does not drift against
// sound laid under it later.
#include <cstdint>

struct AviRate {
  std::uint32_t rate = 0;   // frames in
  std::uint32_t scale = 1;  // ... this many seconds
};

// The television rates (within 1e-4, so a rate passed as a float still
// matches) give 30000/1001, 24000/1001 and 60000/1001; any other rate gives
// the nearest fraction with a small denominator (12.5 gives 25/2). 0, or -1
// for a rate that is not finite, not above 0 or too large for the header.
int aviRateOf(double framesPerSecond, AviRate* out);

// Microseconds of one frame, rounded, as the main header stores it.
std::uint32_t aviMicrosecondsPerFrame(const AviRate& rate);
