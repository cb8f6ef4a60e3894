#pragma once
// The Windows Media writer: one Windows Media Video stream in an ASF file,
// encoded from the recording's profile by libavcodec's WMV 8 encoder (the
// only Windows Media encoder there is) and written by libavformat.
//
// A small state machine: 0 not ready, 1 ready (profile set, output file
// named), 2 writing (input configured, header written). The append entries
// are two tables indexed by the state, one for bitmaps and one for raw frame
// data: entry 0 fails at once, entry 1 configures the input and appends,
// entry 2 appends. Any failure releases the writer (state 0); a writer that
// had begun writing is finished on release, so its frames stay playable.
#include <cstdint>
#include <string>

#include "export/ffmpeg_video_file.h"
#include "export/wmv_profile.h"

constexpr int WMV_ERROR_TEXT_UNITS = 260;

enum WmvWriterState { WMV_NOT_READY, WMV_READY, WMV_WRITING, WMV_STATE_COUNT };

// A picture in memory: rows top first, stride bytes apart.
struct WmvBitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;
  int stride = 0;
  const uint8_t* pixels = nullptr;
};

struct WmvWriter;
using WmvDataAppend = int (*)(WmvWriter* writer, int width, int height, const uint8_t* pixels, int bitsPerPixel,
                              int stride);
using WmvBitmapAppend = int (*)(WmvWriter* writer, const WmvBitmap& bitmap);

struct WmvWriter {
  WmvProfile profile;
  AVRational sampleAspect = {1, 1};  // the pixel aspect, carried by the stream
  FfmpegVideoFile file;              // container, encoder and converter
  // The last failure, with FFmpeg's or the system's reason.
  char16_t lastError[WMV_ERROR_TEXT_UNITS] = u"Method Succeeded";
  bool encoderFailed = false;        // the last failure was the encoder's
  bool failed = false;               // lastError holds a failure
  int videoInput = 0;
  int inputWidth = 0;
  int inputHeight = 0;
  int inputBits = 0;
  int framesWritten = 0;
  int64_t nextSampleTime = 0;        // milliseconds
  double frameRate = 0;
  int state = WMV_NOT_READY;
  const WmvBitmapAppend* appendBitmap = nullptr;  // WMV_STATE_COUNT entries
  const WmvDataAppend* appendData = nullptr;      // WMV_STATE_COUNT entries
};

// Makes the container, the encoder's stream settings and the output file
// (a temporary one beside path, UTF-8). Returns the writer whatever happened
// (nullptr only when it cannot be allocated); its state says whether it is
// ready, its last error why not.
WmvWriter* wmvWriterCreate(double frameRate, const WmvProfile& profile, AVRational sampleAspect,
                           const std::string& path);
// Opens the encoder for frames of that size and depth (24 or 32 bits) and
// writes the file's header. 0, or -1 (the writer is then still to release).
int wmvConfigureInput(WmvWriter* writer, int width, int height, int bitsPerPixel);
// Appends one frame through the raw-data entry of the writer's state.
// 0, or -1 after releasing the writer.
int wmvAppendData(WmvWriter* writer, int width, int height, const uint8_t* pixels, int bitsPerPixel,
                  int stride);
// The same through the bitmap entry of the state.
int wmvAppendBitmap(WmvWriter* writer, const WmvBitmap& bitmap);
// Ends writing (in state 2: the frames the encoder holds, the trailer, the
// file renamed over the target) and frees what the writer holds; state 0.
// 0, or -1 when the file could not be finished (the last error says why).
int wmvWriterRelease(WmvWriter* writer);
// wmvWriterRelease, then the record is freed. Its result is the release's.
int wmvWriterDestroy(WmvWriter* writer);
