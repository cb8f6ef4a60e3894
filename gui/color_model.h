#pragma once
// The colour requester's two integer conversions between RGB and HSV (hue
// 0-359, saturation and value 0-255), each division rounded to the nearest
// integer with halves upward, so the knobs of both models stay in step.

struct RgbColor {
  int red = 0, green = 0, blue = 0;
};
struct HsvColor {
  int hue = 0, saturation = 0, value = 0;
};

// R = G = B = V for a grey (S 0) or no hue (-1); a hue of 360 or more is
// taken modulo 360.
RgbColor rgbFromHsv(int hue, int saturation, int value);
// The hue of a grey (S 0) cannot be known: it stays `previousHue`. A hue
// that rounds up to 360 is 0, the same colour within the knob's range.
HsvColor hsvFromRgb(int red, int green, int blue, int previousHue);
