/*
 * Keeps the preview child window, the 3-D view inside it and the recorded rectangle in step.
 * Placements go through placePreviewWindow, which compares the wanted rectangle with
 * placedPreviewRect and moves the window only when they differ. While playerBarActive is 1, such a
 * move may first draw a snapshot of the old place and then stops or starts the view's clock.
 * Hiding and showing share the counter dialogNesting, so their calls have to be balanced. The two
 * ways back to the editor place the preview before they refresh its picture.
 */
#include "app/preview_window.h"

#include "app/camera_viewpoint.h"
#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/route_lines.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/camera_track.h"
#include "engine/document.h"
#include "engine/document_ops.h"
#include "engine/point_editing.h"
#include "gui/blit.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/dialog_adapters.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"
#include "scene/itinerary.h"
#include "view/scene_manager.h"

PreviewRect placedPreviewRect;
int placedPreviewWidth = PREVIEW_NOT_PLACED, placedPreviewHeight = PREVIEW_NOT_PLACED;
int viewportWidth = 0, viewportHeight = 0;
int relayoutInProgress = 0;
int previewPlayerMode = 0;
int dialogNesting = 0;
MRV::Object* outputExtraObject = nullptr;
std::uint8_t* outputExtraPixels = nullptr;

namespace {

constexpr int HIGHLIGHT_NONE = 0, HIGHLIGHT_SELECTED = 1, HIGHLIGHT_HOVERED = 2;
constexpr int TEXT_NEEDS_TWO_WAYPOINTS = 370;
constexpr int MESSAGE_INFORMATION_OK = 0x9;
constexpr int MODE_TAB_ROUTE = 410;
// The player display's controls.
constexpr int PLAYER_FIRST_CONTROL = 122, PLAYER_LAST_CONTROL = 131;
// The show flags of toggles 200-203, put aside while the routes rewind.
constexpr int SHOW_FLAG_COUNT = 4;

bool inCameraMode() { return projectHeader.editorMode == EDITOR_MODE_CAMERA; }

MRV::ViewInput* viewInput() { return sceneManager ? sceneManager->viewInput : nullptr; }

void moveWindowTo(int x, int y, int width, int height) {
  WindowSystem* system = windowSystem();
  if (!system || previewWindow == NO_WINDOW) return;
  system->moveWindow(previewWindow, x, y);
  // The window layer sizes windows by their outer size; the child window's
  // frame is the one the layer reports (none on X).
  system->resizeWindow(previewWindow, width + frameWidth, height + frameHeight);
}

// The picture of the old place, drawn into the main window before the
// preview moves away from it (the player display changing size).
int drawSnapshotOfOldPlace() {
  const PreviewRect old = placedPreviewRect;
  const bool placed = !(old == PreviewRect{});
  // A forgotten or never placed rectangle has no old picture to draw. Exactly 1 in playerBarActive
  // is needed, so a snapshot is possible only before closePlayerBar clears it.
  if (relayoutInProgress != 0 || playerBarActive != 1 || !placed || old.width != placedPreviewWidth ||
      old.height != placedPreviewHeight || !sceneManager || !mainWindow || old.width <= 0 || old.height <= 0)
    return 0;
  // Three bytes per pixel without row padding: 1920 by 1080 takes 6220800 bytes. The cast on the
  // first factor makes the whole product wide, so it can't overflow int.
  auto* buffer = static_cast<std::uint8_t*>(alignedAlloc(std::ptrdiff_t(old.width) * old.height * 3));
  if (!buffer) return 0;
  if (inCameraMode()) clearRouteHighlight();
  sceneManager->renderFrame(buffer, old.width, old.height, 0, 0, false);
  drawImage(nullptr, buffer, mainWindow, old.x, old.y, old.width, old.height, BLIT_BGR);
  alignedFree(buffer);
  updateWindowNow(mainWindow);
  return 1;
}

// Entering the player display stops the clock and leaves it stopped; leaving it starts the clock
// again. Once playerBarActive is cleared this does nothing, so the placement that leaves the
// player has to come before closePlayerBar if the clock is to restart here.
void setClockAndHighlight(int playerFlag) {
  if (playerBarActive != 1 || !sceneManager) return;
  if (playerFlag == 1) {
    sceneManager->stopClock();
    clearRouteHighlight();
    return;
  }
  sceneManager->startClock();
  if (inCameraMode()) clearRouteHighlight();
  else highlightRoute(projectHeader.currentRoute);
}

// The view's selection after the move: the remembered objects get their
// looks back, and an object selected meanwhile loses its own.
void restoreSelection(MRV::ViewInput& input, MRV::Object* selected, MRV::Object* hovered) {
  if (input.selectedObject && input.selectedObject != selected) {
    input.selectedObject->setHighlightState(HIGHLIGHT_NONE);
    if (input.hoveredObject == input.selectedObject) input.hoveredObject = nullptr;
  }
  input.selectedObject = selected;
  if (selected) selected->setHighlightState(HIGHLIGHT_SELECTED);
  if (input.hoveredObject && input.hoveredObject != hovered) input.hoveredObject->setHighlightState(HIGHLIGHT_NONE);
  input.hoveredObject = hovered;
  // The hover look is set last, so an object that is both selected and hovered ends up with the
  // hovered look.
  if (hovered) hovered->setHighlightState(HIGHLIGHT_HOVERED);
}

}  // namespace

