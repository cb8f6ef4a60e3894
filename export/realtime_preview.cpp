// The real-time preview dialog: its controls, its idle event loop with the
// frame moves, the seek bar and the in and out points, and the loop that
// runs while a playback plays.
#include <algorithm>
#include <cstring>

#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/field_state.h"
#include "engine/route_timing.h"
#include "export/preview_refresh.h"
#include "export/preview_state.h"
#include "export/realtime_moves.h"
#include "export/realtime_preview.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_error_box.h"
#include "gui/gui_event.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/modal_layer.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/ui_lock.h"
#include "platform/window_system.h"

// Puts a modal dialog over the main window and runs it in two nested event loops. The idle loop
// turns each input into a frame to show or a new range. A play input enters the second loop from
// inside the idle loop's handler, and that one reacts to stop inputs and timer ticks until the
// playback ends. The loops share realtimeCloseResult: Cancel in either sets it, and the idle loop
// ends on it. Frame moves start from previewFrame, and every shown frame goes through showFrame.
int realtimeRangeStart = -1, realtimeRangeEnd = -1;
int realtimeCloseResult = -1;
PlayerGeometry realtimeGeometry;
GuiPanel* realtimePanel = nullptr;
ProgressBarStyle realtimeProgressStyle;

namespace {

// addControls needs 13 of these places: two labels, Cancel and the ten buttons 120 to 129.
constexpr int PANEL_CAPACITY = 25;
constexpr int TEXT_CANT_INIT_BUTTONS = 3, TEXT_FREE_MEMORY = 4, TEXT_EMPTY = 39, TEXT_CANCEL = 56,
              TEXT_REALTIME_PREVIEW = 560;
constexpr int ID_CANCEL = 101, ID_TITLE = 102, ID_COUNTER = 103;
// The buttons 120-129 in the order of the player display's faces.
constexpr int ID_FIRST = 120, ID_BACK_10 = 121, ID_BACK_1 = 122, ID_PLAY = 123, ID_FORWARD_1 = 124,
              ID_FORWARD_10 = 125, ID_LAST = 126, ID_IN = 127, ID_PLAY_RANGE = 128, ID_OUT = 129;
// The same codes as REALTIME_START_WHOLE and REALTIME_START_RANGE, so a start key can be handled
// as a typed character.
constexpr int KEY_WHOLE = 0x70, KEY_RANGE = 0x10;
constexpr int VIEW_X = 18, VIEW_Y = 49;
constexpr int BUTTON_SIZE_W = 28, BUTTON_SIZE_H = 24;

bool minimised() { return guiWindowMinimised(); }

void repaintNow() {
  if (mainWindow && !minimised()) updateWindowNow(mainWindow);
}

// Gives -1 for anything but a left release on a button, labels included, so callers may pass any
// event. The index is checked against the list before it is used.
int buttonIdAt(const GuiEvent& e) {
  if (e.code != EVENT_LEFT_RELEASE || !realtimePanel || e.control < 0 || e.control >= realtimePanel->count)
    return -1;
  const GuiControl& c = realtimePanel->controls[e.control];
  return c.kind == KIND_BUTTON ? c.id : -1;
}

void addControls(const PlayerGeometry& g) {
  GuiPanel* p = realtimePanel;
  // For a 600 pixel wide view in a 637 x 534 box at (193, 93), centre is 193 + 300 = 493 and rowY
  // is 93 + 534 - 40 = 587.
  const int centre = g.left + g.viewWidth / 2, rowY = g.top + g.barHeight - 40;
  addLabel(p, g.left + 20, g.top + 8, 262, 26, FLAG_ALIGN_CENTRE, ID_TITLE);
  addLabel(p, g.left + 17, g.top + g.barHeight - 35, 75, 20, FLAG_ALIGN_RIGHT, ID_COUNTER);
  addButton(p, g.left + g.barWidth - 115, rowY, DIALOG_BUTTON_WIDTH, DIALOG_BUTTON_HEIGHT, ID_CANCEL, nullptr,
            nullptr, nullptr, nullptr);
  setButtonLabel(ID_CANCEL, p, uiText(TEXT_CANCEL));
  for (int i = 0; i < PLAYER_BUTTON_COUNT; ++i) {
    const PlayerButtonFace face = playerButtonFace(i);
    addButton(p, centre + face.offset, rowY, BUTTON_SIZE_W, BUTTON_SIZE_H, ID_FIRST + i, nullptr, nullptr, nullptr,
              nullptr);
    buildButtonImages(ID_FIRST + i, p, skinPiece(face.faceRow), skinPiece(face.faceRow + 1),
                      skinPiece(face.faceRow + 2), face.style);
  }
  for (int i = 0; i < p->count; ++i) p->controls[i].visible = 1;
}

void paintDialog(const PlayerGeometry& g) {
  if (!mainWindow) return;
  drawPlayerBoxes(g);
  drawControlText(realtimePanel, ID_TITLE, uiText(TEXT_REALTIME_PREVIEW), &titleFont);
  drawTimecodeCounter(realtimePanel, g.left + 17, g.top + g.barHeight - 36, ID_COUNTER, 0);
  for (int i = 0; i < realtimePanel->count; ++i) {
    const GuiControl& c = realtimePanel->controls[i];
    if (c.kind == KIND_BUTTON && c.images[0]) drawControlImage(realtimePanel, c.id);
  }
  for (int i = 0; i < realtimePanel->count; ++i) paintControl(mainWindow, realtimePanel->controls, i);
}

// Every image built for the dialog's controls, then the list.
void freeDialogControls() {
  if (!realtimePanel) return;
  // The images go while the panel still exists, because freeControlImages finds them through it.
  for (int i = 0; i < realtimePanel->count; ++i)
    if (realtimePanel->controls[i].kind == KIND_BUTTON) freeControlImages(realtimePanel->controls[i].id, realtimePanel);
  destroyPanel(realtimePanel);
  // buttonIdAt and nextEvent test this pointer, so it must not keep the destroyed panel's address.
  realtimePanel = nullptr;
}

void drawRangeMarkers() {
  if (!mainWindow) return;
  const PlayerGeometry& g = realtimeGeometry;
  // An empty animation counts as 2 frames here, which leaves the markers a range of 0 to 1 to
  // stand on.
  const int t = dialogTotal(countTotalFrames());
  const int y = g.top + g.viewHeight + 65;
  drawCappedBar(g.left + 12, y, g.viewWidth + 8);
  drawRangeMarker(g.left + 12 + markerOffset(g.viewWidth, realtimeRangeStart, t), y + 1);
  // Starts 6 pixels further right than the in marker, so the two do not coincide at equal offsets.
  drawRangeMarker(g.left + 18 + markerOffset(g.viewWidth, realtimeRangeEnd, t), y + 1);
}

// The render comes first because it moves previewFrame to n, and the progress is drawn from
// previewFrame.
void showFrame(int n) {
  renderRealtimeFrame(n);
  drawRealtimeProgress();
}

// The result stays inside the animation: with 30 frames, ten forward from 19 gives 29, and one
// more step stays at 29.
void move(FrameMove m) { showFrame(movedFrame(m, previewFrame, countTotalFrames())); }

void setRange(FrameRange r) {
  realtimeRangeStart = r.start;
  realtimeRangeEnd = r.end;
  drawRangeMarkers();
}
FrameRange range() { return {realtimeRangeStart, realtimeRangeEnd}; }

void setInPoint() { setRange(withInPoint(range(), previewFrame, dialogTotal(countTotalFrames()))); }
// An out point set before the in point moves the whole range: with 20 to 30 and frame 10 shown, it
// becomes 11 to 12.
void setOutPoint() { setRange(withOutPoint(range(), previewFrame, dialogTotal(countTotalFrames()))); }

// With the view's left edge at 193, a width of 600 and 30 frames, x 507 is 300 pixels into the bar
// and gives frame 15. An x beyond the bar is accepted too: 900 gives the last frame, 29.
void seekAt(int x) {
  const PlayerGeometry& g = realtimeGeometry;
  showFrame(seekFrame(x, g.left, g.viewWidth, countTotalFrames()));
}

bool onBar(const GuiEvent& e) {
  const PlayerGeometry& g = realtimeGeometry;
  return onSeekBar(e.mouseX, e.mouseY, g.left, g.top, g.viewWidth, g.viewHeight);
}

// The seek drag of the idle loop.
struct Drag {
  // Set by a press on the bar and cleared by the next release, wherever that happens.
  bool active = false;
  // Where the last seek of the drag was made; a move or release at the same place seeks no
  // further.
  int x = 0, y = 0;
};

void onButton(int id) {
  switch (id) {
    case ID_CANCEL: realtimeCloseResult = 1; break;
    case ID_FIRST: move(MOVE_FIRST); break;
    case ID_BACK_10: move(MOVE_BACK_10); break;
    case ID_BACK_1: move(MOVE_BACK_1); break;
    // Returns when the playback has stopped, so the idle loop handles no event in the meantime.
    case ID_PLAY: playRealtimePreview(0); break;
    case ID_FORWARD_1: move(MOVE_FORWARD_1); break;
    case ID_FORWARD_10: move(MOVE_FORWARD_10); break;
    case ID_LAST: move(MOVE_LAST); break;
    case ID_IN: setInPoint(); break;
    case ID_PLAY_RANGE: playRealtimePreview(1); break;
    case ID_OUT: setOutPoint(); break;
    default: break;
  }
}

void onCharacter(int key) {
  switch (key) {
    case KEY_WHOLE: playRealtimePreview(0); break;
    case KEY_RANGE: playRealtimePreview(1); break;
    case '+': move(MOVE_FORWARD_10); break;
    case '-': move(MOVE_BACK_10); break;
    case 'i': setInPoint(); break;
    case 'o': setOutPoint(); break;
    default: break;
  }
}

void onIdleEvent(const GuiEvent& e, Drag& drag) {
  switch (e.code) {
    case EVENT_CHARACTER: onCharacter(e.key); break;
    case EVENT_KEY_DOWN:
      // The arrow keys produce no character, so they are taken from the key-down event.
      if (e.key == VK_RIGHT) move(MOVE_FORWARD_1);
      else if (e.key == VK_LEFT) move(MOVE_BACK_1);
      break;
    case EVENT_LEFT_PRESS:
      if (onBar(e)) {
        drag = {true, e.mouseX, e.mouseY};
        seekAt(e.mouseX);
      }
      break;
    case EVENT_MOUSE_MOVE:
      // A move event without a change of position would evaluate and render the same frame again.
      if (drag.active && (e.mouseX != drag.x || e.mouseY != drag.y)) {
        drag.x = e.mouseX;
        drag.y = e.mouseY;
        // There is no test for the bar here: a drag that began on it keeps following the mouse
        // outside it.
        seekAt(e.mouseX);
      }
      break;
    case EVENT_LEFT_RELEASE:
      // A release that ends a drag is not passed to onButton, so letting go over a button does not
      // press it.
      if (drag.active) {
        const bool moved = e.mouseX != drag.x || e.mouseY != drag.y;
        drag.active = false;
        if (moved && onBar(e)) seekAt(e.mouseX);
      } else {
        onButton(buttonIdAt(e));
      }
      break;
    default: break;
  }
}

// Without a window or a panel it does not wait but hands back a default event at once.
GuiEvent nextEvent() {
  GuiEvent e;
  if (mainWindow && realtimePanel) waitGuiEvent(&e, mainWindow, realtimePanel, WAIT_FOR_EVENT);
  return e;
}

}  // namespace

