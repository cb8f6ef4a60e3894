#include "export/quicktime_atoms.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr uint32_t atomType(char a, char b, char c, char d) {
  return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

constexpr int HEADER_BYTES = 8;
constexpr int LARGE_HEADER_BYTES = 16;
// Offset of the width (16.16 fixed point) inside a track header's content:
// version and flags, times, track id, reserved, duration, reserved, layer,
// group, volume, reserved, matrix. Times and duration take 4 bytes each in
// version 0 and 8 in version 1.
constexpr int TKHD_WIDTH_OFFSET_V0 = 76;
constexpr int TKHD_WIDTH_OFFSET_V1 = 88;

bool readAt(int fd, int64_t offset, void* data, std::size_t size) {
  return ::pread(fd, data, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

uint64_t bigEndian(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

// Finds the first child atom of a type between begin and end; its content's
// range goes to contentBegin and contentEnd.
bool findAtom(int fd, int64_t begin, int64_t end, uint32_t type, int64_t& contentBegin, int64_t& contentEnd) {
  int64_t at = begin;
  while (at + HEADER_BYTES <= end) {
    uint8_t header[LARGE_HEADER_BYTES];
    if (!readAt(fd, at, header, HEADER_BYTES)) return false;
    uint64_t size = bigEndian(header, 4);
    int headerBytes = HEADER_BYTES;
    if (size == 1) {
      if (at + LARGE_HEADER_BYTES > end || !readAt(fd, at + HEADER_BYTES, header + HEADER_BYTES, 8)) return false;
      size = bigEndian(header + HEADER_BYTES, 8);
      headerBytes = LARGE_HEADER_BYTES;
    } else if (size == 0) {
      size = static_cast<uint64_t>(end - at);
    }
    if (size < static_cast<uint64_t>(headerBytes) || size > static_cast<uint64_t>(end - at)) return false;
    if (static_cast<uint32_t>(bigEndian(header + 4, 4)) == type) {
      contentBegin = at + headerBytes;
      contentEnd = at + static_cast<int64_t>(size);
      return true;
    }
    at += static_cast<int64_t>(size);
  }
  return false;
}

}  // namespace

int setMovieTrackWidth(int fd, int width) {
  if (width <= 0 || width > 0xFFFF) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  int64_t moovBegin = 0, moovEnd = 0, trakBegin = 0, trakEnd = 0, tkhdBegin = 0, tkhdEnd = 0;
  if (!findAtom(fd, 0, st.st_size, atomType('m', 'o', 'o', 'v'), moovBegin, moovEnd)) return -1;
  // A movie without frames has no track, and no header to correct.
  if (!findAtom(fd, moovBegin, moovEnd, atomType('t', 'r', 'a', 'k'), trakBegin, trakEnd)) return 0;
  if (!findAtom(fd, trakBegin, trakEnd, atomType('t', 'k', 'h', 'd'), tkhdBegin, tkhdEnd)) return -1;
  uint8_t version = 0;
  if (!readAt(fd, tkhdBegin, &version, 1)) return -1;
  const int64_t widthAt = tkhdBegin + (version == 1 ? TKHD_WIDTH_OFFSET_V1 : TKHD_WIDTH_OFFSET_V0);
  if (widthAt + 8 > tkhdEnd) return -1;
  const uint32_t fixed = static_cast<uint32_t>(width) << 16;
  const uint8_t bytes[4] = {uint8_t(fixed >> 24), uint8_t(fixed >> 16), uint8_t(fixed >> 8), uint8_t(fixed)};
  return ::pwrite(fd, bytes, 4, static_cast<off_t>(widthAt)) == 4 ? 0 : -1;
}
