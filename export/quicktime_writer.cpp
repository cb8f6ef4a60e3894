/*
 * Turns raw frames into a QuickTime movie, with a state that decides what an append does.
 * quickTimeWriterInit resets a writer, quickTimeCreate opens the encoder, the converter and the
 * container header, quickTimeAppend calls the function its state selects, and quickTimeFinish
 * completes the file and releases it. FFmpeg failures arrive in file.reason, and setError copies
 * them into lastError, which outlasts the release so that a caller can show it later. Only a
 * failed create shows a box here; append and finish return -1 and leave the text.
 */
#include "export/quicktime_writer.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "export/ffmpeg_aspect.h"
#include "export/quicktime_atoms.h"
#include "gui/ui_text.h"
#include "platform/error_box.h"
#include "platform/utf16.h"

namespace {

// The writer's failure texts, each kept with the FFmpeg step that stands
// for the movie call.
constexpr const char* TEXT_INVALID_FILENAME = "\tInvalid output Filename \n\nPlease use Absolute output Path";
constexpr const char* TEXT_CREATE_WORLD = "Unable to Create New Quick Time World From the Bitmap";  // converter
constexpr const char* TEXT_CREATE_MOVIE_FILE = "Unable to Create Movie File";    // container, temporary file
constexpr const char* TEXT_BEGIN_EDITING = "Unable to Begin Editing";            // the header
constexpr const char* TEXT_COMPRESS_IMAGE = "Unable to Compress Image";          // conversion, encoding
constexpr const char* TEXT_ADD_SAMPLE = "Unable to Add Media Sample";            // the packet's write
constexpr const char* TEXT_ADD_MOVIE_RESOURCE = "Unable to Add Movie Resource";  // trailer, track header, rename
constexpr int TEXT_ENCODER_FAILED = 26;  // "Error initializing the encoder!"

constexpr AVRational MOVIE_TIME_BASE = {1, QUICKTIME_TIME_SCALE};

// The encoder flag is rewritten on each call, so it describes the latest failure;
// showCreateFailure chooses its heading by it.
void setError(QuickTimeWriter* w, const char* text, const std::string& reason, bool encoder = false) {
  writerErrorText(w->lastError, QUICKTIME_ERROR_TEXT_UNITS, text, reason);
  w->failed = true;
  w->encoderFailed = encoder;
}

// The system message box titled "Error", a line of the text a line of the box.
void showErrorText(const char16_t* text) {
  std::vector<std::u16string> lines(1);
  for (const char16_t* p = text; *p; ++p) {
    if (*p == u'\n')
      lines.emplace_back();
    else
      lines.back() += *p;
  }
  // The pointers are taken only once the lines are complete, because a growing vector moves its
  // strings and a short string's characters can move with it. A text with one line break gives two
  // lines, an empty text one empty line.
  std::vector<const char16_t*> pointers;
  for (const std::u16string& line : lines) pointers.push_back(line.c_str());
  showPlatformErrorBox(u"Error", pointers.data(), static_cast<int>(pointers.size()));
}

int64_t movieClock(const void* writer, int64_t frame) {
  return frameStartInUnits(frame, static_cast<const QuickTimeWriter*>(writer)->rate, QUICKTIME_TIME_SCALE);
}

// 0 is progressive, 2 upper field first, and any other value lower field first.
AVFieldOrder fieldOrderOf(int fieldOrder) {
  if (fieldOrder == 0) return AV_FIELD_PROGRESSIVE;
  return fieldOrder == 2 ? AV_FIELD_TT : AV_FIELD_BB;
}

struct EncoderSetup {
  const QuickTimeWriter* writer;
  const QuickTimeCodec* codec;
  int setting;  // from the encoder's quality table
};

void setUpEncoder(AVCodecContext* c, const void* settings) {
  const EncoderSetup& s = *static_cast<const EncoderSetup*>(settings);
  const QuickTimeWriter& w = *s.writer;
  c->width = w.format.width;
  c->height = w.format.height;
  c->pix_fmt = w.encoder->pixelFormat;
  c->codec_tag = w.codecType;
  // One tick is one frame, so the rate is turned over: 30000/1001 frames a second gives a time
  // base of 1001/30000.
  av_reduce(&c->time_base.num, &c->time_base.den, w.rate.den, w.rate.num, INT_MAX);
  c->framerate = av_inv_q(c->time_base);
  c->sample_aspect_ratio = pixelAspectFraction(w.format.pixelAspect);
  c->field_order = fieldOrderOf(w.format.fieldOrder);
  if (s.codec->codesFields && w.format.fieldOrder != 0)
    c->flags |= AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME;
  c->thread_count = 0;  // as many as the machine has
  switch (w.encoder->quality.knob) {
    case KNOB_QSCALE:
      // libavcodec expects the fixed quantiser in lambda units, so a setting of 4 becomes 4 x 118
      // = 472. The lower bound is set to 1 because the default of 2 would keep the finest setting
      // out of reach.
      c->flags |= AV_CODEC_FLAG_QSCALE;
      c->qmin = 1;
      c->qmax = 31;
      c->global_quality = s.setting * FF_QP2LAMBDA;
      break;
    case KNOB_FRAME_LAMBDA:
      c->global_quality = s.setting;
      break;
    case KNOB_COMPRESSION_LEVEL:
      c->compression_level = s.setting;
      break;
    // The rate factor is not a context field; encoderOptions passes it as "crf".
    case KNOB_CRF:
    case KNOB_NONE:
      break;
  }
}

// The encoder's private options: its own, the rate factor, and those of the
// lossless quality.
AVDictionary* encoderOptions(const QuickTimeWriter& w, int setting) {
  AVDictionary* options = nullptr;
  av_dict_parse_string(&options, w.encoder->options, "=", ":", 0);
  if (w.encoder->quality.knob == KNOB_CRF) av_dict_set_int(&options, "crf", setting, 0);
  if (w.codecQuality >= QUICKTIME_LOSSLESS_QUALITY)
    av_dict_parse_string(&options, w.encoder->quality.losslessOptions, "=", ":", 0);
  // libx264 takes the field order of its picture timing from its start-up
  // parameters; the frames' own flag reaches only the slices. Without this
  // a lower-field-first movie would tell players to show the upper field
  // first.
  if (w.format.fieldOrder != 0 && std::strcmp(w.encoder->name, "libx264") == 0)
    av_dict_set(&options, "x264-params", w.format.fieldOrder == 2 ? "tff=1" : "bff=1", 0);
  return options;
}

int appendNotReady(QuickTimeWriter*, const uint8_t*, int) { return -1; }

int appendFrame(QuickTimeWriter* w, const uint8_t* pixels, int stride) {
  // A failed packet write gets the sample text; memory, conversion and encoding failures share the
  // compression text.
  switch (ffmpegWriteFrame(w->file, pixels, stride)) {
    case FFMPEG_FRAME_WRITTEN:
      return 0;
    case FFMPEG_FRAME_WRITE_FAILED:
      setError(w, TEXT_ADD_SAMPLE, w->file.reason);
      return -1;
    case FFMPEG_FRAME_NO_MEMORY:
    case FFMPEG_FRAME_CONVERT_FAILED:
    case FFMPEG_FRAME_ENCODE_FAILED:
      setError(w, TEXT_COMPRESS_IMAGE, w->file.reason);
      return -1;
  }
  return -1;
}

int appendFirstFrame(QuickTimeWriter* w, const uint8_t* pixels, int stride) {
  // The state moves on before the frame is written, so after a failed first frame the next call
  // goes straight to appendFrame.
  w->state = QUICKTIME_EDITING;
  return appendFrame(w, pixels, stride);
}

// Indexed by the writer's state, so the entries must keep the order of the state values; the
// assert checks only their number.
const QuickTimeAppend APPEND[] = {appendNotReady, appendFirstFrame, appendFrame};
static_assert(sizeof APPEND / sizeof APPEND[0] == QUICKTIME_STATE_COUNT);

bool sizeFitsCodec(const QuickTimeCodec& codec, int width, int height) {
  // A size of 0 would pass the remainder test, hence the check for positive sizes. With Cinepak's
  // 4, 720 x 576 fits and 720 x 486 does not, as 486 leaves 2.
  return width > 0 && height > 0 && width % codec.sizeMultiple == 0 && height % codec.sizeMultiple == 0;
}

// Opens the encoder, the converter and the header of a made container.
int makeMovie(QuickTimeWriter* w, const QuickTimeCodec& codec, const std::string& path) {
  // Path, encoder and size are checked before any temporary file is made. A later step that fails
  // returns with its resources still held, and quickTimeCreate releases them.
  const std::string fullPath = absoluteOutputPath(path);
  if (fullPath.empty()) {
    setError(w, TEXT_INVALID_FILENAME, "");
    return -1;
  }
  w->encoder = quickTimeEncoderOf(codec);
  if (!w->encoder) {
    setError(w, codec.label, ffmpegErrorText(AVERROR_ENCODER_NOT_FOUND), true);
    return -1;
  }
  if (!sizeFitsCodec(codec, w->format.width, w->format.height)) {
    const std::string rule = "the width and height must be multiples of " + std::to_string(codec.sizeMultiple);
    setError(w, codec.label, rule, true);
    return -1;
  }
  if (ffmpegCreateContainer(w->file, "mov") != 0 || ffmpegOpenTemporaryFile(w->file, fullPath) != 0) {
    setError(w, TEXT_CREATE_MOVIE_FILE, w->file.reason);
    return -1;
  }
  const int setting = quickTimeQualitySetting(w->encoder->quality, w->codecQuality);
  const EncoderSetup setup = {w, &codec, setting};
  AVDictionary* options = encoderOptions(*w, setting);
  const int opened = ffmpegOpenEncoder(w->file, ffmpegFindEncoder(w->encoder->name), setUpEncoder, &setup,
                                       &options, MOVIE_TIME_BASE);
  // Freed whatever the outcome, since options the encoder did not take stay in the dictionary.
  av_dict_free(&options);
  if (opened != 0) {
    setError(w, codec.label, w->file.reason, true);
    return -1;
  }
  // For these two knobs the encoder reads the quality from each frame, so the value in the context
  // is kept for the frames to carry.
  if (w->encoder->quality.knob == KNOB_FRAME_LAMBDA || w->encoder->quality.knob == KNOB_QSCALE)
    w->file.frameQuality = w->file.encoder->global_quality;
  w->file.interlacedFrames = codec.codesFields && w->format.fieldOrder != 0;
  w->file.topFieldFirst = w->format.fieldOrder == 2;
  // 24 bits a pixel, matching the recorder's stride of three bytes a pixel.
  if (ffmpegPrepareInput(w->file, w->format.width, w->format.height, 24) != 0) {
    setError(w, TEXT_CREATE_WORLD, w->file.reason);
    return -1;
  }
  w->file.clock = movieClock;
  // The clock works on the writer itself, so the writer must stay at the same address while the
  // file is open.
  w->file.clockContext = w;
  w->file.clockTimeBase = MOVIE_TIME_BASE;
  AVDictionary* muxerOptions = nullptr;
  // Makes the track count in the clock's units; otherwise the muxer would choose a scale of its
  // own.
  av_dict_set_int(&muxerOptions, "video_track_timescale", QUICKTIME_TIME_SCALE, 0);
  const int header = ffmpegWriteHeader(w->file, &muxerOptions);
  av_dict_free(&muxerOptions);
  if (header != 0) {
    setError(w, TEXT_BEGIN_EDITING, w->file.reason);
    return -1;
  }
  return 0;
}

// Handed to ffmpegCompleteFile as a callback. Frames 720 wide with pixel aspect 2 get a track
// width of 1024.
int correctTrackWidth(int fd, const void* writer) {
  return setMovieTrackWidth(fd, static_cast<const QuickTimeWriter*>(writer)->trackWidth);
}

// The box a failed set-up shows: the encoder's failures under text 26.
void showCreateFailure(const QuickTimeWriter* w) {
  if (!w->encoderFailed) {
    showErrorText(w->lastError);
    return;
  }
  std::u16string text = uiText(TEXT_ENCODER_FAILED);
  text += u'\n';
  text += w->lastError;
  showErrorText(text.c_str());
}

}  // namespace

