/*
 * Edits one overlay's fade mode and two heights through a working copy at file level.
 * showVisibilityDialog fills the copy from the header, describes the dialog by its rows and
 * callbacks, and returns the result of runSettingsDialog. During the run the mode choice and the
 * knobs change the copy and redraw the labels, and writeFields stores it on Ok. The callbacks get
 * no pointer to this state, so they reach it through variables set just before the run; only one
 * such dialog can run at a time.
 */
#include "gui/visibility_dialog.h"

#include "engine/project_records.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_host.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "gui/visibility_dialog_rows.h"
#include "platform/text_format.h"

#include <iterator>

namespace {

// The header's overlay group: a row of three shorts for each field.
enum OverlayField { OVERLAY_LAYER = 0, OVERLAY_FADE_MODE = 1, OVERLAY_FADE_START = 2, OVERLAY_FADE_END = 3 };
constexpr int FADE_MODES = 3, ALWAYS_VISIBLE = 0;
// Shown as 75.01% and 24.99%: 100 - (4645 - 3484) / 46.45 is 75.005.
constexpr int DEFAULT_START = 3484, DEFAULT_END = 1161;
constexpr int TEXT_PERCENT = 396;
constexpr int TEXT_CAPACITY = 32;

struct Working {
  int mode, start, end;
};
Working working;
GuiDialog* running = nullptr;
// The header's group and the overlay being edited.
std::int16_t (*editedOverlay)[4][3] = nullptr;
int editedIndex = 0;

const int HEIGHT_CONTROLS[] = {VD_START, VD_START_DOWN, VD_START_UP, VD_END, VD_END_DOWN, VD_END_UP};

void drawHeight(int labelId, int height) {
  // The knob callbacks are public; outside a run they store the value but have nothing to draw on.
  if (!running) return;
  char16_t text[TEXT_CAPACITY];
  // Only the label hides the height; the copy keeps it, so choosing a fade brings it back.
  if (working.mode == ALWAYS_VISIBLE)
    formatText(text, TEXT_CAPACITY, u"--.--%%", {});
  else
    formatOverlayHeight(text, TEXT_CAPACITY, height);
  drawDialogValueLabel(*running, labelId, text, &smallFont);
}

void drawHeights() {
  drawHeight(VD_START_VALUE, working.start);
  drawHeight(VD_END_VALUE, working.end);
}

void enableHeights(GuiDialog& dialog) {
  enableDialogControlsById(dialog, HEIGHT_CONTROLS, static_cast<int>(std::size(HEIGHT_CONTROLS)),
                           working.mode != ALWAYS_VISIBLE);
}

int startValue(int id) {
  switch (id) {
    case VD_MODE: return working.mode;
    case VD_START: return working.start;
    case VD_END: return working.end;
    default: return 0;
  }
}

void changeMode(GuiDialog& dialog, int id) {
  if (id != VD_MODE) return;
  // Stored first because the labels and the enabling below both read working.mode.
  working.mode = getChoiceValue(dialog.panel, VD_MODE);
  drawHeights();
  enableHeights(dialog);
}

// Saves the heights even when the overlay is always visible. The values fit a short, being at most
// 4645, and the layer row is left alone.
int writeFields() {
  if (!editedOverlay) return 1;
  std::int16_t(&fields)[4][3] = *editedOverlay;
  fields[OVERLAY_FADE_MODE][editedIndex] = static_cast<std::int16_t>(working.mode);
  fields[OVERLAY_FADE_START][editedIndex] = static_cast<std::int16_t>(working.start);
  fields[OVERLAY_FADE_END][editedIndex] = static_cast<std::int16_t>(working.end);
  return 0;
}

}  // namespace

void formatOverlayHeight(char16_t* text, int capacity, int height) {
  const double percent = 100.0 - (OVERLAY_HEIGHT_MAX - height) / 46.45;
  formatText(text, static_cast<std::size_t>(capacity), uiText(TEXT_PERCENT), {percent});
}

void onOverlayFadeStartChanged(GuiControl*, int, int value) {
  working.start = value;
  drawHeight(VD_START_VALUE, working.start);
}

void onOverlayFadeEndChanged(GuiControl*, int, int value) {
  working.end = value;
  drawHeight(VD_END_VALUE, working.end);
}

int showVisibilityDialog(int windowWidth, int overlay, int windowHeight) {
  ProjectHeader* header = guiHost.projectHeader;
  // Checked before openDialog, so a refusal leaves nothing to close.
  if (!header || overlay < 0 || overlay >= OVERLAY_COUNT || !mainWindow) return -1;
  std::int16_t(&fields)[4][3] = header->overlayVisibility;
  GuiDialog dialog;
  openDialog(dialog);
  // A stored value outside its range is replaced by the default, so a mode of 5 opens as 0.
  working.mode = valueOrDefault(fields[OVERLAY_FADE_MODE][overlay], 0, FADE_MODES - 1, ALWAYS_VISIBLE);
  working.start = valueOrDefault(fields[OVERLAY_FADE_START][overlay], 0, OVERLAY_HEIGHT_MAX, DEFAULT_START);
  working.end = valueOrDefault(fields[OVERLAY_FADE_END][overlay], 0, OVERLAY_HEIGHT_MAX, DEFAULT_END);
  centreDialogBox(dialog, windowWidth, windowHeight, VISIBILITY_WIDTH, VISIBILITY_HEIGHT);
  SettingsDialog settings;
  settings.rows = visibilityRows;
  settings.count = VISIBILITY_ROW_COUNT;
  settings.capacity = VISIBILITY_CAPACITY;
  settings.binding.startValue = startValue;
  settings.drawFrames = [](GuiDialog& d) {
    drawDialogBoxFrame(d);
    drawDialogPanel(d, 10, 41, 438, 88);
    drawDialogPanel(d, 249, 134, 199, 32);
  };
  settings.drawValues = [](GuiDialog& d) {
    drawHeights();
    enableHeights(d);
  };
  settings.onChoice = changeMode;
  settings.onOk = writeFields;
  running = &dialog;
  editedOverlay = &fields;
  editedIndex = overlay;
  const int result = runSettingsDialog(dialog, settings);
  // The dialog is a local variable, so the pointer must not outlive this call.
  running = nullptr;
  editedOverlay = nullptr;
  return result;
}
