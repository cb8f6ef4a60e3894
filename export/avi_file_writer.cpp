/*
 * Records pictures into one AVI file, either as raw DIBs or through an encoder. A writer moves in
 * one direction: opened, size fixed by the first bitmap, stream headers written, frames appended,
 * closed. Choosing a compressor is optional but has to come before the first frame, which
 * otherwise commits the file to uncompressed pictures. Failures while setting up the stream or
 * writing a frame set a lasting error flag, after which closing is the only useful call. Closing
 * is still required then, since it releases the file, the encoder and the writer.
 */
#include "export/avi_file_writer.h"

#include <cstring>
#include <new>

#include "export/avi_compression_dialog.h"
#include "export/avi_errors.h"
#include "export/avi_result_codes.h"
#include "export/output_paths.h"
#include "export/riff_avi_writer.h"
#include "export/riff_formats.h"
#include "export/riff_sink.h"
#include "platform/utf16.h"

AviCompressionChooser aviCompressionChooser = showAviCompressionDialog;

namespace {

constexpr int BITS_PER_PIXEL = 24;

// Results from here are returned without passing through failed(), so an unusable bitmap is
// refused but does not end the recording.
std::uint32_t checkWriter(const AviFileWriter* w, const AviBitmap* bitmap) {
  if (!w) return AVIERR_BADHANDLE;
  if (!bitmap || !bitmap->dibSection || !bitmap->bits || bitmap->width <= 0 || bitmap->height <= 0)
    return AVIERR_BADPARAM;
  if (w->error) return AVIERR_ERROR;
  return AVI_OK;
}

// The stream of the pictures takes its size from the first one.
std::uint32_t makeVideoStream(AviFileWriter* w, const AviBitmap* bitmap) {
  // The headers hold a single picture size, so a later bitmap of another size is an error.
  if (w->videoStream) return bitmap->width == w->width && bitmap->height == w->height ? AVI_OK : AVIERR_BADSIZE;
  // The stream header takes both sizes as 16-bit values; 65536 would be cut to 0.
  if (bitmap->width > 0xFFFF || bitmap->height > 0xFFFF) return AVIERR_BADSIZE;
  w->width = bitmap->width;
  w->height = bitmap->height;
  w->videoStream = true;
  return AVI_OK;
}

// The stream written, in the file's headers: uncompressed pictures in "db"
// chunks, coded ones in "dc" chunks.
std::uint32_t makeCompressedStream(AviFileWriter* w, AviCompressorId compressor, int quality) {
  if (compressor != AVI_UNCOMPRESSED) {
    // Opened before anything goes into the file, so a refusal leaves it without a stream and
    // aviFileClose discards it.
    w->encoder = openAviVideoEncoder(compressor, quality, w->width, w->height, w->rate);
    if (!w->encoder) return AVIERR_NOCOMPRESSOR;
  }
  const AviCompressor& c = aviCompressors[compressor];
  const std::size_t pictureBytes = dibRowBytes(w->width) * static_cast<std::size_t>(w->height);
  std::uint8_t format[BITMAP_INFO_HEADER_BYTES];
  bitmapInfoHeader(format, w->width, w->height, BITS_PER_PIXEL, c.fourcc,
                   static_cast<std::uint32_t>(pictureBytes));
  AviStreamInfo info;
  info.type = fourcc("vids");
  info.handler = compressor == AVI_UNCOMPRESSED ? fourcc("DIB ") : c.fourcc;
  info.rate = w->rate;
  info.width = static_cast<std::uint16_t>(w->width);
  info.height = static_cast<std::uint16_t>(w->height);
  // Copies three bytes: the two letters and the terminating zero.
  std::memcpy(info.chunkKind, compressor == AVI_UNCOMPRESSED ? "db" : "dc", 3);
  info.format = format;
  info.formatBytes = sizeof format;
  if (aviWriterAddStream(w->file, info) != 0 || aviWriterBegin(w->file, w->rate, w->width, w->height) != 0) {
    closeAviVideoEncoder(w->encoder);
    // Cleared because aviFileClose closes the encoder again, which would free it twice.
    w->encoder = nullptr;
    return AVIERR_FILEWRITE;
  }
  w->compressor = compressor;
  // Set only once the headers are begun; aviFileClose relies on it to choose between finishing and
  // discarding the file.
  w->compressedStream = true;
  return AVI_OK;
}

// Passes the code through and marks the writer as failed unless it is AVI_OK, so it can wrap a
// result directly in a return.
std::uint32_t failed(AviFileWriter* w, std::uint32_t code) {
  if (code != AVI_OK) w->error = true;
  return code;
}

}  // namespace

