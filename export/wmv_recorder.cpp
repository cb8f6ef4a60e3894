/*
 * Supplies the callbacks with which recordFrames makes a Windows Media file: set up, write one
 * frame, close, show a message. They share one WmvRecording on recordWmv's stack, reached through
 * the context pointer. The writer lives from setUpWmv to closeWmv, while the failure kept in the
 * record outlives it so that the message can be shown afterwards.
 */
#include "export/wmv_recorder.h"

#include <string>

#include "engine/document.h"
#include "engine/engine_hooks.h"
#include "export/avi_errors.h"
#include "export/ffmpeg_aspect.h"
#include "export/ffmpeg_writer_messages.h"
#include "export/output_paths.h"
#include "export/recording.h"
#include "export/wmv_writer.h"
#include "platform/utf16.h"

namespace {

constexpr int TEXT_NOT_ENOUGH_MEMORY = 5;
constexpr int TEXT_FILE_NOT_CREATED = 25;
constexpr int BITS_PER_PIXEL = 24;

struct WmvRecording {
  WmvWriter* writer = nullptr;
  int failureTextId = 0;        // a text of the program's tables
  std::u16string failureText;   // or the writer's own
  bool encoderFailed = false;
};

// Copies the text out of the writer, whose destruction frees it; it must therefore run before
// wmvWriterDestroy.
void keepWriterFailure(WmvRecording& r) {
  r.failureText = r.writer->lastError;
  r.encoderFailed = r.writer->encoderFailed;
}

int setUpWmv(void* context, const RecordingFormat& format) {
  WmvRecording& r = *static_cast<WmvRecording*>(context);
  if (copyRecordingPath() != 0) {
    r.failureTextId = TEXT_FILE_NOT_CREATED;
    return -1;
  }
  const WmvProfile profile = makeWmvProfile(preferences.wmvQuality, format.frameRate, format.width, format.height);
  r.writer = wmvWriterCreate(format.frameRate, profile, pixelAspectFraction(format.pixelAspect),
                             utf16ToUtf8(recordingPath));
  if (!r.writer) {
    r.failureTextId = TEXT_NOT_ENOUGH_MEMORY;
    return -1;
  }
  // Creation returns a writer even when its set-up failed, so the state has to be checked as well
  // as the pointer. Configuring here, not at the first frame, opens the encoder and writes the
  // header early.
  if (r.writer->state == WMV_READY && wmvConfigureInput(r.writer, format.width, format.height, BITS_PER_PIXEL) == 0)
    return 0;
  keepWriterFailure(r);
  wmvWriterDestroy(r.writer);
  r.writer = nullptr;
  return -1;
}

int writeWmvFrame(void* context, const RecordedFrame& frame) {
  WmvRecording& r = *static_cast<WmvRecording*>(context);
  // Rows are packed without padding, so a width of 1366 gives a stride of 4098 bytes.
  if (wmvAppendData(r.writer, frame.width, frame.height, frame.pixels, BITS_PER_PIXEL, frame.width * 3) == 0)
    return 0;
  // The append has already released the writer, but the record still holds the reason, which
  // closeWmv picks up.
  lastAviError = MOVIE_WRITER_E_FAIL;
  return -1;
}

// Finishes the file: after a failed frame, Cancel or the last frame alike.
int closeWmv(void* context) {
  WmvRecording& r = *static_cast<WmvRecording*>(context);
  // Needs a live writer; setUpWmv leaves the pointer null when it fails.
  const int released = wmvWriterRelease(r.writer);
  // Tests the flag and not the release's result: after a failed frame the writer is already in
  // state 0, and releasing it again returns 0.
  if (r.writer->failed) keepWriterFailure(r);
  wmvWriterDestroy(r.writer);
  r.writer = nullptr;
  return released;
}

void showWmvMessage(void* context) {
  const WmvRecording& r = *static_cast<WmvRecording*>(context);
  // A text id is set only when no writer exists to explain the failure, so it goes first.
  if (r.failureTextId) engineMessage(r.failureTextId);
  else if (!r.failureText.empty()) showWriterFailure(r.failureText.c_str(), r.encoderFailed);
}

}  // namespace

int recordWmv() {
  WmvRecording recording;
  FrameWriter writer;
  writer.context = &recording;
  writer.setUp = setUpWmv;
  writer.writeFrame = writeWmvFrame;
  writer.close = closeWmv;
  writer.message = showWmvMessage;
  writer.closeAfterLeavingCaptureMode = true;
  return recordFrames(writer);
}
