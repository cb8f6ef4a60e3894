#pragma once
// The 3-D preview's child window: where it is placed, its hiding while
// dialogs are open, and the two ways back to the editor's picture (after the
// player and after rendering for output).
#include <cstdint>

// Where the preview was placed last; PREVIEW_NOT_PLACED in all four forces
// the next placement.
constexpr int PREVIEW_NOT_PLACED = 0x10000;
struct PreviewRect {
  int x = PREVIEW_NOT_PLACED, y = PREVIEW_NOT_PLACED, width = PREVIEW_NOT_PLACED, height = PREVIEW_NOT_PLACED;
  bool operator==(const PreviewRect& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};
extern PreviewRect placedPreviewRect;
// The width and height of the last placement, kept for the player display.
extern int placedPreviewWidth, placedPreviewHeight;
// The size of the 3-D view in pixels.
extern int viewportWidth, viewportHeight;
// Set around a full redraw: the placement then draws no snapshot.
extern int relayoutInProgress;
// The player flag of the last placement: 1 while the preview is the player
// display.
extern int previewPlayerMode;
// Open dialogs; the preview is hidden while this is above 0.
extern int dialogNesting;

// Moves and sizes the preview window and the view, keeping the view's
// selection; 1 when a snapshot of the old place was drawn. While a project
// loads (previewPlacementHold) nothing happens.
int placePreviewWindow(int x, int y, int width, int height, int playerFlag);
// placePreviewWindow at mainLayout's preview rectangle.
int placePreviewAtLayout(int playerFlag);
void forgetPreviewPlacement();

// A dialog opens (hide) or closes (show); the preview shows again when the
// last one has closed. The count never goes below 0.
void hidePreviewWindow();
void showPreviewWindow();

// The preview window's procedure: the window system gives it nothing to do.
std::intptr_t previewWindowProc(int message);

// Back to the editor after rendering for output: the preview at its place,
// the route lines from their start, the temporary extra object gone and
// every route shown plain.
void resetPreviewState();
// Back to the editor after the player or the object selection.
void returnToEditor();
// Ends the player display of dual-monitor mode.
void closePlayerBar();

// The temporary scene object shown while rendering for output, with its
// pixels; resetPreviewState takes both away.
namespace MRV {
class Object;
}
extern MRV::Object* outputExtraObject;
extern std::uint8_t* outputExtraPixels;