// A playback runs inside a handler of the loop below and has joined its threads before that
// handler returns, so none is left when the controls are freed.
int runRealtimePreview(int startKey, int availableWidth, int availableHeight) {
  pushModalLayer();
  fillPlayerProgressStyle(realtimeProgressStyle);
  clockStopRequested = 0;
  clockStopped = 0;
  renderStopRequested = 0;
  renderStopped = 0;
  {
    UiLockGuard lock;
    clockFrame = 0;
    // No frame has the number -1, so the first render pass sees frame 0 as new.
    lastRenderedFrame = -1;
  }
  // An earlier Cancel left 1 here, which would end the idle loop before its first event.
  realtimeCloseResult = -1;

  const PlayerGeometry g = playerGeometry(projectHeader.videoWidth, projectHeader.videoHeight, pixelAspectRatio(),
                                          mainLayout.controlX, availableWidth, availableHeight);
  realtimeGeometry = g;
  realtimePanel = dialogPanelFactory(PANEL_CAPACITY);
  if (!realtimePanel) {
    showErrorBoxTexts(TEXT_CANT_INIT_BUTTONS, TEXT_FREE_MEMORY, TEXT_EMPTY, TEXT_EMPTY);
    // Nothing of the editor was put aside yet: only the layer goes.
    popModalLayer();
    repaintNow();
    return realtimeCloseResult;
  }
  addControls(g);
  paintDialog(g);
  placePreviewWindow(g.left + VIEW_X, g.top + VIEW_Y, g.viewWidth, g.viewHeight, 0);
  repaintNow();

  // These two get their old values back after the loop; animRendering and realtimePlayback are
  // simply set to 0.
  const std::int16_t savedMode = projectHeader.editorMode;
  const int savedDialog = dialogOnWindow;
  projectHeader.editorMode = EDITOR_MODE_CAMERA;
  animRendering = 1;
  realtimePlayback = 1;
  dialogOnWindow = 0;

  // The range is kept between openings while the animation may have changed length: -1 to 50 over
  // 30 frames becomes 0 to 30.
  setRange(fittedRange(range(), dialogTotal(countTotalFrames())));
  previewFrame = 0;
  showFrame(0);

  Drag drag;
  bool first = true;
  while (quitRequested != 1 && realtimeCloseResult == -1) {
    GuiEvent e;
    // The start key takes the place of the first event and so runs through onCharacter like a
    // typed one. Any other value waits for real input.
    if (first && (startKey == KEY_WHOLE || startKey == KEY_RANGE)) {
      e.code = EVENT_CHARACTER;
      e.key = startKey;
    } else {
      e = nextEvent();
    }
    first = false;
    onIdleEvent(e, drag);
    repaintNow();
  }

  freeDialogControls();
  projectHeader.editorMode = savedMode;
  dialogOnWindow = savedDialog;
  realtimePlayback = 0;
  animRendering = 0;
  if (mainWindow) invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
  popModalLayer();
  repaintNow();
  return realtimeCloseResult;
}

