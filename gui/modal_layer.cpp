/*
 * Keeps a stack of pictures under nested dialogs and rebuilds the main window's buffers when its
 * size or layout changes. pushModalLayer saves the outer dialog's picture, darkens the control
 * area and stores the result as background; popModalLayer lowers the depth and then relayouts,
 * restores a saved picture or returns the window to its editor state. Both rely on modalDepth and
 * modalSavedImages, so each push needs its own pop. Work outside the layer goes through the
 * optional hooks of guiHost.
 */
#include "gui/modal_layer.h"

#include "gui/gui_error_box.h"
#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "platform/aligned_memory.h"
#include "platform/ui_lock.h"
#include "platform/window_system.h"

#include <algorithm>
#include <cstdlib>

int modalDepth = 0;
std::uint32_t* modalSavedImages[MODAL_SAVED_SLOTS] = {};
int dialogActive = 0;
int relayoutRequested = 0;
ModalPixelAllocator modalPixelAlloc = alignedAlloc;

namespace {

constexpr int MIN_CLIENT_WIDTH = 1024;
constexpr int MIN_DUAL_CLIENT_WIDTH = 2048;
constexpr int MIN_CLIENT_HEIGHT = 720;
constexpr int TEXT_NOT_ENOUGH_MEMORY = 9;
constexpr int TEXT_NO_BACKGROUND = 10;
constexpr int TEXT_FREE_MEMORY = 11;
constexpr int TEXT_EMPTY = 39;

// An unset hook is skipped. Results are dropped, so a hook that yields values writes them through
// pointers, as previewArea does.
template <typename Hook, typename... Args>
void call(Hook hook, Args... args) {
  if (hook) hook(args...);
}

// Darkening is the default when no setting is connected; otherwise only the value 1 turns it on.
bool dimsBehindDialogs() { return !guiHost.dimBehindDialogs || *guiHost.dimBehindDialogs == 1; }

std::uint32_t* allocPixels(int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  // Widened before multiplying, so the byte count is not computed in int.
  return static_cast<std::uint32_t*>(
      modalPixelAlloc(static_cast<std::ptrdiff_t>(width) * height * 4));
}

void freeSavedImage(int slot) {
  alignedFree(modalSavedImages[slot]);
  modalSavedImages[slot] = nullptr;
}

// The window has been resized since its buffers were made.
bool windowSizeChanged() {
  // The outer size includes the frame and the buffers cover only the client area, so the frame is
  // taken off before comparing.
  return mainWindow->outerWidth - frameWidth != mainWindow->width ||
         mainWindow->outerHeight - frameHeight != mainWindow->height;
}

void placePreviewAtLayout() {
  if (!guiHost.placePreviewWindow) return;
  int x = 0, y = 0, width = 0, height = 0;
  call(guiHost.previewArea, &x, &y, &width, &height);
  guiHost.placePreviewWindow(x, y, width, height, 0);
}

// The main window back in its editor state after the outermost dialog.
void restoreEditorState() {
  call(guiHost.layoutMainWindow, mainWindow->width, mainWindow->height);
  placePreviewAtLayout();
  call(guiHost.placeMainWindowControls);
  call(guiHost.redrawMainWindow);
  call(guiHost.refreshSidePanel);
  validatePreviewRect();  // the preview child draws that part itself
  call(guiHost.restoreEditorCamera);
  call(guiHost.invalidatePreview);
}

// Does not return, which is why relayoutMainWindow can use both new buffers without another check.
[[noreturn]] void endForWantOfBuffers() {
  showErrorBoxTexts(TEXT_NOT_ENOUGH_MEMORY, TEXT_NO_BACKGROUND, TEXT_FREE_MEMORY, TEXT_EMPTY);
  call(guiHost.savePreferences);
  // The program cannot go on without a window picture: it ends, and says so
  // in its status.
  std::exit(EXIT_FAILURE);
}

}  // namespace

