#include "app/main_controls.h"

#include "app/drag_state.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "app/shell_state.h"
#include "engine/document.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"

namespace {

constexpr int TAB_WIDTH = 110, TAB_HEIGHT = 24, TAB_ROW_WIDTH = 990;
constexpr int BUTTON_SIZE = 36, BUTTON_HEIGHT = 33;
constexpr int FIRST_MODE_TAB = 410, MODE_TAB_COUNT = 6;

// A bottom-bar button: its id, its place from the bar's left edge (or, when
// fromRight, from the control area's right edge), its first skin face,
// its style and its tooltip.
struct BarButton {
  int id, x;
  bool fromRight;
  int firstFace, style, tooltip;
};
constexpr BarButton BOTTOM_BAR[] = {
    {450, 20, false, 27, 1, 665},   {451, 56, false, 30, 2, 666},  {452, 92, false, 33, 2, 667},
    {453, 128, false, 36, 4, 668},  {460, 218, false, 121, 8, 676}, {464, 272, false, 187, 8, 707},
    {461, 211, true, 24, 8, 677},   {462, 122, true, 12, 1, 679},  {456, 86, true, 18, 2, 672},
    {457, 50, true, 21, 4, 673},
};

void addTopBar() {
  const MainLayout& m = mainLayout;
  const int x0 = m.toolbarX + (m.controlWidth - TAB_ROW_WIDTH) / 2;
  addButton(mainPanel, x0, m.topRowY, TAB_WIDTH, TAB_HEIGHT, 408, nullptr, nullptr, nullptr, nullptr);
  addButton(mainPanel, x0 + TAB_WIDTH, m.topRowY, TAB_WIDTH, TAB_HEIGHT, 409, nullptr, nullptr, nullptr, nullptr);
  for (int i = 0; i < MODE_TAB_COUNT; ++i)
    addModeTab(x0 + (2 + i) * TAB_WIDTH, FIRST_MODE_TAB + i, projectHeader.editorMode == i ? 1 : 0, i);
  addButton(mainPanel, x0 + 8 * TAB_WIDTH, m.topRowY, TAB_WIDTH, TAB_HEIGHT, 416, nullptr, nullptr, nullptr, nullptr);
}

void addBottomBar() {
  const MainLayout& m = mainLayout;
  for (const BarButton& b : BOTTOM_BAR) {
    const int x = b.fromRight ? m.bottomBarX + m.layoutWidth - b.x : m.bottomBarX + b.x;
    addButton(mainPanel, x, m.bottomBarY, BUTTON_SIZE, BUTTON_HEIGHT, b.id, nullptr, nullptr, nullptr, nullptr);
    buildButtonImages(b.id, mainPanel, skinPiece(b.firstFace), skinPiece(b.firstFace + 1), skinPiece(b.firstFace + 2),
                      b.style);
    setControlTooltip(b.id, b.tooltip);
  }
}

}  // namespace

void createMainWindowControls() {
  if (!mainPanel) return;
  addTopBar();
  addBottomBar();
  buildControlCaptions();
  setFontColor(&smallFont, packRgb(labelTextColors[0], labelTextColors[1], labelTextColors[2]));
  for (int id : BAR_CONTROL_IDS) setControlVisible(mainPanel, id, 1);
  setControlDisabled(mainPanel, REALTIME_PREVIEW_BUTTON, (preferences.viewFlags & VIEW_DUAL_MONITOR) ? 1 : 0);
  quitRequested = 0;
}
