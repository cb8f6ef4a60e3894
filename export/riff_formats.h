#pragma once
// The stream formats (`strf` bytes) the AVI writers store.
#include <cstddef>
#include <cstdint>

constexpr std::size_t BITMAP_INFO_HEADER_BYTES = 40;
constexpr std::size_t WAVE_FORMAT_BYTES = 18;
constexpr std::size_t DV_INFO_BYTES = 32;

// A BITMAPINFOHEADER: positive height (bottom-up rows for uncompressed
// pictures), one plane, the bit count, the compression (0 for BI_RGB, else
// a fourcc) and the image size.
void bitmapInfoHeader(std::uint8_t out[BITMAP_INFO_HEADER_BYTES], int width, int height,
                      int bitCount, std::uint32_t compression, std::uint32_t imageBytes);
// Rows of 24-bit pixels padded to whole 4-byte units, as a DIB stores them.
std::size_t dibRowBytes(int width);
// A frame of blue, green, red triples (the top row first, rows not padded)
// into a DIB of the same size (the bottom row first, rows padded; the
// padding bytes are left as they are).
void frameToDib(const std::uint8_t* frame, int width, int height, std::uint8_t* dib);

// A WAVEFORMATEX of 16-bit PCM.
void pcmWaveFormat(std::uint8_t out[WAVE_FORMAT_BYTES], int channels, int samplesPerSecond);

// The DVINFO of a DV frame: its audio source and source control packs of
// both halves of the frame and its video source and source control packs,
// each as the four bytes after the pack's header. A pack the frame lacks
// reads as 0xFFFFFFFF (no information).
void dvInfoOfFrame(std::uint8_t out[DV_INFO_BYTES], const std::uint8_t* frame, bool pal);
