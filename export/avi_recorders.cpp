/*
 * Fits two AVI writers to the recording loop: each recorder fills a FrameWriter with its callbacks
 * and a context on its own stack, then runs recordFrames. The callbacks answer 0 or -1 and leave
 * the reason in the context, where the message callback finds it. The first stored reason is the
 * one shown, whatever fails after it.
 */
#include "export/avi_recorders.h"

#include "engine/engine_hooks.h"
#include "export/avi_errors.h"
#include "export/avi_lib_writer.h"
#include "export/avi_lumen.h"
#include "export/avi_result_codes.h"
#include "export/output_paths.h"
#include "export/recording.h"
#include "gui/gui_window.h"

namespace {

// The AVI recordings' failures: the first one's result code, shown through
// its text at the end.
struct AviFailure {
  bool failed = false;
  std::uint32_t code = 0;
  // A failed frame may be followed by a failed close; the frame's code is kept, because it names
  // the cause.
  void set(std::uint32_t c) {
    if (failed) return;
    failed = true;
    code = c;
    lastAviError = c;
  }
};

void showAviFailure(const AviFailure& f) {
  if (f.failed) engineMessage(aviErrorText(f.code));
}

// ---------------------------------------------------------------- AVI file

struct AviFileRecording {
  AviFailure failure;
};

int setUpAviFile(void* context, const RecordingFormat& format) {
  AviFileRecording& r = *static_cast<AviFileRecording*>(context);
  AviRate rate;
  if (aviRateOf(format.frameRate, &rate) != 0) {
    r.failure.set(AVIERR_BADPARAM);
    return -1;
  }
  // aviOpen takes no path, so recordingPath has to be filled before it is called.
  if (copyRecordingPath() != 0) {
    r.failure.set(AVIERR_FILEOPEN);
    return -1;
  }
  if (aviOpen(format.width, format.height, rate, mainWindow)) return 0;
  // A cancelled compressor dialog ends the recording without a word.
  if (getLastAviError() != AVIERR_USERABORT) r.failure.set(getLastAviError());
  return -1;
}

// When the writer refuses a frame, aviAddFrame has already closed the file. A closeAviFile after
// that returns 0, and the failure survives only in the context.
int writeAviFileFrame(void* context, const RecordedFrame& frame) {
  AviFileRecording& r = *static_cast<AviFileRecording*>(context);
  if (aviAddFrame(frame.pixels)) return 0;
  r.failure.set(getLastAviError());
  return -1;
}

int closeAviFile(void* context) {
  AviFileRecording& r = *static_cast<AviFileRecording*>(context);
  if (aviClose()) return 0;
  r.failure.set(getLastAviError());
  return -1;
}

// ---------------------------------------------------------------- AVI library

struct LibAviRecording {
  AviFailure failure;
  LibAviHandle handle = nullptr;
};

int setUpLibAvi(void* context, const RecordingFormat& format) {
  LibAviRecording& r = *static_cast<LibAviRecording*>(context);
  if (copyRecordingPath() == 0)
    r.handle = LibAVIOpen(recordingPath, format.width, format.height, static_cast<float>(format.frameRate));
  // The handle is still null when the path could not be copied or the library could not open the
  // file. The library gives no code for a failed open, so both cases count as AVIERR_FILEOPEN.
  if (r.handle) return 0;
  r.failure.set(AVIERR_FILEOPEN);
  return -1;
}

int writeLibAviFrame(void* context, const RecordedFrame& frame) {
  LibAviRecording& r = *static_cast<LibAviRecording*>(context);
  const std::uint32_t result = LibAVIAddFrame(r.handle, frame.pixels, frame.width, frame.height);
  if (result == 0) return 0;
  r.failure.set(result);
  return -1;
}

// Also after a failed frame: without the close the file has no index.
int closeLibAvi(void* context) {
  LibAviRecording& r = *static_cast<LibAviRecording*>(context);
  const std::uint32_t result = LibAVIClose(r.handle);
  // The close frees the handle even when it reports an error, so the pointer must not be used
  // again.
  r.handle = nullptr;
  if (result == 0) return 0;
  r.failure.set(result);
  return -1;
}

}  // namespace

int recordAviFile() {
  AviFileRecording recording;
  FrameWriter writer;
  writer.context = &recording;
  writer.setUp = setUpAviFile;
  writer.writeFrame = writeAviFileFrame;
  writer.close = closeAviFile;
  writer.message = [](void* c) { showAviFailure(static_cast<AviFileRecording*>(c)->failure); };
  // A callback that fails must store a code: a nonzero result without one is taken for a cancelled
  // dialog and turned into 0.
  const int result = recordFrames(writer);
  // Cancel in the compressor dialog is the user's choice, not a failure.
  return result != 0 && !recording.failure.failed ? 0 : result;
}

int recordLibAvi() {
  LibAviRecording recording;
  FrameWriter writer;
  writer.context = &recording;
  writer.setUp = setUpLibAvi;
  writer.writeFrame = writeLibAviFrame;
  writer.close = closeLibAvi;
  writer.message = [](void* c) { showAviFailure(static_cast<LibAviRecording*>(c)->failure); };
  writer.closeAfterLeavingCaptureMode = true;
  return recordFrames(writer);
}
