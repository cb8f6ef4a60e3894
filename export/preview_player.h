#pragma once
#include <cstdint>

// The dual-monitor player: plays the animation in the player display of the
// preview half in one thread that follows the real time, while the main
// thread keeps serving the main window (its controls' callbacks run under
// the UI lock, so an edit and a player frame never overlap).

// Plays the in/out range (1) or the whole animation (0) until a play button
// (125 or 130), 'p' or Ctrl+P stops it or the program quits; the thread has
// finished when it returns. Returns the last event's code.
int runPreviewPlayer(int range);
// The player thread alone: the preview placed at the display's view (on
// the calling thread) and the thread started; and its stop, which waits
// until it has finished (the caller must not hold the UI lock).
void startPreviewPlayerThread(int range);
void stopPreviewPlayerThread();

// The player threads' passes, for the threads and their tests. A pass
// takes the clock's frame and shows it when it differs from the frame shown
// last (wrapping to the start at the end): a range whose end is not above
// its start, or an empty animation, shows its one frame once and idles.
struct PlayerPass {
  int last = 0;           // the frame shown last
  std::uint32_t t0 = 0;  // the clock at the playback's (last) start
};
// The range thread's first frame and its pass.
void beginRangePlayback(PlayerPass& pass);
void rangePlaybackPass(PlayerPass& pass);
// The whole animation's, over total frames taken once at the start.
void beginLoopPlayback(PlayerPass& pass);
void loopPlaybackPass(PlayerPass& pass, int total);
