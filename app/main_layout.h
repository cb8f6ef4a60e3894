#pragma once
// The geometry of the main window, worked out from its client size: the
// control half (the whole window unless the preview has a monitor of its
// own), the side panel, the bars, the 3-D preview and the timeline.

struct MainLayout {
  int controlX = 0, controlWidth = 0;          // the control half
  int previewHalfX = 0, previewHalfWidth = 0;  // the player half in dual-monitor mode
  int clientHeight = 0;
  int layoutWidth = 0;  // L: the client width, half of it in dual-monitor mode
  int bottomBarX = 0, bottomBarY = 0;
  int sidePanelX = 0, sidePanelWidth = 0;
  int topBarHeight = 0, topRowY = 0;
  int overviewMapY = 0;
  int editorWidth = 0, editorBottom = 0;
  int toolbarX = 0;
  int previewX = 0, previewY = 0, previewWidth = 0, previewHeight = 0;
  int timelineX = 0, timelineY = 0, timelineWidth = 0;
};

extern MainLayout mainLayout;

// Computes mainLayout for a client area of width x height from the view
// flags (dual-monitor mode, player half on the left) and the project's video
// size and pixel aspect; also tells the kit where its control area is.
void layoutMainWindow(int width, int height);

// The width of a pixel against its height for the project's pixel aspect
// (0 square, 1-5 the video standards); 1 for any other value.
double pixelAspectRatio();
