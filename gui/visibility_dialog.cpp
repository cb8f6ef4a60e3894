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
constexpr int DEFAULT_START = 3484, DEFAULT_END = 1161;
constexpr int TEXT_PERCENT = 396;
constexpr int TEXT_CAPACITY = 32;

struct Working {
  int mode, start, end;
};
Working working;
GuiDialog* running = nullptr;

const int HEIGHT_CONTROLS[] = {VD_START, VD_START_DOWN, VD_START_UP, VD_END, VD_END_DOWN, VD_END_UP};

void drawHeight(int labelId, int height) {
  if (!running) return;
  char16_t text[TEXT_CAPACITY];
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
  if (!header || overlay < 0 || overlay >= OVERLAY_COUNT || !mainWindow) return -1;
  std::int16_t(&fields)[4][3] = header->overlayVisibility;
  GuiDialog dialog;
  openDialog(dialog);
  working.mode = valueOrDefault(fields[OVERLAY_FADE_MODE][overlay], 0, FADE_MODES - 1, ALWAYS_VISIBLE);
  working.start = valueOrDefault(fields[OVERLAY_FADE_START][overlay], 0, OVERLAY_HEIGHT_MAX, DEFAULT_START);
  working.end = valueOrDefault(fields[OVERLAY_FADE_END][overlay], 0, OVERLAY_HEIGHT_MAX, DEFAULT_END);
  centreDialogBox(dialog, windowWidth, windowHeight, VISIBILITY_WIDTH, VISIBILITY_HEIGHT);
  if (createDialogPanel(dialog, VISIBILITY_CAPACITY) != 0) return -1;
  running = &dialog;
  DialogRowBinding binding;
  binding.startValue = startValue;
  addDialogRows(dialog, visibilityRows, VISIBILITY_ROW_COUNT, binding);

  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 438, 88);
  drawDialogPanel(dialog, 249, 134, 199, 32);
  drawDialogRowTexts(dialog, visibilityRows, VISIBILITY_ROW_COUNT, binding);
  drawHeights();
  enableHeights(dialog);
  showDialogControls(dialog);

  int result = -1;
  while (result == -1) {
    const GuiEvent event = waitDialogEvent(dialog);
    const int id = dialogControlId(dialog, event.control);
    if (event.code == EVENT_LEFT_PRESS && id == VD_MODE) {
      working.mode = getChoiceValue(dialog.panel, VD_MODE);
      drawHeights();
      enableHeights(dialog);
    } else if (isButtonRelease(dialog, event, VD_OK)) {
      fields[OVERLAY_FADE_MODE][overlay] = static_cast<std::int16_t>(working.mode);
      fields[OVERLAY_FADE_START][overlay] = static_cast<std::int16_t>(working.start);
      fields[OVERLAY_FADE_END][overlay] = static_cast<std::int16_t>(working.end);
      result = 0;
    } else if (isButtonRelease(dialog, event, VD_CANCEL)) {
      result = 1;
    } else if (event.code == EVENT_LEFT_RELEASE) {
      stepDialogKnob(dialog, visibilityRows, VISIBILITY_ROW_COUNT, id);
    }
  }
  running = nullptr;
  closeDialog(dialog);
  return result;
}
