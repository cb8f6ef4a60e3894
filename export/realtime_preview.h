#pragma once
// The real-time preview: a modal dialog over the main window with a view of
// the video's shape, a time counter, a seek bar with in and out markers and
// eleven buttons, which plays the animation at its true speed. Playback runs
// in two threads: a clock thread turns the elapsed time into the frame due
// (clockFrame), a render thread evaluates and renders that frame whenever it
// changes, skipping the frames the clock passed meanwhile. The dialog's own
// thread waits for events, draws the progress and stops the threads (the
// render thread first, so it never reads a clock that has gone).
#include <atomic>
#include <cstdint>

#include "export/player_display.h"
#include "gui/raster.h"

struct GuiPanel;

// In and out point (the out point exclusive); -1 until the dialog first
// opens, kept from one opening to the next and clamped to the animation then.
extern int realtimeRangeStart, realtimeRangeEnd;
// The frame the clock says is due and the frame the render thread rendered
// last; both read and written under the UI lock.
extern int clockFrame, lastRenderedFrame;
// -1 while the dialog runs; 1 after Cancel.
extern int realtimeCloseResult;
// The stop handshake of the two threads; each flag has one writer.
extern std::atomic<int> clockStopRequested, clockStopped, renderStopRequested, renderStopped;
// The clock's start and its last reading (under the UI lock).
extern std::uint32_t clockStartTime, clockNow;
// The dialog: its box (left, top, bar width and height) and its view.
extern PlayerGeometry realtimeGeometry;
extern GuiPanel* realtimePanel;
extern ProgressBarStyle realtimeProgressStyle;

// The start keys: none, 'p' (play the whole animation) and Ctrl+P (play
// the range).
constexpr int REALTIME_START_NONE = 0, REALTIME_START_WHOLE = 0x70, REALTIME_START_RANGE = 0x10;

// Runs the dialog centred in the available area; returns
// realtimeCloseResult (1 after Cancel, -1 when it ended by quitting or could
// not be built). Playback never outlives it.
int runRealtimePreview(int startKey, int availableWidth, int availableHeight);
// Plays the range (1) or the whole animation (0) until a stop input, Cancel
// or quitting; both threads have stopped when it returns. Returns the last
// event's code.
int playRealtimePreview(int range);
// Shows frame n in the dialog's view (nothing while a frame is evaluated for
// output).
void renderRealtimeFrame(int frame);
// The progress bar and the time counter of previewFrame.
void drawRealtimeProgress();
// Ask a thread to stop and wait (1 ms at a time) until it has. The caller
// must not hold the UI lock.
void stopRealtimeRender();
void stopRealtimeClock();
// Both threads of a playback started by playRealtimePreview, render first;
// joins them. Nothing when none runs.
void stopRealtimeThreads();
// Starts the two threads of a playback (the range's or the whole
// animation's) after setting clockFrame to their start frame.
void startRealtimeThreads(int range);

// One pass of each thread, for the threads and their tests: the clock's
// reading turned into clockFrame (looping at the end), and the render of
// clockFrame when it differs from lastRenderedFrame. Each takes the UI lock.
struct RealtimeSpan {
  int start = 0, end = 0;
};
void realtimeClockPass(const RealtimeSpan& span);
void realtimeRenderPass();
