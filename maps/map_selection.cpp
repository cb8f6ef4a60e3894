#include "maps/map_selection.h"

#include "engine/document.h"
#include "gui/gui_host.h"
#include "maps/map_dialog_frame.h"

namespace {

// What Ok in the simple map mode resets every time.
constexpr std::int16_t SIMPLE_ZOOM_CORRECTION = 500;  // 50.0 %
constexpr std::int32_t SIMPLE_OBJECT_SIZE = 20;
constexpr std::int32_t SIMPLE_IMAGE_SIZE = 10;
constexpr std::int32_t SIMPLE_TEXT_SIZE = 2;
constexpr int FADE_MODE_ROW = 1;  // overlayVisibility rows: layer numbers, fade modes, start, end

}  // namespace

int showMapSelection(int width, int height) {
  if (guiHost.hidePreviewWindow) guiHost.hidePreviewWindow();
  const std::int16_t mode = projectHeader.mapMode;
  const int result = mode == 0 ? showAdvancedMapDialog(width, height) : showSimpleMapDialog(width, height);
  if (!(result & MAP_RESULT_CANCELLED)) {
    projectHeader.mapMode = mode;
    // Only mode 1 itself, though every other non-zero mode runs the simple
    // dialog too.
    if (mode == 1) {
      projectHeader.overlayVisibility[FADE_MODE_ROW][0] = 0;
      projectHeader.zoomCorrection = SIMPLE_ZOOM_CORRECTION;
      projectHeader.objectSizePercent = SIMPLE_OBJECT_SIZE;
      projectHeader.imageSizePercent = SIMPLE_IMAGE_SIZE;
      projectHeader.textSizePercent = SIMPLE_TEXT_SIZE;
    }
  }
  if (guiHost.showPreviewWindow) guiHost.showPreviewWindow();
  return result;
}