QuickTimeWriter* quickTimeWriterInit(QuickTimeWriter* w) {
  // Null passes through, so the result of a nothrow new can be handed in directly.
  if (!w) return nullptr;
  *w = QuickTimeWriter();
  w->append = APPEND;
  // libavformat and libavcodec need no start-up of their own.
  w->runtimeInitialised = true;
  return w;
}

int quickTimeCreate(int codecIndex, QuickTimeWriter* w, const QuickTimeFrameFormat& format, int qualityIndex,
                    const std::string& path) {
  if (!w) return -1;
  // Lets one writer make several movies. It does not go through ffmpegCompleteFile, so an earlier
  // movie must be finished before the next create.
  quickTimeRelease(w);
  const QuickTimeCodec& codec = quickTimeCodecOf(codecIndex);
  w->format = format;
  w->codecType = codec.type;
  w->codecQuality = quickTimeCodecQuality(qualityIndex);
  w->rate = exactFrameRate(format.frameRate);
  w->trackWidth = displayWidth(format.width, format.pixelAspect);
  w->trackHeight = format.height;
  w->failed = false;
  w->encoderFailed = false;
  // The numerator becomes the denominator of the encoder's time base, so zero or less is refused
  // first.
  if (w->rate.num <= 0) {
    setError(w, TEXT_CREATE_MOVIE_FILE, ffmpegErrorText(AVERROR(EINVAL)));
  } else if (makeMovie(w, codec, path) == 0) {
    w->state = QUICKTIME_MOVIE_MADE;
    return 0;
  }
  showCreateFailure(w);
  // Leaves the state not ready, so a later append returns -1 and a later finish only releases
  // again.
  quickTimeRelease(w);
  return -1;
}

