/*
 * Repaints the main window from back to front: background, shaded strips and emblem, timeline
 * area, then the controls on top. The two redraws differ in how much they cover, and the full one
 * also closes the player bar and restarts the player display. The snapshot is separate: it renders
 * the scene into a temporary buffer and copies that over the preview area.
 */
#include "panels/main_window_redraw.h"

#include <cstddef>

#include "app/export_hooks.h"
#include "app/main_layout.h"
#include "app/preview_window.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "panels/timeline_area.h"
#include "platform/aligned_memory.h"
#include "platform/ui_lock.h"
#include "view/scene_manager.h"

namespace panels {

namespace {

// With the bottom bar at 682 the bottom strip runs from 682 - 4 = 678 to 678 + 42 = 720, the foot
// of a window 720 high.
constexpr int TOP_STRIP_HEIGHT = 29, BOTTOM_STRIP_HEIGHT = 42, BOTTOM_STRIP_ABOVE = 4;
constexpr int SKIN_EMBLEM = 379, EMBLEM_WIDTH = 269, EMBLEM_HEIGHT = 38;
constexpr int EMBLEM_CENTRE_LESS = 834, EMBLEM_X = 349;
constexpr int BGR_BYTES = 3;

bool dualMonitor() { return (preferences.viewFlags & VIEW_DUAL_MONITOR) != 0; }

void drawStripsAndEmblem(int x, int width) {
  const MainLayout& m = mainLayout;
  drawShadedStrip(x, 0, width, TOP_STRIP_HEIGHT);
  drawShadedStrip(x, m.bottomBarY - BOTTOM_STRIP_ABOVE, width, BOTTOM_STRIP_HEIGHT);
  // Without an emblem in the skin the strip stays bare. With a layout width of 1,024 the emblem
  // starts (1,024 - 834) / 2 + 349 = 444 pixels right of bottomBarX.
  if (const std::uint8_t* emblem = skinPiece(SKIN_EMBLEM))
    drawImage(nullptr, emblem, mainWindow, m.bottomBarX + (m.layoutWidth - EMBLEM_CENTRE_LESS) / 2 + EMBLEM_X,
              m.bottomBarY - 1, EMBLEM_WIDTH, EMBLEM_HEIGHT, BLIT_RGB);
}

void drawEveryControl() {
  drawPanel(mainPanel);
  invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
}

}  // namespace

void redrawEditorArea() {
  if (!mainWindow || !mainPanel) return;
  const MainLayout& m = mainLayout;
  // With two monitors the other half holds the player display, and painting the whole window would
  // wipe it.
  if (dualMonitor())
    paintControlAreaBackground();
  else
    paintWindowBackground();
  // Stored while the area holds nothing but background; one call later the strips would be in the
  // picture too.
  storeRectInBackground(m.controlX, 0, m.controlWidth, m.clientHeight);
  drawStripsAndEmblem(m.controlX, m.controlWidth);
  drawTimelineArea();
  drawEveryControl();
}

void redrawMainWindow() {
  if (!mainWindow || !mainPanel) return;
  paintWindowBackground();
  storeRectInBackground(0, 0, mainWindow->width, mainWindow->height);
  drawStripsAndEmblem(0, mainWindow->width);
  drawTimelineArea();
  closePlayerBar();
  // The hook may be unset, in which case the redraw simply goes on without a player display.
  if (dualMonitor() && exportHooks.startPlayerDisplay)
    exportHooks.startPlayerDisplay(mainWindow->height);
  drawEveryControl();
}

void drawPreviewSnapshot() {
  UiLockGuard lock;
  if (previewPlayerMode != 0 || !sceneManager || !mainWindow) return;
  const PreviewRect& placed = placedPreviewRect;
  const int width = placed.width, height = placed.height;
  if (width <= 0 || height <= 0 || width == PREVIEW_NOT_PLACED || height == PREVIEW_NOT_PLACED) return;
  // Widened before multiplying, so the product is not formed in int: 640 x 360 needs 691,200
  // bytes.
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * BGR_BYTES;
  auto* buffer = static_cast<unsigned char*>(alignedAlloc(std::ptrdiff_t(bytes)));
  if (!buffer) return;
  const int rendered = sceneManager->renderFrame(buffer, width, height, 0, 0, false);
  const MainLayout& m = mainLayout;
  // The size comes from the placed preview but the position from the layout, so a picture too big
  // for the editor area is dropped instead of covering its neighbours.
  if (rendered == 1 && width <= m.editorWidth && height <= m.editorBottom)
    drawImage(nullptr, buffer, mainWindow, m.previewX, m.previewY, width, height, BLIT_BGR);
  alignedFree(buffer);
}

}  // namespace panels
