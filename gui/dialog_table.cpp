#include "gui/dialog_table.h"

#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/ui_lock.h"

#include <algorithm>

namespace {

// The skin's step arrows beside the knobs (normal, hover, pressed each).
constexpr int STEP_LEFT_FACES = 540, STEP_RIGHT_FACES = 543;
constexpr char16_t ENTRY_SEPARATOR = u'|';

GuiFont* fontOf(DialogRowFont font) {
  switch (font) {
    case ROW_TITLE_FONT: return &titleFont;
    case ROW_TEXT_FONT: return &textFont;
    default: return &smallFont;
  }
}

int startValueOf(const DialogRow& row, const DialogRowBinding& binding) {
  return binding.startValue ? binding.startValue(row.id) : 0;
}

void makeVisible(GuiDialog& dialog, int id) { setControlVisible(dialog.panel, id, 1); }

int addRow(GuiDialog& dialog, const DialogRow& row, const DialogRowBinding& binding) {
  GuiPanel* panel = dialog.panel;
  const int x = dialog.x + row.x, y = dialog.y + row.y;
  switch (row.kind) {
    case ROW_LABEL:
    case ROW_VALUE:
      addDialogLabel(dialog, row.x, row.y, row.width, row.height, row.flags, row.id);
      return 0;
    case ROW_CHOICE: {
      const char16_t* entries = dialogRowText(row, binding);
      const int count = choiceEntryCount(entries);
      addChoice(panel, count, nullptr, x, y, row.width, row.id, startValueOf(row, binding));
      makeVisible(dialog, row.id);
      ownDialogImages(dialog, row.id, RELEASE_ALL_IMAGES);
      return buildChoiceImages(row.id, panel, entries, count);
    }
    case ROW_KNOB: {
      const int value = std::max(row.minimum, std::min(startValueOf(row, binding), row.maximum));
      addRotaryControl(panel, x, y, row.id, row.minimum, row.maximum, value, row.onKnob);
      makeVisible(dialog, row.id);
      return 0;
    }
    case ROW_STEP_DOWN:
    case ROW_STEP_UP:
      addDialogSkinButton(dialog, row.x, row.y, row.width, row.height, row.id,
                          row.kind == ROW_STEP_DOWN ? STEP_LEFT_FACES : STEP_RIGHT_FACES);
      return 0;
    case ROW_BUTTON:
      return addDialogButton(dialog, row.x, row.y, row.id, dialogRowText(row, binding));
    case ROW_TEXT_FIELD:
      addTextField(panel, x, y, row.width, row.height, row.flags, row.id, row.buffer, row.maximum,
                   fontOf(row.font), static_cast<int>(listFrameColour()));
      makeVisible(dialog, row.id);
      return 0;
    case ROW_HOT_AREA:
      addHotArea(panel, x, y, row.width, row.height, row.id, row.onDrag, row.onPress, row.onDrag);
      makeVisible(dialog, row.id);
      return 0;
  }
  return 0;
}

}  // namespace

int choiceEntryCount(const char16_t* entries) {
  if (!entries) return 0;
  int count = 1;
  for (const char16_t* p = entries; *p; ++p) count += *p == ENTRY_SEPARATOR;
  return count;
}

const char16_t* dialogRowText(const DialogRow& row, const DialogRowBinding& binding) {
  if (binding.textOf)
    if (const char16_t* text = binding.textOf(row.id)) return text;
  return row.textId == NO_TEXT ? u"" : uiText(row.textId);
}

int addDialogRows(GuiDialog& dialog, const DialogRow* rows, int count,
                  const DialogRowBinding& binding) {
  int result = 0;
  for (int i = 0; i < count; ++i)
    if (addRow(dialog, rows[i], binding) != 0) result = -1;
  return result;
}

void drawDialogRowTexts(GuiDialog& dialog, const DialogRow* rows, int count,
                        const DialogRowBinding& binding) {
  for (int i = 0; i < count; ++i) {
    const DialogRow& row = rows[i];
    if (row.kind != ROW_LABEL) continue;
    if (row.font == ROW_TITLE_FONT)
      drawDialogTitle(dialog, row.id, dialogRowText(row, binding));
    else
      drawControlText(dialog.panel, row.id, dialogRowText(row, binding), fontOf(row.font));
  }
}

bool stepDialogKnob(GuiDialog& dialog, const DialogRow* rows, int count, int controlId) {
  const DialogRow* step = nullptr;
  for (int i = 0; i < count && !step; ++i)
    if (rows[i].id == controlId && (rows[i].kind == ROW_STEP_DOWN || rows[i].kind == ROW_STEP_UP))
      step = &rows[i];
  if (!step || !dialog.panel) return false;
  const int index = findControl(dialog.panel, step->target);
  if (index < 0) return true;
  GuiControl& knob = dialog.panel->controls[index];
  const int value = knob.value + (step->kind == ROW_STEP_UP ? 1 : -1);
  if (value < knob.minimum || value > knob.maximum) return true;
  setControlValue(step->target, dialog.panel, value);
  if (knob.onValue) {
    UiLockGuard lock;
    callbackAs<RotaryValueCallback>(knob.onValue)(dialog.panel->controls, step->target, value);
  }
  return true;
}

int runSettingsDialog(GuiDialog& dialog, const SettingsDialog& settings) {
  if (createDialogPanel(dialog, settings.capacity) != 0) return -1;
  addDialogRows(dialog, settings.rows, settings.count, settings.binding);
  if (settings.drawFrames) settings.drawFrames(dialog);
  drawDialogRowTexts(dialog, settings.rows, settings.count, settings.binding);
  if (settings.drawValues) settings.drawValues(dialog);
  showDialogControls(dialog);
  int result = -1;
  while (result == -1) {
    const GuiEvent event = waitDialogEvent(dialog);
    const int id = dialogControlId(dialog, event.control);
    if (event.code == EVENT_LEFT_PRESS && id >= 0 &&
        dialog.panel->controls[event.control].kind == KIND_CHOICE) {
      if (settings.onChoice) settings.onChoice(dialog, id);
    } else if (isButtonRelease(dialog, event, settings.okId)) {
      result = settings.onOk ? settings.onOk() : 0;
    } else if (isButtonRelease(dialog, event, settings.cancelId)) {
      result = 1;
    } else if (event.code == EVENT_LEFT_RELEASE) {
      stepDialogKnob(dialog, settings.rows, settings.count, id);
    }
  }
  closeDialog(dialog);
  return result;
}

void showDialogControlsById(GuiDialog& dialog, const int* ids, int count, bool visible) {
  for (int i = 0; i < count; ++i) setControlVisible(dialog.panel, ids[i], visible ? 1 : 0);
}

void enableDialogControlsById(GuiDialog& dialog, const int* ids, int count, bool enabled) {
  for (int i = 0; i < count; ++i) setControlDisabled(dialog.panel, ids[i], enabled ? 0 : 1);
}

void drawDialogValueLabel(GuiDialog& dialog, int labelId, const char16_t* text, GuiFont* font) {
  drawControlLabel(font, dialog.panel, labelId, text, valueLabelColor[0], valueLabelColor[1],
                   valueLabelColor[2]);
}

int dialogControlId(const GuiDialog& dialog, int controlIndex) {
  if (!dialog.panel || controlIndex < 0 || controlIndex >= dialog.panel->count) return -1;
  return dialog.panel->controls[controlIndex].id;
}
