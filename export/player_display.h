#pragma once
// The player display of dual-monitor mode: a bar under the preview in the
// player half with its own view, buttons, progress bar and time counter; and
// the time counter of the main timeline. The shell reaches these through
// its export table (startPlayerDisplay, showPlayerFrame, drawPlayerProgress,
// drawFrameCounter in app/export_hooks.h).

// Where the display lies: its left and top edges, its view and the whole bar.
struct PlayerGeometry {
  int left = 0, top = 0, viewWidth = 0, viewHeight = 0, barWidth = 0, barHeight = 0;
};
// The display for a video of videoWidth x videoHeight pixels of the pixel
// aspect (width against height), centred in a player area of areaWidth
// pixels from areaX and availableHeight rows. The view is at least 492
// pixels wide, so that the bar's bottom row fits, and 1 pixel high, whatever
// the sizes.
PlayerGeometry playerGeometry(int videoWidth, int videoHeight, double aspect, int areaX, int areaWidth,
                              int availableHeight);

// Builds and shows the display for the available height and shows its
// frame; nothing while it is shown already. Always 0.
int startPlayerBar(int availableHeight);
// Evaluates and renders one frame into the display (frames before the first
// or at or past the end show frame 0); a second render when the requested
// frame is 0 or below, or with force 1. Nothing unless the display is shown
// and no frame is being evaluated for output. The camera values, the view's
// selection and the editor's mode are as they were afterwards.
void showPlayerBarFrame(int frame, int force);
// The display's progress bar and time counter.
void drawPlayerBarProgress();
// The time counter of the main timeline (label 1400).
void drawTimelineFrameCounter();

// Pieces the real-time preview dialog shares with the display.
struct GuiPanel;
struct ProgressBarStyle;
// The progress bar's look from the skin.
void fillPlayerProgressStyle(ProgressBarStyle& style);
// The frame of the display and its view and bar boxes at the geometry.
void drawPlayerBoxes(const PlayerGeometry& g);
// The counter's box (75 x 20) at x, y and the timecode of the frame in the
// panel's label.
void drawTimecodeCounter(GuiPanel* panel, int x, int y, int labelId, int frame);
// An in or out marker (6 x 8) with its top-left corner at x, y.
void drawRangeMarker(int x, int y);
// The ten buttons of the bar in their order (first frame, 10 back, one back,
// play, one forward, 10 forward, last frame, in point, play the range, out
// point): offset of each from the view's centre, group style and the first
// of the three skin rows of its face.
constexpr int PLAYER_BUTTON_COUNT = 10;
struct PlayerButtonFace {
  int offset, style, faceRow;
};
PlayerButtonFace playerButtonFace(int index);
