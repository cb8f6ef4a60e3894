// The side panels' stand-in: the window is painted with its background, its
// bars and the controls that are shown, every control of the table gets its
// caption, and a turned knob writes its bare value into its value label.
// Pages, layout, timeline and overview map draw nothing yet.
#include <string>

#include "app/main_control_table.h"
#include "app/main_layout.h"
#include "app/panels_hooks.h"
#include "gui/blit.h"
#include "gui/control_paint.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "marevia/standins.h"
#include "platform/utf16.h"

namespace {

constexpr int TOP_STRIP_HEIGHT = 29, BOTTOM_STRIP_HEIGHT = 42, BOTTOM_STRIP_ABOVE = 4;
constexpr int EMBLEM_ROW = 379, EMBLEM_WIDTH = 269, EMBLEM_HEIGHT = 38, EMBLEM_CENTRE_LESS = 834, EMBLEM_X = 349;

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

// Every text-bearing image of the table: label buttons, mode and sub-page
// tabs, the view switch and the choices' entries.
void captionControls() {
  for (const MainControlRow& row : mainControls) {
    if (row.text == NO_TEXT_ID) continue;
    const char16_t* text = uiText(row.text);
    switch (row.kind) {
      case KIND_BUTTON: setButtonLabel(row.id, mainPanel, text); break;
      case KIND_MODE_TAB: buildModeTabImages(row.id, text); break;
      case KIND_RADIO: buildSubTabImages(row.id, text); break;
      case KIND_TOGGLE: buildViewSwitchImages(text, uiText(row.secondText)); break;
      case KIND_CHOICE: buildChoiceImages(row.id, mainPanel, text, row.entries); break;
      default: break;
    }
  }
}

void freeCaptions() {
  for (const MainControlRow& row : mainControls)
    if (row.text != NO_TEXT_ID) freeMainControlImages(row.id);
}

void showKnobValue(GuiControl*, int id, int value) {
  const KnobDescriptor* knob = knobDescriptorOf(id);
  if (!knob) return;
  const std::u16string text = utf8ToUtf16(std::to_string(value));
  drawControlLabel(&textFont, mainPanel, knob->valueLabel, text.c_str(), valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

}  // namespace

void installPanelsStandIn() {
  panelsHooks = PanelsHooks{};
  panelsHooks.redrawMainWindow = paintWindowAndControls;
  panelsHooks.buildControlCaptions = captionControls;
  panelsHooks.freeControlCaptions = freeCaptions;
  for (const KnobDescriptor& knob : knobDescriptors) panelsHooks.knobs.*(knob.callback) = showKnobValue;
}