int quickTimeAppend(QuickTimeWriter* w, const uint8_t* pixels, int stride) {
  // The state serves as an index into the table, so both ends are checked first.
  if (!w || !w->append || w->state < 0 || w->state >= QUICKTIME_STATE_COUNT) return -1;
  return w->append[w->state](w, pixels, stride);
}

int quickTimeFinish(QuickTimeWriter* w) {
  if (!w) return -1;
  // The result covers the completion alone: after a failed frame it is still 0 if the file
  // completes, and only the failed flag tells of the frame.
  int result = 0;
  if (w->state != QUICKTIME_NOT_READY) {
    if (ffmpegCompleteFile(w->file, correctTrackWidth, w) != 0) {
      // After a failed frame its text comes first.
      if (w->failed)
        appendWriterErrorText(w->lastError, QUICKTIME_ERROR_TEXT_UNITS, TEXT_ADD_MOVIE_RESOURCE, w->file.reason);
      else
        setError(w, TEXT_ADD_MOVIE_RESOURCE, w->file.reason);
      result = -1;
    } else if (w->file.drainFailed && !w->failed) {
      // The movie is kept, without the frames the encoder held back.
      setError(w, w->file.writeFailed ? TEXT_ADD_SAMPLE : TEXT_COMPRESS_IMAGE, w->file.reason);
      result = -1;
    }
  }
  // This clears file together with its reason, so the texts must be copied before it; failed and
  // lastError stay readable.
  quickTimeRelease(w);
  return result;
}

void quickTimeRelease(QuickTimeWriter* w) {
  if (!w) return;
  ffmpegReleaseFile(w->file);
  w->file = FfmpegVideoFile();
  w->encoder = nullptr;
  w->state = QUICKTIME_NOT_READY;
}
