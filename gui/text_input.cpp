/*
 * Lets the user edit five lines in a modal dialog, working on local copies so that Cancel has
 * nothing to undo. The text fields are given the working lines as their buffers, the event loop
 * runs until one of the two buttons is released, and only Ok copies the working lines back. The
 * controls must exist before the frame, title and focus are set up, since those refer to them by
 * id.
 */
#include "gui/text_input.h"

#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/ui_text.h"
#include "platform/utf16.h"

#include <cstring>

namespace {

constexpr int BOX_WIDTH = 360, BOX_HEIGHT = 233;
constexpr int CONTROL_CAPACITY = 20;
constexpr int OK_ID = 100, CANCEL_ID = 101, TITLE_ID = 102, FIRST_FIELD_ID = 105;
constexpr int TEXT_OK = 55, TEXT_CANCEL = 56, TEXT_TEXT_INPUT = 729;
// Must be at least TEXT_INPUT_LINE_LENGTH + 1, that is 41, because the copies and the fields are
// given that capacity.
constexpr int WORKING_LENGTH = 44;  // units of a working line
constexpr int FIELD_X = 23, FIELD_WIDTH = 319, FIELD_HEIGHT = 16;
constexpr int FIELD_Y[TEXT_INPUT_LINES] = {50, 78, 106, 134, 162};

}  // namespace

int showTextInput(char16_t* line1, char16_t* line2, char16_t* line3, char16_t* line4,
                  char16_t* line5, int windowWidth, int windowHeight) {
  if (!mainWindow) return -1;
  // A null line is allowed: its field starts empty and whatever is typed there is dropped on Ok.
  char16_t* lines[TEXT_INPUT_LINES] = {line1, line2, line3, line4, line5};
  char16_t working[TEXT_INPUT_LINES][WORKING_LENGTH] = {};
  GuiDialog dialog;
  openDialog(dialog);
  for (int i = 0; i < TEXT_INPUT_LINES; ++i)
    if (lines[i]) u16copy(working[i], TEXT_INPUT_LINE_LENGTH + 1, lines[i]);
  centreDialogBox(dialog, windowWidth, windowHeight, BOX_WIDTH, BOX_HEIGHT);
  if (createDialogPanel(dialog, CONTROL_CAPACITY) != 0) return -1;

  addDialogLabel(dialog, 20, 8, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  addDialogButton(dialog, 154, 194, OK_ID, uiText(TEXT_OK));
  addDialogButton(dialog, 248, 194, CANCEL_ID, uiText(TEXT_CANCEL));
  const int background = static_cast<int>(listFrameColour());
  for (int i = 0; i < TEXT_INPUT_LINES; ++i) {
    const int id = FIRST_FIELD_ID + i;
    // maxLength counts the terminator: 40 characters a line.
    addTextField(dialog.panel, dialog.x + FIELD_X, dialog.y + FIELD_Y[i], FIELD_WIDTH,
                 FIELD_HEIGHT, FLAG_ALIGN_LEFT, id, working[i], TEXT_INPUT_LINE_LENGTH + 1,
                 &smallFont, background);
    setControlVisible(dialog.panel, id, 1);
  }

  drawDialogBoxFrame(dialog);
  // The panel spans y 41 to 185 and so encloses the fields, which run from 50 to 162 + 16 = 178.
  drawDialogPanel(dialog, 10, 41, 338, 144);
  drawDialogPanel(dialog, 149, 190, 199, 32);
  drawDialogTitle(dialog, TITLE_ID, uiText(TEXT_TEXT_INPUT));
  showDialogControls(dialog);
  // As if the last line had been left with Tab: the kit's field chaining
  // starts editing the first line at once.
  mainWindow->focusTextField = findControl(dialog.panel, FIRST_FIELD_ID + TEXT_INPUT_LINES - 1);

  int result = -1;
  // Here -1 means that no button has been released yet; the loop can only end with 0 or 1.
  while (result == -1) {
    const GuiEvent event = waitDialogEvent(dialog);
    if (isButtonRelease(dialog, event, OK_ID)) {
      for (int i = 0; i < TEXT_INPUT_LINES; ++i)
        if (lines[i]) u16copy(lines[i], TEXT_INPUT_LINE_LENGTH + 1, working[i]);
      result = 0;
    } else if (isButtonRelease(dialog, event, CANCEL_ID)) {
      result = 1;
    }
  }
  closeDialog(dialog);
  return result;
}
