/*
 * Drives one FfmpegVideoFile through the life of a recording: wmvWriterCreate checks the profile
 * and opens the temporary file, wmvConfigureInput opens the encoder and writes the header, the
 * append entries feed frames, and wmvWriterRelease finishes the file. The state field decides
 * which append function runs and whether a release has a file to complete. Failures go through
 * setError, which stores a fixed text with FFmpeg's reason; the append entries then release the
 * writer, while wmvConfigureInput leaves that to its caller.
 */
#include "export/wmv_writer.h"

#include <climits>
#include <new>

#include "export/ffmpeg_timing.h"

namespace {

// The runtime's failure texts, each kept with the FFmpeg step that stands
// for the runtime call.
constexpr const char* TEXT_PROFILE_MANAGER = "Unable to Create WindowsMedia Profile Manager";  // container
constexpr const char* TEXT_LOAD_PROFILE = "Unable to Load System Profile";              // profile values
constexpr const char* TEXT_CREATE_WRITER = "Unable to Create Media Writer Object";     // the encoder
constexpr const char* TEXT_SET_PROFILE = "Unable to Set System Profile";               // the encoder's size
constexpr const char* TEXT_OUTPUT_FILENAME = "Unable to Set Output Filename";          // the temporary file
constexpr const char* TEXT_DEVICE_CONTEXT = "Unable to Create Device Context";         // the converter
constexpr const char* TEXT_MEDIA_TYPE = "Unable to Set Media Type";                    // the input's depth
constexpr const char* TEXT_INPUT_PROPERTIES = "Unable to Set Input Properties for Media Writer";  // encoder open
constexpr const char* TEXT_BEGIN_WRITING = "Unable to Initialize Writing";             // the header
constexpr const char* TEXT_ALLOCATE = "Unable to Allocate Memory";
constexpr const char* TEXT_LOCK_BUFFER = "Unable to Lock Buffer";                      // the conversion
constexpr const char* TEXT_WRITE_FRAME = "Unable to Write Frame";
constexpr const char* TEXT_END_WRITING = "Unable to End Writing";                      // trailer and rename

constexpr const char* ENCODER_NAME = "wmv2";
constexpr AVPixelFormat ENCODER_FORMAT = AV_PIX_FMT_YUV420P;
// One tick is a millisecond, the unit in which wmvClock answers; the two have to change together.
constexpr AVRational ASF_TIME_BASE = {1, 1000};

// Replaces whatever text was there. The encoder flag is overwritten too, so it describes the
// latest failure only.
void setError(WmvWriter* w, const char* text, const std::string& reason, bool encoder = false) {
  writerErrorText(w->lastError, WMV_ERROR_TEXT_UNITS, text, reason);
  w->encoderFailed = encoder;
  w->failed = true;
}

int64_t wmvClock(const void* writer, int64_t frame) {
  return sampleTimeMs(frame, static_cast<const WmvWriter*>(writer)->frameRate);
}

// The encoder follows the profile: its size, a time base of one frame time,
// the bit rate as average and maximum over the buffer window, key frames at
// most the profile's spacing apart.
void setUpEncoder(AVCodecContext* c, const void* writer) {
  const WmvWriter& w = *static_cast<const WmvWriter*>(writer);
  const WmvProfile& p = w.profile;
  c->width = p.width;
  c->height = p.height;
  c->pix_fmt = ENCODER_FORMAT;
  // A frame time of 400000 becomes 1/25. 333667 shares no factor with 10,000,000 and stays
  // 333667/10000000, which fits the int fields.
  av_reduce(&c->time_base.num, &c->time_base.den, p.frameTime, WMV_TIME_UNITS, INT_MAX);
  c->framerate = av_inv_q(c->time_base);
  c->bit_rate = p.bitRate;
  c->rc_max_rate = wmvMaxRate(p);
  const int64_t buffer = wmvBufferBits(p);
  // The field is an int. The highest quality needs 300,000,000 bits and fits; the limit matters
  // for larger rates or windows.
  c->rc_buffer_size = buffer > INT_MAX ? INT_MAX : static_cast<int>(buffer);
  c->gop_size = wmvGopFrames(p);
  // Without B-frames the packets leave the encoder in the order of the pictures.
  c->max_b_frames = 0;
  c->sample_aspect_ratio = w.sampleAspect;
}

// Lets a failing step release the writer and return in one statement. The release's own result is
// dropped because lastError already names the first failure, and the encoder flag is kept across
// the call.
int releaseAfter(WmvWriter* w, int result) {
  const bool encoder = w->encoderFailed;
  wmvWriterRelease(w);
  w->encoderFailed = encoder;
  return result;
}

// Leaves lastError alone, so the text of the failure that led to state 0 can still be read.
int appendNotReady(WmvWriter*, int, int, const uint8_t*, int, int) { return -1; }

int appendWriting(WmvWriter* w, int width, int height, const uint8_t* pixels, int bits, int stride) {
  // The converter was prepared for one size and depth; a frame that differs would be read with the
  // wrong row layout, so it ends the recording instead.
  if (width != w->inputWidth || height != w->inputHeight || bits != w->inputBits) {
    setError(w, TEXT_ALLOCATE, ffmpegErrorText(AVERROR(EINVAL)));
    return releaseAfter(w, -1);
  }
  switch (ffmpegWriteFrame(w->file, pixels, stride)) {
    case FFMPEG_FRAME_WRITTEN:
      break;
    case FFMPEG_FRAME_NO_MEMORY:
      setError(w, TEXT_ALLOCATE, w->file.reason);
      return releaseAfter(w, -1);
    case FFMPEG_FRAME_CONVERT_FAILED:
      setError(w, TEXT_LOCK_BUFFER, w->file.reason);
      return releaseAfter(w, -1);
    case FFMPEG_FRAME_ENCODE_FAILED:
    case FFMPEG_FRAME_WRITE_FAILED:
      setError(w, TEXT_WRITE_FRAME, w->file.reason);
      return releaseAfter(w, -1);
  }
  ++w->framesWritten;
  // Computed from the frame count, not by adding a rounded step: at 29.97 fps three frames give
  // 100 ms, where three steps of 33 would give 99.
  w->nextSampleTime = sampleTimeMs(w->framesWritten, w->frameRate);
  return 0;
}

int appendReady(WmvWriter* w, int width, int height, const uint8_t* pixels, int bits, int stride) {
  // Success moves the writer to WMV_WRITING, so this entry runs for the first frame only and later
  // ones go straight to appendWriting.
  if (wmvConfigureInput(w, width, height, bits) != 0) return releaseAfter(w, -1);
  return appendWriting(w, width, height, pixels, bits, stride);
}

// Indexed by WmvWriterState, so the order must follow the enum. The assertion below checks the
// length but not the order.
const WmvDataAppend DATA_APPEND[] = {appendNotReady, appendReady, appendWriting};
static_assert(sizeof DATA_APPEND / sizeof DATA_APPEND[0] == WMV_STATE_COUNT);

// The bitmap entries take the size and depth from the bitmap and forward to
// the raw entry of the same state.
template <int STATE>
int appendBitmapAt(WmvWriter* w, const WmvBitmap& b) {
  return DATA_APPEND[STATE](w, b.width, b.height, b.pixels, b.bitsPerPixel, b.stride);
}

const WmvBitmapAppend BITMAP_APPEND[] = {appendBitmapAt<WMV_NOT_READY>, appendBitmapAt<WMV_READY>,
                                         appendBitmapAt<WMV_WRITING>};
static_assert(sizeof BITMAP_APPEND / sizeof BITMAP_APPEND[0] == WMV_STATE_COUNT);

// YUV 4:2:0 keeps one colour sample for each 2 x 2 block of pixels, which an odd width or height
// cannot fill.
bool sizeFitsEncoder(const WmvProfile& p) { return p.width % 2 == 0 && p.height % 2 == 0; }

}  // namespace

