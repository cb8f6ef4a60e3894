/*
 * Records a project as DV, as a bare stream or inside an AVI, by filling a FrameWriter with
 * callbacks and handing it to recordFrames. Each path keeps its state in a struct on the recording
 * function's stack, reached through the context pointer, while the AVI writer and audio encoder
 * are globals. A frame goes from RGB through the system's converter and the encoder into
 * dvFrameBuffer, and from there to the sink or the library. A set-up that fails releases what it
 * had acquired itself. The first failure of a recording decides its message.
 */
#include "export/dv_recorders.h"

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "export/avi_rate.h"
#include "export/colour_conversion.h"
#include "export/dv_encoder.h"
#include "export/dv_lib_writer.h"
#include "export/output_paths.h"
#include "export/recording.h"
#include "export/riff_sink.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_EMPTY_LINE = 39;
constexpr int TEXT_WRITE_FAILED = 23;
constexpr int TEXT_PICTURE_FAILED = 24;
constexpr int TEXT_FILE_NOT_CREATED = 25;
constexpr int TEXT_ENCODER_FAILED = 26;
constexpr int TEXT_AVI_SEQUENCE_FAILED = 27;
constexpr int TEXT_DV_LIBRARY_FAILED = 28;
constexpr int AUDIO_RATE = 48000;
constexpr int DV_TYPE_1_FORMAT = 1;
constexpr int LOWER_FIELD_FIRST = 1, UPPER_FIELD_FIRST = 2;

// What a DV recording writes, by the project's frame size and rate.
struct DvSystem {
  int lines;
  AviRate rate;
  int (*convert)(const uint8_t* rgb, int width, int height);
};
constexpr DvSystem DV_SYSTEMS[] = {
    {DV_LINES_625, {25, 1}, rgbToYcbcr420},
    {DV_LINES_525, {30000, 1001}, rgbToYcbcr411},
};

// Compares rate and scale exactly, so 480 lines pass at 30000/1001 but not at 25/1. The result
// points into DV_SYSTEMS and stays valid for the whole program.
const DvSystem* dvSystemOf(const RecordingFormat& f) {
  AviRate rate;
  if (f.width != DV_WIDTH || aviRateOf(f.frameRate, &rate) != 0) return nullptr;
  for (const DvSystem& s : DV_SYSTEMS)
    if (f.height == s.lines && rate.rate == s.rate.rate && rate.scale == s.rate.scale) return &s;
  return nullptr;
}

bool widescreen(int pixelAspect) { return pixelAspect == 2 || pixelAspect == 4; }

// The failure the message shows: the first one of the recording.
void fail(int* text, int failure) {
  if (*text == 0) *text = failure;
}

// The picture of one frame into dvFrameBuffer, metadata included.
bool encodeFrame(const DvSystem& system, DvEncoder* encoder, const RecordedFrame& frame, bool wide) {
  // Conversion comes first, and && skips the encoder when it fails. The remainder keeps the number
  // below 0x7FFFFFFF, so the cast to int cannot overflow.
  return system.convert(frame.pixels, frame.width, frame.height) == 0 &&
         encodeDvFrame(encoder, static_cast<int>(frame.number % 0x7FFFFFFF), wide) == 0;
}

// DV is shown lower field first: an upper-field-first project is captured
// the other way round for the length of one DV recording.
class LowerFieldFirst {
 public:
  LowerFieldFirst() : saved_(projectHeader.fieldOrder) {
    if (saved_ == UPPER_FIELD_FIRST) projectHeader.fieldOrder = LOWER_FIELD_FIRST;
  }
  // Puts the project's order back on every return from the recording, failed ones included.
  ~LowerFieldFirst() { projectHeader.fieldOrder = saved_; }

 private:
  std::int32_t saved_;
};

// ---------------------------------------------------------------- raw stream

struct DvStream {
  const DvSystem* system = nullptr;
  DvEncoder* encoder = nullptr;
  RiffSink sink;
  bool wide = false;
  // Bytes of the complete frames the sink has taken; a failed append is cut back to this length.
  std::uint64_t written = 0;
  int failureText = 0;
};

int setUpDvStream(void* context, const RecordingFormat& format) {
  DvStream& s = *static_cast<DvStream*>(context);
  s.system = dvSystemOf(format);
  s.encoder = s.system ? createDvEncoder(format.width, format.height) : nullptr;
  // An unsupported format leaves system null and so no encoder, which ends the set-up before the
  // sink is opened.
  if (!s.encoder) {
    fail(&s.failureText, TEXT_ENCODER_FAILED);
    return -1;
  }
  s.wide = widescreen(format.pixelAspect);
  if (copyRecordingPath() != 0 || riffSinkOpener(utf16ToUtf8(recordingPath), &s.sink) != 0) {
    fail(&s.failureText, TEXT_FILE_NOT_CREATED);
    destroyDvEncoder(s.encoder);
    s.encoder = nullptr;
    return -1;
  }
  return 0;
}

int writeDvStreamFrame(void* context, const RecordedFrame& frame) {
  DvStream& s = *static_cast<DvStream*>(context);
  if (!encodeFrame(*s.system, s.encoder, frame, s.wide)) {
    fail(&s.failureText, TEXT_PICTURE_FAILED);
    return -1;
  }
  const std::size_t bytes = dvFrameBytes(s.encoder);
  if (sinkAppend(s.sink, dvFrameBuffer, bytes) != 0) {
    // Whole frames only: the part of this one that got through goes again.
    s.sink.cutBack(s.sink.context, s.written);
    fail(&s.failureText, TEXT_WRITE_FAILED);
    return -1;
  }
  // Counted only after the whole append succeeded: if the fifth 625/50 frame fails, the cut goes
  // to 4 x 144,000 = 576,000 bytes.
  s.written += bytes;
  return 0;
}

