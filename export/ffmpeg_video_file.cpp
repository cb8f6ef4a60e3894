/*
 * Writes one video stream through ffmpeg into a temporary file and renames it to its target when
 * it is whole. The calls go in order: create the container, open the temporary file, open the
 * encoder, prepare the input, write the header, write frames, complete, release. All state lives
 * in FfmpegVideoFile; a step that fails leaves its text in reason. Frames are converted, encoded
 * and written packet by packet, and the failure flags tell the finishing step what can still be
 * saved. Release is needed after success and failure alike.
 */
#include "export/ffmpeg_video_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/utf16.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int IO_BUFFER_BYTES = 1 << 16;
// The temporary file is named apart from the target, so that a target name
// as long as the file system allows still gets one.
constexpr const char* TEMPORARY_NAME = ".movie-XXXXXX";

// Both settings hold for every file in the process. Null means the search by name, -1 that no
// packet is made to fail.
FfmpegEncoderFinder encoderFinder = nullptr;
int64_t failingPacket = -1;

const AVCodec* findByName(const char* name) { return avcodec_find_encoder_by_name(name); }

std::string systemErrorText(int code) { return std::strerror(code); }

// The encoders report through av_log; a recording shows its failures in its
// own boxes, so only errors reach standard error.
void quietenLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_ERROR); });
}

// Called by the byte stream with the address of the file descriptor. It loops because write may
// take only part of the data, and answers with the full size or a negative ffmpeg error.
int writeToFile(void* opaque, uint8_t* data, int size) {
  const int fd = *static_cast<int*>(opaque);
  int left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, data, static_cast<std::size_t>(left));
    // A signal interrupted the call before anything was written, so the same bytes are tried
    // again.
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing but sets no error counts as a full disk; otherwise the loop would
    // never end.
    if (n <= 0) return AVERROR(n < 0 ? errno : ENOSPC);
    data += n;
    left -= static_cast<int>(n);
  }
  return size;
}

int64_t seekInFile(void* opaque, int64_t offset, int whence) {
  const int fd = *static_cast<int*>(opaque);
  // With this flag the library asks for the file's size; the position must not move.
  if (whence & AVSEEK_SIZE) {
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : AVERROR(errno);
  }
  // AVSEEK_FORCE is ffmpeg's own flag and unknown to lseek, so it is taken out.
  const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
  return at < 0 ? AVERROR(errno) : static_cast<int64_t>(at);
}

int fail(FfmpegVideoFile& file, const std::string& reason) {
  file.reason = reason;
  return -1;
}

int failWith(FfmpegVideoFile& file, int code) { return fail(file, ffmpegErrorText(code)); }

// Packet times from the encoder's frame numbers into the stream's time base.
int64_t streamTime(const FfmpegVideoFile& file, int64_t frame) {
  // The clock callback turns a frame number into a time in clockTimeBase. The stream's time base
  // is read at each call because the muxer may change it while writing the header.
  const int64_t t = file.clock(file.clockContext, frame);
  return av_rescale_q(t, file.clockTimeBase, file.stream->time_base);
}

// Stamps the packet with stream times, writes it and releases its data on every path. A failure
// sets writeFailed, which keeps ffmpegFinishFile from draining more packets into the file.
int writePacket(FfmpegVideoFile& file, AVPacket* packet) {
  // The encoder's pts is a frame number, as encodeFrame sets it; without one the count of packets
  // written stands in.
  const int64_t frame = packet->pts == AV_NOPTS_VALUE ? file.packetsWritten : packet->pts;
  // Taken before pts is overwritten. As the difference of two converted starts, each duration ends
  // exactly where the next frame begins.
  packet->duration = streamTime(file, frame + 1) - streamTime(file, frame);
  packet->pts = streamTime(file, frame);
  packet->dts = packet->dts == AV_NOPTS_VALUE ? packet->pts : streamTime(file, packet->dts);
  packet->stream_index = file.stream->index;
  if (file.packetsWritten == failingPacket) {
    av_packet_unref(packet);
    file.writeFailed = true;
    return failWith(file, AVERROR(ENOSPC));
  }
  // av_write_frame leaves the packet with the caller, hence the unref. It can succeed while the
  // byte stream holds an error, so both are looked at.
  const int ret = av_write_frame(file.format, packet);
  av_packet_unref(packet);
  if (ret < 0 || file.format->pb->error < 0) {
    file.writeFailed = true;
    return failWith(file, ret < 0 ? ret : file.format->pb->error);
  }
  ++file.packetsWritten;
  return 0;
}