int placePreviewWindow(int x, int y, int width, int height, int playerFlag) {
  if (previewPlacementHold) return 0;
  MRV::ViewInput* input = viewInput();
  // Both pointers are read before clearViewSelection can drop them; restoreSelection puts them
  // back at the end, even when the rectangle hasn't changed.
  MRV::Object* selected = input ? input->selectedObject : nullptr;
  MRV::Object* hovered = input ? input->hoveredObject : nullptr;
  // previewPlayerMode still holds the previous placement's flag here, so this test has to stay
  // above the assignment.
  if (input && playerBarActive == 1 && previewPlayerMode == 1) clearViewSelection();
  previewPlayerMode = playerFlag;

  int snapshot = 0;
  const PreviewRect wanted{x, y, width, height};
  if (!(wanted == placedPreviewRect)) {
    // The snapshot reads the old placedPreviewRect and has to be drawn before that is overwritten
    // and the window moves.
    snapshot = drawSnapshotOfOldPlace();
    setClockAndHighlight(playerFlag);
    placedPreviewRect = wanted;
    placedPreviewWidth = width;
    placedPreviewHeight = height;
    moveWindowTo(x, y, width, height);
    if (input) input->resize(width, height);
    viewportWidth = width;
    viewportHeight = height;
    // The preview child draws this part of the main window itself.
    validateWindowRect(x, y, width, height);
  }
  if (input) restoreSelection(*input, selected, hovered);
  return snapshot;
}

int placePreviewAtLayout(int playerFlag) {
  return placePreviewWindow(mainLayout.previewX, mainLayout.previewY, mainLayout.previewWidth,
                            mainLayout.previewHeight, playerFlag);
}

// Only the rectangle is reset, not placedPreviewWidth and placedPreviewHeight. The next placement
// then does its full work even at the same place, but draws no snapshot.
void forgetPreviewPlacement() { placedPreviewRect = PreviewRect{}; }

void hidePreviewWindow() {
  ++dialogNesting;
  if (WindowSystem* system = windowSystem(); system && previewWindow != NO_WINDOW)
    system->showWindow(previewWindow, SHOW_HIDDEN);
}

void showPreviewWindow() {
  // The count before the decrease decides. With two dialogs open, the first call sees 2 and keeps
  // the window hidden, the second sees 1 and shows it; an extra call sees 0 and shows it too.
  const int before = dialogNesting;
  if (dialogNesting > 0) --dialogNesting;
  WindowSystem* system = windowSystem();
  if (!system || previewWindow == NO_WINDOW) return;
  system->showWindow(previewWindow, before <= 1 ? SHOW_NORMAL : SHOW_HIDDEN);
}

std::intptr_t previewWindowProc(int) { return 0; }

void resetPreviewState() {
  std::int16_t* shown[SHOW_FLAG_COUNT] = {&projectHeader.showRouteCourse, &projectHeader.showObjects,
                                          &projectHeader.showHeadObject, &projectHeader.showTexts};
  std::int16_t kept[SHOW_FLAG_COUNT];
  for (int i = 0; i < SHOW_FLAG_COUNT; ++i) {
    kept[i] = *shown[i];
    *shown[i] = 0;
  }
  placePreviewAtLayout(0);
  rewindAllRouteLines();
  invalidatePreview();
  refreshPreview();
  if (outputExtraObject) {
    deleteSceneObject(outputExtraObject);
    outputExtraObject = nullptr;
  }
  // The pixels are released with alignedFree, so whoever sets outputExtraPixels has to get them
  // from alignedAlloc.
  alignedFree(outputExtraPixels);
  outputExtraPixels = nullptr;
  clearRouteHighlight();
  clearViewSelection();
  // The flags come back only after the refresh above, and no refresh follows here, so the caller
  // has to ask for a new picture.
  for (int i = 0; i < SHOW_FLAG_COUNT; ++i) *shown[i] = kept[i];
}

void returnToEditor() {
  highlightRoute(projectHeader.currentRoute);
  resetAllParticleSystems();
  const int width = mainWindow ? mainWindow->width : 0, height = mainWindow ? mainWindow->height : 0;
  if (inCameraMode() && slotPointCount(CAMERA_SLOT) > 0) {
    layoutMainWindow(width, height);
    placePreviewAtLayout(0);
    placeMainWindowControls();
    initGlobalTracks();
    redrawMainWindow();
    refreshSidePanel();
    applyCameraTrackAtFrame();
  } else {
    if (inCameraMode()) {
      showMessageBoxText(TEXT_NEEDS_TWO_WAYPOINTS, MESSAGE_INFORMATION_OK);
      // The mode changes before the layout and side panel calls below, so they already run outside
      // camera mode.
      projectHeader.editorMode = 0;
      checkRadioControl(mainPanel, MODE_TAB_ROUTE, mainWindow);
    }
    layoutMainWindow(width, height);
    placePreviewAtLayout(0);
    placeMainWindowControls();
    redrawMainWindow();
    refreshSidePanel();
    setCameraViewpoint(editorViewpoint());
  }
  showOtherRoutesInFull();
  invalidatePreview();
  refreshPreview();
}

void closePlayerBar() {
  if (playerBarActive != 1) return;
  playerBarActive = 0;
  for (int id = PLAYER_FIRST_CONTROL; id <= PLAYER_LAST_CONTROL; ++id) setControlVisible(mainPanel, id, 0);
}
