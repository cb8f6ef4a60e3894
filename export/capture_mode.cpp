/*
 * Switches the shared export view between off-screen rendering for output and the editor's
 * preview. Both ways in differ only in picture size and share one way out.
 */
#include "export/capture_mode.h"

#include "app/preview_window.h"
#include "app/shell_state.h"
#include "app/view_glue.h"
#include "engine/document.h"
#include "engine/point_editing.h"
#include "export/export_view.h"
#include "scene/object.h"

namespace {

// The highlight and the selection are cleared so that they do not show in the output. Leaving
// highlights the current route again, but the selection stays empty.
void enterCaptureAt(int width, int height) {
  ExportView& view = exportView();
  view.setOffscreen(true);
  placePreviewWindow(0, 0, width, height, 0);
  hidePreviewWindow();
  clearRouteHighlight();
  if (MRV::ObjectSelection* selection = view.selection()) clearObjectSelection(*selection);
}

}  // namespace

void enterCaptureMode() { enterCaptureAt(projectHeader.videoWidth, projectHeader.videoHeight); }

void enterThumbnailCapture() { enterCaptureAt(THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT); }

void leaveCaptureMode() {
  // The player display's next placement must be a full one.
  if (playerBarActive) forgetPreviewPlacement();
  ExportView& view = exportView();
  view.setOffscreen(false);
  placePreviewAtLayout(0);
  view.setPixelAspect(1.0f);
  highlightRoute(projectHeader.currentRoute);
  resetAllParticleSystems();
  showPreviewWindow();
}
