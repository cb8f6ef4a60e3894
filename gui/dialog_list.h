#pragma once
// The scrolling list of the dialogs (the selection list, the file dialog, the
// font chooser): eleven rows with the current entry always in the middle row
// (row 5), a vertical scroll bar whose position is the current entry, an up
// and a down arrow, and the rows area, a frame control that takes clicks.
//
// The scroll bar counts entries + 10 items with 11 visible, so every entry
// can stand in the middle row. The arrows step one entry; a click into the
// rows moves the clicked entry into the middle row; dragging the thumb or
// paging beside it is done by the kit, which calls the scroll bar's value
// callback (the dialog's row painter) as it goes.
#include "gui/gui_control.h"

struct GuiDialog;

constexpr int LIST_ROWS = 11;
constexpr int LIST_MIDDLE_ROW = 5;
// Control ids of the list's parts in its dialog's control list.
enum DialogListId { LIST_SCROLL_ID = 200, LIST_UP_ID = 201, LIST_DOWN_ID = 202, LIST_ROWS_ID = 203 };

struct DialogList {
  // The rows area in main-window pixels, and the height of one row.
  int rowsX = 0, rowsY = 0, rowsWidth = 0, rowHeight = 0;
  int count = 0;  // entries
};

// Where a dialog puts the list's parts, relative to its box.
struct DialogListPlaces {
  int rowsX, rowsY, rowsWidth, rowHeight;
  int scrollX, scrollY, scrollHeight;
  int upX, upY, downX, downY;
};

// Adds the scroll bar (10 wide, the skin's thumb pieces of dialog lists),
// the arrows (28 x 18) and the rows area, and returns the list. The start
// entry is held to 0 .. count - 1 (an entry read from a file may lie
// outside); onScroll redraws the rows.
DialogList addDialogList(GuiDialog& dialog, const DialogListPlaces& places, int count,
                         int startEntry, PlainCallback onScroll);

// A new set of entries (a file list after a change of folder): the scroll
// bar counts them and the given entry (held to 0 .. count - 1) moves into the
// middle row.
void resetDialogList(GuiDialog& dialog, DialogList& list, int count, int entry);

// The entry in the middle row: the scroll bar's position.
int listPosition(const GuiDialog& dialog);
void setListPosition(GuiDialog& dialog, int position);

// The arrows: up lowers the position unless it is 0, down raises it unless
// the next position would reach the last item. True when it moved.
bool stepListUp(GuiDialog& dialog);
bool stepListDown(GuiDialog& dialog, const DialogList& list);
// A click at window row y inside the rows: the clicked entry moves into the
// middle row, held to 0 .. count - 1. True when the click lay inside.
bool scrollListToClick(GuiDialog& dialog, const DialogList& list, int mouseX, int mouseY);
// The entry shown in the row under window row y (-1 outside the rows or
// beyond the entries).
int listEntryAt(const GuiDialog& dialog, const DialogList& list, int mouseX, int mouseY);

// Calls draw(row, entry, x, y) for every row that shows an entry, at the
// position given: rows from max(0, 5 - p) down, entries from max(0, p - 5).
template <typename Draw>
void forEachListRow(const DialogList& list, int position, Draw draw) {
  int row = position < LIST_MIDDLE_ROW ? LIST_MIDDLE_ROW - position : 0;
  int entry = position > LIST_MIDDLE_ROW ? position - LIST_MIDDLE_ROW : 0;
  for (; row < LIST_ROWS && entry < list.count; ++row, ++entry)
    draw(row, entry, list.rowsX, list.rowsY + row * list.rowHeight);
}

// The release handling common to the lists: the arrows and the rows area.
// True when the position changed (the caller redraws its rows).
bool handleListRelease(GuiDialog& dialog, const DialogList& list, int controlId, int mouseX,
                       int mouseY);
