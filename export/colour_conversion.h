#pragma once
// Pixel conversions between the renderer's RGB frames, the DV encoder's
// Y'CbCr planes and the widget kit's packed Y, Cb, Cr, alpha images.
#include <cstdint>

// Transfer table applied to every colour byte before the RGB to Y'CbCr
// conversion; built on first use.
const int* dvGammaTable();

// RGB24 (blue, green, red; rows top first, no gaps) into dvPlanes: 4:2:0 for
// a 720 x 576 frame, 4:1:1 for a 720 x 480 frame. Other sizes are refused with
// a message and -1, and dvPlanes is left as it was.
int rgbToYcbcr420(const uint8_t* rgb, int width, int height);
int rgbToYcbcr411(const uint8_t* rgb, int width, int height);

// Packed Y, Cb, Cr, A pixels to A, R, G, B (ycbcrToRgb) or B, G, R, A
// (ycbcrToRgbClamped), rows x pixelsPerRow pixels; source and destination may
// be the same buffer. A null buffer or a size <= 0 converts nothing.
void ycbcrToRgb(int rows, uint8_t* destination, const uint8_t* source, int pixelsPerRow);
void ycbcrToRgbClamped(int rows, uint8_t* destination, const uint8_t* source,
                       int pixelsPerRow);
