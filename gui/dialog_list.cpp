#include "gui/dialog_list.h"

#include "gui/gui_dialog.h"
#include "gui/gui_panel.h"
#include "gui/skin.h"

#include <algorithm>

namespace {

constexpr int SCROLL_WIDTH = 10;
constexpr int ARROW_WIDTH = 28, ARROW_HEIGHT = 18;
constexpr int VERTICAL = 1;
// The skin's pieces of dialog lists: the thumb's caps and middle with their
// masks, and the faces of the two arrows.
constexpr int THUMB_START = 0, THUMB_MIDDLE = 513, THUMB_END = 515;
constexpr int THUMB_START_MASK = 512, THUMB_MIDDLE_MASK = 514, THUMB_END_MASK = 516;
constexpr int ARROW_UP_FACES = 537, ARROW_DOWN_FACES = 546;

int itemTotal(int count) { return count + LIST_ROWS - 1; }

bool insideRows(const DialogList& list, int mouseX, int mouseY) {
  return mouseX >= list.rowsX && mouseX < list.rowsX + list.rowsWidth && mouseY >= list.rowsY &&
         mouseY < list.rowsY + LIST_ROWS * list.rowHeight;
}

}  // namespace

DialogList addDialogList(GuiDialog& dialog, const DialogListPlaces& places, int count,
                         int startEntry, PlainCallback onScroll) {
  DialogList list;
  list.rowsX = dialog.x + places.rowsX;
  list.rowsY = dialog.y + places.rowsY;
  list.rowsWidth = places.rowsWidth;
  list.rowHeight = std::max(1, places.rowHeight);
  list.count = std::max(0, count);
  const int start = std::max(0, std::min(startEntry, list.count - 1));
  addScrollBar(dialog.panel, itemTotal(list.count), dialog.x + places.scrollX,
               dialog.y + places.scrollY, SCROLL_WIDTH, places.scrollHeight, LIST_SCROLL_ID, start,
               LIST_ROWS, VERTICAL, skinPiece(THUMB_START), skinPiece(THUMB_MIDDLE),
               skinPiece(THUMB_END), skinPiece(THUMB_START_MASK), skinPiece(THUMB_MIDDLE_MASK),
               skinPiece(THUMB_END_MASK), onScroll);
  setControlVisible(dialog.panel, LIST_SCROLL_ID, 1);
  addDialogSkinButton(dialog, places.upX, places.upY, ARROW_WIDTH, ARROW_HEIGHT, LIST_UP_ID,
                      ARROW_UP_FACES);
  addDialogSkinButton(dialog, places.downX, places.downY, ARROW_WIDTH, ARROW_HEIGHT,
                      LIST_DOWN_ID, ARROW_DOWN_FACES);
  addFrame(dialog.panel, list.rowsX, list.rowsY, list.rowsWidth, LIST_ROWS * list.rowHeight,
           LIST_ROWS_ID);
  setControlVisible(dialog.panel, LIST_ROWS_ID, 1);
  return list;
}

void resetDialogList(GuiDialog& dialog, DialogList& list, int count, int entry) {
  list.count = std::max(0, count);
  const int index = findControl(dialog.panel, LIST_SCROLL_ID);
  if (index < 0) return;
  dialog.panel->controls[index].maximum = itemTotal(list.count);
  setListPosition(dialog, std::max(0, std::min(entry, list.count - 1)));
}

int listPosition(const GuiDialog& dialog) { return getScrollPosition(dialog.panel, LIST_SCROLL_ID); }

void setListPosition(GuiDialog& dialog, int position) {
  setScrollPosition(LIST_SCROLL_ID, dialog.panel, position);
}

bool stepListUp(GuiDialog& dialog) {
  const int position = listPosition(dialog);
  if (position <= 0) return false;
  setListPosition(dialog, position - 1);
  return true;
}

bool stepListDown(GuiDialog& dialog, const DialogList& list) {
  const int position = listPosition(dialog);
  if (position + 1 + (LIST_ROWS - 1) >= itemTotal(list.count)) return false;
  setListPosition(dialog, position + 1);
  return true;
}

bool scrollListToClick(GuiDialog& dialog, const DialogList& list, int mouseX, int mouseY) {
  if (!insideRows(list, mouseX, mouseY)) return false;
  int position = listPosition(dialog) + (mouseY - list.rowsY) / list.rowHeight - LIST_MIDDLE_ROW;
  if (position + LIST_ROWS - 1 >= itemTotal(list.count)) position = itemTotal(list.count) - LIST_ROWS;
  if (position < 0) position = 0;  // after the end bound: an empty list stays at 0
  setListPosition(dialog, position);
  return true;
}

int listEntryAt(const GuiDialog& dialog, const DialogList& list, int mouseX, int mouseY) {
  if (!insideRows(list, mouseX, mouseY)) return -1;
  const int entry =
      listPosition(dialog) + (mouseY - list.rowsY) / list.rowHeight - LIST_MIDDLE_ROW;
  return entry >= 0 && entry < list.count ? entry : -1;
}

bool handleListRelease(GuiDialog& dialog, const DialogList& list, int controlId, int mouseX,
                       int mouseY) {
  switch (controlId) {
    case LIST_UP_ID: return stepListUp(dialog);
    case LIST_DOWN_ID: return stepListDown(dialog, list);
    case LIST_ROWS_ID: return scrollListToClick(dialog, list, mouseX, mouseY);
    default: return false;
  }
}
