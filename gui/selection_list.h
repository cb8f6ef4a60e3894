#pragma once
// The list a drop-down selector opens when its entries would not fit the
// window: all entries in an eleven-row list (dialog_list.h) with Ok and
// Cancel, drawn from the selector's own entry images.
#include "gui/gui_control.h"

// The chosen entry, or -1 for Cancel, for a list without entries or when the
// list cannot be built.
int runSelectionList(GuiControl* selector, int windowWidth, int windowHeight);
// The rows at the current scroll position (also the scroll bar's callback).
void drawSelectionListRows();
// A click at (mouseX, mouseY): the clicked entry moves into the middle row.
void scrollSelectionListToClick(int mouseX, int mouseY);

// Puts runSelectionList into the kit's host, so that drop-downs open it.
void installSelectionList();