// Events other than the stop inputs and timer ticks are read and dropped, so a '+' typed during
// the playback does not move the frame afterwards.
int playRealtimePreview(int range) {
  startRealtimeThreads(range);
  int last = EVENT_NONE;
  bool stopped = false;
  while (quitRequested != 1 && !stopped) {
    const GuiEvent e = nextEvent();
    last = e.code;
    switch (e.code) {
      case EVENT_LEFT_RELEASE: {
        const int id = buttonIdAt(e);
        // Besides stopping the playback, this makes the idle loop end as soon as this method
        // returns.
        if (id == ID_CANCEL) realtimeCloseResult = 1;
        // Either play button stops whichever playback runs, as either play key does below.
        stopped = id == ID_CANCEL || id == ID_PLAY || id == ID_PLAY_RANGE;
        break;
      }
      case EVENT_CHARACTER: stopped = e.key == KEY_WHOLE || e.key == KEY_RANGE; break;
      case EVENT_TIMER:
        drawRealtimeProgress();
        repaintNow();
        break;
      default: break;
    }
    // Without a window or list nothing can stop the playback but quitting.
    if (!mainWindow || !realtimePanel) break;
  }
  // Every way out of the loop leads here, quitting included. The threads take the UI lock in their
  // passes, so this thread must not hold it while it waits for them.
  stopRealtimeThreads();
  return last;
}
