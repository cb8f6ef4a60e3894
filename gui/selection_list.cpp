/*
 * Runs a modal list over a drop-down selector and returns the entry the user settles on. The
 * function that opens it builds the dialog, records it in one file-level state and loops on events
 * until Ok or Cancel. Clicks on the list change its scroll position, and the rows are then
 * repainted from that position; the entry in the middle row is the current one. The row painter
 * takes no arguments, so it depends on that state being set while the dialog is open and put back
 * before it closes.
 */
#include "gui/selection_list.h"

#include "gui/blit.h"
#include "gui/dialog_list.h"
#include "gui/gui_dialog.h"
#include "gui/gui_host.h"
#include "gui/gui_window.h"
#include "gui/raster.h"
#include "gui/skin.h"
#include "gui/ui_text.h"
#include "platform/aligned_memory.h"

#include <algorithm>

namespace {

constexpr int CONTROL_CAPACITY = 10;
constexpr int TITLE_ID = 1000, OK_ID = 100, CANCEL_ID = 101;
// The rows themselves start 4 pixels lower, inside the solid frame drawn at this height.
constexpr int LIST_TOP = 45;  // the list's top inside the box
constexpr int TEXT_SELECTION = 423, TEXT_OK = 55, TEXT_CANCEL = 56;
// Entry images of a selector: the rows show the looks without the arrow end
// (the pressed look), the middle row the checked entry look.
constexpr int NORMAL_IMAGE = 2, HIGHLIGHT_IMAGE = 3;

// The list while it runs (the scroll bar's callback takes no arguments).
struct SelectionListState {
  // Points at a local of runSelectionList, so it may be set only while that call runs; null means
  // that no list is open.
  GuiDialog* dialog = nullptr;
  const GuiControl* selector = nullptr;
  DialogList list;
};
SelectionListState running;

// Centres the box on the selector, then pushes it inside the window. A 100 x 20 selector at (400,
// 300) gives a 168 x 326 box at (366, 147). The right and bottom limits are applied last, so they
// win over the limit at 0.
void placeBox(GuiDialog& dialog, const GuiControl& selector, int windowWidth, int windowHeight) {
  const int w = selector.width, h = selector.height;
  dialog.width = w + 68;
  dialog.height = LIST_ROWS * h + 106;
  int x = selector.x + w / 2 - dialog.width / 2;
  int y = selector.y + h / 2 - dialog.height / 2;
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (y + dialog.height >= windowHeight) y = windowHeight - dialog.height;
  if (x + dialog.width >= windowWidth) x = windowWidth - dialog.width;
  dialog.x = x;
  dialog.y = y;
}

// scratch: room for one entry, where a selector that keeps its entry texts
// has the entry composed.
void drawEntry(const GuiControl& selector, int entry, int x, int y, bool middle, std::uint8_t* scratch) {
  const std::uint8_t* image =
      choiceEntryImage(selector, entry, middle ? HIGHLIGHT_IMAGE : NORMAL_IMAGE, scratch);
  // Without an image the row keeps the frame colour that was filled in beforehand.
  if (!image) return;
  drawImage(nullptr, image, mainWindow, x, y, selector.width, selector.height, BLIT_RGB);
}

}  // namespace

void drawSelectionListRows() {
  if (!running.dialog || !running.selector) return;
  const DialogList& list = running.list;
  const std::uint32_t background = listFrameColour();
  // Clears all the rows first, because positions before the first or after the last entry get no
  // image and would otherwise keep the picture of the previous scroll position.
  fillRect(mainWindow, list.rowsX, list.rowsY, list.rowsWidth, LIST_ROWS * list.rowHeight,
           redOf(background), greenOf(background), blueOf(background));
  const int position = listPosition(*running.dialog);
  const GuiControl& selector = *running.selector;
  // Three bytes a pixel for a single entry; the rows are drawn one after another, so they can
  // share it.
  auto* scratch = selector.entryTexts ? static_cast<std::uint8_t*>(alignedAlloc(
                                            static_cast<std::ptrdiff_t>(selector.width) * selector.height * 3))
                                      : nullptr;
  forEachListRow(list, position, [&](int row, int entry, int x, int y) {
    drawEntry(selector, entry, x, y, row == LIST_MIDDLE_ROW, scratch);
  });
  alignedFree(scratch);
}