int closeDvStream(void* context) {
  DvStream& s = *static_cast<DvStream*>(context);
  const int finished = s.sink.finish(s.sink.context);
  if (finished != 0) fail(&s.failureText, TEXT_WRITE_FAILED);
  destroyDvEncoder(s.encoder);
  s.encoder = nullptr;
  return finished;
}

// ---------------------------------------------------------------- DV in AVI

struct DvAvi {
  const DvSystem* system = nullptr;
  DvEncoder* encoder = nullptr;
  bool type1 = false;
  bool wide = false;
  int failureText = 0;
};

// A set-up that fails after the library is ready gives back what it made.
int failDvAviSetUp(DvAvi& d, int text) {
  fail(&d.failureText, text);
  // The writer is null when creating it failed or was not reached. Otherwise it is abandoned
  // before it is deleted, so that the unfinished file does not replace an existing one.
  if (dvAviWriter) {
    dvLib.abandonWriter(dvAviWriter);
    dvLib.deleteWriter(dvAviWriter);
    dvAviWriter = nullptr;
  }
  destroyDvEncoder(d.encoder);
  d.encoder = nullptr;
  // Pairs with the init that succeeded at the start of setUpDvAvi.
  dvLib.exit();
  return -1;
}

int setUpDvAvi(void* context, const RecordingFormat& format) {
  DvAvi& d = *static_cast<DvAvi*>(context);
  if (dvLib.init() != 0) {
    // Reported here in an error box with failureText left 0, so the message callback adds nothing.
    // No exit call follows a failed init.
    const int lines[4] = {TEXT_DV_LIBRARY_FAILED, TEXT_EMPTY_LINE, TEXT_EMPTY_LINE, TEXT_EMPTY_LINE};
    if (engineHooks.showErrorBox) engineHooks.showErrorBox(lines);
    return -1;
  }
  d.system = dvSystemOf(format);
  d.encoder = d.system ? createDvEncoder(format.width, format.height) : nullptr;
  if (!d.encoder) return failDvAviSetUp(d, TEXT_ENCODER_FAILED);
  d.wide = widescreen(format.pixelAspect);
  d.type1 = preferences.videoFormat == DV_TYPE_1_FORMAT;
  const int bytes = static_cast<int>(dvFrameBytes(d.encoder));
  if (copyRecordingPath() != 0 ||
      dvLib.createWriter(&dvAviWriter, recordingPath, d.type1 ? 0 : 1, 0, bytes) != 0) {
    // Cleared so that failDvAviSetUp does not abandon or delete a writer that was not created.
    dvAviWriter = nullptr;
    return failDvAviSetUp(d, TEXT_AVI_SEQUENCE_FAILED);
  }
  if (dvLib.createAudioEncoder(&dvAudioEncoder, bytes, AUDIO_RATE) != 0) {
    dvAudioEncoder = nullptr;
    return failDvAviSetUp(d, TEXT_AVI_SEQUENCE_FAILED);
  }
  return 0;
}

int writeDvAviFrame(void* context, const RecordedFrame& frame) {
  DvAvi& d = *static_cast<DvAvi*>(context);
  if (!encodeFrame(*d.system, d.encoder, frame, d.wide)) {
    fail(&d.failureText, TEXT_PICTURE_FAILED);
    return -1;
  }
  // Works in place on dvFrameBuffer and so has to precede the write; type 2 frames keep the 0xff
  // filler in their audio blocks.
  if (d.type1) dvLib.encodeSilence(dvAudioEncoder, dvFrameBuffer, dvFrameBuffer);
  if (dvLib.write(dvAviWriter, dvFrameBuffer) != 0) {
    fail(&d.failureText, TEXT_WRITE_FAILED);
    return -1;
  }
  return 0;
}

int closeDvAvi(void* context) {
  DvAvi& d = *static_cast<DvAvi*>(context);
  // The deletion of the writer alone decides the result; the rest is released even when it fails.
  const int finished = dvLib.deleteWriter(dvAviWriter);
  if (finished != 0) fail(&d.failureText, TEXT_WRITE_FAILED);
  dvAviWriter = nullptr;
  dvLib.deleteAudioEncoder(dvAudioEncoder);
  dvAudioEncoder = nullptr;
  destroyDvEncoder(d.encoder);
  d.encoder = nullptr;
  dvLib.exit();
  return finished;
}

}  // namespace

DvAviWriter* dvAviWriter = nullptr;
DvAudioEncoder* dvAudioEncoder = nullptr;

int recordDvStream() {
  // Declared first, so it is destroyed last, after recordFrames has returned and the stream is
  // gone.
  LowerFieldFirst lowerFirst;
  DvStream stream;
  FrameWriter writer;
  writer.context = &stream;
  writer.setUp = setUpDvStream;
  writer.writeFrame = writeDvStreamFrame;
  writer.close = closeDvStream;
  writer.message = [](void* c) {
    if (const int text = static_cast<DvStream*>(c)->failureText) engineMessage(text);
  };
  writer.halfWidthStereoOnly = true;
  return recordFrames(writer);
}

int recordDvAvi() {
  LowerFieldFirst lowerFirst;
  DvAvi avi;
  FrameWriter writer;
  writer.context = &avi;
  writer.setUp = setUpDvAvi;
  writer.writeFrame = writeDvAviFrame;
  writer.close = closeDvAvi;
  writer.message = [](void* c) {
    if (const int text = static_cast<DvAvi*>(c)->failureText) engineMessage(text);
  };
  writer.halfWidthStereoOnly = true;
  return recordFrames(writer);
}