// Writes every packet the encoder has ready; 1 at the end of the stream.
int writeReadyPackets(FfmpegVideoFile& file, bool& encodeFailed) {
  for (;;) {
    // EAGAIN means the encoder wants another frame first; the end of the stream comes only once
    // draining has begun.
    const int ret = avcodec_receive_packet(file.encoder, file.packet);
    if (ret == AVERROR(EAGAIN)) return 0;
    if (ret == AVERROR_EOF) return 1;
    if (ret < 0) {
      // Encoding and writing failures both return -1; this flag tells the caller which it was.
      encodeFailed = true;
      return failWith(file, ret);
    }
    if (writePacket(file, file.packet) != 0) return -1;
  }
}

}  // namespace

std::string ffmpegErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

void writerErrorText(char16_t* dest, std::size_t units, const char* text, const std::string& reason) {
  // With no room even for the terminator, dest must not be touched.
  if (units == 0) return;
  dest[0] = 0;
  appendWriterErrorText(dest, units, text, reason);
}

void appendWriterErrorText(char16_t* dest, std::size_t units, const char* text, const std::string& reason) {
  std::string line = text;
  if (!reason.empty()) line += ": " + reason;
  // The line break goes in only after earlier text, so dest must already be terminated on entry.
  if (dest[0] != 0) u16append(dest, units, u"\n");
  u16append(dest, units, utf8ToUtf16(line).c_str());
}

// Gives an empty string for an empty path or when the working folder cannot be read;
// ffmpegOpenTemporaryFile reports that as a missing file. An absolute target still holds if the
// working folder changes during a recording.
std::string absoluteOutputPath(const std::string& path) {
  if (path.empty()) return "";
  if (path[0] == '/') return path;
  char folder[PATH_MAX];
  if (!::getcwd(folder, sizeof folder)) return "";
  std::string whole = folder;
  // In the root folder getcwd already ends in a slash, and a second one is not added.
  if (whole.back() != '/') whole += '/';
  return whole + path;
}

const AVCodec* ffmpegFindEncoder(const char* name) {
  return encoderFinder ? encoderFinder(name) : findByName(name);
}

// Returns the finder in use before, so that a caller can put it back.
FfmpegEncoderFinder setFfmpegEncoderFinder(FfmpegEncoderFinder finder) {
  FfmpegEncoderFinder before = encoderFinder;
  encoderFinder = finder;
  return before;
}

void setFfmpegPacketWriteFailure(int64_t packetIndex) { failingPacket = packetIndex; }

int ffmpegCreateContainer(FfmpegVideoFile& file, const char* container) {
  quietenLibraryLog();
  if (avformat_alloc_output_context2(&file.format, nullptr, container, nullptr) < 0 || !file.format)
    return fail(file, ffmpegErrorText(AVERROR_MUXER_NOT_FOUND));
  file.packet = av_packet_alloc();
  if (!file.packet) return fail(file, systemErrorText(ENOMEM));
  // Each packet goes to the file when it is written, so a failing write is
  // met by the frame that caused it.
  file.format->flush_packets = 1;
  return 0;
}

