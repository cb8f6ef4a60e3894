#pragma once
// What the shell calls of the side-panel pages, the window layout, the
// timeline area and the captions, which are built in a folder above this
// one. The program's wiring fills the table at start; a null entry is a step
// left out (the callers below skip it).
#include <cstddef>

#include "app/knob_callbacks.h"
#include "gui/gui_control.h"

struct PanelsHooks {
  // Shows, fills and captions the side panel's page for the editor mode.
  void (*refreshSidePanel)() = nullptr;
  // Enables the toolbar controls by the editor and camera modes.
  void (*refreshToolbarStates)() = nullptr;
  // Places the main window's controls from mainLayout; draws nothing.
  void (*placeMainWindowControls)() = nullptr;
  // Lays out and draws the timeline area.
  void (*drawTimelineArea)() = nullptr;
  // Redraws the whole main window, or its control half, into its buffers.
  void (*redrawMainWindow)() = nullptr;
  void (*redrawEditorArea)() = nullptr;
  void (*drawOverviewMap)() = nullptr;
  // Paints one rendered frame over the preview area (the picture a dialog
  // darkens).
  void (*drawPreviewSnapshot)() = nullptr;
  void (*scrollThumbnailStripToCurrent)() = nullptr;
  // The camera page's knobs and labels from the viewpoint and camera point.
  void (*showCameraValues)() = nullptr;
  // The text-bearing images of the main window's controls, in the current
  // language, and their release.
  void (*buildControlCaptions)() = nullptr;
  void (*freeControlCaptions)() = nullptr;
  // Callbacks of the strip scroll bar 218, the timeline bar 400 and the
  // overview map 880.
  PlainCallback onThumbnailStripScrolled = nullptr;
  AreaCallback onTimelineBarDragged = nullptr;
  AreaCallback onTimelineBarReleased = nullptr;
  AreaCallback onOverviewMapReleased = nullptr;
  // A position in degrees as the value labels show it, in the coordinate
  // format of the preferences (capacity units with the terminator).
  void (*formatLongitude)(char16_t* text, std::size_t capacity, double degrees) = nullptr;
  void (*formatLatitude)(char16_t* text, std::size_t capacity, double degrees) = nullptr;
  // The 132 knobs' value callbacks, each knob its own; a knob takes its
  // entry when it is made.
  KnobCallbacks knobs;
};

extern PanelsHooks panelsHooks;

// The calls through the table; each does nothing while its entry is null.
void refreshSidePanel();
void refreshToolbarStates();
void placeMainWindowControls();
void drawTimelineArea();
void redrawMainWindow();
void redrawEditorArea();
void drawOverviewMap();
void drawPreviewSnapshot();
void scrollThumbnailStripToCurrent();
void showCameraValues();
void buildControlCaptions();
void freeControlCaptions();
