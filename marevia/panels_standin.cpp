// The side panels' stand-in: the window is painted with its background, its
// bars and the controls that are shown, and the bars' controls get their
// captions. Pages, layout, timeline and overview map draw nothing yet.
#include "app/main_controls.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "marevia/standins.h"

namespace {

constexpr int TOP_STRIP_HEIGHT = 29, BOTTOM_STRIP_HEIGHT = 42, BOTTOM_STRIP_ABOVE = 4;
constexpr int EMBLEM_ROW = 379, EMBLEM_WIDTH = 269, EMBLEM_HEIGHT = 38, EMBLEM_CENTRE_LESS = 834, EMBLEM_X = 349;

// The bars' captioned controls: Project, Maps and Export, and the six mode tabs.
struct Caption {
  int id, text;
  bool modeTab;
};
constexpr Caption CAPTIONS[] = {
    {408, 403, false}, {409, 404, false}, {416, 411, false}, {410, 405, true}, {411, 406, true},
    {412, 407, true},  {413, 408, true},  {414, 409, true},  {415, 410, true},
};

void paintWindowAndControls() {
  if (!mainWindow) return;
  const MainLayout& m = mainLayout;
  paintWindowBackground();
  drawShadedStrip(m.controlX, 0, m.controlWidth, TOP_STRIP_HEIGHT);
  drawShadedStrip(m.controlX, m.bottomBarY - BOTTOM_STRIP_ABOVE, m.controlWidth, BOTTOM_STRIP_HEIGHT);
  if (const std::uint8_t* emblem = skinPiece(EMBLEM_ROW))
    drawImage(nullptr, emblem, mainWindow, m.bottomBarX + (m.layoutWidth - EMBLEM_CENTRE_LESS) / 2 + EMBLEM_X,
              m.bottomBarY - 1, EMBLEM_WIDTH, EMBLEM_HEIGHT, BLIT_RGB);
  drawPanel(mainPanel);
  invalidateRect(mainWindow, 0, 0, mainWindow->width, mainWindow->height);
}

void captionBarControls() {
  for (const Caption& c : CAPTIONS) {
    if (c.modeTab) buildModeTabImages(c.id, uiText(c.text));
    else setButtonLabel(c.id, mainPanel, uiText(c.text));
  }
}

void freeBarCaptions() {
  for (const Caption& c : CAPTIONS) freeMainControlImages(c.id);
}

}  // namespace

void installPanelsStandIn() {
  panelsHooks = PanelsHooks{};
  panelsHooks.redrawMainWindow = paintWindowAndControls;
  panelsHooks.buildControlCaptions = captionBarControls;
  panelsHooks.freeControlCaptions = freeBarCaptions;
}
