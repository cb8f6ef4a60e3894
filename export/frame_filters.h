#pragma once
// What the recording loop does to a captured picture before the writer gets
// it: the eyes of a stereo pair merged into one frame, and the filter that
// softens lines standing out from their neighbours (interlace flicker).
// Pictures are BGR triples, the top row first, without row padding.
#include <cstdint>

// Side by side at full width: the eye's rows into the left half (eye 0) or
// the right half (eye 1) of a frame twice as wide.
void mergeFullWidthEye(const std::uint8_t* eye, int width, int height, int eyeIndex, std::uint8_t* frame);
// The half-width pair: each two neighbouring pixels averaged channel by
// channel, (a + b) >> 1, give width / 2 pixels that fill the left (eye 0) or
// right (eye 1) half of a frame as wide as the eye. At an odd width the
// last column is written by neither eye.
void mergeHalfWidthEye(const std::uint8_t* eye, int width, int height, int eyeIndex, std::uint8_t* frame);

// In place, rows from the top and pixels from the left: where the pixel
// above (and then the one below) differs from the middle one by at least the
// preferences' threshold in some channel, it moves towards it by their
// strength / 200 (held to 0-200). Frames of 2 rows or fewer are left alone.
void antiFlickerFilter(std::uint8_t* frame, int width, int height);
