#pragma once
// One AVI file of pictures with the compressor the user picks: the record
// of the open file and its four operations. The file is written beside its
// target under a temporary name and put in place when it is closed; a file
// that never got its stream (the compressor dialog cancelled) is removed
// instead, so an old file of that name stays as it was.
//
// Results are AVI result codes (avi_result_codes.h): 0 for success.
#include <cstddef>
#include <cstdint>

#include "export/avi_codecs.h"
#include "export/avi_rate.h"

struct AviWriter;
struct GuiWindow;

// A picture as a DIB holds it: 24-bit blue, green, red, the bottom row
// first, rows padded to whole 4-byte units (dibRowBytes).
struct AviBitmap {
  int width = 0, height = 0;
  std::uint8_t* bits = nullptr;
  bool dibSection = false;  // made as a DIB; any other picture is refused
};

// What the compressor dialog fills in.
struct AviCompressOptions {
  bool chosen = false;
  AviCompressorId compressor = AVI_UNCOMPRESSED;
  int quality = AVI_DEFAULT_QUALITY;  // 0 .. AVI_QUALITY_LEVELS - 1
};

struct AviFileWriter {
  AviWriter* file = nullptr;
  AviRate rate;
  // The stream of the pictures, made from the first picture seen.
  bool videoStream = false;
  int width = 0, height = 0;
  // The stream actually written: its compressor and encoder.
  bool compressedStream = false;
  AviCompressorId compressor = AVI_UNCOMPRESSED;
  AviVideoEncoder* encoder = nullptr;
  std::uint32_t frameCounter = 0;
  bool error = false;  // every later operation fails with AVIERR_ERROR
};

// The compressor dialog as the writer asks it: 0 when a compressor was
// chosen (options filled), 1 for Cancel, -1 when the dialog could not be
// shown. Tests put their own answer here.
using AviCompressionChooser = int (*)(GuiWindow* owner, AviCompressOptions* options,
                                      const AviCompressorId* offered, int count);
extern AviCompressionChooser aviCompressionChooser;

// A new file at recordingPath at the frame rate, or nullptr with
// lastAviError set to the open error.
AviFileWriter* aviFileOpen(const AviRate& rate);
// Asks for the compressor (options null: a zeroed set of its own) and opens
// it on the bitmap's size: AVIERR_USERABORT when the dialog was cancelled.
std::uint32_t aviFileSetCompression(GuiWindow* owner, AviFileWriter* writer, const AviBitmap* bitmap,
                                    AviCompressOptions* options);
// Writes the bitmap as the next frame, a key frame; without a compressor
// chosen the frames are stored uncompressed.
std::uint32_t aviFileAddFrame(AviFileWriter* writer, const AviBitmap* bitmap);
// Finishes the file and frees the writer: AVIERR_BADHANDLE for none,
// AVIERR_FILEWRITE when the file could not be finished.
std::uint32_t aviFileClose(AviFileWriter* writer);
