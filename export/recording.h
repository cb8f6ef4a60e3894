#pragma once
// The recording loop that every recorder runs, over a writer of its own.
//
// A recorder is a FrameWriter and one call of recordFrames. The loop checks
// the video settings, allocates its buffers, asks the writer to set up,
// opens the progress window (text 388, Cancel) and puts the view into
// capture mode at the video size with the output pixel aspect. Then, for
// every frame of the animation (2 x totalFrameCount fields, two a frame),
// and for each eye in side-by-side stereo, it evaluates the field, sets the
// simulation time, renders the view a number of times so that the map
// tiles come in and once more into its capture buffer (by the field order:
// one picture a frame, or the field shown first and then the other, each
// onto its own lines), merges the eyes, filters against interlace flicker
// and hands the frame to the writer; the progress window offers Cancel
// after each frame. At the end, on every path, it closes the writer, leaves
// capture mode, closes the progress window, lets the writer show its
// message and puts the editor back as it was.
//
// For a writer:
// - Frames are BGR triples (blue, green, red), the top row first, rows of
//   exactly 3 x width bytes. Width is 2 x videoWidth in side-by-side stereo
//   (layout 3), else videoWidth; height is videoHeight. An interlaced frame
//   holds both of its fields, each on its own lines, whatever its order.
// - The pixels belong to the loop and change after writeFrame returns.
// - setUp runs once, before anything is shown; a writer that fails there
//   ends the recording before the progress window opens (the loop calls
//   message next and frees its buffers). close runs exactly once after a
//   successful setUp, on every path (end, Cancel, a writer failure, a
//   capture that failed). message runs exactly once at the end of every
//   recording whose setUp ran, after the editor is back: it shows the
//   writer's own failure, if any (the loop shows its own failures itself:
//   text 5 for the buffers, text 24 for a capture).
// - Every callback gets the writer's context. Results are 0 or -1.
#include <cstdint>

// What the writer is told before the first frame.
struct RecordingFormat {
  int width = 0, height = 0;    // of every frame handed on
  double frameRate = 0;         // frames a second, finite and above 0
  int fieldOrder = 0;           // 0 progressive, 1 lower field first, 2 upper field first
  int pixelAspect = 0;          // the project's 0-5
  std::int64_t frameCount = 0;  // frames the loop hands on unless it ends early
};

struct RecordedFrame {
  const std::uint8_t* pixels = nullptr;
  int width = 0, height = 0;
  std::int64_t number = 0;  // frames handed on before this one
};

struct FrameWriter {
  void* context = nullptr;
  int (*setUp)(void* context, const RecordingFormat& format) = nullptr;
  int (*writeFrame)(void* context, const RecordedFrame& frame) = nullptr;
  int (*close)(void* context) = nullptr;
  void (*message)(void* context) = nullptr;
  // Close after capture mode is left (and the progress window closed)
  // rather than before.
  bool closeAfterLeavingCaptureMode = false;
  // Side-by-side stereo (3) is turned into the half-width pair (2) in the
  // preferences for good before anything else (the DV writers).
  bool halfWidthStereoOnly = false;
};

// One recording; 0 when it ran to its end or was cancelled, -1 when it
// failed (after its message).
int recordFrames(const FrameWriter& writer);

// How often a picture is rendered before its capture, and the pause before
// each render: the first picture of a recording gets firstTries, every other
// one laterTries, and then one more render fills the capture buffer. With
// stopWhenTilesIdle a picture's tries end as soon as a render leaves no map
// tile requested, loading or waiting to be merged: on the benchmark's moving
// camera that gives the frames of the full counts byte for byte, some twenty
// times sooner, so it is the default.
struct TryPolicy {
  int firstTries = 250;
  int laterTries = 4;
  int pauseMilliseconds = 10;
  bool stopWhenTilesIdle = true;
  double (*clock)() = nullptr;  // seconds; null: the steady clock
  void (*sleep)(int milliseconds) = nullptr;  // null: the platform's sleep
};
extern TryPolicy recordingTries;

// Where the last recording's time went, in seconds, for the benchmark: the
// set-up (buffers, writer, progress window, capture mode), the evaluations,
// the pauses, the renders before the capture, the captures (render and
// read-back), merging and filtering, the writer's frames, the progress
// window, the end (close, back to the editor, messages), and all of it.
struct RecordingPhaseTimes {
  double setUp = 0, evaluate = 0, pauses = 0, tries = 0, capture = 0, merge = 0, write = 0, progress = 0,
         finish = 0, total = 0;
  std::int64_t pictures = 0, renders = 0;
};
extern RecordingPhaseTimes lastRecordingTimes;

// The pixel aspect the view gets while recording: the reciprocal of the
// project's pixel aspect ratio in single precision (1 for 0 and for any
// value beyond 0-5).
float outputPixelAspect(int pixelAspect);
