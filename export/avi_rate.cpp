#include "export/avi_rate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The NTSC family: whole rates slowed by 1000/1001.
constexpr AviRate TELEVISION_RATES[] = {{24000, 1001}, {30000, 1001}, {60000, 1001}};
constexpr double TELEVISION_TOLERANCE = 1e-4;

// A fraction is taken once it is this close, relative to the rate: closer
// than a float holding the rate can say.
constexpr double FRACTION_TOLERANCE = 1e-6;
constexpr std::uint32_t MAX_SCALE = 10000;

}  // namespace

int aviRateOf(double fps, AviRate* out) {
  if (!std::isfinite(fps) || fps <= 0 || fps > std::numeric_limits<std::uint32_t>::max()) return -1;
  for (const AviRate& r : TELEVISION_RATES) {
    const double exact = static_cast<double>(r.rate) / r.scale;
    if (std::fabs(fps - exact) <= TELEVISION_TOLERANCE * exact) {
      *out = r;
      return 0;
    }
  }
  // Convergents of the continued fraction, until one is close enough or the
  // next would need too large a scale.
  double x = fps;
  std::uint64_t p0 = 0, p1 = 1, q0 = 1, q1 = 0;
  AviRate best{0, 1};
  for (int step = 0; step < 64; ++step) {
    const double a = std::floor(x);
    if (a > std::numeric_limits<std::uint32_t>::max()) break;
    const std::uint64_t ai = static_cast<std::uint64_t>(a);
    const std::uint64_t p2 = ai * p1 + p0, q2 = ai * q1 + q0;
    if (q2 > MAX_SCALE || p2 > std::numeric_limits<std::uint32_t>::max()) break;
    best = {static_cast<std::uint32_t>(p2), static_cast<std::uint32_t>(q2)};
    if (std::fabs(fps - static_cast<double>(p2) / q2) <= FRACTION_TOLERANCE * fps) break;
    const double rest = x - a;
    if (rest <= 0) break;
    x = 1.0 / rest;
    p0 = p1, p1 = p2, q0 = q1, q1 = q2;
  }
  if (best.rate == 0) return -1;
  *out = best;
  return 0;
}

std::uint32_t aviMicrosecondsPerFrame(const AviRate& r) {
  if (r.rate == 0) return 0;
  const std::uint64_t us = (static_cast<std::uint64_t>(r.scale) * 1000000u + r.rate / 2) / r.rate;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(us, std::numeric_limits<std::uint32_t>::max()));
}
