/*
 * Renders the animation picture by picture into memory and hands each finished frame to the
 * callbacks of a FrameWriter. recordFrames drives it: it sizes the buffers, lets the writer set
 * up, enters the capture mode, then captures, merges, filters and writes one frame after another.
 * Time is counted in fields, two to a frame whatever the field order, so frame n begins at field
 * 2n. Before a picture is read back, unread renders with pauses give the view's tiles time to
 * arrive.
 */
#include "export/recording.h"

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/engine_hooks.h"
#include "engine/field_evaluation.h"
#include "engine/route_timing.h"
#include "export/capture_mode.h"
#include "export/export_view.h"
#include "export/frame_filters.h"
#include "export/preview_refresh.h"
#include "gui/progress_window.h"
#include "platform/aligned_memory.h"
#include "platform/clock.h"

// A null clock or sleep in here makes now() and pause() use the system's own.
TryPolicy recordingTries;
// Written at the end of recordFrames; a recording given up for lack of memory or by setUp leaves
// the previous times.
RecordingPhaseTimes lastRecordingTimes;

namespace {

constexpr int TEXT_NOT_ENOUGH_MEMORY = 5;
constexpr int TEXT_PICTURE_FAILED = 24;
constexpr int TEXT_WRITING_VIDEO = 388;
constexpr int STEREO_HALF_WIDTH = 2, STEREO_SIDE_BY_SIDE = 3;
// The scene graph's stereo modes of the two eyes.
constexpr int STEREO_LEFT_EYE = 4, STEREO_RIGHT_EYE = 5;
constexpr int FIELD_WHOLE = 0, FIELD_UPPER = 1, FIELD_LOWER = 2;
// The row flag that puts a field onto its own lines.
constexpr int UPPER_ROWS = 0, LOWER_ROWS = 1;
constexpr int UPPER_FIELD_FIRST = 2;

double steadySeconds() {
  // The steady clock does not jump when the system time is set, so no phase comes out negative.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double now() { return recordingTries.clock ? recordingTries.clock() : steadySeconds(); }
void pause(int milliseconds) {
  if (recordingTries.sleep) recordingTries.sleep(milliseconds);
  else sleepMilliseconds(std::uint32_t(milliseconds));
}

// Adds the time since the last mark to one phase.
struct PhaseClock {
  double mark = now();
  // Each call starts the next phase at the reading that ended the last one, so the phases leave no
  // gap and add up to the total.
  void addTo(double& phase) {
    const double t = now();
    phase += t - mark;
    mark = t;
  }
};

// The buffers of one recording, sized in std::size_t; none when the video
// settings are unusable or the memory is not there.
struct RecordingBuffers {
  std::uint8_t* capture = nullptr;
  // Stays null unless the layout joins two eyes; recordFrames chooses the picture for the writer
  // by that.
  std::uint8_t* stereo = nullptr;
  int frameWidth = 0;
  // Runs on every return of recordFrames, also when the second allocation failed after the first.
  ~RecordingBuffers() {
    alignedFree(capture);
    alignedFree(stereo);
  }
};

// Three bytes a pixel: 1920 x 1080 gives 6220800. The limits are tested by division so that no
// product can overflow first. The width must be at least 1, since 3 * w is a divisor;
// allocateBuffers checks that beforehand.
bool byteCount(int width, int height, std::size_t* bytes) {
  constexpr std::size_t LIMIT = std::size_t(std::numeric_limits<std::ptrdiff_t>::max());
  const std::size_t w = std::size_t(width), h = std::size_t(height);
  if (w > LIMIT / 3 || h > LIMIT / (3 * w)) return false;
  *bytes = w * h * 3;
  return true;
}

bool allocateBuffers(const ProjectHeader& h, int layout, RecordingBuffers* buffers) {
  const double rate = h.frameRate;
  // The rate must be positive and finite because capturePicture divides by twice its value.
  if (h.videoWidth < 1 || h.videoHeight < 1 || !std::isfinite(rate) || !(rate > 0)) return false;
  const bool sideBySide = layout == STEREO_SIDE_BY_SIDE;
  // Doubling a larger width would overflow int.
  if (sideBySide && h.videoWidth > std::numeric_limits<int>::max() / 2) return false;
  buffers->frameWidth = sideBySide ? 2 * h.videoWidth : h.videoWidth;
  std::size_t captureBytes = 0, stereoBytes = 0;
  if (!byteCount(h.videoWidth, h.videoHeight, &captureBytes) ||
      !byteCount(buffers->frameWidth, h.videoHeight, &stereoBytes))
    return false;
  buffers->capture = static_cast<std::uint8_t*>(alignedAlloc(std::ptrdiff_t(captureBytes)));
  if (!buffers->capture) return false;
  if (layout == STEREO_HALF_WIDTH || sideBySide) {
    buffers->stereo = static_cast<std::uint8_t*>(alignedAlloc(std::ptrdiff_t(stereoBytes)));
    if (!buffers->stereo) return false;
    // A half-width pair of an odd width leaves its last column to neither eye.
    std::memset(buffers->stereo, 0, stereoBytes);
  }
  return true;
}

// One capture into the capture buffer; false when the last render did not
// read the picture back.
bool capturePicture(std::int64_t field, int fieldMode, int rowFlag, int tries, std::uint8_t* buffer,
                    RecordingPhaseTimes& times, PhaseClock& clock) {
  const ProjectHeader& h = projectHeader;
  ExportView& view = exportView();
  // The evaluation takes an int, so the field is clamped for it, while the simulation time below
  // uses the full 64-bit value.
  evaluateExportField(clampToInt(field), 0);
  // At 25 fps field 50 is 50 / 50 = 1 s, and field 51, the other field of that frame, is 1.02 s,
  // half a frame later.
  view.setSimulationTime(double(field) / (2.0 * h.frameRate));
  clock.addTo(times.evaluate);
  for (int t = 0; t < tries; ++t) {
    pause(recordingTries.pauseMilliseconds);
    clock.addTo(times.pauses);
    // The tries only bring the tiles in: their pictures are not read back.
    view.renderFrame(nullptr, 0, 0, 0, 0, recordingTries.stopWhenTilesIdle);
    ++times.renders;
    // A render that left no tile requested, loading or unmerged drew all
    // that the capture will draw.
    const bool idle = recordingTries.stopWhenTilesIdle && !view.tilesPending();
    clock.addTo(times.tries);
    if (idle) break;
  }
  // One eye at the full video size, whatever the layout; the merge fits it into the finished
  // frame.
  const int result = view.renderFrame(buffer, h.videoWidth, h.videoHeight, fieldMode, rowFlag, false);
  ++times.renders;
  ++times.pictures;
  clock.addTo(times.capture);
  return result == 1;
}

// The picture of one eye of the frame at field i by the field order: the
// whole frame, or the field shown first (field i) and then the other one
// (field i + 1), each onto its own lines.
bool captureFrame(std::int64_t i, bool firstOfRecording, std::uint8_t* buffer, RecordingPhaseTimes& times,
                  PhaseClock& clock) {
  // Just the first picture of the recording gets firstTries; its second field and the second eye
  // already use laterTries.
  const int first = firstOfRecording ? recordingTries.firstTries : recordingTries.laterTries;
  const int later = recordingTries.laterTries;
  // 0 records whole frames and 2 the upper field first; any other value is taken as lower field
  // first.
  switch (projectHeader.fieldOrder) {
    case 0:
      return capturePicture(i, FIELD_WHOLE, UPPER_ROWS, first, buffer, times, clock);
    case UPPER_FIELD_FIRST:
      // Both fields go into the same buffer, which is complete after the second. If the first
      // fails, the second is not tried.
      return capturePicture(i, FIELD_UPPER, UPPER_ROWS, first, buffer, times, clock) &&
             capturePicture(i + 1, FIELD_LOWER, LOWER_ROWS, later, buffer, times, clock);
    default:
      return capturePicture(i, FIELD_LOWER, LOWER_ROWS, first, buffer, times, clock) &&
             capturePicture(i + 1, FIELD_UPPER, UPPER_ROWS, later, buffer, times, clock);
  }
}

void callMessage(const FrameWriter& writer) {
  if (writer.message) writer.message(writer.context);
}
// A writer without a close callback counts as closed successfully.
int callClose(const FrameWriter& writer) { return writer.close ? writer.close(writer.context) : 0; }

}  // namespace

float outputPixelAspect(int pixelAspect) {
  static const float RECIPROCALS[] = {1.0f, 0.9375f, 0.703125f, 1.125f, 0.84375f, 0.74999994f};
  // A setting outside 0 to 5 counts as 1.0 and does not reach the table.
  return pixelAspect >= 0 && pixelAspect < 6 ? RECIPROCALS[pixelAspect] : 1.0f;
}

// The memory and the writer's setUp come before the capture mode and its flags, so the two early
// returns have none of those to undo. Cancelling is not a failure and gives 0 if the writer closes
// well.
int recordFrames(const FrameWriter& writer) {
  ProjectHeader& h = projectHeader;
  Preferences& p = preferences;
  RecordingPhaseTimes times;
  PhaseClock clock;
  const double start = clock.mark;
  const std::int16_t editorMode = h.editorMode;
  // Must come before layout is read, so that the buffers, the format and the merge agree on the
  // replaced value.
  if (writer.halfWidthStereoOnly && p.outputStereo == STEREO_SIDE_BY_SIDE) p.outputStereo = STEREO_HALF_WIDTH;
  const int layout = p.outputStereo;
  const int eyes = layout == STEREO_HALF_WIDTH || layout == STEREO_SIDE_BY_SIDE ? 2 : 1;

  RecordingBuffers buffers;
  if (!allocateBuffers(h, layout, &buffers)) {
    engineMessage(TEXT_NOT_ENOUGH_MEMORY);
    return -1;
  }
  const std::int64_t frames = countTotalFrames();
  RecordingFormat format;
  format.width = buffers.frameWidth;
  format.height = h.videoHeight;
  format.frameRate = h.frameRate;
  format.fieldOrder = h.fieldOrder;
  format.pixelAspect = h.pixelAspect;
  format.frameCount = frames;
  // When setUp fails, the writer's message is still called but its close is not.
  if (writer.setUp && writer.setUp(writer.context, format) != 0) {
    callMessage(writer);
    return -1;
  }

  // True when the window really opened. Without it the recording runs all the same, but cannot be
  // cancelled.
  const bool progress = engineHooks.openProgressWindow &&
                        engineHooks.openProgressWindow(TEXT_WRITING_VIDEO, PROGRESS_CANCEL_BUTTON) == 0;
  h.editorMode = EDITOR_MODE_CAMERA;
  animRendering = 1;
  exactFrameEvaluation = 1;
  enterCaptureMode();
  ExportView& view = exportView();
  view.setPixelAspect(outputPixelAspect(h.pixelAspect));
  clock.addTo(times.setUp);

  bool captureFailed = false, writerFailed = false;
  const std::int64_t fields = 2 * frames;
  // Layouts with one eye need no merge, so the writer gets the capture buffer itself.
  std::uint8_t* frame = buffers.stereo ? buffers.stereo : buffers.capture;
  // The progress window takes no edits: the document stays as it is until
  // the last field.
  beginSteadyFields();
  // With 30 frames i runs 0, 2, up to 58. With none the body is not entered, so the progress does
  // not divide by zero.
  for (std::int64_t i = 0; i < fields; i += 2) {
    for (int e = 0; e < eyes && !captureFailed; ++e) {
      if (eyes == 2) view.setStereoMode(e == 0 ? STEREO_LEFT_EYE : STEREO_RIGHT_EYE);
      if (!captureFrame(i, i == 0 && e == 0, buffers.capture, times, clock)) {
        captureFailed = true;
        break;
      }
      // Both eyes are captured into the same buffer, so each must be merged before the next
      // capture overwrites it.
      if (layout == STEREO_SIDE_BY_SIDE) mergeFullWidthEye(buffers.capture, h.videoWidth, h.videoHeight, e, frame);
      if (layout == STEREO_HALF_WIDTH) mergeHalfWidthEye(buffers.capture, h.videoWidth, h.videoHeight, e, frame);
      clock.addTo(times.merge);
    }
    if (captureFailed) break;
    // Runs once on the finished frame, after both eyes are in it.
    if (p.recorderFlag7224 == 1 && p.deinterlace == 1) antiFlickerFilter(frame, buffers.frameWidth, h.videoHeight);
    clock.addTo(times.merge);
    // Points into the buffer that the next frame overwrites, so a writer must use or copy the
    // pixels before writeFrame returns.
    const RecordedFrame recorded{frame, buffers.frameWidth, h.videoHeight, i / 2};
    const int written = writer.writeFrame ? writer.writeFrame(writer.context, recorded) : 0;
    clock.addTo(times.write);
    if (written != 0) {
      writerFailed = true;
      break;
    }
    // Field 20 of 60 reports 33.3 percent. The question comes after the write, so a cancel keeps
    // the frame just written.
    const bool cancelled = progress && engineHooks.updateProgressWindow &&
                           engineHooks.updateProgressWindow(float(double(i * 100) / double(fields))) == 1;
    clock.addTo(times.progress);
    if (cancelled) break;
  }
  // The loop is left by break and not by return, so that this call is reached after every outcome.
  endSteadyFields();

  int closed = 0;
  // The writer chooses whether it is closed before or after the capture mode is left; exactly one
  // of the two calls runs.
  if (!writer.closeAfterLeavingCaptureMode) closed = callClose(writer);
  leaveCaptureMode();
  h.editorMode = editorMode;
  if (progress && engineHooks.closeProgressWindow) engineHooks.closeProgressWindow();
  if (writer.closeAfterLeavingCaptureMode) closed = callClose(writer);
  // Messages wait until the capture mode is left and the progress window is closed.
  if (captureFailed) engineMessage(TEXT_PICTURE_FAILED);
  callMessage(writer);
  // Cleared after the messages: while it is set, renderRealtimeFrame renders nothing.
  exactFrameEvaluation = 0;
  animRendering = 0;
  h.editorMode = editorMode;
  clock.addTo(times.finish);
  times.total = clock.mark - start;
  lastRecordingTimes = times;
  return captureFailed || writerFailed || closed != 0 ? -1 : 0;
}
