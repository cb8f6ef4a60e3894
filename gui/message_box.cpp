/*
 * Shows a modal box in the main window and blocks until one of its buttons is released. Small
 * helper functions turn the flag bits into a button row, a title and a picture; showMessageBox
 * opens a dialog, adds the controls, paints everything and then loops on the dialog's events. A
 * scripted answer leaves before any of this starts. One value, extra, is the height added for a
 * tall text, and the buttons, strips and toggle are all moved down by it, so they stay aligned.
 */
#include "gui/message_box.h"

#include "gui/dialog_script.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"

#include <algorithm>

namespace {

constexpr int BOX_WIDTH = 460, BOX_HEIGHT = 223;
constexpr int TALL_TEXT = 100;  // text taller than this makes the box taller
constexpr int CONTROL_CAPACITY = 10;
constexpr int TITLE_ID = 103, TOGGLE_ID = 104;
constexpr int FIRST_ID = 100, SECOND_ID = 101, THIRD_ID = 102;
constexpr int BUTTON_Y = 184;
constexpr int TOGGLE_X = 17, TOGGLE_WIDTH = 28, TOGGLE_HEIGHT = 24, TOGGLE_STYLE = 8;
constexpr int TOGGLE_FACES = 293;  // the check-box faces of 28-pixel toggles
constexpr int TEXT_X = 137, TEXT_Y = 51;

enum TextId {
  TEXT_OK = 55, TEXT_CANCEL = 56, TEXT_RETRY = 57, TEXT_YES = 58, TEXT_NO = 59,
  TEXT_INFORMATION = 424, TEXT_WARNING = 425, TEXT_ERROR = 426, TEXT_DO_NOT_SHOW = 427,
};

// The buttons of a flag combination, left to right, with their ids; the
// button strip under them.
struct ButtonRow {
  int count;
  int x[3];
  int text[3];
  // The strip starts 5 pixels left of the first button and ends at 448, the right edge of the text
  // panel (10 + 438): 155 + 293, 249 + 199 and 343 + 105.
  int stripX, stripWidth;
};

ButtonRow buttonsFor(int flags) {
  // The larger rows are tested first, so their flags win. 0x5a holds 0x40, 0x10 and 0x08: the 0x10
  // branch returns Yes / No and the one-button bit is not looked at.
  if (flags & MESSAGE_THREE_BUTTONS) return {3, {160, 254, 348}, {TEXT_YES, TEXT_NO, TEXT_CANCEL}, 155, 293};
  if (flags & MESSAGE_TWO_BUTTONS) {
    if (flags & MESSAGE_YES_NO) return {2, {254, 348}, {TEXT_YES, TEXT_NO}, 249, 199};
    return {2, {254, 348}, {TEXT_OK, TEXT_CANCEL}, 249, 199};
  }
  return {1, {348}, {(flags & MESSAGE_ONE_BUTTON) ? TEXT_OK : TEXT_RETRY}, 343, 105};
}

int titleText(int flags) {
  if (flags & MESSAGE_INFORMATION) return TEXT_INFORMATION;
  return (flags & MESSAGE_WARNING) ? TEXT_WARNING : TEXT_ERROR;
}

// Tests the bits in the same order as titleText, so title and picture agree: 0x03 gives
// information in both.
int pictureRow(int flags) {
  if (flags & MESSAGE_INFORMATION) return SKIN_MESSAGE_PICTURES;
  return SKIN_MESSAGE_PICTURES + ((flags & MESSAGE_WARNING) ? 1 : 2);
}

// The "Do not show again" toggle with six composed images of its own.
void addDoNotShowToggle(GuiDialog& dialog, int extra) {
  const std::ptrdiff_t bytes = TOGGLE_WIDTH * TOGGLE_HEIGHT * 3;
  std::uint8_t* images[STATE_IMAGE_COUNT];
  for (auto& image : images) image = static_cast<std::uint8_t*>(alignedAlloc(bytes));
  addToggle(dialog.panel, dialog.x + TOGGLE_X, dialog.y + BUTTON_Y + extra, TOGGLE_WIDTH,
            TOGGLE_HEIGHT, TOGGLE_ID, 0, images[0], images[1], images[2], images[3], images[4],
            images[5]);
  // The lookup tells whether the toggle was added. If it was not, no control holds the six images
  // and they are freed here; otherwise ownDialogImages takes over their release.
  if (findControl(dialog.panel, TOGGLE_ID) < 0) {
    for (auto* image : images) alignedFree(image);
    return;
  }
  ownDialogImages(dialog, TOGGLE_ID, RELEASE_ALL_IMAGES);
  setControlVisible(dialog.panel, TOGGLE_ID, 1);
  const std::uint8_t* faces[STATE_IMAGE_COUNT];
  for (int i = 0; i < STATE_IMAGE_COUNT; ++i) faces[i] = skinPiece(TOGGLE_FACES + i);
  buildToggleImages(dialog.panel, TOGGLE_ID, faces, TOGGLE_STYLE);
}

}  // namespace

