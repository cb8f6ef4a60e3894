#pragma once
// The main loop of the program: one pass waits for one event of the main
// window, keeps the camera moving (the settling after a load, the simple
// map's bounds, the timed flight), follows a change of the window's size,
// handles the event and ends with the camera values read back and the
// preview refreshed.

// Simple map mode keeps the camera within the project's map and below this range.
constexpr double SIMPLE_MAP_MAX_RANGE = 355716.0;
constexpr unsigned CAMERA_FLIGHT_MS = 1000;
// The countdown of the autosave: it runs from 300 below 0 and the tick that
// finds it there writes the backup, so one is written every 302nd tick.
constexpr int AUTOSAVE_COUNTDOWN = 300;

// What the loop keeps from pass to pass.
struct MainLoopState {
  int autosaveCountdown = AUTOSAVE_COUNTDOWN;
  int tooltipShown = 0;         // a tooltip stands in the bottom bar
  int lastPlayerMouseX = -1, lastPlayerMouseY = -1;
  int hoverCleared = 0;         // the hover was cleared when the mouse left the preview
};
extern MainLoopState loopState;

// One pass of the loop.
void mainLoopPass();
// Passes until one ends with quitRequested set.
void runMainLoop();

// The steps of a pass, callable on their own for the tests.
void continueFlyIn();
void keepCameraInMapBounds();
void advanceCameraFlight();
// The window's buffers and layout for its new client size; true when the
// size had changed (or a relayout was asked for).
bool followWindowSize();
// The end of a pass: the viewpoint read back into the editor's viewpoint and
// the zoom knob, or on the camera page into the camera values (the
// longitude kept continuous across the date line).
void readBackCamera();
// Whether a main-window position lies on the preview.
bool inPreview(int x, int y);
// Whether the current route's point or a picked object is being dragged
// (the left drag moves it rather than the camera).
bool leftDragMovesItem();
