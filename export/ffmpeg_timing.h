#pragma once
// Frame rates as exact fractions and the sample times the movie writers give
// each frame, so that long recordings keep in step with their rate.
#include <cstdint>

struct RateFraction {
  int64_t num = 0;  // frames ...
  int64_t den = 1;  // ... per this many seconds
};

// The exact fraction of a rate: the NTSC family (23.976, 29.97, 59.94 and
// their relatives, within 1e-4 of n x 1000/1001) as n x 1000/1001, any other
// rate as its nearest fraction with terms up to 100,000 (12.5 gives 25/2).
// A rate that is not finite or not above 0 gives 0/1.
RateFraction exactFrameRate(double framesPerSecond);

// Start of frame n in units of 1/timescale seconds: round(n x timescale / rate)
// with the rate as a fraction, halves away from zero (negative n for the
// decoding times of encoders that reorder frames).
int64_t frameStartInUnits(int64_t n, RateFraction rate, int64_t timescale);

// Sample time in milliseconds of the frame after `frames` frames:
// trunc(frames x 1000 / rate). 0 for a rate that is not above 0.
int64_t sampleTimeMs(int64_t frames, double framesPerSecond);