void scrollSelectionListToClick(int mouseX, int mouseY) {
  if (!running.dialog) return;
  if (scrollListToClick(*running.dialog, running.list, mouseX, mouseY)) drawSelectionListRows();
}

int runSelectionList(GuiControl* selector, int windowWidth, int windowHeight) {
  if (!selector || !mainWindow) return -1;
  GuiDialog dialog;
  openDialog(dialog);
  placeBox(dialog, *selector, windowWidth, windowHeight);
  // This comes before the shared state is touched, so a failure here leaves an outer list's state
  // as it was.
  if (createDialogPanel(dialog, CONTROL_CAPACITY) != 0) return -1;

  const int w = selector->width, h = selector->height;
  // A negative group size counts as an empty list.
  const int entries = std::max(0, selector->groupSize);
  addDialogLabel(dialog, 20, 5, 262, 26, FLAG_ALIGN_LEFT, TITLE_ID);
  addDialogButton(dialog, w - 137, dialog.height - 40, OK_ID, uiText(TEXT_OK));
  addDialogButton(dialog, w - 43, dialog.height - 40, CANCEL_ID, uiText(TEXT_CANCEL));
  // For 20-pixel entries the rows run from 49 to 268 inside the box, and the up and down arrows
  // sit at 45 and 255.
  const DialogListPlaces places{18, LIST_TOP + 4, w, h,
                                w + 30, LIST_TOP + 23, LIST_ROWS * h - 38,
                                w + 22, LIST_TOP, w + 22, LIST_TOP + LIST_ROWS * h - 10};
  const SelectionListState outer = running;  // a list opened from inside a list's dialog
  running.dialog = &dialog;
  running.selector = selector;
  running.list = addDialogList(dialog, places, entries, selector->selected, drawSelectionListRows);

  drawDialogBoxFrame(dialog);
  drawDialogPanel(dialog, 10, 41, dialog.width - 22, LIST_ROWS * h + 18);
  drawDialogPanel(dialog, dialog.width - 211, LIST_ROWS * h + 63, 199, 32);
  // The frame is 8 pixels larger than the rows each way and starts 4 before them, which leaves a
  // 4-pixel border around the images.
  drawDialogSolidFrame(dialog, 14, LIST_TOP, w + 8, LIST_ROWS * h + 8, frameCentreColour());
  drawDialogTitle(dialog, TITLE_ID, uiText(TEXT_SELECTION));
  showDialogControls(dialog);
  drawSelectionListRows();
  updateWindowNow(mainWindow);

  // -2 means still open; it cannot clash with a result, since those are entries from 0 up or -1.
  int result = -2;
  while (result == -2) {
    const GuiEvent event = waitDialogEvent(dialog, TICK_RENDER_ONLY);
    if (isButtonRelease(dialog, event, OK_ID)) {
      // An empty list still reports position 0, so the entry count has to decide whether there is
      // a choice.
      result = entries > 0 ? listPosition(dialog) : -1;
    } else if (isButtonRelease(dialog, event, CANCEL_ID)) {
      result = -1;
    } else if (event.code == EVENT_LEFT_RELEASE && event.control >= 0) {
      const int id = dialog.panel->controls[event.control].id;
      if (handleListRelease(dialog, running.list, id, event.mouseX, event.mouseY)) {
        drawSelectionListRows();
        updateWindowNow(mainWindow);
      }
    }
  }
  // Has to happen before this function returns, or the state would keep a pointer to the local
  // dialog. The chosen position was already read in the loop, while the panel still existed.
  running = outer;
  closeDialog(dialog);
  return result;
}

void installSelectionList() { guiHost.runSelectionList = runSelectionList; }