AviFileWriter* aviFileOpen(const AviRate& rate) {
  if (rate.rate == 0 || rate.scale == 0) {
    lastAviError = AVIERR_BADPARAM;
    return nullptr;
  }
  RiffSink sink;
  if (riffSinkOpener(utf16ToUtf8(recordingPath), &sink) != 0) {
    lastAviError = AVIERR_FILEOPEN;
    return nullptr;
  }
  AviWriter* file = aviWriterCreate(sink, aviRiffLimit);
  // The writer is allocated only if the file object exists, so the one null test below covers both
  // failures.
  AviFileWriter* w = file ? new (std::nothrow) AviFileWriter : nullptr;
  if (!w) {
    aviWriterDiscard(file);
    lastAviError = AVIERR_MEMORY;
    return nullptr;
  }
  w->file = file;
  w->rate = rate;
  return w;
}

std::uint32_t aviFileSetCompression(GuiWindow* owner, AviFileWriter* w, const AviBitmap* bitmap,
                                    AviCompressOptions* options) {
  if (const std::uint32_t bad = checkWriter(w, bitmap)) return bad;
  // A second choice is refused without setting the error flag, so frames can still be added to the
  // stream already begun.
  if (w->compressedStream) return AVIERR_COMPRESSOR;
  // The size must be known first, because the encoders are probed with it.
  if (const std::uint32_t code = makeVideoStream(w, bitmap)) return failed(w, code);
  AviCompressOptions own;
  AviCompressOptions* chosen = options ? options : &own;
  AviCompressorId offered[AVI_COMPRESSOR_COUNT];
  const int count = availableAviCompressors(w->width, w->height, w->rate, offered);
  const int answer = aviCompressionChooser(owner, chosen, offered, count);
  // Cancel sets the error flag too: no frame can follow, and closing then discards the file.
  if (answer == 1) return failed(w, AVIERR_USERABORT);
  if (answer != 0 || !chosen->chosen) return failed(w, AVIERR_ERROR);
  return failed(w, makeCompressedStream(w, chosen->compressor, chosen->quality));
}

std::uint32_t aviFileAddFrame(AviFileWriter* w, const AviBitmap* bitmap) {
  if (const std::uint32_t bad = checkWriter(w, bitmap)) return bad;
  if (const std::uint32_t code = makeVideoStream(w, bitmap)) return failed(w, code);
  if (!w->compressedStream)
    if (const std::uint32_t code = makeCompressedStream(w, AVI_UNCOMPRESSED, 0)) return failed(w, code);
  // These values describe the raw picture and are written as they are when there is no encoder;
  // otherwise encodeAviVideoFrame replaces both. For 3 x 2 pixels the raw size is 12 * 2 = 24
  // bytes.
  const std::uint8_t* data = bitmap->bits;
  std::size_t size = dibRowBytes(w->width) * static_cast<std::size_t>(w->height);
  bool coded = true;
  if (w->encoder && encodeAviVideoFrame(w->encoder, bitmap->bits, &data, &size, &coded) != 0)
    return failed(w, AVIERR_CANTCOMPRESS);
  // Every frame is stored as a key frame: the compressors code each on its own.
  if (aviWriterWrite(w->file, 0, data, size, true) != 0) return failed(w, AVIERR_FILEWRITE);
  ++w->frameCounter;
  return AVI_OK;
}

// The writer is freed even when finishing the file fails, so the pointer must not be used after
// any result.
std::uint32_t aviFileClose(AviFileWriter* w) {
  if (!w) return AVIERR_BADHANDLE;
  std::uint32_t result = AVI_OK;
  if (w->compressedStream) {
    if (aviWriterClose(w->file) != 0) result = AVIERR_FILEWRITE;
  } else {
    aviWriterDiscard(w->file);  // never became an AVI file
  }
  closeAviVideoEncoder(w->encoder);
  delete w;
  return result;
}
