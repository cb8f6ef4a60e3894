/*
 * Turns a quality index, a frame rate and a size into the numbers an encoder needs. Building a
 * profile never fails: an unknown quality gets the default bit rate, an unusable rate a frame time
 * of 0, and the size is taken as it is. wmvProfileIsSound has to be asked before the profile is
 * used.
 */
#include "export/wmv_profile.h"

#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

// Bits a second by wmvQuality ("Very low" .. "Highest quality").
const int64_t WMV_BIT_RATES[] = {
    2000000,    // 0
    5000000,    // 1
    10000000,   // 2
    20000000,   // 3
    50000000,   // 4
    100000000,  // 5
};
// wmvBitRate checks the index against the constant, not the table, so both must have the same
// length.
static_assert(std::size(WMV_BIT_RATES) == WMV_QUALITY_COUNT);

}  // namespace

int64_t wmvBitRate(int quality) {
  if (quality < 0 || quality >= WMV_QUALITY_COUNT) return WMV_DEFAULT_BIT_RATE;
  return WMV_BIT_RATES[quality];
}

WmvProfile makeWmvProfile(int quality, double fps, int width, int height) {
  WmvProfile p;
  p.bitRate = wmvBitRate(quality);
  // At 29.97 fps this gives 333667. Zero, negative and NaN rates fail the comparison and give 0; a
  // rate so low that the time exceeds an int is turned into 0 below.
  const double frameTime = fps > 0 ? std::trunc(double(WMV_TIME_UNITS) / fps) : 0;
  // The frame time becomes the numerator of the encoder's time base (an int).
  p.frameTime = std::isfinite(frameTime) && frameTime <= double(INT32_MAX) ? int64_t(frameTime) : 0;
  p.width = width;
  p.height = height;
  return p;
}

bool wmvProfileIsSound(const WmvProfile& p) {
  return p.bitRate > 0 && p.frameTime > 0 && p.width > 0 && p.height > 0 && p.bufferWindowMs > 0;
}

int64_t wmvMaxRate(const WmvProfile& p) { return p.bitRate; }

// Multiplies before dividing to keep whole bits: 10,000,000 x 3000 / 1000 = 30,000,000.
int64_t wmvBufferBits(const WmvProfile& p) { return p.bitRate * p.bufferWindowMs / 1000; }

int wmvGopFrames(const WmvProfile& p) {
  // Guards the division for profiles whose rate was unusable.
  if (p.frameTime <= 0) return 1;
  const int64_t frames = p.maxKeyFrameSpacing / p.frameTime;
  return frames < 1 ? 1 : static_cast<int>(frames);
}
