/*
 * Plugs the QuickTime writer into the general recording loop as four callbacks. recordFrames
 * receives them in a FrameWriter together with a context pointer to one QuickTimeRecording, which
 * owns the writer from a successful set-up until the close. Failures are kept there, as a text
 * number or a text, for the message callback to show.
 */
#include "export/quicktime_recorder.h"

#include <new>
#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "export/avi_errors.h"
#include "export/ffmpeg_writer_messages.h"
#include "export/output_paths.h"
#include "export/quicktime_writer.h"
#include "export/recording.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_NOT_ENOUGH_MEMORY = 5;
constexpr int TEXT_FILE_NOT_CREATED = 25;

struct QuickTimeRecording {
  QuickTimeWriter* writer = nullptr;
  int failureTextId = 0;       // a text of the program's tables
  std::u16string failureText;  // or the writer's own
};

int setUpQuickTime(void* context, const RecordingFormat& format) {
  QuickTimeRecording& r = *static_cast<QuickTimeRecording*>(context);
  if (copyRecordingPath() != 0) {
    r.failureTextId = TEXT_FILE_NOT_CREATED;
    return -1;
  }
  r.writer = quickTimeWriterInit(new (std::nothrow) QuickTimeWriter);
  if (!r.writer) {
    r.failureTextId = TEXT_NOT_ENOUGH_MEMORY;
    return -1;
  }
  QuickTimeFrameFormat frames;
  frames.width = format.width;
  frames.height = format.height;
  frames.frameRate = format.frameRate;
  frames.pixelAspect = format.pixelAspect;
  frames.fieldOrder = format.fieldOrder;
  if (r.writer->runtimeInitialised &&
      quickTimeCreate(preferences.quickTimeCodec, r.writer, frames, preferences.quickTimeQuality,
                      utf16ToUtf8(recordingPath)) == 0)
    return 0;
  // The writer has shown its own box; there is no second message.
  quickTimeFinish(r.writer);
  // Both failure fields stay empty on this path, which is what keeps showQuickTimeMessage silent.
  delete r.writer;
  r.writer = nullptr;
  return -1;
}

int writeQuickTimeFrame(void* context, const RecordedFrame& frame) {
  QuickTimeRecording& r = *static_cast<QuickTimeRecording*>(context);
  // The stride is three bytes a pixel without row padding: a width of 640 gives 1920.
  if (quickTimeAppend(r.writer, frame.pixels, frame.width * 3) == 0) return 0;
  lastAviError = MOVIE_WRITER_E_FAIL;
  return -1;
}

// Finishes the movie: after a failed frame, Cancel or the last frame alike.
int closeQuickTime(void* context) {
  // Needs the writer that a successful set-up left here.
  QuickTimeRecording& r = *static_cast<QuickTimeRecording*>(context);
  const int finished = quickTimeFinish(r.writer);
  // The text outlives quickTimeFinish but not the writer, so it is copied before the delete.
  if (r.writer->failed) r.failureText = r.writer->lastError;
  delete r.writer;
  r.writer = nullptr;
  return finished;
}

void showQuickTimeMessage(void* context) {
  const QuickTimeRecording& r = *static_cast<QuickTimeRecording*>(context);
  // A text number takes precedence over the writer's own text.
  if (r.failureTextId) engineMessage(r.failureTextId);
  else if (!r.failureText.empty()) showWriterFailure(r.failureText.c_str(), false);
}

}  // namespace

int recordQuickTime() {
  // Lives in this call's stack frame, so the callbacks may use it only until recordFrames returns.
  QuickTimeRecording recording;
  FrameWriter writer;
  writer.context = &recording;
  writer.setUp = setUpQuickTime;
  writer.writeFrame = writeQuickTimeFrame;
  writer.close = closeQuickTime;
  writer.message = showQuickTimeMessage;
  writer.closeAfterLeavingCaptureMode = true;
  return recordFrames(writer);
}