WmvWriter* wmvWriterCreate(double frameRate, const WmvProfile& profile, AVRational sampleAspect,
                           const std::string& path) {
  auto* w = new (std::nothrow) WmvWriter;
  if (!w) return nullptr;
  w->profile = profile;
  // An aspect with a zero or negative part falls back to square pixels.
  w->sampleAspect = sampleAspect.num > 0 && sampleAspect.den > 0 ? sampleAspect : AVRational{1, 1};
  w->frameRate = frameRate;
  w->appendBitmap = BITMAP_APPEND;
  w->appendData = DATA_APPEND;
  // Returns the writer, not null, so that the caller can read lastError before destroying it. The
  // state is still WMV_NOT_READY here, so the release has no file to complete.
  auto refuse = [w](const char* text, const std::string& reason, bool encoder = false) {
    setError(w, text, reason, encoder);
    releaseAfter(w, -1);
    return w;
  };
  if (ffmpegCreateContainer(w->file, "asf") != 0) return refuse(TEXT_PROFILE_MANAGER, w->file.reason);
  // Written as a negated comparison so that a NaN rate is refused along with zero and negative
  // ones.
  if (!wmvProfileIsSound(profile) || !(frameRate > 0))
    return refuse(TEXT_LOAD_PROFILE, ffmpegErrorText(AVERROR(EINVAL)));
  if (!ffmpegFindEncoder(ENCODER_NAME))
    return refuse(TEXT_CREATE_WRITER, ffmpegErrorText(AVERROR_ENCODER_NOT_FOUND), true);
  if (!sizeFitsEncoder(profile)) return refuse(TEXT_SET_PROFILE, "the width and height must be even", true);
  // Comes after the checks of profile, encoder and size, so a recording refused by them never gets
  // as far as a temporary file.
  if (ffmpegOpenTemporaryFile(w->file, path) != 0) return refuse(TEXT_OUTPUT_FILENAME, w->file.reason);
  w->file.clock = wmvClock;
  // The file now points back at its writer, so the record must stay at this address until the
  // release replaces the file object.
  w->file.clockContext = w;
  w->file.clockTimeBase = ASF_TIME_BASE;
  w->state = WMV_READY;
  return w;
}