// New buffers for the window's current outer size, and everything laid out
// and drawn again. The saved images of every depth are dropped: they have
// the old size, and the outer dialogs go on over the freshly drawn window.
void relayoutMainWindow() {
  // Cleared first, so a request made by one of the hooks below is kept for the next close.
  relayoutRequested = 0;
  call(guiHost.stopCameraFlight);
  UiLockGuard lock;
  for (int slot = 0; slot < MODAL_SAVED_SLOTS; ++slot) freeSavedImage(slot);

  GuiWindow* w = mainWindow;
  // A shared background is the same block as backgroundImage. The global is cleared along with the
  // window's pointer, or it would point to freed memory.
  const bool sharedBackground = !w->ownsBackground;
  alignedFree(w->frontBuffer);
  alignedFree(w->background);
  w->frontBuffer = nullptr;
  w->background = nullptr;
  if (sharedBackground) backgroundImage = nullptr;

  const int minimumWidth =
      (guiViewFlags() & VIEW_DUAL_MONITOR) ? MIN_DUAL_CLIENT_WIDTH : MIN_CLIENT_WIDTH;
  const int width = std::max(w->outerWidth - frameWidth, minimumWidth);
  const int height = std::max(w->outerHeight - frameHeight, MIN_CLIENT_HEIGHT);
  // The raised size goes back into the outer size too: a client width of 800 becomes 1024 plus the
  // frame. windowSizeChanged is then false, and the next close does not relayout again.
  w->outerWidth = width + frameWidth;
  w->outerHeight = height + frameHeight;

  std::uint32_t* background = allocPixels(width, height);
  std::uint32_t* front = allocPixels(width, height);
  if (!background || !front) endForWantOfBuffers();

  w->width = width;
  w->height = height;
  w->stride = width;
  w->frontBuffer = front;
  w->background = background;
  if (sharedBackground) {
    // Set before buildBackgroundImage, which is given only the size.
    backgroundImage = background;
    buildBackgroundImage(width, height);
  } else {
    std::fill(background, background + static_cast<std::ptrdiff_t>(width) * height, 0u);
  }
  std::copy(background, background + static_cast<std::ptrdiff_t>(width) * height, front);
  call(guiHost.layoutMainWindow, width, height);
  if (WindowSystem* system = windowSystem())
    system->resizeWindow(w->hwnd, w->outerWidth, w->outerHeight);
  invalidateRect(w, 0, 0, width, height);

  call(guiHost.placeMainWindowControls);
  call(guiHost.forgetPreviewPlacement);
  call(guiHost.setRelayoutInProgress, 1);
  call(guiHost.redrawMainWindow);
  call(guiHost.refreshSidePanel);
  call(guiHost.setRelayoutInProgress, 0);
  placePreviewAtLayout();
  call(guiHost.restoreEditorCamera);
  call(guiHost.showOtherRoutesInFull);
  call(guiHost.invalidatePreview);
  call(guiHost.refreshPreview);
  updateWindowNow(w);
}

void pushModalLayer() {
  if (!mainWindow) {
    ++modalDepth;
    return;
  }
  if (modalDepth == 0) {
    call(guiHost.drawPreviewSnapshot);
  } else {
    // Past the last slot, or without memory, the layer only counts.
    std::uint32_t* saved =
        modalDepth < MODAL_SAVED_SLOTS ? allocPixels(controlArea.width, layoutHeight) : nullptr;
    // The layer is not darkened, as there would be no picture to undo it with. The depth still
    // rises so that the matching pop balances.
    if (!saved) {
      ++modalDepth;
      return;
    }
    // Saved before dimming, so the outer dialog comes back at its former brightness.
    saveControlArea(saved);
    freeSavedImage(modalDepth);
    modalSavedImages[modalDepth] = saved;
  }
  if (dimsBehindDialogs()) dimControlArea();
  storeRectInBackground(controlArea.x, 0, controlArea.width, mainWindow->height);
  ++modalDepth;
}

void popModalLayer() {
  if (modalDepth <= 0) {
    modalDepth = 0;
    return;
  }
  // Lowered first, so the index matches the push: one made at depth 2 filled slot 2 and left depth
  // 3.
  --modalDepth;
  if (!mainWindow) return;
  // Checked before any restore, because the saved pictures have the old size. At depth 0 the
  // relayout also replaces restoreEditorState.
  if (relayoutRequested || windowSizeChanged()) {
    relayoutMainWindow();
    return;
  }
  if (modalDepth >= 1) {
    if (modalDepth < MODAL_SAVED_SLOTS && modalSavedImages[modalDepth]) {
      restoreControlArea(modalSavedImages[modalDepth]);
      freeSavedImage(modalDepth);
    }
    return;
  }
  restoreEditorState();
}
