/*
 * Turns rates into fractions and works out each frame's start from its number rather than by
 * adding up durations, so rounding errors do not build up.
 */
#include "export/ffmpeg_timing.h"

#include <cmath>

extern "C" {
#include <libavutil/rational.h>
}

namespace {

constexpr int64_t NTSC_DEN = 1001;
constexpr double NTSC_TOLERANCE = 1e-4;  // relative
constexpr int MAX_FRACTION_TERM = 100000;

}  // namespace

RateFraction exactFrameRate(double fps) {
  if (!std::isfinite(fps) || fps <= 0) return {0, 1};
  // n x 1000/1001 for whole n: 24 -> 23.976, 30 -> 29.97, 60 -> 59.94, ...
  const double whole = std::round(fps * NTSC_DEN / 1000.0);
  if (whole >= 1 && whole <= 1000) {
    const double ntsc = whole * 1000.0 / NTSC_DEN;
    // 29.97 gives whole 30 and lies within the tolerance of 29.97003; 30 also gives whole 30 but
    // is 0.03 away, so it goes on to become 30/1.
    if (std::fabs(fps - ntsc) <= NTSC_TOLERANCE * ntsc)
      return {static_cast<int64_t>(whole) * 1000, NTSC_DEN};
  }
  const AVRational q = av_d2q(fps, MAX_FRACTION_TERM);
  if (q.num <= 0 || q.den <= 0) return {0, 1};
  return {q.num, q.den};
}

int64_t frameStartInUnits(int64_t n, RateFraction rate, int64_t timescale) {
  if (rate.num <= 0 || rate.den <= 0) return 0;
  // n x timescale x den / num, rounded to the nearest.
  const __int128 numerator = static_cast<__int128>(n) * timescale * rate.den;
  const __int128 half = rate.num / 2;
  // Division truncates towards zero, so a negative numerator is rounded by its magnitude and then
  // negated: -1201200 / 30000 gives -40.
  const __int128 rounded = numerator >= 0 ? (numerator + half) / rate.num : -((-numerator + half) / rate.num);
  return static_cast<int64_t>(rounded);
}

int64_t sampleTimeMs(int64_t frames, double fps) {
  if (!(fps > 0) || !std::isfinite(fps)) return 0;
  return static_cast<int64_t>(std::trunc(static_cast<double>(frames) * 1000.0 / fps));
}
