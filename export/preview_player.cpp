/*
 * Plays the animation in the player display from a worker thread while the calling thread goes on
 * serving GUI events. The starting thread clears the two flags and places the preview window; the
 * worker then shows a first frame and repeats a pass and a pause until the stop flag is set. Each
 * begin function and pass holds the UI lock throughout, and the pause lies outside it, so that GUI
 * callbacks get their turn between frames.
 */
#include "export/preview_player.h"

#include <cassert>
#include <thread>

#include "app/export_hooks.h"
#include "app/player_thread.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "export/playback_clock.h"
#include "export/preview_refresh.h"
#include "export/preview_state.h"
#include "gui/gui_event.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "platform/ui_lock.h"

namespace {

constexpr int ID_PLAY = 125, ID_PLAY_RANGE = 130;
constexpr int KEY_WHOLE = 0x70, KEY_RANGE = 0x10;
// The view's corner inside the bar: a display at 100, 20 has its view at 118, 69.
constexpr int VIEW_X = 18, VIEW_Y = 49;

PreviewRect playerView() {
  const PlayerDisplay& d = playerDisplay;
  return {d.x + VIEW_X, d.y + VIEW_Y, d.width, d.height};
}

// One frame into the display. The main thread placed the preview there
// before the thread started, so the placement inside finds it in place and
// neither moves a window nor draws a snapshot from this thread.
void show(int frame, int force) {
  assert(placedPreviewRect == playerView());
  showPlayerFrame(frame, force);
  drawPlayerProgress();
}

// The frame due and whether the playback wrapped to its start.
int dueFrame(PlayerPass& pass, int start, int end) {
  const std::uint32_t now = playbackClock().now();
  const int f = frameAfter(start, now - pass.t0, projectHeader.frameRate);
  if (f < end) return f;
  // The new start is the clock now, so time lost past the end is dropped. With end at or below
  // start every pass comes here and gets start again, which showIfNew skips.
  pass.t0 = playbackClock().now();
  return start;
}

void showIfNew(PlayerPass& pass, int f) {
  if (f == pass.last) return;
  show(f, 0);
  pass.last = f;
}

void runRange() {
  PlayerPass pass;
  beginRangePlayback(pass);
  while (playerStopRequested.load(std::memory_order_acquire) == 0) {
    rangePlaybackPass(pass);
    playbackClock().pause();
  }
  playerFinished.store(1, std::memory_order_release);
}

void runLoop() {
  PlayerPass pass;
  int total = 0;
  {
    // The lock keeps edits out while the project is counted; the total then holds for the whole
    // playback.
    UiLockGuard lock;
    total = countTotalFrames();
  }
  beginLoopPlayback(pass);
  while (playerStopRequested.load(std::memory_order_acquire) == 0) {
    loopPlaybackPass(pass, total);
    playbackClock().pause();
  }
  playerFinished.store(1, std::memory_order_release);
}

// The control is an index into the main panel and is checked before use; either play button stops
// either playback.
bool stopsPlayer(const GuiEvent& e) {
  if (e.code == EVENT_CHARACTER) return e.key == KEY_WHOLE || e.key == KEY_RANGE;
  if (e.code != EVENT_LEFT_RELEASE || !mainPanel || e.control < 0 || e.control >= mainPanel->count) return false;
  const GuiControl& c = mainPanel->controls[e.control];
  return c.kind == KIND_BUTTON && (c.id == ID_PLAY || c.id == ID_PLAY_RANGE);
}

std::thread playerThread;

}  // namespace

// The flags are cleared before the thread exists, or an old stop request would end it at once. A
// previous thread must have been joined: assigning over a joinable std::thread terminates the
// program.
void startPreviewPlayerThread(int range) {
  playerStopRequested = 0;
  playerFinished = 0;
  {
    // Windows move on this thread only.
    UiLockGuard lock;
    const PreviewRect v = playerView();
    placePreviewWindow(v.x, v.y, v.width, v.height, 1);
  }
  playerThread = std::thread(range == 1 ? runRange : runLoop);
}

void stopPreviewPlayerThread() {
  if (!playerThread.joinable()) return;
  assert(!uiLockHeldHere() && "the stopping thread holds the UI lock");
  stopPlayerThread();
  playerThread.join();
}

void beginRangePlayback(PlayerPass& pass) {
  UiLockGuard lock;
  const int start = playerRangeStart;
  show(start, 1);
  pass.last = start;
  // Taken after the first render, whose duration therefore skips no frames.
  pass.t0 = playbackClock().now();
}

void rangePlaybackPass(PlayerPass& pass) {
  UiLockGuard lock;
  // The range is read again at each pass, so moved in and out points count at once.
  showIfNew(pass, dueFrame(pass, playerRangeStart, playerRangeEnd));
}

void beginLoopPlayback(PlayerPass& pass) {
  UiLockGuard lock;
  show(0, 1);
  pass.last = 0;
  pass.t0 = playbackClock().now();
}

void loopPlaybackPass(PlayerPass& pass, int total) {
  UiLockGuard lock;
  showIfNew(pass, dueFrame(pass, 0, total));
}

int runPreviewPlayer(int range) {
  startPreviewPlayerThread(range);
  int last = EVENT_NONE;
  while (quitRequested != 1 && mainWindow && mainPanel) {
    GuiEvent e;
    waitGuiEvent(&e, mainWindow, mainPanel, WAIT_FOR_EVENT);
    last = e.code;
    if (stopsPlayer(e)) break;
  }
  stopPreviewPlayerThread();
  return last;
}
