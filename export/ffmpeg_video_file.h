#pragma once
// One video stream, encoded by libavcodec into a libavformat container, as
// the Windows Media and QuickTime writers make it. The bytes go to a
// temporary file beside the target, which replaces the target only when the
// movie is finished, so a failed set-up leaves an old file as it was. Frames
// enter as packed BGR rows of any stride and are converted with libswscale
// into the encoder's format and size.
//
// The steps, each 0 or -1 with the reason kept in `reason`:
//   ffmpegCreateContainer  the container
//   ffmpegOpenTemporaryFile  the temporary file beside the target
//   ffmpegOpenEncoder      the encoder (set up by the caller's function) and the stream
//   ffmpegPrepareInput     the converter from the frames' size and depth
//   ffmpegWriteHeader      the container's header
//   ffmpegWriteFrame       one frame (its result names the step that failed)
//   ffmpegFinishFile       the frames the encoder holds back, then the trailer
//   ffmpegCommitFile       the temporary file renamed over the target
//   ffmpegReleaseFile      everything freed; an uncommitted temporary removed
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

struct SwsContext;

// The start of frame n in the units of the clock's time base.
using FfmpegFrameClock = int64_t (*)(const void* clock, int64_t frame);

struct FfmpegVideoFile {
  AVFormatContext* format = nullptr;
  AVStream* stream = nullptr;
  AVCodecContext* encoder = nullptr;
  SwsContext* scaler = nullptr;
  AVFrame* picture = nullptr;  // the encoder's input
  AVPacket* packet = nullptr;
  int fd = -1;                 // the temporary file
  int inputHeight = 0;         // rows of the frames handed in
  std::string targetPath;      // absolute
  std::string temporaryPath;
  bool headerWritten = false;
  bool committed = false;
  bool writeFailed = false;    // a packet did not reach the file
  bool frameFailed = false;    // a frame did not reach the file
  bool drainFailed = false;    // the encoder failed to give the frames it held back
  // Timing: frame n starts at clock(clockContext, n) in clockTimeBase units.
  FfmpegFrameClock clock = nullptr;
  const void* clockContext = nullptr;
  AVRational clockTimeBase = {1, 1000};
  // Given to every frame: the encoder's lambda (0 for none) and the field
  // flags of an interlaced coding.
  int frameQuality = 0;
  bool interlacedFrames = false;
  bool topFieldFirst = false;
  int64_t framesSent = 0;
  int64_t packetsWritten = 0;
  std::string reason;          // FFmpeg's or the system's text of the last failure
};

enum FfmpegFrameResult {
  FFMPEG_FRAME_WRITTEN = 0,
  FFMPEG_FRAME_NO_MEMORY,      // the encoder's picture could not be made writable
  FFMPEG_FRAME_CONVERT_FAILED,
  FFMPEG_FRAME_ENCODE_FAILED,
  FFMPEG_FRAME_WRITE_FAILED,
};

// Makes a path absolute against the current folder ("" when it cannot be).
std::string absoluteOutputPath(const std::string& path);

// The container by its short name ("asf", "mov").
int ffmpegCreateContainer(FfmpegVideoFile& file, const char* container);
// A temporary file beside path (UTF-8, relative to the current folder when
// not absolute), made for this movie alone.
int ffmpegOpenTemporaryFile(FfmpegVideoFile& file, const std::string& path);

// Finds an encoder by name; tests replace the finder to take encoders away.
using FfmpegEncoderFinder = const AVCodec* (*)(const char* name);
const AVCodec* ffmpegFindEncoder(const char* name);
// Returns the finder it replaces; nullptr restores libavcodec's own.
FfmpegEncoderFinder setFfmpegEncoderFinder(FfmpegEncoderFinder finder);

// Opens the encoder after configure has set up its context (size, pixel
// format, time base of one frame, rate control...) and adds the stream with
// the encoder's parameters, the given time base and sample aspect.
using FfmpegEncoderSetup = void (*)(AVCodecContext* encoder, const void* settings);
int ffmpegOpenEncoder(FfmpegVideoFile& file, const AVCodec* codec, FfmpegEncoderSetup configure,
                      const void* settings, AVDictionary** options, AVRational streamTimeBase);

// Frames of width x height at 24 (BGR) or 32 (BGR and a filler byte) bits.
int ffmpegPrepareInput(FfmpegVideoFile& file, int width, int height, int bitsPerPixel);
int ffmpegWriteHeader(FfmpegVideoFile& file, AVDictionary** muxerOptions);
// Rows top first, stride bytes apart (negative for bottom-up memory).
FfmpegFrameResult ffmpegWriteFrame(FfmpegVideoFile& file, const uint8_t* pixels, int stride);
// Drains the encoder (unless a write failed: those packets would have no
// place in the file) and writes the trailer; also after a failed frame, so
// the frames before it play. 0 when the trailer was written (drainFailed,
// with the reason, tells of frames the encoder kept), -1 when not.
int ffmpegFinishFile(FfmpegVideoFile& file);
// A rename that fails leaves the finished movie under its temporary name,
// which the reason gives.
int ffmpegCommitFile(FfmpegVideoFile& file);
void ffmpegReleaseFile(FfmpegVideoFile& file);

// ffmpegFinishFile, then the container's correction of the finished file
// (none when null; 0 or -1), then ffmpegCommitFile. 0, or -1 with the reason.
using FfmpegFileCorrection = int (*)(int fd, const void* context);
int ffmpegCompleteFile(FfmpegVideoFile& file, FfmpegFileCorrection correct, const void* context);

// For tests: the write of packet number packetIndex (0 = the first) fails
// before the packet reaches the container, with the text of a full disk;
// -1 switches it off.
void setFfmpegPacketWriteFailure(int64_t packetIndex);

// FFmpeg's text for one of its error codes.
std::string ffmpegErrorText(int code);

// A writer's error text: "text: reason" into a fixed buffer of units
// (cut when longer: it is only shown). The append form adds it on a line of
// its own behind what the buffer holds.
void writerErrorText(char16_t* dest, std::size_t units, const char* text, const std::string& reason);
void appendWriterErrorText(char16_t* dest, std::size_t units, const char* text, const std::string& reason);
