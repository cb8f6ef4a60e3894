#pragma once
// What the shell calls of the preview refresh, the players and the
// recorders, which are built in a folder above this one. The program's
// wiring fills the table at start; a null entry is a step left out.

struct ExportHooks {
  // Renders the preview at currentFrame unless previewUpToDate is set, then
  // sets it.
  void (*refreshPreview)() = nullptr;
  // Frames of the whole animation.
  int (*totalFrameCount)() = nullptr;
  // The timeline's frame and time counter (label 1400).
  void (*drawFrameCounter)() = nullptr;
  // The dual-monitor player display: built in the player half for the
  // height available there, one frame shown in it, its progress bar drawn.
  int (*startPlayerDisplay)(int availableHeight) = nullptr;
  void (*showPlayerFrame)(int frame, int flag) = nullptr;
  void (*drawPlayerProgress)() = nullptr;
  // The players: the dual-monitor player over the marked range (1) or the
  // whole animation (0), and the modal real-time preview, opened with a
  // start key (0, 'p' to play the whole animation at once, Ctrl+P the
  // range) in the available area. They return the last event's code and
  // the dialog's result (1 after Cancel, else -1).
  int (*runPreviewPlayer)(int rangeFlag) = nullptr;
  int (*runRealtimePreview)(int startKey, int availableWidth, int availableHeight) = nullptr;
  // The recorders, each writing the whole animation to the file dialog's
  // path and showing its own messages: 0, or -1 when the recording failed.
  int (*recordDvStream)() = nullptr;
  int (*recordDvAvi)() = nullptr;
  int (*recordAviFile)() = nullptr;
  int (*recordLibAvi)() = nullptr;
  int (*recordQuickTime)() = nullptr;
  int (*recordWmv)() = nullptr;
  int (*recordImageSequence)() = nullptr;
  // The file type of an output format forced onto the file dialog's path:
  // 0, or -1 (the path unchanged) when the longer path does not fit.
  int (*forceDvExtension)() = nullptr;
  int (*forceAviExtension)() = nullptr;
  int (*forceMovExtension)() = nullptr;
  int (*forceWmvExtension)() = nullptr;
};

extern ExportHooks exportHooks;

// The place of the dual-monitor player display, set when it starts: its
// left and top, the size of its view and the size of the whole bar.
struct PlayerDisplay {
  int x = 0, y = 0, width = 0, height = 0;
  int barWidth = 0, barHeight = 0;
};
extern PlayerDisplay playerDisplay;

void refreshPreview();
// 0 while the table has no entry.
int totalFrameCount();
void drawFrameCounter();
void showPlayerFrame(int frame, int flag);
void drawPlayerProgress();
