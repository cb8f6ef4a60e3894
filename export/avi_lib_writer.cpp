/*
 * Writes uncompressed 24-bit AVI files through a handle that owns the file object and one picture
 * buffer. Opening checks the arguments, opens the output and writes the stream headers; each frame
 * is then converted into the buffer and stored as a key frame. Closing finishes the file and frees
 * the handle.
 */
#include "export/avi_lib_writer.h"

#include <cstring>
#include <new>

#include "export/avi_rate.h"
#include "export/avi_result_codes.h"
#include "export/riff_avi_writer.h"
#include "export/riff_formats.h"
#include "export/riff_sink.h"
#include "platform/aligned_memory.h"
#include "platform/utf16.h"

struct LibAviFile {
  AviWriter* avi = nullptr;
  int width = 0, height = 0;
  std::uint8_t* dib = nullptr;  // one picture, bottom row first, rows padded
  std::size_t dibBytes = 0;
};

namespace {

// Does not touch avi, which has to be closed or discarded beforehand.
void freeFile(LibAviFile* f) {
  alignedFree(f->dib);
  delete f;
}

}  // namespace

LibAviHandle LibAVIOpen(const char16_t* path, int width, int height, float framesPerSecond) {
  AviRate rate;
  // Sizes above 0xFFFF would be cut by the 16-bit casts for the stream header below.
  if (!path || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF ||
      aviRateOf(framesPerSecond, &rate) != 0)
    return nullptr;
  LibAviFile* f = new (std::nothrow) LibAviFile;
  if (!f) return nullptr;
  f->width = width;
  f->height = height;
  // For 5 x 4 pixels a row of 15 bytes is padded to 16, which makes 64 bytes.
  f->dibBytes = dibRowBytes(width) * static_cast<std::size_t>(height);
  f->dib = static_cast<std::uint8_t*>(alignedAlloc(static_cast<std::ptrdiff_t>(f->dibBytes)));
  RiffSink sink;
  // The buffer is tested first, so no output is opened when its allocation failed.
  if (!f->dib || riffSinkOpener(utf16ToUtf8(path), &sink) != 0) {
    freeFile(f);
    return nullptr;
  }
  std::memset(f->dib, 0, f->dibBytes);  // the rows' padding stays 0
  f->avi = aviWriterCreate(sink, aviRiffLimit);
  std::uint8_t format[BITMAP_INFO_HEADER_BYTES];
  bitmapInfoHeader(format, width, height, 24, 0, static_cast<std::uint32_t>(f->dibBytes));
  AviStreamInfo info;
  info.type = fourcc("vids");
  info.handler = fourcc("DIB ");
  info.rate = rate;
  info.width = static_cast<std::uint16_t>(width);
  info.height = static_cast<std::uint16_t>(height);
  std::memcpy(info.chunkKind, "db", 3);
  info.format = format;
  info.formatBytes = sizeof format;
  if (!f->avi || aviWriterAddStream(f->avi, info) != 0 || aviWriterBegin(f->avi, rate, width, height) != 0) {
    aviWriterDiscard(f->avi);
    freeFile(f);
    return nullptr;
  }
  return f;
}

std::uint32_t LibAVIAddFrame(LibAviHandle f, const std::uint8_t* frame, int width, int height) {
  if (!f || !frame) return AVIERR_BADHANDLE;
  // The buffer was sized in LibAVIOpen, so this test must come before frameToDib fills it.
  if (width != f->width || height != f->height) return AVIERR_BADSIZE;
  frameToDib(frame, width, height, f->dib);
  return aviWriterWrite(f->avi, 0, f->dib, f->dibBytes, true) == 0 ? AVI_OK : AVIERR_FILEWRITE;
}

// The handle is gone after this call, even when the result is AVIERR_FILEWRITE.
std::uint32_t LibAVIClose(LibAviHandle f) {
  if (!f) return AVIERR_BADHANDLE;
  const int closed = aviWriterClose(f->avi);
  freeFile(f);
  return closed == 0 ? AVI_OK : AVIERR_FILEWRITE;
}
