/*
 * Shows a bar, a percentage and, on request, a Cancel button for a job that keeps the main thread
 * busy. openProgressWindow builds the controls and the bar style, each updateProgressWindow call
 * draws the new state and then empties the event queue, and closeProgressWindow ends it. All three
 * work on one static object, whose dialog.open tells whether a window exists.
 */
#include "gui/progress_window.h"

#include "gui/control_paint.h"
#include "gui/gui_dialog.h"
#include "gui/gui_font.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/skin_rows.h"
#include "gui/ui_text.h"
#include "platform/text_format.h"

#include <algorithm>

namespace {

constexpr int BOX_WIDTH = 480, HEIGHT_WITH_CANCEL = 155, HEIGHT_WITHOUT = 120;
constexpr int CONTROL_CAPACITY = 10;
constexpr int CANCEL_ID = 100, TITLE_ID = 101, PERCENT_ID = 102;
constexpr int TEXT_CANCEL = 56;
// The bar lies inside the frame drawn at (16, 65), 370 x 19, which leaves 4 pixels at its left and
// right.
constexpr int BAR_X = 20, BAR_Y = 70, BAR_WIDTH = 362, BAR_HEIGHT = 10;
constexpr int FILL_ROWS = 10;

// The one progress window, kept from open to close.
struct ProgressWindow {
  GuiDialog dialog;
  bool hasCancel = false;
  // The fill column: one pixel a row of the skin's 10-row progress fill.
  std::uint8_t fillColumn[FILL_ROWS * 3] = {};
  ProgressFillImage fill;
  ProgressBarStyle style;
};
ProgressWindow progress;

// The style points at the fill and the fill at the column of pixels; all three live in the static
// object, so the pointers stay valid between updates.
void prepareBarStyle() {
  const std::uint8_t* piece = skinPiece(SKIN_PROGRESS_FILL_10);
  const SkinPiece& row = skinPieces[SKIN_PROGRESS_FILL_10];
  // Takes the first pixel of each row, 3 bytes, and steps a whole piece row of width * 3 bytes.
  // Without a skin piece nothing is copied.
  for (int r = 0; r < FILL_ROWS && piece && r < row.height; ++r)
    std::copy_n(piece + static_cast<std::ptrdiff_t>(r) * row.width * 3, 3, progress.fillColumn + 3 * r);
  progress.fill = ProgressFillImage{1, FILL_ROWS, progress.fillColumn};
  progress.style = ProgressBarStyle{};
  progress.style.fill = &progress.fill;
  const std::uint32_t empty = listFrameColour();
  progress.style.emptyColor[0] = redOf(empty);
  progress.style.emptyColor[1] = greenOf(empty);
  progress.style.emptyColor[2] = blueOf(empty);
}

}  // namespace

int openProgressWindow(int windowWidth, const char16_t* title, int flags, int windowHeight) {
  if (progress.dialog.open || !mainWindow) return -1;  // one at a time
  GuiDialog& dialog = progress.dialog;
  // Drops the controls and state of the previous window before a new one is opened.
  dialog = GuiDialog{};
  openDialog(dialog);
  // Set before the box is centred, because the height and the label position depend on it.
  progress.hasCancel = flags & PROGRESS_CANCEL_BUTTON;
  centreDialogBox(dialog, windowWidth, windowHeight, BOX_WIDTH,
                  progress.hasCancel ? HEIGHT_WITH_CANCEL : HEIGHT_WITHOUT);
  if (createDialogPanel(dialog, CONTROL_CAPACITY, QUIET_PANEL_FAILURE) != 0) return -1;

  addDialogLabel(dialog, 20, 9, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  addDialogLabel(dialog, 396, progress.hasCancel ? 71 : 67, 50, 18, FLAG_ALIGN_RIGHT, PERCENT_ID);
  if (progress.hasCancel) addDialogButton(dialog, 369, 117, CANCEL_ID, uiText(TEXT_CANCEL));
  prepareBarStyle();

  // Frames and panels come first, as the title and controls are drawn on top of them.
  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, 458, 68);
  drawDialogSolidFrame(dialog, 16, 65, 370, 19, listFrameColour());
  drawDialogTitle(dialog, TITLE_ID, title ? title : u"");
  if (progress.hasCancel) drawDialogPanel(dialog, 362, 113, 106, 32);
  showDialogControls(dialog);
  return 0;
}

int updateProgressWindow(float percent) {
  GuiDialog& dialog = progress.dialog;
  if (!dialog.open || !dialog.panel) return 0;
  // The bar is drawn straight into the main window, so the box position is added; the label goes
  // through its control instead.
  drawProgressBar(&progress.style, percent, dialog.x + BAR_X, dialog.y + BAR_Y, BAR_WIDTH,
                  BAR_HEIGHT);
  char16_t text[32];
  // One decimal: 62.5 gives "62.5%" and 100 gives "100.0%".
  formatText(text, 32, u"%3.1f%%", {static_cast<double>(percent)});
  drawControlText(dialog.panel, PERCENT_ID, text, &smallFont);
  // The job does not return to a message loop between steps, so the new state has to be shown at
  // once.
  updateWindowNow(mainWindow);
  // Takes events until none is left. A Cancel release ends the loop early, and events behind it
  // wait for the next call.
  for (;;) {
    const GuiEvent event = pollDialogEvent(dialog, TICK_IGNORE);
    if (event.code == EVENT_NONE) return 0;
    if (isButtonRelease(dialog, event, CANCEL_ID)) return 1;
  }
}

void closeProgressWindow() {
  if (!progress.dialog.open) return;
  closeDialog(progress.dialog);
  progress.hasCancel = false;
}