// Needs the container first, because the byte stream is attached to file.format.
int ffmpegOpenTemporaryFile(FfmpegVideoFile& file, const std::string& path) {
  if (!file.format) return fail(file, ffmpegErrorText(AVERROR(EINVAL)));
  file.targetPath = absoluteOutputPath(path);
  if (file.targetPath.empty() || file.targetPath.back() == '/') return fail(file, systemErrorText(ENOENT));
  // The temporary file lies in the target's folder, so the later rename stays within one file
  // system: "/films/trip.mov" is written as "/films/.movie-" and six characters that mkstemp fills
  // in.
  std::string temporary = file.targetPath.substr(0, file.targetPath.rfind('/') + 1) + TEMPORARY_NAME;
  file.fd = ::mkstemp(&temporary[0]);
  if (file.fd < 0) return fail(file, systemErrorText(errno));
  file.temporaryPath = temporary;
  // mkstemp makes the file private; a movie gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(file.fd, 0666 & ~mask);
  // The byte stream may replace this buffer and frees it with ffmpeg's allocator, so it has to
  // come from av_malloc. The stream also keeps the address of file.fd, so file must not move until
  // it is released.
  auto* buffer = static_cast<unsigned char*>(av_malloc(IO_BUFFER_BYTES));
  if (buffer)
    file.format->pb = avio_alloc_context(buffer, IO_BUFFER_BYTES, 1, &file.fd, nullptr, writeToFile, seekInFile);
  // Without a byte stream nobody has taken over the buffer, and it is freed here.
  if (!file.format->pb) {
    av_free(buffer);
    return fail(file, systemErrorText(ENOMEM));
  }
  // Tells the library that the byte stream belongs to the caller; ffmpegReleaseFile frees it.
  file.format->flags |= AVFMT_FLAG_CUSTOM_IO;
  return 0;
}

// The encoder is configured before it opens, and the stream copies its parameters only afterwards,
// when the encoder has settled them and made its header data.
int ffmpegOpenEncoder(FfmpegVideoFile& file, const AVCodec* codec, FfmpegEncoderSetup configure,
                      const void* settings, AVDictionary** options, AVRational streamTimeBase) {
  if (!codec) return fail(file, ffmpegErrorText(AVERROR_ENCODER_NOT_FOUND));
  file.encoder = avcodec_alloc_context3(codec);
  if (!file.encoder) return fail(file, systemErrorText(ENOMEM));
  configure(file.encoder, settings);
  // Containers of this kind keep the codec's header once for the file. The flag has to be set
  // before the encoder opens, since that is when the header is made.
  if (file.format->oformat->flags & AVFMT_GLOBALHEADER) file.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  int ret = avcodec_open2(file.encoder, codec, options);
  if (ret < 0) return failWith(file, ret);
  file.stream = avformat_new_stream(file.format, nullptr);
  if (!file.stream) return fail(file, systemErrorText(ENOMEM));
  ret = avcodec_parameters_from_context(file.stream->codecpar, file.encoder);
  if (ret < 0) return failWith(file, ret);
  // Only a wish: avformat_write_header may choose another time base.
  file.stream->time_base = streamTimeBase;
  file.stream->sample_aspect_ratio = file.encoder->sample_aspect_ratio;
  file.stream->avg_frame_rate = file.encoder->framerate;
  return 0;
}