int wmvConfigureInput(WmvWriter* w, int width, int height, int bits) {
  if (!w || w->state != WMV_READY) return -1;
  if ((bits != 24 && bits != 32) || width <= 0 || height <= 0) {
    setError(w, TEXT_MEDIA_TYPE, ffmpegErrorText(AVERROR(EINVAL)));
    return -1;
  }
  // The encoded size comes from the profile through setUpEncoder; width and height describe only
  // the incoming pictures. The encoder must be open before the header, which records its stream
  // settings.
  if (ffmpegOpenEncoder(w->file, ffmpegFindEncoder(ENCODER_NAME), setUpEncoder, w, nullptr, ASF_TIME_BASE) != 0) {
    setError(w, TEXT_INPUT_PROPERTIES, w->file.reason, true);
    return -1;
  }
  if (ffmpegPrepareInput(w->file, width, height, bits) != 0) {
    setError(w, TEXT_DEVICE_CONTEXT, w->file.reason);
    return -1;
  }
  if (ffmpegWriteHeader(w->file, nullptr) != 0) {
    setError(w, TEXT_BEGIN_WRITING, w->file.reason);
    return -1;
  }
  w->inputWidth = width;
  w->inputHeight = height;
  w->inputBits = bits;
  // Set last, once the header is written: a release completes the file only in this state, so a
  // failure further up never leads to a trailer without a header.
  w->state = WMV_WRITING;
  return 0;
}

int wmvAppendData(WmvWriter* w, int width, int height, const uint8_t* pixels, int bits, int stride) {
  // The state is used as a table index below, so it is checked first.
  if (!w || w->state < 0 || w->state >= WMV_STATE_COUNT) return -1;
  return w->appendData[w->state](w, width, height, pixels, bits, stride);
}

int wmvAppendBitmap(WmvWriter* w, const WmvBitmap& bitmap) {
  if (!w || w->state < 0 || w->state >= WMV_STATE_COUNT) return -1;
  return w->appendBitmap[w->state](w, bitmap);
}

// May be called repeatedly: the first call leaves state 0 and an empty file object, and later ones
// return 0 with lastError unchanged.
int wmvWriterRelease(WmvWriter* w) {
  if (!w) return -1;
  int result = 0;
  if (w->state == WMV_WRITING) {
    if (ffmpegCompleteFile(w->file, nullptr, nullptr) != 0) {
      // After a failed frame its text comes first.
      if (w->failed)
        appendWriterErrorText(w->lastError, WMV_ERROR_TEXT_UNITS, TEXT_END_WRITING, w->file.reason);
      else
        setError(w, TEXT_END_WRITING, w->file.reason);
      result = -1;
    } else if (w->file.drainFailed && !w->failed) {
      // The file was completed, but frames still held by the encoder were lost. This counts as a
      // failure only if none was recorded before.
      setError(w, TEXT_WRITE_FRAME, w->file.reason);
      result = -1;
    }
  }
  // Runs whatever the outcome above, and only after w->file.reason was copied into lastError,
  // since the next line replaces the file object.
  ffmpegReleaseFile(w->file);
  w->file = FfmpegVideoFile();
  w->state = WMV_NOT_READY;
  return result;
}

int wmvWriterDestroy(WmvWriter* w) {
  // Null is accepted as success here, whereas wmvWriterRelease answers it with -1.
  if (!w) return 0;
  const int result = wmvWriterRelease(w);
  delete w;
  return result;
}