int showMessageBox(int windowWidth, const char16_t* text, int flags, int windowHeight) {
  if (!text) text = u"";
  int scripted = 0;
  // Asked before the main window is looked at, so a scripted answer also works without a window.
  if (takeScriptedMessageAnswer(text, flags, &scripted)) return scripted;
  if (!mainWindow) return MESSAGE_BOX_FAILED;

  GuiDialog dialog;
  openDialog(dialog);
  const int textHeight = wrappedTextHeight(text);
  // Only the height past 100 is added: 150 gives 50. The max with 0 below keeps extra from going
  // negative in a window lower than 223.
  int extra = textHeight >= TALL_TEXT ? textHeight - TALL_TEXT : 0;
  // A text too tall for the window makes the box only as tall as the window;
  // the text is cut at its panel.
  extra = std::max(0, std::min(extra, windowHeight - BOX_HEIGHT));
  centreDialogBox(dialog, windowWidth, windowHeight, BOX_WIDTH, BOX_HEIGHT + extra);
  if (createDialogPanel(dialog, CONTROL_CAPACITY) != 0) return MESSAGE_BOX_FAILED;

  const bool toggle = flags & MESSAGE_DO_NOT_SHOW;
  const ButtonRow row = buttonsFor(flags);
  addDialogLabel(dialog, 20, 8, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  for (int i = 0; i < row.count; ++i)
    addDialogButton(dialog, row.x[i], BUTTON_Y + extra, FIRST_ID + i, uiText(row.text[i]));
  if (toggle) addDoNotShowToggle(dialog, extra);

  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 438, 136 + extra);
  // The toggle stands at x 17, left of every button strip, so with it the strip takes the full
  // panel width.
  if (toggle) drawDialogPanel(dialog, 10, 181 + extra, 438, 32);
  else drawDialogPanel(dialog, row.stripX, 181 + extra, row.stripWidth, 32);
  drawDialogSolidFrame(dialog, 17, 47, 101, 101, frameCentreColour());
  drawImage(nullptr, skinPiece(pictureRow(flags)), mainWindow, dialog.x + 34, dialog.y + 61, 68,
            73, BLIT_RGB);
  drawDialogTitle(dialog, TITLE_ID, uiText(titleText(flags)));
  if (toggle)
    drawText(&textFont, mainWindow, uiText(TEXT_DO_NOT_SHOW), dialog.x + 47,
             dialog.y + 192 + extra);
  // The text stays inside its panel (which ends at 41 + 136 + extra).
  drawWrappedText(text, &textFont, dialog.x + TEXT_X, dialog.y + TEXT_Y, MESSAGE_WRAP_WIDTH,
                  177 + extra - TEXT_Y, false);
  showDialogControls(dialog);

  int result = MESSAGE_BOX_FAILED;
  // MESSAGE_BOX_FAILED doubles as "no answer yet"; other events leave it unchanged and the loop
  // waits again.
  while (result == MESSAGE_BOX_FAILED) {
    const GuiEvent event = waitDialogEvent(dialog);
    // The toggle counts only with the first button, and is read while the dialog is still open.
    if (isButtonRelease(dialog, event, FIRST_ID))
      result = toggle && getControlChecked(dialog.panel, TOGGLE_ID) == 1 ? MESSAGE_FIRST_NOT_AGAIN
                                                                          : MESSAGE_FIRST_BUTTON;
    else if (isButtonRelease(dialog, event, SECOND_ID))
      result = MESSAGE_SECOND_BUTTON;
    else if (isButtonRelease(dialog, event, THIRD_ID))
      result = MESSAGE_THIRD_BUTTON;
  }
  closeDialog(dialog);
  return result;
}
