/*
 * Builds the fixed-size records that describe an AVI stream's format and flips top-down pictures
 * into the bottom-up rows of a DIB. Each builder fills a caller's buffer at fixed offsets and
 * keeps nothing between calls. Numbers go out low byte first, whatever the byte order of the
 * machine.
 */
#include "export/riff_formats.h"

#include <cstring>

#include "export/dv_metadata.h"

namespace {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr int PCM_BITS = 16;

constexpr std::uint8_t PACK_AUDIO_SOURCE = 0x50;
constexpr std::uint8_t PACK_AUDIO_CONTROL = 0x51;
constexpr std::uint8_t PACK_VIDEO_SOURCE = 0x60;
constexpr std::uint8_t PACK_VIDEO_CONTROL = 0x61;

// Drops the bits above 16, so put32 can pass its whole value for the low half: 0x1234 is stored as
// 34 12.
void put16(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// The four bytes after the pack's header, or "no information".
void putPack(std::uint8_t* p, const std::uint8_t* frame, int sequence, std::uint8_t type) {
  // The pack's first byte is its header, hence the copy from pack + 1.
  const std::uint8_t* pack = findDvPack(frame, sequence, type);
  if (pack)
    std::memcpy(p, pack + 1, 4);
  else
    std::memset(p, 0xFF, 4);
}

}  // namespace

std::size_t dibRowBytes(int width) {
  // Rounds the bits up to whole 32-bit units: width 5 gives (120 + 31) / 32 = 4 units, 16 bytes
  // for 15 bytes of pixels.
  return width <= 0 ? 0 : (static_cast<std::size_t>(width) * 24 + 31) / 32 * 4;
}

void frameToDib(const std::uint8_t* frame, int width, int height, std::uint8_t* dib) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 3, dibRow = dibRowBytes(width);
  // Row 0 lands in the last DIB row, so dib must hold dibRow * height bytes.
  for (int r = 0; r < height; ++r)
    std::memcpy(dib + dibRow * static_cast<std::size_t>(height - 1 - r), frame + rowBytes * static_cast<std::size_t>(r),
                rowBytes);
}

void bitmapInfoHeader(std::uint8_t out[BITMAP_INFO_HEADER_BYTES], int width, int height,
                      int bitCount, std::uint32_t compression, std::uint32_t imageBytes) {
  std::memset(out, 0, BITMAP_INFO_HEADER_BYTES);
  put32(out, BITMAP_INFO_HEADER_BYTES);
  put32(out + 4, static_cast<std::uint32_t>(width));
  put32(out + 8, static_cast<std::uint32_t>(height));
  put16(out + 12, 1);  // planes
  put16(out + 14, static_cast<std::uint32_t>(bitCount));
  put32(out + 16, compression);
  put32(out + 20, imageBytes);
}

void pcmWaveFormat(std::uint8_t out[WAVE_FORMAT_BYTES], int channels, int samplesPerSecond) {
  // Bytes for one sample of every channel: 2 channels give 4, and at 48000 samples a second 192000
  // bytes a second.
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * PCM_BITS / 8;
  std::memset(out, 0, WAVE_FORMAT_BYTES);
  put16(out, WAVE_FORMAT_PCM);
  put16(out + 2, static_cast<std::uint32_t>(channels));
  put32(out + 4, static_cast<std::uint32_t>(samplesPerSecond));
  put32(out + 8, static_cast<std::uint32_t>(samplesPerSecond) * blockAlign);
  put16(out + 12, blockAlign);
  put16(out + 14, PCM_BITS);
  // cbSize 0: no extra bytes.
}

void dvInfoOfFrame(std::uint8_t out[DV_INFO_BYTES], const std::uint8_t* frame, bool pal) {
  // A PAL frame has 12 sequences and an NTSC frame 10, so the second half starts at sequence 6 or
  // 5.
  const int secondHalf = (pal ? 12 : 10) / 2;
  putPack(out, frame, 0, PACK_AUDIO_SOURCE);
  putPack(out + 4, frame, 0, PACK_AUDIO_CONTROL);
  putPack(out + 8, frame, secondHalf, PACK_AUDIO_SOURCE);
  putPack(out + 12, frame, secondHalf, PACK_AUDIO_CONTROL);
  putPack(out + 16, frame, 0, PACK_VIDEO_SOURCE);
  putPack(out + 20, frame, 0, PACK_VIDEO_CONTROL);
  std::memset(out + 24, 0, 8);  // reserved
}
