// The preview and export stand-in: the preview shows the project's scene
// settings rendered at once, the animation lasts the project's frame count,
// and the players and recorders do nothing yet.
#include "app/export_hooks.h"
#include "app/preview_window.h"
#include "app/shell_services.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "gui/gui_host.h"
#include "marevia/standins.h"
#include "platform/ui_lock.h"
#include "view/scene_manager.h"

namespace {

void renderSceneSettings() {
  if (previewUpToDate || !sceneManager) return;
  UiLockGuard lock;
  applyProjectSceneSettings();
  if (!guiWindowMinimised()) sceneManager->renderFrame(nullptr, 0, 0, 0, 0, false);
  previewUpToDate = 1;
}

int projectFrameCount() { return projectHeader.frameCount; }

}  // namespace

void installExportStandIn() {
  exportHooks = ExportHooks{};
  exportHooks.refreshPreview = renderSceneSettings;
  exportHooks.totalFrameCount = projectFrameCount;
}
