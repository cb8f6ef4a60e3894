#include "panels/control_captions.h"

#include "app/main_control_table.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "panels/side_panel_pages.h"

namespace panels {

namespace {

// The top bar's label buttons come after the pages'.
bool inTopBar(int id) { return id == 408 || id == 409 || id == 416; }

bool captioned(const MainControlRow& row) {
  if (row.text == NO_TEXT_ID) return false;
  switch (row.kind) {
    case KIND_BUTTON:
    case KIND_CHOICE:
    case KIND_MODE_TAB:
    case KIND_RADIO:
      return true;
    case KIND_TOGGLE:
      return row.id == VIEW_SWITCH_ID;
    default:
      return false;
  }
}

void labelButtons(bool topBar) {
  for (const MainControlRow& row : mainControls)
    if (row.kind == KIND_BUTTON && row.text != NO_TEXT_ID && inTopBar(row.id) == topBar)
      setButtonLabel(row.id, mainPanel, uiText(row.text));
}

void captionKind(GuiControlKind kind) {
  for (const MainControlRow& row : mainControls) {
    if (row.kind != kind || row.text == NO_TEXT_ID) continue;
    switch (kind) {
      case KIND_CHOICE: buildChoiceImages(row.id, mainPanel, uiText(row.text), row.entries); break;
      case KIND_MODE_TAB: buildModeTabImages(row.id, uiText(row.text)); break;
      case KIND_RADIO: buildSubTabImages(row.id, uiText(row.text)); break;
      default: break;
    }
  }
}

}  // namespace

void buildControlCaptions() {
  if (!mainPanel) return;
  labelButtons(false);
  labelButtons(true);
  buildViewSwitchImages(uiText(VIEW_SWITCH_FIRST_TEXT), uiText(VIEW_SWITCH_SECOND_TEXT));
  captionKind(KIND_CHOICE);
  captionKind(KIND_MODE_TAB);
  captionKind(KIND_RADIO);
}

void freeControlCaptions() {
  if (!mainPanel) return;
  for (const MainControlRow& row : mainControls)
    if (captioned(row)) freeMainControlImages(row.id);
  // The object and text lists' entries come from the project: with their
  // pictures gone each keeps one entry, so a redraw before the next refresh
  // reads no picture past the one the captions give it, and its value table
  // goes with them.
  releaseObjectList();
  releaseTextList();
}

}  // namespace panels