// Needs an open encoder, whose size and pixel format become the target of the conversion. A second
// call replaces the scaler and the picture, so the input size can change.
int ffmpegPrepareInput(FfmpegVideoFile& file, int width, int height, int bitsPerPixel) {
  if (!file.encoder || width <= 0 || height <= 0) return fail(file, ffmpegErrorText(AVERROR(EINVAL)));
  AVPixelFormat source = AV_PIX_FMT_NONE;
  if (bitsPerPixel == 24) source = AV_PIX_FMT_BGR24;
  // The fourth byte of each pixel is ignored.
  if (bitsPerPixel == 32) source = AV_PIX_FMT_BGR0;
  if (source == AV_PIX_FMT_NONE) return fail(file, ffmpegErrorText(AVERROR(EINVAL)));
  sws_freeContext(file.scaler);
  file.scaler = sws_getContext(width, height, source, file.encoder->width, file.encoder->height,
                               file.encoder->pix_fmt, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
  if (!file.scaler) return fail(file, ffmpegErrorText(AVERROR(EINVAL)));
  file.inputHeight = height;
  av_frame_free(&file.picture);
  file.picture = av_frame_alloc();
  if (!file.picture) return fail(file, systemErrorText(ENOMEM));
  file.picture->format = file.encoder->pix_fmt;
  file.picture->width = file.encoder->width;
  file.picture->height = file.encoder->height;
  // The buffer is sized from the format, width and height, so these are set first.
  const int ret = av_frame_get_buffer(file.picture, 0);
  if (ret < 0) return failWith(file, ret);
  file.picture->sample_aspect_ratio = file.encoder->sample_aspect_ratio;
  return 0;
}

int ffmpegWriteHeader(FfmpegVideoFile& file, AVDictionary** muxerOptions) {
  const int ret = avformat_write_header(file.format, muxerOptions);
  if (ret < 0) return failWith(file, ret);
  // From here on frames are accepted and the file can be finished.
  file.headerWritten = true;
  return 0;
}

namespace {

FfmpegFrameResult encodeFrame(FfmpegVideoFile& file, const uint8_t* pixels, int stride) {
  if (!file.headerWritten || !file.scaler || !pixels) {
    failWith(file, AVERROR(EINVAL));
    return FFMPEG_FRAME_CONVERT_FAILED;
  }
  // The encoder may still hold the last picture, for instance while it reorders frames. This gives
  // the picture a buffer of its own, so that drawing into it does not change a frame already sent.
  int ret = av_frame_make_writable(file.picture);
  if (ret < 0) {
    failWith(file, ret);
    return FFMPEG_FRAME_NO_MEMORY;
  }
  const uint8_t* const rows[1] = {pixels};
  const int strides[1] = {stride};
  ret = sws_scale(file.scaler, rows, strides, 0, file.inputHeight, file.picture->data, file.picture->linesize);
  if (ret <= 0) {
    failWith(file, AVERROR(EINVAL));
    return FFMPEG_FRAME_CONVERT_FAILED;
  }
  // Times are plain frame numbers inside the encoder; writePacket turns them into stream time.
  file.picture->pts = file.framesSent;
  file.picture->quality = file.frameQuality;
  file.picture->interlaced_frame = file.interlacedFrames;
  file.picture->top_field_first = file.topFieldFirst;
  ret = avcodec_send_frame(file.encoder, file.picture);
  if (ret < 0) {
    failWith(file, ret);
    return FFMPEG_FRAME_ENCODE_FAILED;
  }
  // Counted only once the encoder has taken the frame, so a refused frame leaves no gap in the
  // numbers.
  ++file.framesSent;
  bool encodeFailed = false;
  // One frame may yield no packet or several, so a write failure reported here can belong to an
  // earlier frame.
  if (writeReadyPackets(file, encodeFailed) < 0)
    return encodeFailed ? FFMPEG_FRAME_ENCODE_FAILED : FFMPEG_FRAME_WRITE_FAILED;
  return FFMPEG_FRAME_WRITTEN;
}

}  // namespace

FfmpegFrameResult ffmpegWriteFrame(FfmpegVideoFile& file, const uint8_t* pixels, int stride) {
  const FfmpegFrameResult result = encodeFrame(file, pixels, stride);
  // Remembered so that ffmpegFinishFile does not take a drain that fails afterwards for a new
  // failure.
  if (result != FFMPEG_FRAME_WRITTEN) file.frameFailed = true;
  return result;
}

// Returns 0 when the trailer is written, even if draining failed: the movie then plays but may
// lack its last frames, and drainFailed says so.
int ffmpegFinishFile(FfmpegVideoFile& file) {
  if (!file.headerWritten) return fail(file, ffmpegErrorText(AVERROR(EINVAL)));
  if (!file.writeFailed) {
    // After a failed frame the encoder may refuse to drain; the frames it
    // gives still go in, and the failure that counts is the frame's.
    bool encodeFailed = false;
    // A null frame tells the encoder that no more follow, so it gives out the frames it held back.
    const int sent = avcodec_send_frame(file.encoder, nullptr);
    if (sent < 0) failWith(file, sent);
    const bool drained = sent == 0 && writeReadyPackets(file, encodeFailed) >= 0;
    if (!drained && !file.frameFailed) file.drainFailed = true;
  }
  // A failed write leaves its error in the byte stream; the trailer is still
  // tried so that the frames before it play.
  file.format->pb->error = 0;
  const int ret = av_write_trailer(file.format);
  // A second finish or a later frame is now refused.
  file.headerWritten = false;
  // Pushes out the bytes still buffered, so that a failure to write them is seen in the check
  // below.
  avio_flush(file.format->pb);
  if (ret < 0 || file.format->pb->error < 0) return failWith(file, ret < 0 ? ret : file.format->pb->error);
  return 0;
}

int ffmpegCommitFile(FfmpegVideoFile& file) {
  if (file.fd < 0 || file.temporaryPath.empty()) return fail(file, systemErrorText(EBADF));
  // The data is on the disk before the rename, so that the target's name does not come to stand
  // for a file still partly unwritten.
  bool ok = ::fsync(file.fd) == 0 || errno == EINVAL;  // EINVAL: a file system without fsync
  int error = ok ? 0 : errno;
  // Closing can report a write that failed late. An error from fsync came first and is the one
  // kept.
  if (::close(file.fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  // Cleared even after a failed close, so that ffmpegReleaseFile does not close the number again.
  file.fd = -1;
  if (!ok) return fail(file, systemErrorText(error));
  // The rename replaces an existing target in one step; until then the old file is untouched.
  if (::rename(file.temporaryPath.c_str(), file.targetPath.c_str()) != 0) {
    // The movie is whole; it stays where it is rather than being lost.
    fail(file, systemErrorText(errno) + " (the movie is kept as " + file.temporaryPath + ")");
    // With the name cleared, ffmpegReleaseFile does not delete the movie.
    file.temporaryPath.clear();
    return -1;
  }
  file.temporaryPath.clear();
  file.committed = true;
  return 0;
}

int ffmpegCompleteFile(FfmpegVideoFile& file, FfmpegFileCorrection correct, const void* context) {
  if (ffmpegFinishFile(file) != 0) return -1;
  // A finish that returns 0 can still have left a reason, from the drain or an earlier frame; the
  // caller gets it back after the commit.
  const std::string drainReason = file.reason;
  // The correction works on the finished bytes while the descriptor is still open, and before the
  // rename. If it fails, the target is not replaced and release deletes the temporary file.
  if (correct && correct(file.fd, context) != 0) return fail(file, ffmpegErrorText(AVERROR_INVALIDDATA));
  if (ffmpegCommitFile(file) != 0) return -1;
  file.reason = drainReason;
  return 0;
}

// Can follow a failure at any step and can be called twice, since each part is checked or may be
// null and is cleared afterwards.
void ffmpegReleaseFile(FfmpegVideoFile& file) {
  avcodec_free_context(&file.encoder);
  sws_freeContext(file.scaler);
  file.scaler = nullptr;
  av_frame_free(&file.picture);
  av_packet_free(&file.packet);
  if (file.format) {
    if (file.format->pb) {
      // The buffer is taken from the byte stream, not from the first allocation, because the
      // library may have replaced it.
      av_freep(&file.format->pb->buffer);
      avio_context_free(&file.format->pb);
    }
    avformat_free_context(file.format);
    file.format = nullptr;
  }
  // The stream belonged to the container and went with it.
  file.stream = nullptr;
  if (file.fd >= 0) {
    ::close(file.fd);
    file.fd = -1;
  }
  // A movie that was not committed is deleted here, unless its name was cleared to keep it.
  if (!file.temporaryPath.empty() && !file.committed) ::unlink(file.temporaryPath.c_str());
  file.temporaryPath.clear();
  file.headerWritten = false;
}
