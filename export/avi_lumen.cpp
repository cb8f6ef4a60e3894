/*
 * Keeps one recording's writer and picture buffer together: opening creates both, each frame is
 * converted into the same buffer and passed on, and closing gives both up. When the writer refuses
 * a step it is closed at once, so a later close finds nothing open and succeeds. Callers learn the
 * reason for a false result from the shared lastAviError.
 */
#include "export/avi_lumen.h"

#include <cstring>

#include "export/avi_errors.h"
#include "export/avi_result_codes.h"
#include "platform/aligned_memory.h"

LumenAVI lumenAvi;

LumenAVI::~LumenAVI() { close(); }

void LumenAVI::release() {
  alignedFree(bitmap_.bits);
  bitmap_ = AviBitmap{};
}

// Needs an open writer. The failure is stored before the close, so it stands when the close
// succeeds.
void LumenAVI::closeAfter(std::uint32_t failure) {
  lastAviError = failure;
  const std::uint32_t closed = aviFileClose(writer_);
  if (closed != AVI_OK) lastAviError = closed;  // the close's failure replaces it
  writer_ = nullptr;
  release();
}

bool LumenAVI::open(int width, int height, const AviRate& rate, GuiWindow* owner) {
  close();
  if (width <= 0 || height <= 0) {
    lastAviError = AVIERR_BADSIZE;
    return false;
  }
  writer_ = aviFileOpen(rate);
  if (!writer_) return false;
  owner_ = owner;
  // DIB rows are padded to a multiple of four bytes: 1366 pixels of 24 bits take 4100 bytes, not
  // 4098.
  const std::size_t imageBytes = dibRowBytes(width) * static_cast<std::size_t>(height);
  bitmapInfoHeader(format_, width, height, 24, 0, static_cast<std::uint32_t>(imageBytes));
  firstFrame_ = true;
  // The compressor is opened on a black picture, so that a compressor the
  // size does not suit says so before the recording starts.
  bitmap_.bits = static_cast<std::uint8_t*>(alignedAlloc(static_cast<std::ptrdiff_t>(imageBytes)));
  if (!bitmap_.bits) {
    closeAfter(AVIERR_MEMORY);
    return false;
  }
  std::memset(bitmap_.bits, 0, imageBytes);
  bitmap_.width = width;
  bitmap_.height = height;
  bitmap_.dibSection = true;
  AviCompressOptions options;
  const std::uint32_t result = aviFileSetCompression(owner_, writer_, &bitmap_, &options);
  if (result == AVI_OK) return true;
  closeAfter(result);
  return false;
}

bool LumenAVI::addFrame(const std::uint8_t* frame) {
  if (!writer_ || !frame) {
    lastAviError = AVIERR_BADHANDLE;
    return false;
  }
  // Upright: the frame's top row is the picture's top row, which a DIB
  // stores last.
  frameToDib(frame, bitmap_.width, bitmap_.height, bitmap_.bits);
  firstFrame_ = false;
  const std::uint32_t result = aviFileAddFrame(writer_, &bitmap_);
  if (result == AVI_OK) return true;
  closeAfter(result);
  return false;
}

// Without a writer this only frees the picture and reports success, so open and the destructor can
// call it in any state. The writer is dropped even when its close fails, so it is not closed
// twice.
bool LumenAVI::close() {
  if (!writer_) {
    release();
    return true;
  }
  const std::uint32_t closed = aviFileClose(writer_);
  writer_ = nullptr;
  release();
  if (closed == AVI_OK) return true;
  lastAviError = closed;
  return false;
}

bool aviOpen(int width, int height, const AviRate& rate, GuiWindow* owner) {
  return lumenAvi.open(width, height, rate, owner);
}
bool aviAddFrame(const std::uint8_t* frame) { return lumenAvi.addFrame(frame); }
bool aviClose() { return lumenAvi.close(); }
std::uint32_t getLastAviError() { return lastAviError; }
void setLastAviError(std::uint32_t code) { lastAviError = code; }
