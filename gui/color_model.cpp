/*
 * Converts colours in integers alone, adding half the divisor to each numerator so that one
 * division also rounds. One direction picks the channel order from the hue's 60-degree sector; the
 * other finds the sector from the largest channel and the order of the other two. No state is
 * kept, and channel ranges are the caller's duty.
 */
#include "gui/color_model.h"

namespace {

constexpr int FULL = 255;
constexpr int SECTOR_SCALE = 60 * FULL;  // 15300
constexpr int HUE_TURN = 360;

}  // namespace

RgbColor rgbFromHsv(int hue, int saturation, int value) {
  RgbColor c{value, value, value};
  if (saturation == 0 || hue == -1) return c;
  if (hue >= HUE_TURN) hue %= HUE_TURN;
  const int sector = hue / 60, f = hue % 60;
  const int v = value, s = saturation;
  const int p = (FULL + 2 * v * (FULL - s)) / (2 * FULL);
  // Hue 90 with s and v 255 has f = 30: 3916800 / 30600 = 128, the exact 127.5 rounded up.
  const int q = (2 * v * (SECTOR_SCALE - s * f) + SECTOR_SCALE) / (2 * SECTOR_SCALE);
  const int t = (2 * v * (SECTOR_SCALE - s * (60 - f)) + SECTOR_SCALE) / (2 * SECTOR_SCALE);
  switch (sector) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

HsvColor hsvFromRgb(int red, int green, int blue, int previousHue) {
  // The largest channel; ties go to red before green before blue.
  const int largest = red >= green && red >= blue ? 0 : green >= blue ? 1 : 2;
  const int v = largest == 0 ? red : largest == 1 ? green : blue;
  int m = red < green ? red : green;
  if (blue < m) m = blue;
  const int d = v - m;
  HsvColor c;
  c.value = v;
  c.saturation = v == 0 ? 0 : (2 * FULL * d + v) / (2 * v);
  c.hue = previousHue;
  // For channels 0-255, saturation is 0 only when d is 0, so this return also keeps 2 * d from
  // dividing by zero.
  if (c.saturation == 0) return c;
  int h;
  if (largest == 0)
    h = green >= blue ? (d + 120 * (green - blue)) / (2 * d) : 300 + (d + 120 * (d - blue + green)) / (2 * d);
  else if (largest == 1)
    h = blue > red ? 120 + (d + 120 * (blue - red)) / (2 * d) : 60 + (d + 120 * (d - red + blue)) / (2 * d);
  else
    h = red > green ? 240 + (d + 120 * (red - green)) / (2 * d) : 180 + (d + 120 * (d - green + red)) / (2 * d);
  c.hue = h >= HUE_TURN ? h - HUE_TURN : h;
  return c;
}
